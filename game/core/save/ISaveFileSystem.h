#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The file operations the save files use: the seam between the save logic and the disk.
// PosixSaveFileSystem is the real one (on the engine's DurableFiles); tests put a failing or
// recording one in its place to prove that a crash between any two steps loses nothing.
// Every operation throws SaveIoError when it fails.
class ISaveFileSystem {
public:
    virtual ~ISaveFileSystem() = default;

    // True if something is at `path` (or it cannot be told, e.g. no permission: a later
    // read then reports why).
    virtual bool Exists(const std::string& path) = 0;
    // The whole file; throws if it cannot be read, is larger than maxBytes, or is not a
    // regular file (a pipe, a directory: refused without blocking).
    virtual std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxBytes) = 0;
    // Creates or truncates the file, writes all bytes, flushes them to the disk (fsync) and
    // closes it. When this returns, the contents are durable.
    virtual void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
    // Atomically replaces `to` by `from` (rename(2)): readers see the old or the new file.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Deletes the file; nothing happens if it does not exist.
    virtual void Remove(const std::string& path) = 0;
    // Makes the directory's entries durable (fsync of the directory): the renames, creations
    // and removals done in it so far survive a power loss.
    virtual void SyncDirectory(const std::string& directory) = 0;
};
