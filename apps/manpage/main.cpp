// ht_manpage OUTDIR: writes the manual pages hollowtail.6 and hollowtail-save.1 from the
// programs' own command-line tables.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <string>

#include "ManPageWriter.h"
#include "apps/hollowtail-save/SaveCommandLine.h"
#include "apps/hollowtail/GameCommandLine.h"
#include "engine/app/Application.h"

namespace {

// Each tag line ends in a single newline and a blank line parts the two paragraphs.
// HT_INSTALLED_CONTENT_DIR is joined in as the second paragraph's tag, so it must expand to a
// string literal. Both pages use this text.
const char* const kGameFiles =
    "$XDG_DATA_HOME/hollowtail/files (~/.local/share/hollowtail/files when XDG_DATA_HOME is not set)\n"
    "The data folder: the stored preferences prefs.json (settings and key bindings) and achievements.txt. "
    "The save files lie beside it: filesdata.dat (the player), filescheck.dat (its digest) and "
    "filesManagersData.dat (the managers).\n"
    "\n" HT_INSTALLED_CONTENT_DIR
    "\n"
    "The game's content: scenes, templates, materials and navigation meshes.";

const char* const kGameEnvironment =
    "XDG_DATA_HOME\n"
    "Where the data folder lies (see FILES).\n"
    "\n"
    "HT_DESKTOP_MODULE\n"
    "The desktop backend module to load for a window instead of the installed one.";

// Holds no newline on purpose: a line break would turn the first line into a tag instead of
// running prose.
const char* const kGameControls =
    "Arrows or WASD move, Space jumps (and opens the wings in the air); a gamepad's left stick moves and its "
    "south button jumps. Esc pauses, Enter confirms, F attacks, E picks up and drops, Q eats, R does the "
    "context action, H opens the quest help. Every action can be bound to another key or gamepad button in "
    "the settings window; the bindings are kept in prefs.json and shown on the HUD's buttons.";

// Binary mode keeps newlines as written. The stream is closed before it is tested, because
// buffered text may only reach the disk then and a full disk would show no sooner. A failed open
// ends in the same message.
bool WritePage(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "ht_manpage: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ht_manpage OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string version = engine::Application::version();

    // Nothing is parsed here: the app is only filled in as the table that Write reads, and
    // gameOptions stays alive beside it until then.
    CLI::App game;
    GameOptions gameOptions;
    GameCommandLine::Describe(game, gameOptions);
    // The values follow the order of Page's fields, so reordering those fields means changing both
    // pages here. The section number must agree with the file suffix below and with the other
    // page's "See also".
    const ManPageWriter::Page gamePage{"hollowtail",
                                       6,
                                       "a squirrel's life in the forest, through summer and winter",
                                       version,
                                       {{"Controls", kGameControls},
                                        {"Files", kGameFiles},
                                        {"Environment", kGameEnvironment},
                                        {"See also", "hollowtail-save(1)"}}};

    CLI::App save;
    SaveCommand saveCommand;
    SaveCommandLine::Describe(save, saveCommand);
    const ManPageWriter::Page savePage{"hollowtail-save",
                                       1,
                                       "dump and verify Hollowtail's save files",
                                       version,
                                       {{"Files", kGameFiles}, {"See also", "hollowtail(6)"}}};

    // OUTDIR must exist already, since opening a stream creates no folders. If the first page
    // fails, the second is not attempted, and the exit code is 1; wrong usage gives 2.
    const bool ok = WritePage(dir + "/hollowtail.6", ManPageWriter::Write(game, gamePage)) &&
                    WritePage(dir + "/hollowtail-save.1", ManPageWriter::Write(save, savePage));
    return ok ? 0 : 1;
}
