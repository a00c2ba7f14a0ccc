/*
 * Renders a value graph as JSON while keeping shared nodes and cycles visible. A first pass counts
 * how often each node is reached. The second converts, giving a node reached more than once a
 * "$id" at its first appearance and a "$ref" at later ones. Values without a node and nodes
 * reached once are written inline with no id.
 */
#include "engine/serialization/NrbfJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/serialization/Utf8.h"

namespace engine::nrbf {
namespace {

using Json = nlohmann::ordered_json;

// A float as the double whose shortest decimal form is the float's own shortest form, so
// that 0.31f prints as 0.31, not 0.31000000238418579.
template <typename T>
Json Number(T v) {
    // JSON has no number literal for NaN or the infinities, so they become strings.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    double d = 0;
    std::from_chars(buffer, end, d);
    return d;
}

Json PrimitiveJson(const Value& v) {
    const Primitive& p = v.primitive();
    switch (p.type()) {
        case PrimitiveType::Boolean: return p.AsBoolean();
        case PrimitiveType::Single: return Number(p.AsSingle());
        case PrimitiveType::Double: return Number(p.AsDouble());
        case PrimitiveType::Decimal: return v.decimalText();
        case PrimitiveType::Char: {
            std::string s;
            Utf8::Append(s, static_cast<char32_t>(p.bits()));
            return s;
        }
        case PrimitiveType::TimeSpan: return Json{{"$TimeSpan", p.AsSignedInteger()}};
        case PrimitiveType::DateTime:
            // The top two bits hold the kind and the other 62 the value: bits 0x4000000000000005
            // give 5 with kind 1.
            return Json{{"$DateTime", static_cast<std::int64_t>(p.bits() & 0x3FFFFFFFFFFFFFFFull)},
                        {"kind", static_cast<int>(p.bits() >> 62)}};
        // Kept apart from the signed default, whose range cannot hold values above 2^63 - 1.
        case PrimitiveType::UInt64: return p.AsUnsignedInteger();
        default: return p.AsSignedInteger();
    }
}

class Converter {
public:
    explicit Converter(const Value& root) { Count(root); }

    Json Convert(const Value& v) {
        const void* node = v.node();
        if (node && counts_[node] > 1) {
            // The id is registered before Body descends, so a node that contains itself finds its
            // own entry and ends in a "$ref" instead of recursing forever. Ids run 1, 2, 3 in
            // order of first appearance, which leaves 0 free to mean unshared.
            auto [it, first] = ids_.try_emplace(node, static_cast<std::int64_t>(ids_.size() + 1));
            if (!first) return Json{{"$ref", it->second}};
            return Body(v, it->second);
        }
        return Body(v, 0);
    }

private:
    void Count(const Value& v) {
        const void* node = v.node();
        if (!node) return;
        // This return is also what ends the walk on a cycle.
        if (++counts_[node] > 1) return;  // children already counted
        if (v.IsObject()) {
            for (const Value& m : v.object().values) Count(m);
        } else if (v.IsArray()) {
            for (const Value& e : v.array().elements) Count(e);
        }
    }

    Json Body(const Value& v, std::int64_t id) {
        switch (v.kind()) {
            case Value::Kind::Null: return nullptr;
            case Value::Kind::Primitive: return PrimitiveJson(v);
            case Value::Kind::String:
                // A bare JSON string has no place for an id, so a shared one is wrapped in an
                // object.
                if (id) return Json{{"$id", id}, {"$string", v.text()}};
                return v.text();
            case Value::Kind::Object: {
                const Object& o = v.object();
                Json j = Json::object();
                // ordered_json keeps insertion order, so the id and class come out ahead of the
                // members.
                if (id) j["$id"] = id;
                j["$class"] = o.className();
                if (!o.classInfo->isSystemClass) j["$library"] = o.classInfo->libraryName;
                for (std::size_t i = 0; i < o.values.size(); ++i) {
                    j[o.classInfo->memberNames[i]] = Convert(o.values[i]);
                }
                return j;
            }
            case Value::Kind::Array: {
                const Array& a = v.array();
                Json elements = Json::array();
                for (const Value& e : a.elements) elements.push_back(Convert(e));
                // Only an unshared single array becomes a plain JSON array; the others need the
                // object form to carry their id, shape and bounds.
                if (a.IsSingle() && !id) return elements;
                Json j = Json::object();
                if (id) j["$id"] = id;
                j["$array"] = ToString(a.shape);
                j["elementType"] = a.elementType.Describe();
                j["lengths"] = a.lengths;
                if (!a.lowerBounds.empty()) j["lowerBounds"] = a.lowerBounds;
                j["elements"] = std::move(elements);
                return j;
            }
        }
        return nullptr;
    }

    std::unordered_map<const void*, std::size_t> counts_;
    std::unordered_map<const void*, std::int64_t> ids_;
};

}  // namespace

nlohmann::ordered_json NrbfJson::ToJson(const Value& value) {
    Converter c(value);
    return c.Convert(value);
}

}  // namespace engine::nrbf
