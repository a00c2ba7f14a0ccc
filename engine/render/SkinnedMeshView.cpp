/*
 * Adds this view's two own fields to those the base Renderer visits, in both directions.
 */
#include "engine/render/SkinnedMeshView.h"

#include "engine/scene/FieldVisitor.h"

namespace engine {

void SkinnedMeshView::Visit(FieldVisitor& v) {
    Renderer::Visit(v);
    v.Field("updateWhenOffscreen", updateWhenOffscreen);
    v.Field("regionMaterialFrom", regionMaterialFrom);
}

}  // namespace engine
