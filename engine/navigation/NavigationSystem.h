#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavAgent;
class World;

// The world's navigation: owns the scene's navigation mesh and answers queries on it. At the
// start of each frame it answers the agents' path requests of earlier frames (so they are
// ready for that frame's OnFrame); after OnFrame it moves the agents.
class NavigationSystem : public WorldSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // On failure the current mesh stays and the result names the fault.
    NavMeshResult LoadNavMesh(const std::string& path);
    void SetNavMesh(NavMesh mesh);
    void ClearNavMesh();
    // The system's own mesh object: the reference lives as long as the system, while its
    // contents (and every location found on them) last until the mesh is replaced or
    // cleared, which meshVersion() tells.
    const NavMesh& navMesh() const { return mesh_; }
    bool hasNavMesh() const { return !mesh_.empty(); }
    // Changes whenever the mesh is replaced or cleared.
    std::uint32_t meshVersion() const { return meshVersion_; }

    // NavMesh::NearestPoint and NavMesh::FindPath on the current mesh ([out] hit, [out] path);
    // without a mesh they find nothing.
    bool NearestPoint(const Vector3& point, float maxDistance, NavPoint& hit) const;
    // The same, tried first where the last answer lay ([in, out] near: NavMesh::FindLocationNear's).
    bool NearestPoint(const Vector3& point, float maxDistance, NavPoint& hit, NavMesh::Location& near) const;
    RouteStatus FindPath(const Vector3& from, const Vector3& to, NavRoute& path) const;

    // Requests beyond this many per frame wait for later frames, oldest agents' turn first
    // in a rotating order, so none waits more than (pending / budget) + 1 frames.
    int maxPathRequestsPerFrame() const { return maxPathRequestsPerFrame_; }
    void SetMaxPathRequestsPerFrame(int count) { maxPathRequestsPerFrame_ = count < 1 ? 1 : count; }

    void OnFrameBegin() override;
    void AfterFrame() override;

    // Enabled agents, in the order they were enabled; not owned (an agent adds itself when
    // enabled and removes itself when disabled). The list changes with every enable and
    // disable, so a caller does not keep it, or its pointers, across a frame.
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    const std::vector<NavAgent*>& agents() const { return agents_; }

    // Path requests answered since start-up, and the processor time spent answering them.
    std::int64_t pathRequestsAnswered() const { return answered_; }
    double pathAnswerSeconds() const { return answerSeconds_; }

private:
    void ResolvePathRequests();

    World& world_;
    NavMesh mesh_;
    std::uint32_t meshVersion_ = 1;
    int maxPathRequestsPerFrame_ = 64;
    std::size_t nextRequest_ = 0;  // where this frame's request scan starts, for fairness
    std::vector<NavAgent*> agents_;
    std::int64_t answered_ = 0;
    double answerSeconds_ = 0;
};

}  // namespace engine
