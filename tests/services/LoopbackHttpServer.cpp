/*
 * Runs a tiny HTTP server on one background thread, bound to a loopback port the system picks. The
 * constructor binds before it starts the thread, so the port is known as soon as the object
 * exists. The thread polls, accepts and counts connections, then either sends a fixed reply or
 * holds the socket open until shutdown. The stop flag and the request counter are atomics because
 * the test thread shares them.
 */
#include "tests/services/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace test {

namespace {

int BindLoopback(int& port, bool listen = true) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || (listen && ::listen(fd, 16) != 0)) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

std::string UrlOf(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(int status, Mode mode) : status_(status), mode_(mode) {
    listener_ = BindLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Order matters: the flag ends the loop, the join waits for it, and just then may the listener
    // it polls be closed.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::url() const { return UrlOf(port_); }

std::string LoopbackHttpServer::RefusingUrl() {
    // Bound but not listening, and kept so for the whole run: connections are refused, and the
    // port cannot turn into a client's own source port (which would connect it to itself).
    static int port = 0;
    // Initialised once, which also fills port; later calls reuse the same address.
    static const int bound = BindLoopback(port, false);
    (void)bound;
    return UrlOf(port);
}

void LoopbackHttpServer::Serve() {
    std::vector<int> held;  // silent mode keeps connections open without answering
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms timeout lets an idle loop notice the stop flag.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        ++requests_;
        if (mode_ == Mode::Silent) {
            // Closing here would end the client's wait early instead of leaving it to time out.
            held.push_back(client);
            continue;
        }
        char buffer[2048];
        (void)::recv(client, buffer, sizeof buffer, 0);
        const std::string body = "ok";
        const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                  " Status\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }
    for (int fd : held) ::close(fd);
}

}  // namespace test
