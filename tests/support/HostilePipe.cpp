/*
 * Makes a named pipe and starts a thread that waits out the patience, then polls until the
 * destructor stops it.
 */
#include "tests/support/HostilePipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace test {

HostilePipe::HostilePipe(std::string path, std::chrono::milliseconds patience) : path_(std::move(path)) {
    // mkfifo fails on a path that already exists, so the place must be empty.
    if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("cannot make a pipe at " + path_);
    watchdog_ = std::thread([this, patience] { Watch(patience); });
}

HostilePipe::~HostilePipe() {
    {
        // Set under the mutex, so the watchdog cannot miss the change between its check and its
        // wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    watchdog_.join();
}

void HostilePipe::Watch(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    if (stop_.wait_for(lock, patience, [this] { return stopping_; })) return;
    // Repeats every 50 ms, so later readers are freed too.
    do {
        // Succeeds only while a reader holds the pipe (or waits in open for a writer).
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            freed_ = true;
            ::close(fd);
        }
    } while (!stop_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopping_; }));
}

}  // namespace test
