/*
 * Gives each object an id, counting from 1, and a liveness flag that its Refs share.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::int64_t nextInstanceId = 1;
}

Object::Object() : liveness_(std::make_shared<Liveness>()), instanceId_(nextInstanceId++) {}

Object::~Object() { liveness_->alive = false; }

}  // namespace engine
