#pragma once

#include <map>
#include <string>

namespace engine {

// Stored integer preferences, kept in a small JSON file in the data folder. Every change is
// written at once and replaces the file durably (DurableFiles::Replace); a file that cannot
// be read or parsed, or something that is not a file in its place, reads as empty (with a
// log line) and is replaced by the next change.
class Preferences {
public:
    explicit Preferences(std::string path);

    int GetInt(const std::string& key, int defaultValue = 0);
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::string& path() const { return path_; }

private:
    void Load();
    void Save();
    std::string path_;
    bool loaded_ = false;
    std::map<std::string, int> values_;
};

}  // namespace engine
