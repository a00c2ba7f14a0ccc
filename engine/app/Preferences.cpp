/*
 * Keeps integer preferences in memory and mirrors them to a JSON file. Each access loads the file
 * first, which happens once per object, and each change rewrites the whole file from the map. An
 * unreadable file is moved aside during loading; if that fails, saving is blocked and changes live
 * only in memory.
 */
#include "engine/app/Preferences.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/io/DurableFiles.h"
#include "engine/io/FileError.h"

namespace engine {
namespace {

// A preferences file holds a handful of numbers; anything much larger is not one.
constexpr std::size_t kMaxFileBytes = 1u << 20;

// The value as an int, or nothing if it is not an integer that fits one.
std::optional<int> AsInt(const nlohmann::json& value) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Checked first because the library also counts unsigned values as integers. Read as signed,
    // 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kMax)) return static_cast<int>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= kMin && v <= kMax) return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::string path, const Clock* clock) : path_(std::move(path)), clock_(clock) {}

void Preferences::Load() {
    if (loaded_) return;
    // Set before reading, so a failed load is not repeated and cannot overwrite later changes.
    loaded_ = true;
    const DurableFiles& files = DurableFiles::Durable();
    std::string text;
    try {
        // A missing file is the normal first run: no warning, nothing to keep aside.
        if (!files.Exists(path_)) return;
        text = files.ReadText(path_, kMaxFileBytes);
    } catch (const FileError& e) {
        KeepAside(e.what());
        return;
    }
    Parse(text);
}

void Preferences::Parse(const std::string& text) {
    // The last argument turns exceptions off; bad text comes back as a discarded value instead.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        KeepAside("Preferences file " + path_ + " is unreadable");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        // An ignored entry never enters the map, so the next Save writes the file without it.
        if (const std::optional<int> v = AsInt(value)) {
            values_[key] = *v;
        } else {
            Debug::Warn("Preferences file " + path_ + ": ignoring \"" + key + "\" = " + value.dump().substr(0, 40) +
                        ", not an integer of the int range; it reads as its default");
        }
    }
}

void Preferences::KeepAside(const std::string& why) {
    const Clock systemClock;
    try {
        const std::string aside =
            DurableFiles::Durable().MoveAside(path_, "unreadable", (clock_ ? *clock_ : systemClock).Now());
        Debug::Warn(why + "; kept it aside as " + aside + " and starting with no preferences");
    } catch (const FileError& e) {
        blocked_ = true;
        Debug::Warn(why + "; it could not be kept aside (" + e.what() +
                    "), so it stays and changes are not written; starting with no preferences");
    }
}

void Preferences::Save() {
    if (blocked_) return;
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : values_) j[key] = value;
    const DurableFiles& files = DurableFiles::Durable();
    try {
        files.CreateDirectories(DurableFiles::DirectoryOf(path_));
        files.Replace(path_, j.dump(2) + "\n");
    } catch (const FileError& e) {
        // The values stay in memory, so the next change tries to write them all again.
        Debug::Error(std::string("Preferences could not be written: ") + e.what());
    }
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    Load();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    Load();
    values_[key] = value;
    Save();
}

bool Preferences::HasKey(const std::string& key) {
    Load();
    return values_.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    Load();
    // Deleting an absent key leaves the file untouched.
    if (values_.erase(key)) Save();
}

void Preferences::DeleteAll() {
    // Loading first keeps a later access from bringing the old values back, and moves an
    // unreadable file aside before the write.
    Load();
    values_.clear();
    Save();
}

}  // namespace engine
