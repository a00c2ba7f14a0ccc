/*
 * Holds the world's current mesh with its version number, forwards queries to it and drives the
 * registered agents. Loading, replacing and clearing all go through SetNavMesh, which raises the
 * version handed to agents along with the mesh. A frame begins by answering waiting path requests
 * within a budget and ends by ticking each agent.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <chrono>

#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"

namespace engine {

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

NavigationSystem::~NavigationSystem() = default;

NavMeshResult NavigationSystem::LoadNavMesh(const std::string& path) {
    // Loads into a local mesh so that a failed load leaves mesh_ and its version untouched.
    NavMesh loaded;
    NavMeshResult result = NavMesh::Load(path, loaded);
    if (result) SetNavMesh(std::move(loaded));
    return result;
}

void NavigationSystem::SetNavMesh(NavMesh mesh) {
    mesh_ = std::move(mesh);
    ++meshVersion_;
}

void NavigationSystem::ClearNavMesh() { SetNavMesh(NavMesh()); }

bool NavigationSystem::NearestPoint(const Vector3& point, float maxDistance, NavPoint& hit) const {
    return mesh_.NearestPoint(point, maxDistance, hit);
}

bool NavigationSystem::NearestPoint(const Vector3& point, float maxDistance, NavPoint& hit,
                                    NavMesh::Location& near) const {
    return mesh_.NearestPoint(point, maxDistance, hit, near);
}

RouteStatus NavigationSystem::FindPath(const Vector3& from, const Vector3& to, NavRoute& path) const {
    return mesh_.FindPath(from, to, path);
}

void NavigationSystem::OnFrameBegin() { ResolvePathRequests(); }

void NavigationSystem::AfterFrame() {
    const float dt = world_.time().frameTime();
    for (NavAgent* agent : agents_) agent->Tick(mesh_, meshVersion_, dt);
}

void NavigationSystem::ResolvePathRequests() {
    if (agents_.empty()) return;
    const std::int64_t frame = world_.time().frameCount();
    int budget = maxPathRequestsPerFrame_;
    const std::size_t count = agents_.size();
    // nextRequest_ can lie past the end of the list, also because agents may have left since the
    // last scan.
    std::size_t start = nextRequest_ % count;
    const auto began = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < count && budget > 0; ++i) {
        NavAgent& agent = *agents_[(start + i) % count];
        // Agents skipped here cost no budget.
        if (!agent.awaitingPath() || agent.requestFrame() >= frame) continue;
        agent.ResolvePendingPath(mesh_, meshVersion_);
        --budget;
        // The next scan resumes after the last agent answered. With 5 waiting agents, a budget of
        // 2 and start 4, indices 4 and 0 are answered, this becomes 6, and the next scan starts at
        // 6 % 5 = 1.
        nextRequest_ = start + i + 1;
    }
    const int answered = maxPathRequestsPerFrame_ - budget;
    if (answered > 0) {
        answered_ += answered;
        answerSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
}

void NavigationSystem::AddAgent(NavAgent& agent) {
    // A second entry for the same agent would tick it twice a frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::RemoveAgent(NavAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

}  // namespace engine
