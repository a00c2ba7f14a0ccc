#pragma once

#include <stdexcept>
#include <string>

// A well-formed NRBF stream whose content is not the expected save record: another class, a
// missing, extra, renamed or reordered member, a member of another type, a null where the
// record has a value. what() reads "<path>: <problem>", for example
// "PlayerManager+SaveData.houses[2].curFood: expected Int32, found Single".
class SaveRecordError : public std::runtime_error {
public:
    SaveRecordError(const std::string& path, const std::string& problem)
        : std::runtime_error(path + ": " + problem), path_(path) {}

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
