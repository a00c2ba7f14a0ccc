#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// A static mesh drawn with the object's transform.
class MeshView : public Renderer {};

}  // namespace engine
