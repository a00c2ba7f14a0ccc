#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/save/ISaveFileSystem.h"

// The disk as it would be after some file operations, without making them: reads go to the
// disk unless a change made here covers the path; writes, renames and removals are kept in
// memory. The inspector runs the game's own recovery on it to tell what the next start does.
class OverlaySaveFileSystem : public ISaveFileSystem {
public:
    explicit OverlaySaveFileSystem(ISaveFileSystem& disk) : disk_(disk) {}

    bool Exists(const std::string& path) override;
    std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes) override;
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
    void Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
    void SyncDirectory(const std::string&) override {}

    // Whether a change made here covers `path`.
    bool Changed(const std::string& path) const { return changes_.count(path) != 0; }

private:
    ISaveFileSystem& disk_;
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> changes_;  // nullopt: removed
};
