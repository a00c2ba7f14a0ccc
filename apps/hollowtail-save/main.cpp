// hollowtail-save: the save inspector.
//
//   hollowtail-save dump FILE       every member of any NRBF file as JSON
//   hollowtail-save verify FOLDER   which save files there are, digest pair, records

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <exception>
#include <iostream>
#include <string>

#include "SaveVerifier.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfJson.h"
#include "engine/serialization/NrbfReader.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveIoError.h"

namespace {

// Printed below the help text. It repeats the values of SaveVerifier::ExitCode and the cases in
// which Dump and Verify return them, so it has to change with them.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  success (dump: the file was printed; verify: every file found is consistent)\n"
    "  1  dump: the file is not a valid NRBF stream (the error names the byte offset);\n"
    "     verify: a digest mismatch, a data file without a digest, or a record that\n"
    "     cannot be decoded\n"
    "  2  usage error\n"
    "  3  dump: the file cannot be read; verify: no save files found";

// Reading and parsing have separate try blocks because they end in different exit codes, 3 and 1.
// Errors go to stderr, which leaves stdout to the JSON.
int Dump(const std::string& file, int indent) {
    std::vector<std::uint8_t> bytes;
    try {
        PosixSaveFileSystem disk(PosixSaveFileSystem::Durability::NoSync);
        // The limit passed is 64 times 2^20, or 67,108,864 bytes.
        bytes = disk.ReadAll(file, 64u << 20);
    } catch (const SaveIoError& e) {
        std::cerr << "hollowtail-save: " << e.what() << "\n";
        return SaveVerifier::kNotFound;
    }
    try {
        const auto tree = engine::nrbf::NrbfReader::Read(bytes);
        // The whole text is built before any of it is written, so a failed conversion leaves no
        // partial JSON on stdout.
        std::cout << engine::nrbf::NrbfJson::ToJson(tree).dump(indent) << "\n";
        return SaveVerifier::kOk;
    } catch (const engine::nrbf::NrbfError& e) {
        std::cerr << "hollowtail-save: " << file << ": " << e.what() << "\n";
        return SaveVerifier::kFailed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Hollowtail save inspector: dumps and verifies the game's save files."};
    app.footer(kExitCodes);
    // Exactly one subcommand must be given, which is why the code after parsing can take "not
    // dump" to mean verify.
    app.require_subcommand(1);

    // The options below are bound to these variables and filled in by parse, so they must stay
    // alive until then.
    std::string file;
    bool compact = false;
    auto* dump = app.add_subcommand("dump", "Print every member of an NRBF file (any record) as JSON");
    dump->add_option("FILE", file, "The file, e.g. .../filesdata.dat or .../filesManagersData.dat")->required();
    dump->add_flag("--compact", compact, "One line instead of indented JSON");

    std::string folder;
    auto* verify = app.add_subcommand(
        "verify",
        "Check the save files of a persistent data folder: which exist, whether the digest pair matches, "
        "whether the records decode");
    verify
        ->add_option("FOLDER", folder,
                     "The persistent data folder's path as the game has it (e.g. "
                     "~/.local/share/hollowtail/files: the files are then filesdata.dat, filescheck.dat and "
                     "filesManagersData.dat beside it). A directory holding data.dat itself also works.")
        ->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports a request for help as a ParseError, with exit code 0. Its various
        // non-zero codes are folded into the one usage code.
        const int code = app.exit(e);
        return code == 0 ? 0 : SaveVerifier::kUsage;
    }

    // Catches what Dump lets through, that is, exceptions other than SaveIoError and NrbfError;
    // Verify already turns its own into a result line.
    try {
        // An indent of -1 makes the JSON library write everything on one line.
        if (*dump) return Dump(file, compact ? -1 : 2);
        return SaveVerifier::Verify(folder, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "hollowtail-save: " << e.what() << "\n";
        return SaveVerifier::kNotFound;
    }
}
