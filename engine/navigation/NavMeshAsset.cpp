/*
 * Ties a navigation mesh file to the lifetime of a scene object: creation loads it into the
 * world's NavigationSystem and keeps the mesh version that load produced, and removal clears the
 * mesh only while that version is still current.
 */
#include "engine/navigation/NavMeshAsset.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

void NavMeshAsset::Visit(FieldVisitor& v) { v.Field("file", file); }

void NavMeshAsset::OnCreate() {
    if (file.empty()) {
        Debug::Error("NavMeshAsset on " + sceneObject().name() + ": no navigation mesh file set");
        return;
    }
    auto& navigation = world().GetSystem<NavigationSystem>();
    NavMeshResult result = navigation.LoadNavMesh(ResolvedPath());
    if (!result) {
        Debug::Error("NavMeshAsset on " + sceneObject().name() + ": " + result.message);
        return;
    }
    loadedVersion_ = navigation.meshVersion();
}

void NavMeshAsset::OnRemove() {
    auto* navigation = world().FindSystem<NavigationSystem>();
    // Mesh versions start at 1, so 0 means nothing was loaded here; a different version means the
    // mesh was replaced or cleared since, and the current one must stay.
    if (navigation && loadedVersion_ != 0 && navigation->meshVersion() == loadedVersion_) {
        navigation->ClearNavMesh();
    }
    loadedVersion_ = 0;
}

std::string NavMeshAsset::ResolvedPath() const {
    if (!file.empty() && file.front() == '/') return file;
    return world().scenes().content().PathOf(file);
}

}  // namespace engine
