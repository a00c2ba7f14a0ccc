#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/LoadProgress.h"
#include "engine/scene/Content.h"
#include "engine/scene/ObjectReader.h"
#include "engine/scene/Scene.h"

namespace engine {

class World;

// Loads scenes by name from the content folder. LoadNextFrame finishes at the end of the
// current frame (or at once with LoadNow, outside a frame); LoadInBackground reads and
// builds the scene over several frames, then activates it. A single-mode load destroys
// every object of the old scenes except those kept with KeepAcrossLoads. Subscribers of
// the scene-loaded notification are called in subscription order.
class SceneLoader {
public:
    using Loaded = std::function<void(const Scene&, LoadMode)>;
    // How many top-level objects a background load builds per frame.
    static constexpr std::size_t kObjectsPerFrame = 16;

    explicit SceneLoader(World& world);
    ~SceneLoader();

    // Both live as long as the loader; activeScene() changes with every finished load.
    Content& content() { return content_; }
    const Scene& activeScene() const { return active_; }
    int buildListSize() { return static_cast<int>(content_.BuildList().size()); }

    void LoadNextFrame(const std::string& name, LoadMode mode = LoadMode::Single);
    // Throws ContentError when the scene is missing or malformed; the world is unchanged then.
    void LoadNow(const std::string& name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<LoadProgress> LoadInBackground(const std::string& name, LoadMode mode = LoadMode::Single);
    bool loading() const { return !pending_.empty(); }

    int SubscribeSceneLoaded(Loaded handler);
    void UnsubscribeSceneLoaded(int subscription);

    // Called by the world at the end of each frame: runs queued loads and advances
    // background ones.
    void EndOfFrame();

private:
    struct Pending {
        std::string name;
        LoadMode mode;
        bool background;
        std::shared_ptr<LoadProgress> operation;
        std::unique_ptr<Json> file;
        std::unique_ptr<ObjectReader> reader;
        std::size_t built = 0;
    };
    void Advance(Pending& load);
    void Read(Pending& load);
    void BuildSome(Pending& load, std::size_t count);
    void ActivateLoaded(Pending& load);
    void Fail(Pending& load, const std::string& message);

    World& world_;
    Content content_;
    Scene active_;
    int nextHandle_ = 1;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::vector<std::pair<int, Loaded>> subscribers_;
    int nextSubscription_ = 1;
};

}  // namespace engine
