#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfValue.h"

namespace engine::nrbf {

// Bounds that keep the reader safe on hostile input. The defaults accept every stream of
// the size and shape a save file has, with a wide margin.
struct ReaderLimits {
    // Longest chain of nested objects and arrays (inline or through references), counting
    // the root as 1. Also bounds the recursion of anyone walking the returned tree.
    std::size_t maxDepth = 64;
    // Member and element slots the stream may declare in total: slotsPerInputByte per byte
    // of input plus slotSlack. Every slot but a run of nulls costs at least one input byte,
    // so only null runs (ObjectNullMultiple) can come near this; memory stays linear in the
    // input size.
    std::size_t slotsPerInputByte = 2;
    std::size_t slotSlack = 4096;
    // Bytes after MessageEnd are an error unless allowed.
    bool allowTrailingBytes = false;
};

// Reads a whole MS-NRBF stream (serialization header, records, MessageEnd) into the value
// tree of its root object. Records: BinaryLibrary, ClassWithId, ClassWithMembers(AndTypes),
// SystemClassWithMembers(AndTypes), BinaryObjectString, BinaryArray, ArraySinglePrimitive,
// ArraySingleObject, ArraySingleString, MemberPrimitiveTyped, MemberPrimitiveUnTyped,
// MemberReference (forward and backward), ObjectNull, ObjectNullMultiple(256), MessageEnd.
//
// Every violation (truncation, impossible lengths or counts, unknown record or type codes,
// duplicate or dangling ids, reference cycles, nesting beyond the limit, values that do not
// fit their declared member type, strings that are not UTF-8, remoting method records)
// throws NrbfError naming what was found and its byte offset. Nothing is allocated that the
// input cannot account for.
class NrbfReader {
public:
    // The returned tree owns its nodes and keeps no reference to `bytes`.
    static Value Read(std::span<const std::uint8_t> bytes, const ReaderLimits& limits = {});
};

}  // namespace engine::nrbf
