#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Liveness {
    bool alive = true;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::int64_t instanceId() const { return instanceId_; }
    bool alive() const { return liveness_->alive; }
    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

protected:
    Object();
    // Called once the object is really gone: every Ref to it reads null from here on.
    void MarkDead() { liveness_->alive = false; }

private:
    std::shared_ptr<Liveness> liveness_;
    std::int64_t instanceId_;
};

}  // namespace engine
