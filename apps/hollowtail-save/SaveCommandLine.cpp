/*
 * Binds the command line's arguments straight to the fields of a SaveCommand, so that parsing the
 * app fills that object in. Describe only registers things; the caller parses afterwards and then
 * looks at the two subcommand pointers to see which was given. Both objects must therefore stay
 * alive and in place until parsing is over.
 */
#include "SaveCommandLine.h"

#include "engine/app/Application.h"

namespace {

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  success (dump: the file was printed; verify: every file found is consistent)\n"
    "  1  dump: the file is not a valid NRBF stream (the error names the byte offset);\n"
    "     verify: a digest mismatch, a data file without a digest, or a record that\n"
    "     cannot be decoded\n"
    "  2  usage error\n"
    "  3  dump: the file cannot be read; verify: no save files found";

}  // namespace

void SaveCommandLine::Describe(CLI::App& app, SaveCommand& command) {
    app.description("Hollowtail save inspector: dumps and verifies the game's save files.");
    app.footer(kExitCodes);
    app.set_version_flag("--version", "hollowtail-save " + engine::Application::version(),
                         "Print the version and exit");
    // Exactly one subcommand is required, so a caller that finds dump not given may take it to be
    // verify.
    app.require_subcommand(1);

    // The app owns the subcommand; the pointer kept here is valid only as long as the app lives.
    command.dump = app.add_subcommand("dump", "Print every member of an NRBF file (any record) as JSON");
    command.dump->add_option("FILE", command.file, "The file, e.g. .../filesdata.dat or .../filesManagersData.dat")
        ->required();
    command.dump->add_flag("--compact", command.compact, "One line instead of indented JSON");

    command.verify = app.add_subcommand(
        "verify",
        "Check the save files of a persistent data folder: which exist, whether the digest pair matches, "
        "whether the records decode");
    command.verify
        ->add_option("FOLDER", command.folder,
                     "The persistent data folder's path as the game has it (e.g. "
                     "~/.local/share/hollowtail/files: the files are then filesdata.dat, filescheck.dat and "
                     "filesManagersData.dat beside it). A directory holding data.dat itself also works.")
        ->required();
}
