// libFuzzer target for the MS-NRBF reader (and, behind it, the writer and the save records).
//
// For every input: the reader returns a tree or throws NrbfError, nothing else. For every
// tree it returns: the writer writes it, the reader reads that back, and writing again gives
// the same bytes (the canonical layout is a fixed point); the JSON dump and the strict record
// mapping accept it or throw their own errors; a record re-encodes to a stream that decodes
// to the same record. The player's direct decoder (DecodeCanonicalPlayer), which checks the
// layout while reading, accepts exactly the inputs that are the writer's output for the record
// the generic reader reads from them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfJson.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/core/save/SaveRecordCodec.h"

using namespace engine::nrbf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    // The player's fast path accepts only what the generic path reads to the same record.
    const auto fast = SaveRecordCodec::DecodeCanonicalPlayer(input);

    Value tree;
    try {
        tree = NrbfReader::Read(input);
    } catch (const NrbfError&) {
        if (fast) __builtin_trap();
        return 0;
    }
    if (fast) {
        const std::string& library = tree.object().classInfo->libraryName;
        const std::vector<std::uint8_t> same(input.begin(), input.end());
        if (SaveRecordCodec::Encode(*fast, library) != same) __builtin_trap();
        if (SaveRecordCodec::Encode(SaveRecordCodec::PlayerFromTree(tree), library) != same) __builtin_trap();
    } else if (tree.IsObject()) {
        // Refused: then it is not the writer's output for the record read.
        try {
            const auto record = SaveRecordCodec::PlayerFromTree(tree);
            const std::string& library = tree.object().classInfo->libraryName;
            const std::vector<std::uint8_t> same(input.begin(), input.end());
            if (SaveRecordCodec::Encode(record, library) == same) __builtin_trap();
        } catch (const SaveRecordError&) {
        }
    }

    const std::vector<std::uint8_t> written = NrbfWriter::Write(tree);  // must not throw
    const Value again = NrbfReader::Read(written);                      // must not throw
    if (NrbfWriter::Write(again) != written) __builtin_trap();

    (void)NrbfJson::ToJson(tree).dump();

    try {
        // Compared as bytes: a NaN member makes the records unequal to themselves.
        const auto bytes = SaveRecordCodec::Encode(SaveRecordCodec::PlayerFromTree(tree));
        if (SaveRecordCodec::Encode(SaveRecordCodec::DecodePlayer(bytes)) != bytes) __builtin_trap();
    } catch (const SaveRecordError&) {
    }
    try {
        const auto bytes = SaveRecordCodec::Encode(SaveRecordCodec::ManagersFromTree(tree));
        if (SaveRecordCodec::Encode(SaveRecordCodec::DecodeManagers(bytes)) != bytes) __builtin_trap();
    } catch (const SaveRecordError&) {
    }
    return 0;
}
