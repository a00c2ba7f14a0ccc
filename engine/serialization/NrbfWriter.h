#pragma once

#include <cstdint>
#include <vector>

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfValue.h"

namespace engine::nrbf {

// Writes a value tree as an MS-NRBF stream in the canonical layout that the published
// format's reference writer produces, so that the same records under the same library
// names give the same bytes as the reference files:
//
// - header (root id 1, header id -1, version 1.0), records, MessageEnd;
// - one id counter for objects and libraries, in the order they are met: the root is 1; a
//   library gets the next id just before the first record that names it (the class's own
//   library first, then those of its member types);
// - a class is written with its member names and types the first time (ClassWithMembersAndTypes,
//   or SystemClassWithMembersAndTypes) and as ClassWithId after that;
// - primitive members untyped; value-type objects (structs, enumerations) inline with a
//   negative id; strings inline as BinaryObjectString the first time; other objects and all
//   arrays as a MemberReference, written in order after the record that refers to them; a
//   node met again (shared) as a MemberReference to its id;
// - one-dimensional zero-based arrays as ArraySinglePrimitive, ArraySingleString or
//   ArraySingleObject by element type, others as BinaryArray; runs of null elements as
//   ObjectNull (1), ObjectNullMultiple256 (2..255) or ObjectNullMultiple (256 and more).
//
// A tree that cannot be written (a value that does not fit its declared type, an element
// count that does not match the lengths, a string that is not UTF-8, nesting beyond 64 value
// types) throws NrbfError. Every tree NrbfReader returns can be written, and reading the
// result gives the same tree again (the fuzz target checks this).
class NrbfWriter {
public:
    static std::vector<std::uint8_t> Write(const Value& root);
    // [out] out: the stream is appended (reuse a buffer to avoid allocating on every save).
    // When it throws, `out` is back to what it held before the call.
    static void Write(const Value& root, std::vector<std::uint8_t>& out);
};

}  // namespace engine::nrbf
