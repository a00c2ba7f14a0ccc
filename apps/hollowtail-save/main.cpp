// hollowtail-save: the save inspector.
//
//   hollowtail-save dump FILE       every member of any NRBF file as JSON
//   hollowtail-save verify FOLDER   which save files there are, digest pair, records

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <exception>
#include <iostream>
#include <string>

#include "SaveCommandLine.h"
#include "SaveVerifier.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfJson.h"
#include "engine/serialization/NrbfReader.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveIoError.h"

namespace {

// Reading and parsing have separate try blocks because they end in different exit codes: 3 if the
// file cannot be read, 1 if it is not valid NRBF. JSON goes to standard output and errors to
// standard error, so redirected output holds only JSON.
int Dump(const std::string& file, int indent) {
    std::vector<std::uint8_t> bytes;
    try {
        PosixSaveFileSystem disk(PosixSaveFileSystem::Durability::NoSync);
        bytes = disk.ReadAll(file, 64u << 20);
    } catch (const SaveIoError& e) {
        std::cerr << "hollowtail-save: " << e.what() << "\n";
        return SaveVerifier::kNotFound;
    }
    try {
        const auto tree = engine::nrbf::NrbfReader::Read(bytes);
        std::cout << engine::nrbf::NrbfJson::ToJson(tree).dump(indent) << "\n";
        return SaveVerifier::kOk;
    } catch (const engine::nrbf::NrbfError& e) {
        std::cerr << "hollowtail-save: " << file << ": " << e.what() << "\n";
        return SaveVerifier::kFailed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app;
    SaveCommand command;
    SaveCommandLine::Describe(app, command);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Requests for help or the version arrive as exceptions too; exit prints their text and
        // returns 0. CLI11's other codes are folded into 2, the usage error that the help text
        // lists.
        const int code = app.exit(e);
        return code == 0 ? 0 : SaveVerifier::kUsage;
    }

    try {
        // A subcommand converts to true if it was given; Describe demands one, so without dump it
        // is verify. An indent of -1 puts the JSON on one line.
        if (*command.dump) return Dump(command.file, command.compact ? -1 : 2);
        return SaveVerifier::Verify(command.folder, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "hollowtail-save: " << e.what() << "\n";
        return SaveVerifier::kNotFound;
    }
}
