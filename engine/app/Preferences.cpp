#include "engine/app/Preferences.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/app/AtomicFile.h"
#include "engine/core/Debug.h"

namespace engine {

Preferences::Preferences(std::string path) : path_(std::move(path)) {}

void Preferences::Load() {
    if (loaded_) return;
    loaded_ = true;
    std::string text;
    if (!std::filesystem::exists(path_) || !ReadWholeFile(path_, text)) return;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogWarning("Preferences file " + path_ + " is unreadable; starting with no preferences");
        return;
    }
    for (const auto& [key, value] : j.items()) {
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
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    if (!WriteFileAtomically(path_, j.dump(2) + "\n")) {
        Debug::LogError("Preferences could not be written to " + path_);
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
    if (values_.erase(key)) Save();
}

void Preferences::DeleteAll() {
    Load();
    values_.clear();
    Save();
}

}  // namespace engine
