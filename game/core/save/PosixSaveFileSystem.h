#pragma once

#include "game/core/save/ISaveFileSystem.h"

// ISaveFileSystem on POSIX calls (open, write, fsync, rename, unlink).
class PosixSaveFileSystem : public ISaveFileSystem {
public:
    enum class Durability {
        Fsync,   // WriteFile and SyncDirectory flush to the disk (the game)
        NoSync,  // they do not (benchmarks and tools that measure the rest of a save)
    };

    explicit PosixSaveFileSystem(Durability durability = Durability::Fsync)
        : durability_(durability) {}

    // The process-wide durable instance the save files use by default.
    static PosixSaveFileSystem& Durable();

    bool Exists(const std::string& path) override;
    std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes) override;
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override;
    void Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
    void SyncDirectory(const std::string& directory) override;

private:
    Durability durability_;
};
