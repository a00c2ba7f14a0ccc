/*
 * Reads and writes whole files through POSIX calls and turns their failures into FileError.
 * Replace is built from the smaller steps: WriteFile fills and flushes a temporary file, Rename
 * puts it over the target, and SyncDirectory makes the new name last. MoveAside renames in the
 * same way, under a name chosen by AsideName. The one piece of state is the durability setting,
 * which decides whether the flushes happen at all.
 */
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
#include "engine/io/FileReader.h"
#include "engine/io/SystemCalls.h"

namespace engine {
namespace {

using io::Descriptor;
using io::Fail;
using io::NotRegular;
using io::Quoted;
using io::Retry;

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
    // These two errors prove that nothing is there: the name is missing, or a parent in the path
    // is not a directory. Any other failure counts as present.
    return errno != ENOENT && errno != ENOTDIR;
}

std::vector<std::uint8_t> DurableFiles::ReadAll(const std::string& path, std::size_t maxBytes) const {
    FileReader file(path);
    if (file.size() > maxBytes) {
        throw FileError("Reading " + Quoted(path) + " failed: " + std::to_string(file.size()) +
                            " bytes is more than the " + std::to_string(maxBytes) + " allowed",
                        FileError::Kind::TooLarge);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // The file may have grown since it was opened: read on, up to the limit.
            if (bytes.size() >= maxBytes) break;
            // Room beyond the reported size is also what detects the end. A 10-byte file fills its
            // 10 bytes, gets up to 4096 more, reads 0 into them and stops.
            bytes.resize(std::min(maxBytes, bytes.size() + 4096));
        }
        const std::size_t n = file.Read(std::span(bytes).subspan(done));
        done += n;
        // FileReader::Read returns fewer bytes than asked only at the end of the file, so a buffer
        // not filled means all has been read.
        if (done < bytes.size()) break;
    }
    bytes.resize(done);
    return bytes;
}

std::string DurableFiles::ReadText(const std::string& path, std::size_t maxBytes) const {
    const std::vector<std::uint8_t> bytes = ReadAll(path, maxBytes);
    return std::string(bytes.begin(), bytes.end());
}

// Flushes the contents only. The directory entry of a newly created file needs SyncDirectory as
// well, which is left to the caller.
void DurableFiles::WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) const {
    // O_NONBLOCK: a named pipe without a reader fails at once instead of waiting for one.
    Descriptor fd(Retry(
        [&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644); }));
    if (!fd.valid()) Fail("Creating", path, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Fail("Writing", path, errno);
    // The open succeeds on a device, or on a pipe that has a reader, so the type is checked on the
    // descriptor before any byte is written.
    if (!S_ISREG(st.st_mode)) NotRegular("Writing", path, st.st_mode);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = Retry([&] { return ::write(fd.get(), bytes.data() + done, bytes.size() - done); });
        if (n < 0) Fail("Writing", path, errno);
        // write may take only part of the data; the loop goes on from there.
        done += static_cast<std::size_t>(n);
    }
    Flush(fd.get(), durability_ == Durability::Fsync, "Flushing", path);
    // Closed explicitly because close can still report a write error.
    if (!fd.Close()) Fail("Closing", path, errno);
}

void DurableFiles::Replace(const std::string& path, std::span<const std::uint8_t> bytes) const {
    // Lies beside the target, so the rename stays within one directory. The name is fixed for each
    // path, so two calls for the same path must not overlap.
    const std::string temporary = TemporaryOf(path);
    try {
        WriteFile(temporary, bytes);
        // Must follow the flush in WriteFile; otherwise a crash could leave the target's name on
        // contents that never reached the disk.
        Rename(temporary, path);
    } catch (const FileError&) {
        ::unlink(temporary.c_str());  // best effort: the error that matters is already thrown
        throw;
    }
    // Outside the try, as the temporary name is gone by now. If this throws, the new contents are
    // already in place.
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
    // A missing file counts as success. The removal itself is not flushed here; SyncDirectory does
    // that.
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
    // Directories that already exist are no error.
    std::filesystem::create_directories(directory, ec);
    if (ec) throw FileError("Creating the directory " + Quoted(directory) + " failed: " + ec.message());
}

// "a/b/c" gives "a/b", "/c" gives "/" and "c" gives ".".
std::string DurableFiles::DirectoryOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

}  // namespace engine
