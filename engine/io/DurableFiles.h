#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

// The engine's one way to keep files on the disk. Reads never block: anything at a path
// that is not a regular file (a named pipe, a device, a socket, a directory) is refused
// before it is opened for reading. Writes go to the disk before they return (fsync), and
// Replace swaps a file's contents whole: temporary file, fsync, rename over the target,
// fsync of the directory, so that after a crash the old or the new contents are there, never
// a mix. Interrupted system calls are retried; every failure throws FileError.
class DurableFiles {
public:
    enum class Durability {
        Fsync,   // writes and directory changes are flushed to the disk
        NoSync,  // they are not (benchmarks and tools that measure or inspect only)
    };

    explicit DurableFiles(Durability durability = Durability::Fsync) : durability_(durability) {}

    // The process-wide flushing instance; it holds no state and lives as long as the process.
    static DurableFiles& Durable();

    // True if something is at `path`, or if that cannot be told (no permission: a read then
    // says why). Never throws.
    bool Exists(const std::string& path) const;
    // The whole regular file at `path` (symbolic links followed). Throws FileError if it is
    // anything else (Kind::NotRegular), cannot be read (Kind::System) or has more than
    // maxBytes (Kind::TooLarge).
    std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes) const;
    // ReadAll as text, bytes unchanged; the same FileError cases.
    std::string ReadText(const std::string& path, std::size_t maxBytes) const;
    // Creates or truncates the regular file, writes every byte, flushes it and closes it.
    void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) const;
    // Replaces the file at `path` whole (see above); the temporary file is `path` + ".tmp".
    void Replace(const std::string& path, std::span<const std::uint8_t> bytes) const;
    void Replace(const std::string& path, std::string_view text) const;
    // rename(2): atomically puts `from` (a file or a directory) in place of `to`.
    void Rename(const std::string& from, const std::string& to) const;
    // Keeps the file that cannot be used under its aside name (AsideName, never over an
    // earlier one) and makes the rename durable; returns the new name.
    std::string MoveAside(const std::string& path, std::string_view tag, const DateTime& when) const;
    // Deletes the file; nothing happens if there is none.
    void Remove(const std::string& path) const;
    // Makes the directory's entries durable: the creations, renames and removals done in it.
    void SyncDirectory(const std::string& directory) const;
    // Creates the directory and its missing parents.
    void CreateDirectories(const std::string& directory) const;

    // The directory that holds `path` ("." for a bare name). Pure string work: no file is
    // touched and nothing throws.
    static std::string DirectoryOf(std::string_view path);
    static std::string TemporaryOf(std::string_view path) { return std::string(path) + ".tmp"; }

private:
    Durability durability_;
};

}  // namespace engine
