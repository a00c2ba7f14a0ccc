#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/io/SystemCalls.h"

namespace engine {

// A regular file opened for reading in pieces. Opening never blocks: anything at the path
// that is not a regular file (a named pipe, a device, a socket, a directory) is refused
// before it is opened, and again after (it may have been swapped since). Failures throw
// FileError.
class FileReader {
public:
    // Throws FileError (Kind::NotRegular for a pipe, device, socket or directory).
    explicit FileReader(const std::string& path);

    const std::string& path() const { return path_; }
    // The size when it was opened.
    std::uint64_t size() const { return size_; }
    // [out] out: filled from the front with the next bytes of the file. Returns how many were
    // read: out.size(), fewer only at the end of the file, 0 after it. Throws FileError.
    std::size_t Read(std::span<std::uint8_t> out);

private:
    std::string path_;
    io::Descriptor fd_;
    std::uint64_t size_ = 0;
};

}  // namespace engine
