#pragma once

#include <string>

#include "game/core/save/ISaveFileSystem.h"

// Passes every operation to the disk and counts the saves that land: a temporary file renamed
// over one of the watched save files.
class CountingSaveFileSystem : public ISaveFileSystem {
public:
    explicit CountingSaveFileSystem(ISaveFileSystem& inner) : inner_(inner) {}

    void Watch(std::string path) { watched_.push_back(std::move(path)); }
    int savesWritten() const { return saves_; }

    bool Exists(const std::string& path) override { return inner_.Exists(path); }
    std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes) override {
        return inner_.ReadAll(path, maxBytes);
    }
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
        inner_.WriteFile(path, bytes);
    }
    void Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override { inner_.Remove(path); }
    void SyncDirectory(const std::string& directory) override { inner_.SyncDirectory(directory); }

private:
    ISaveFileSystem& inner_;
    std::vector<std::string> watched_;
    int saves_ = 0;
};
