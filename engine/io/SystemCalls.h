#pragma once

// Private to engine/io: the pieces its files share around POSIX calls.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/io/FileError.h"

namespace engine::io {

inline std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

[[noreturn]] inline void Fail(const std::string& step, const std::string& path, int error) {
    throw FileError(step + " " + Quoted(path) + " failed: " + std::strerror(error));
}

// Repeats a system call that a signal interrupted; returns its last result.
template <class Call>
auto Retry(Call call) {
    for (;;) {
        auto r = call();
        if (r >= 0 || errno != EINTR) return r;
    }
}

inline const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

[[noreturn]] inline void NotRegular(const std::string& step, const std::string& path, mode_t mode) {
    throw FileError(step + " " + Quoted(path) + " failed: it is " + KindOf(mode) + ", not a regular file",
                    FileError::Kind::NotRegular);
}

// Owns a descriptor; Close reports what a plain destructor would swallow.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // On Linux the descriptor is released even when close is interrupted, so EINTR is not an
    // error here (the data's fate was reported by fsync).
    bool Close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 || errno == EINTR;
    }

private:
    int fd_;
};

}  // namespace engine::io
