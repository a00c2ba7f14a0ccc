/*
 * Adds one field to the base fields; without the base call, content could not set the mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void SkinnedMeshRenderer::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("updateWhenOffscreen", updateWhenOffscreen);
}

}  // namespace engine
