#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace test {

// A web server on 127.0.0.1 for connectivity tests: it answers every request with one status,
// or accepts connections and never answers. Stops when it goes away.
class LoopbackHttpServer {
public:
    enum class Mode { Answer, Silent };

    explicit LoopbackHttpServer(int status, Mode mode = Mode::Answer);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url() const;
    int requests() const { return requests_.load(); }

    // An address on which nothing listens.
    static std::string RefusingUrl();

private:
    void Serve();

    int status_;
    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace test
