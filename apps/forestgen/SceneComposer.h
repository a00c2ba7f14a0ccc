#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/forestgen/ForestLayout.h"

namespace forestgen {

// The objects a season scene is made of, besides what comes from the rig.
struct SceneInputs {
    nlohmann::json rig;         // the squirrel, camera, billboards and sun (ids assigned)
    std::int64_t cameraId = 0;  // the main camera's id among them
    std::int64_t nextId = 0;    // the first id free for the composer
    std::string navMeshFile;    // relative to the content folder
};

// Writes a season scene in its content form from the layout.
class SceneComposer {
public:
    using Json = nlohmann::json;

    SceneComposer(const ForestLayout& layout, Season season, SceneInputs inputs);
    Json Compose();

private:
    Json Terrain() const;
    Json NavMesh() const;
    Json Trees() const;
    Json Houses() const;
    Json HomeImages();
    Json Decor() const;
    Json Water() const;
    Json Regions() const;
    Json Items() const;
    Json GoldCorns() const;
    Json IceCorns() const;
    Json Spawns();
    Json MateCandidates() const;
    Json Snowfall();

    std::int64_t NewId() { return nextId_++; }

    const ForestLayout& layout_;
    Season season_;
    SceneInputs inputs_;
    std::int64_t nextId_;
};

// Numbers as the scene keeps them: rounded to millimetres, whole numbers without a point.
nlohmann::json Num(double v);
nlohmann::json Vec(double x, double y, double z);

}  // namespace forestgen
