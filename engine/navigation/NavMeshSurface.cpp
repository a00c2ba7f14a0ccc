/*
 * Loads a navigation mesh file into the world's NavigationSystem on Awake and clears it on
 * OnDestroy. The mesh version remembered in between ties the two together.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void NavMeshSurface::Visit(FieldVisitor& v) {
    v.Field("file", file);
}

void NavMeshSurface::Awake() {
    if (file.empty()) {
        Debug::LogError("NavMeshSurface on " + gameObject().name() +
                        ": no navigation mesh file set");
        return;
    }
    auto& navigation = world().GetSystem<NavigationSystem>();
    NavMeshResult result = navigation.LoadNavMesh(ResolvedPath());
    if (!result) {
        Debug::LogError("NavMeshSurface on " + gameObject().name() + ": " + result.message);
        return;
    }
    // Stays unset when loading fails, so OnDestroy then leaves the system's mesh alone.
    loadedVersion_ = navigation.meshVersion();
}

void NavMeshSurface::OnDestroy() {
    auto* navigation = world().FindSystem<NavigationSystem>();
    // Clears the mesh only if its version is still the one recorded in Awake; a mesh with another
    // version is kept.
    if (navigation && loadedVersion_ != 0 && navigation->meshVersion() == loadedVersion_) {
        navigation->ClearNavMesh();
    }
    loadedVersion_ = 0;
}

std::string NavMeshSurface::ResolvedPath() const {
    // A leading slash marks an absolute path; other names are resolved through the scene content.
    if (!file.empty() && file.front() == '/')
        return file;
    return world().scenes().content().PathOf(file);
}

}  // namespace engine
