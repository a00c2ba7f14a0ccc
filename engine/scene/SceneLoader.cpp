/*
 * Takes scenes from a name to active objects, either at once or through a queue that EndOfFrame
 * works off from the front. Each path runs the same stages on a Pending: Read parses the file and
 * makes its ObjectReader, BuildSome stages objects, and ActivateLoaded swaps scenes and notifies
 * subscribers. A background load spreads these stages over several frames and holds back the loads
 * behind it. A ContentError abandons the staged objects; LoadNow rethrows it, while queued loads
 * log it and finish as failed.
 */
#include "engine/scene/SceneLoader.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/ContentError.h"

namespace engine {
namespace {

std::string DefaultContentDir(const World& world) {
    return world.options().contentDir.empty() ? std::string(HT_DEFAULT_CONTENT_DIR) : world.options().contentDir;
}

}  // namespace

SceneLoader::SceneLoader(World& world) : world_(world), content_(DefaultContentDir(world)) {}

SceneLoader::~SceneLoader() = default;

// Only queues, so a missing scene is logged at the end of the frame, not thrown here. The
// operation is needed although no caller sees it: ActivateLoaded and Fail both call Finish on it.
void SceneLoader::LoadNextFrame(const std::string& name, LoadMode mode) {
    auto load = std::make_unique<Pending>();
    load->name = name;
    load->mode = mode;
    load->background = false;
    load->operation = std::make_shared<LoadProgress>();
    pending_.push_back(std::move(load));
}

std::shared_ptr<LoadProgress> SceneLoader::LoadInBackground(const std::string& name, LoadMode mode) {
    auto load = std::make_unique<Pending>();
    load->name = name;
    load->mode = mode;
    load->background = true;
    load->operation = std::make_shared<LoadProgress>();
    // Copied before the move below, which leaves `load` empty.
    auto operation = load->operation;
    pending_.push_back(std::move(load));
    return operation;
}

void SceneLoader::LoadNow(const std::string& name, LoadMode mode) {
    Pending load{name, mode, false, std::make_shared<LoadProgress>(), nullptr, nullptr, 0};
    try {
        Read(load);
        BuildSome(load, SIZE_MAX);
        ActivateLoaded(load);
    } catch (const ContentError&) {
        if (load.reader) load.reader->Abandon();
        throw;
    }
}

void SceneLoader::EndOfFrame() {
    // Loads queued by code running during this pass wait for the next frame.
    std::size_t count = pending_.size();
    for (std::size_t i = 0; i < count && !pending_.empty(); ++i) {
        // The Pending lives on the heap, so this reference holds even when a scene-loaded handler
        // queues another load and the vector grows.
        Pending& load = *pending_.front();
        bool finished = false;
        try {
            if (load.background) {
                Advance(load);
                finished = load.operation->done();
            } else {
                Read(load);
                BuildSome(load, SIZE_MAX);
                ActivateLoaded(load);
                finished = true;
            }
        } catch (const ContentError& e) {
            Fail(load, e.what());
            finished = true;
        }
        if (!finished) break;  // a background load holds the queue until it is done
        pending_.erase(pending_.begin());
    }
}

// Does one stage per call. With 40 objects, the first call reads (0.1), the next three build 16,
// 16 and 8 (0.42, 0.74, 0.9), and the fifth activates. An empty scene skips the building branch,
// and with it the division by zero.
void SceneLoader::Advance(Pending& load) {
    if (!load.file) {
        Read(load);
        load.operation->progress_ = 0.1f;
        return;
    }
    const std::size_t total = (*load.file)["objects"].size();
    if (load.built < total) {
        BuildSome(load, kObjectsPerFrame);
        load.operation->progress_ = 0.1f + 0.8f * static_cast<float>(load.built) / static_cast<float>(total);
        return;
    }
    load.operation->progress_ = 0.9f;
    ActivateLoaded(load);
}

void SceneLoader::Read(Pending& load) {
    std::string path = content_.ScenePath(load.name);
    if (!std::filesystem::exists(path)) {
        throw ContentError("Scene '" + load.name + "' couldn't be loaded: no file " + path);
    }
    Json file = ObjectReader::ParseFile(path);
    if (!file.is_object()) throw ContentError(path + ": expected an object with \"objects\"");
    for (const auto& [key, value] : file.items()) {
        if (key != "objects") throw ContentError(path + ": unknown key \"" + key + "\"");
    }
    if (!file.contains("objects")) file["objects"] = Json::array();
    if (!file["objects"].is_array()) throw ContentError(path + ": objects: expected an array");
    // Set only once the file has passed the checks: Advance takes a non-null `file` as read, and
    // BuildSome relies on "objects" being an array.
    load.file = std::make_unique<Json>(std::move(file));
    load.reader = std::make_unique<ObjectReader>(world_, path);
}

void SceneLoader::BuildSome(Pending& load, std::size_t count) {
    const Json& objects = (*load.file)["objects"];
    for (std::size_t n = 0; n < count && load.built < objects.size(); ++n, ++load.built) {
        load.reader->Build(objects[load.built], nullptr, "objects[" + std::to_string(load.built) + "]");
    }
}

void SceneLoader::ActivateLoaded(Pending& load) {
    // Must come first: a dangling reference throws here, while the old scene is still whole.
    load.reader->ResolveReferences();
    if (load.mode == LoadMode::Single) {
        std::vector<SceneObject*> roots = world_.roots();
        for (SceneObject* root : roots) {
            if (root->alive() && root->sceneHandle() != SceneObject::kKeptAcrossLoads) {
                world_.DestroyImmediate(*root);
            }
        }
    }
    active_ = Scene{load.name, content_.BuildIndexOf(load.name).value_or(-1), nextHandle_++};
    // Set before Activate, so the new handle is already current when the roots come to life.
    world_.SetActiveSceneHandle(active_.handle);
    load.reader->Activate();
    load.reader.reset();
    // Handlers get a copy, because one that calls LoadNow replaces active_ while others are still
    // to be called.
    Scene scene = active_;
    Debug::Log("Scene '" + scene.name + "' loaded (build index " + std::to_string(scene.buildListIndex) + ")");
    // Iterating a copy lets handlers subscribe or unsubscribe; one removed during this round is
    // still called in it.
    auto subscribers = subscribers_;
    for (auto& [id, handler] : subscribers) handler(scene, load.mode);
    load.operation->Finish(false);
}

void SceneLoader::Fail(Pending& load, const std::string& message) {
    if (load.reader) load.reader->Abandon();
    Debug::Error(message);
    load.operation->Finish(true);
}

// Ids count up and are not reused, so unsubscribing an old one cannot remove a newer handler.
int SceneLoader::SubscribeSceneLoaded(Loaded handler) {
    int id = nextSubscription_++;
    subscribers_.emplace_back(id, std::move(handler));
    return id;
}

void SceneLoader::UnsubscribeSceneLoaded(int subscription) {
    std::erase_if(subscribers_, [&](const auto& s) { return s.first == subscription; });
}

}  // namespace engine
