#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/NrbfValue.h"
#include "tests/support/TestWorld.h"

// Helpers shared by the save-file tests.
namespace savetest {

inline std::filesystem::path FixturesDir() { return std::filesystem::path(HT_TEST_FIXTURES_DIR) / "saves"; }

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> Fixture(const std::string& name) { return ReadFile(FixturesDir() / name); }

// The lines "path = value" of a NAME.fields.txt, in file order.
std::vector<std::pair<std::string, std::string>> ReadFields(const std::string& name);

// The same listing made from a decoded tree, generically: "type = <root class>", then for
// every member ".a.b = value", arrays as ".a.length = N" and ".a[i]...", null as "null",
// enumerations (objects whose only member is value__) as their integer, floats in shortest
// round-trip form.
std::vector<std::pair<std::string, std::string>> Flatten(const engine::nrbf::Value& root);

// A fresh, empty directory below the system's temporary folder, removed on destruction.
class TempDir {
public:
    TempDir() : path_(dir_.path()) {}
    const std::filesystem::path& path() const { return path_; }
    // The persistent data folder path string the game would use: "<dir>/files" (so the
    // save files are "<dir>/filesdata.dat" and so on, by the path rule).
    std::string folder() const { return (path_ / "files").string(); }
    // Names of the entries in the directory, sorted.
    std::vector<std::string> List() const;

private:
    test::TempDir dir_;
    std::filesystem::path path_;
};

// Builds NRBF streams by hand for the hostile-input tests.
class StreamBuilder {
public:
    StreamBuilder& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBuilder& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    StreamBuilder& Raw(std::initializer_list<std::uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    StreamBuilder& Str(const std::string& s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            bytes.push_back(b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    StreamBuilder& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    StreamBuilder& Library(std::int32_t id, const std::string& name = "Lib") { return U8(12).I32(id).Str(name); }
    StreamBuilder& End() { return U8(11); }

    std::vector<std::uint8_t> bytes;
};

}  // namespace savetest
