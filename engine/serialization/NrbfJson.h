#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/serialization/NrbfValue.h"

namespace engine::nrbf {

// A value tree as JSON, for inspection (hollowtail-save dump): an object is a JSON object
// with "$class" (and "$library" unless it is a system class) followed by its members in
// stream order; a one-dimensional array is a JSON array, another shape
// {"$array": shape, "lengths": [...], "lowerBounds": [...], "elements": [...]} in row-major
// order; strings are strings and null is null. Primitives: Boolean true/false, integers as
// numbers, Single and Double in shortest round-trip form (NaN and infinities as the strings
// "NaN", "Infinity", "-Infinity"), Char and Decimal as strings, TimeSpan {"$TimeSpan": ticks},
// DateTime {"$DateTime": ticks, "kind": 0..3}. A node reached a second time (a shared
// reference) is written as {"$ref": id} and its first appearance carries "$id".
class NrbfJson {
public:
    // Never throws for a tree NrbfReader returned; the JSON is a copy that shares nothing with
    // `value`.
    static nlohmann::ordered_json ToJson(const Value& value);
};

}  // namespace engine::nrbf
