/*
 * Keeps the integers in a map that is filled from the file on first access and written out whole
 * after a change. The operations on keys call Load first; a setter that skipped it would save only
 * its own key and drop the rest of the file. A FileError ends in the log and does not reach the
 * caller.
 */
#include "engine/app/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/io/DurableFiles.h"
#include "engine/io/FileError.h"

namespace engine {
namespace {

// A preferences file holds a handful of numbers; anything much larger is not one.
constexpr std::size_t kMaxFileBytes = 1u << 20;

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {}

void Preferences::Load() {
    if (loaded_) return;
    // Set before reading, so a failed load is not repeated on later calls.
    loaded_ = true;
    const DurableFiles& files = DurableFiles::Durable();
    std::string text;
    try {
        if (!files.Exists(path_)) return;
        text = files.ReadText(path_, kMaxFileBytes);
    } catch (const FileError& e) {
        Debug::LogWarning(std::string(e.what()) + "; starting with no preferences");
        return;
    }
    // With exceptions off, bad syntax gives a discarded value, tested below together with valid
    // JSON that is no object, such as [1].
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("Preferences file " + path_ + " is unreadable; starting with no preferences");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        // Skipped entries, such as 1.5 or true, never enter the map, so the next Save leaves them
        // out.
        if (value.is_number_integer()) {
            values_[key] = value.get<int>();
        } else {
            Debug::LogWarning("Preferences file " + path_ + ": ignoring non-integer \"" + key + "\"");
        }
    }
}

void Preferences::Save() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : values_) j[key] = value;
    const DurableFiles& files = DurableFiles::Durable();
    try {
        files.CreateDirectories(DurableFiles::DirectoryOf(path_));
        files.Replace(path_, j.dump(2) + "\n");
    } catch (const FileError& e) {
        Debug::LogError(std::string("Preferences could not be written: ") + e.what());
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
    // An absent key changes nothing, so the file is not rewritten.
    if (values_.erase(key)) Save();
}

void Preferences::DeleteAll() {
    Load();
    values_.clear();
    Save();
}

}  // namespace engine
