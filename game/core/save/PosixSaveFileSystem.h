#pragma once

#include "engine/io/DurableFiles.h"
#include "game/core/save/ISaveFileSystem.h"

// ISaveFileSystem on the disk, through the engine's DurableFiles (which makes the POSIX
// calls): reads refuse anything but regular files without blocking, writes are flushed.
class PosixSaveFileSystem : public ISaveFileSystem {
public:
    using Durability = engine::DurableFiles::Durability;

    explicit PosixSaveFileSystem(Durability durability = Durability::Fsync) : files_(durability) {}

    // The process-wide durable instance the save files use by default.
    static PosixSaveFileSystem& Durable();

    bool Exists(const std::string& path) override { return files_.Exists(path); }
    std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes) override {
        return files_.ReadAll(path, maxBytes);
    }
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
        files_.WriteFile(path, bytes);
    }
    void Rename(const std::string& from, const std::string& to) override { files_.Rename(from, to); }
    void Remove(const std::string& path) override { files_.Remove(path); }
    void SyncDirectory(const std::string& directory) override { files_.SyncDirectory(directory); }

private:
    engine::DurableFiles files_;
};
