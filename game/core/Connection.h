#pragma once

#include <cstdint>
#include <memory>
#include <utility>

// What a connection ends: the listener list of one notification.
class ConnectionSource {
public:
    virtual ~ConnectionSource() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};

// A listener's hold on one notification, ended when either side goes: destroying (or
// resetting) the connection removes the listener; a notification destroyed first leaves the
// connection empty, and ending it then does nothing. Move-only; an empty connection is valid.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<ConnectionSource> source, std::uint64_t id) : source_(std::move(source)), id_(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : source_(std::move(other.source_)), id_(other.id_) { other.id_ = 0; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            source_ = std::move(other.source_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    ~Connection() { Reset(); }

    // Removes the listener now (if its notification still exists).
    void Reset() {
        if (std::shared_ptr<ConnectionSource> source = source_.lock()) source->Disconnect(id_);
        source_.reset();
        id_ = 0;
    }
    // Whether the listener is still connected to a living notification.
    bool connected() const { return id_ != 0 && !source_.expired(); }

private:
    std::weak_ptr<ConnectionSource> source_;
    std::uint64_t id_ = 0;
};
