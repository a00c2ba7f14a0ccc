#include "engine/io/DurableFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/io/AsideName.h"
#include "engine/io/FileError.h"

namespace engine {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

[[noreturn]] void Fail(const std::string& step, const std::string& path, int error) {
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

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

[[noreturn]] void NotRegular(const std::string& step, const std::string& path, mode_t mode) {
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

void Flush(int fd, bool sync, const std::string& step, const std::string& path) {
    if (!sync) return;
    // EINVAL: the file system cannot flush this kind of descriptor (some do not for
    // directories); there is nothing more to do.
    if (Retry([&] { return ::fsync(fd); }) != 0 && errno != EINVAL) Fail(step, path, errno);
}

}  // namespace

DurableFiles& DurableFiles::Durable() {
    static DurableFiles files(Durability::Fsync);
    return files;
}

bool DurableFiles::Exists(const std::string& path) const {
    struct stat st {};
    if (Retry([&] { return ::stat(path.c_str(), &st); }) == 0) return true;
    return errno != ENOENT && errno != ENOTDIR;
}

std::vector<std::uint8_t> DurableFiles::ReadAll(const std::string& path, std::size_t maxBytes) const {
    // Looked at before opening: opening a named pipe for reading waits for a writer.
    struct stat st {};
    if (Retry([&] { return ::stat(path.c_str(), &st); }) != 0) Fail("Reading", path, errno);
    if (!S_ISREG(st.st_mode)) NotRegular("Reading", path, st.st_mode);
    // O_NONBLOCK in case it was swapped for a pipe since; fstat then tells.
    Descriptor fd(Retry([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }));
    if (!fd.valid()) Fail("Opening", path, errno);
    if (::fstat(fd.get(), &st) != 0) Fail("Reading", path, errno);
    if (!S_ISREG(st.st_mode)) NotRegular("Reading", path, st.st_mode);
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        throw FileError("Reading " + Quoted(path) + " failed: " + std::to_string(st.st_size) +
                            " bytes is more than the " + std::to_string(maxBytes) + " allowed",
                        FileError::Kind::TooLarge);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // The file may have grown since fstat: read on, up to the limit.
            if (bytes.size() >= maxBytes) break;
            bytes.resize(std::min(maxBytes, bytes.size() + 4096));
        }
        const ssize_t n = Retry([&] { return ::read(fd.get(), bytes.data() + done, bytes.size() - done); });
        if (n < 0) Fail("Reading", path, errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::string DurableFiles::ReadText(const std::string& path, std::size_t maxBytes) const {
    const std::vector<std::uint8_t> bytes = ReadAll(path, maxBytes);
    return std::string(bytes.begin(), bytes.end());
}

void DurableFiles::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) const {
    // O_NONBLOCK: a named pipe without a reader fails at once instead of waiting for one.
    Descriptor fd(Retry(
        [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644); }));
    if (!fd.valid()) Fail("Creating", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail("Writing", path, errno);
    if (!S_ISREG(st.st_mode)) NotRegular("Writing", path, st.st_mode);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = Retry([&] { return ::write(fd.get(), bytes.data() + done, bytes.size() - done); });
        if (n < 0) Fail("Writing", path, errno);
        done += static_cast<std::size_t>(n);
    }
    Flush(fd.get(), durability_ == Durability::Fsync, "Flushing", path);
    if (!fd.Close()) Fail("Closing", path, errno);
}

void DurableFiles::Replace(const std::string& path, std::span<const std::uint8_t> bytes) const {
    const std::string temporary = TemporaryOf(path);
    try {
        WriteFile(temporary, bytes);
        Rename(temporary, path);
    } catch (const FileError&) {
        ::unlink(temporary.c_str());  // best effort: the error that matters is already thrown
        throw;
    }
    SyncDirectory(DirectoryOf(path));
}

void DurableFiles::Replace(const std::string& path, std::string_view text) const {
    Replace(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void DurableFiles::Rename(const std::string& from, const std::string& to) const {
    if (Retry([&] { return ::rename(from.c_str(), to.c_str()); }) != 0) {
        Fail("Renaming", from + "\" to \"" + to, errno);
    }
}

std::string DurableFiles::MoveAside(const std::string& path, std::string_view tag, const DateTime& when) const {
    const std::string paths[] = {path};
    const int attempt =
        AsideName::FirstFree(paths, tag, when, [this](const std::string& name) { return Exists(name); });
    const std::string aside = AsideName::Of(path, tag, when, attempt);
    Rename(path, aside);
    SyncDirectory(DirectoryOf(path));
    return aside;
}

void DurableFiles::Remove(const std::string& path) const {
    if (Retry([&] { return ::unlink(path.c_str()); }) != 0 && errno != ENOENT) Fail("Deleting", path, errno);
}

void DurableFiles::SyncDirectory(const std::string& directory) const {
    if (durability_ != Durability::Fsync) return;
    Descriptor fd(Retry([&] { return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!fd.valid()) Fail("Opening the directory", directory, errno);
    Flush(fd.get(), true, "Flushing the directory", directory);
}

void DurableFiles::CreateDirectories(const std::string& directory) const {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) throw FileError("Creating the directory " + Quoted(directory) + " failed: " + ec.message());
}

std::string DurableFiles::DirectoryOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

}  // namespace engine
