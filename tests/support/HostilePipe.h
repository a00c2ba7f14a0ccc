#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test {

// A named pipe put where the game expects a file. Opening it for reading waits for a writer
// for ever, so a watchdog stands by: if the pipe is still held open for reading after
// `patience`, the watchdog opens its writing end and closes it again, which frees the waiting
// reader (it then reads an empty file), and records that it had to.
class HostilePipe {
public:
    explicit HostilePipe(std::string path, std::chrono::milliseconds patience = std::chrono::milliseconds(2000));
    ~HostilePipe();
    HostilePipe(const HostilePipe&) = delete;
    HostilePipe& operator=(const HostilePipe&) = delete;

    // True if something blocked on the pipe and the watchdog had to free it.
    bool freedABlockedReader() const { return freed_; }

private:
    void Watch(std::chrono::milliseconds patience);

    std::string path_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::atomic<bool> freed_{false};
    std::thread watchdog_;
};

}  // namespace test
