#include "engine/io/FileReader.h"

#include <fcntl.h>

namespace engine {
namespace {

int OpenRegular(const std::string& path) {
    // Looked at before opening: opening a named pipe for reading waits for a writer.
    struct stat st {};
    if (io::Retry([&] { return ::stat(path.c_str(), &st); }) != 0) io::Fail("Reading", path, errno);
    if (!S_ISREG(st.st_mode)) io::NotRegular("Reading", path, st.st_mode);
    // O_NONBLOCK in case it was swapped for a pipe since; fstat then tells.
    const int fd = io::Retry([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0) io::Fail("Opening", path, errno);
    return fd;
}

}  // namespace

FileReader::FileReader(const std::string& path) : path_(path), fd_(OpenRegular(path)) {
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) io::Fail("Reading", path_, errno);
    if (!S_ISREG(st.st_mode)) io::NotRegular("Reading", path_, st.st_mode);
    size_ = static_cast<std::uint64_t>(st.st_size);
}

std::size_t FileReader::Read(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = io::Retry([&] { return ::read(fd_.get(), out.data() + done, out.size() - done); });
        if (n < 0) io::Fail("Reading", path_, errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace engine
