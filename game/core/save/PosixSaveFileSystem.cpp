#include "game/core/save/PosixSaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/core/save/SaveIoError.h"

namespace {

[[noreturn]] void Throw(const std::string& operation, const std::string& path, int error) {
    throw SaveIoError(operation + " \"" + path + "\" failed: " + std::strerror(error));
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes and reports the result (a deferred write error shows here).
    int Close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

}  // namespace

PosixSaveFileSystem& PosixSaveFileSystem::Durable() {
    static PosixSaveFileSystem fs(Durability::Fsync);
    return fs;
}

bool PosixSaveFileSystem::Exists(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return true;
    return errno != ENOENT && errno != ENOTDIR;
}

std::vector<std::uint8_t> PosixSaveFileSystem::ReadAll(const std::string& path,
                                                       std::size_t maxBytes) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) Throw("Opening", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Throw("Reading", path, errno);
    if (!S_ISREG(st.st_mode)) throw SaveIoError("Reading \"" + path + "\" failed: not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        throw SaveIoError("Reading \"" + path + "\" failed: " + std::to_string(st.st_size) +
                          " bytes is more than the " + std::to_string(maxBytes) + " a save file may have");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // The file may have grown since fstat: read on, up to the limit.
            if (bytes.size() >= maxBytes) break;
            bytes.resize(std::min(maxBytes, bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw("Reading", path, errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void PosixSaveFileSystem::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) Throw("Creating", path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw("Writing", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (durability_ == Durability::Fsync && ::fsync(fd.get()) != 0) Throw("Flushing", path, errno);
    if (fd.Close() != 0) Throw("Closing", path, errno);
}

void PosixSaveFileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Throw("Renaming", from + "\" to \"" + to, errno);
}

void PosixSaveFileSystem::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Throw("Deleting", path, errno);
}

void PosixSaveFileSystem::SyncDirectory(const std::string& directory) {
    if (durability_ != Durability::Fsync) return;
    Fd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) Throw("Opening the directory", directory, errno);
    if (::fsync(fd.get()) != 0 && errno != EINVAL) Throw("Flushing the directory", directory, errno);
}
