/*
 * One map lookup answers each query: no entry asks the disk, an entry with bytes is the file, and
 * an empty entry hides whatever the disk holds.
 */
#include "OverlaySaveFileSystem.h"

#include "game/core/save/SaveIoError.h"

bool OverlaySaveFileSystem::Exists(const std::string& path) {
    auto it = changes_.find(path);
    return it == changes_.end() ? disk_.Exists(path) : it->second.has_value();
}

std::vector<std::uint8_t> OverlaySaveFileSystem::ReadAll(const std::string& path, std::size_t maxBytes) {
    auto it = changes_.find(path);
    if (it == changes_.end()) return disk_.ReadAll(path, maxBytes);
    if (!it->second) throw SaveIoError("Reading \"" + path + "\" failed: No such file or directory");
    if (it->second->size() > maxBytes) {
        throw SaveIoError("Reading \"" + path + "\" failed: too large", SaveIoError::Kind::TooLarge);
    }
    return *it->second;
}

void OverlaySaveFileSystem::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    changes_[path] = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void OverlaySaveFileSystem::Rename(const std::string& from, const std::string& to) {
    // Reading comes first, so a missing source throws before either entry changes. The bytes may
    // come from the disk or from an earlier change, up to 64 x 1,048,576 = 67,108,864 bytes.
    std::vector<std::uint8_t> bytes = ReadAll(from, std::size_t{64} << 20);
    changes_[to] = std::move(bytes);
    changes_[from] = std::nullopt;
}

void OverlaySaveFileSystem::Remove(const std::string& path) { changes_[path] = std::nullopt; }
