#pragma once

#include <map>
#include <string>

#include "engine/core/Clock.h"

namespace engine {

// Stored integer preferences, kept in a small JSON file in the data folder. Every change is
// written at once and replaces the file durably (DurableFiles::Replace). A file that cannot
// be read or parsed, or something that is not a file in its place, reads as empty (with a
// log line) and is kept aside ("prefs.json.unreadable-YYYYMMDD-hhmmss") before the next
// change writes a new one; if it cannot be kept aside, nothing is written over it this run.
// A value that is not an integer or does not fit an int is ignored with a warning (the key
// reads as absent: its default).
class Preferences {
public:
    // `clock` stamps a file kept aside (the system clock if null).
    explicit Preferences(std::string path, const Clock* clock = nullptr);

    int GetInt(const std::string& key, int defaultValue = 0);
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::string& path() const { return path_; }

private:
    void Load();
    void Parse(const std::string& text);
    void KeepAside(const std::string& why);
    void Save();
    std::string path_;
    const Clock* clock_;
    bool loaded_ = false;
    // Set when an unreadable file is still in place: writing would destroy it.
    bool blocked_ = false;
    std::map<std::string, int> values_;
};

}  // namespace engine
