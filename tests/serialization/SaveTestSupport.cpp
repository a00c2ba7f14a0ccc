/*
 * Reads expected path and value pairs from a fixture text file, and turns a decoded object graph
 * into pairs of the same type, so the two lists can be compared directly. Flatten writes the type
 * row and then walks the graph depth first, with FlattenObject and FlattenValue calling each other
 * and appending to one shared output vector. Rows therefore follow member and element order, and
 * nothing sorts them. TempDir::List separately gives a directory's entry names in a stable order.
 */
#include "SaveTestSupport.h"

#include <algorithm>
#include <charconv>

namespace savetest {

using engine::nrbf::Primitive;
using engine::nrbf::PrimitiveType;
using engine::nrbf::Value;

std::vector<std::pair<std::string, std::string>> ReadFields(const std::string& name) {
    std::ifstream in(FixturesDir() / (name + ".fields.txt"));
    if (!in) throw std::runtime_error("cannot open fields of " + name);
    std::vector<std::pair<std::string, std::string>> fields;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // Only the first separator splits the line, so "a = b = c" gives "a" and "b = c"; the 3
        // skipped below is the separator's length.
        const auto eq = line.find(" = ");
        if (eq == std::string::npos) throw std::runtime_error("bad fields line: " + line);
        fields.emplace_back(line.substr(0, eq), line.substr(eq + 3));
    }
    return fields;
}

namespace {

// Without a precision argument, to_chars yields the shortest text that parses back to the same
// value, so a float 0.1 prints as "0.1" where std::to_string would give "0.100000".
template <typename T>
std::string Shortest(T v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

std::string FormatPrimitive(const Value& v) {
    const Primitive& p = v.primitive();
    switch (p.type()) {
        case PrimitiveType::Boolean: return p.AsBoolean() ? "true" : "false";
        case PrimitiveType::Single: return Shortest(p.AsSingle());
        case PrimitiveType::Double: return Shortest(p.AsDouble());
        case PrimitiveType::Decimal: return v.decimalText();
        // Kept apart from the signed default because values above the signed 64-bit maximum would
        // not fit there.
        case PrimitiveType::UInt64: return std::to_string(p.AsUnsignedInteger());
        default: return std::to_string(p.AsSignedInteger());
    }
}

// An enum is recognised purely by shape: an object whose single member is "value__". FlattenValue
// then writes its number at the enum's own path, with no ".value__" suffix.
bool IsEnum(const Value& v) {
    return v.IsObject() && v.object().classInfo->memberNames.size() == 1 &&
           v.object().classInfo->memberNames[0] == "value__";
}

void FlattenValue(const std::string& path, const Value& v, std::vector<std::pair<std::string, std::string>>& out);

void FlattenObject(const std::string& path, const engine::nrbf::Object& obj,
                   std::vector<std::pair<std::string, std::string>>& out) {
    for (std::size_t i = 0; i < obj.values.size(); ++i) {
        FlattenValue(path + "." + obj.classInfo->memberNames[i], obj.values[i], out);
    }
}

void FlattenValue(const std::string& path, const Value& v, std::vector<std::pair<std::string, std::string>>& out) {
    switch (v.kind()) {
        case Value::Kind::Null: out.emplace_back(path, "null"); break;
        case Value::Kind::Primitive: out.emplace_back(path, FormatPrimitive(v)); break;
        case Value::Kind::String: out.emplace_back(path, v.text()); break;
        case Value::Kind::Object:
            if (IsEnum(v)) {
                FlattenValue(path, v.object().values[0], out);
            } else {
                FlattenObject(path, v.object(), out);
            }
            break;
        case Value::Kind::Array: {
            const auto& a = v.array();
            // The length row comes before the elements, so an empty array still leaves a trace:
            // ".items.length" with "0".
            out.emplace_back(path + ".length", std::to_string(a.elements.size()));
            for (std::size_t i = 0; i < a.elements.size(); ++i) {
                FlattenValue(path + "[" + std::to_string(i) + "]", a.elements[i], out);
            }
            break;
        }
    }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> Flatten(const Value& root) {
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back("type", root.object().className());
    // The empty starting path gives top-level members a leading dot, as in ".items[0]".
    FlattenObject("", root.object(), out);
    return out;
}

std::vector<std::string> TempDir::List() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
        names.push_back(e.path().filename().string());
    }
    // directory_iterator yields entries in an unspecified order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace savetest
