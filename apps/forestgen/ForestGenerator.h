#pragma once

#include <cstdint>
#include <string>

namespace forestgen {

struct GeneratorOptions {
    std::uint64_t seed = 1;
    std::string contentDir;               // where templates and the rig scene are read
    std::string outDir;                   // where scenes/ and navmesh/ are written (usually contentDir)
    std::string rigScene = "TestForest";  // the scene the squirrel and camera come from
    int threads = 0;                      // navigation mesh builder threads; 0: all cores
};

// What a run wrote, for the summary line.
struct GeneratorReport {
    std::size_t trees = 0;
    std::size_t homes = 0;
    std::size_t summerItems = 0;
    std::size_t winterItems = 0;
    std::size_t sceneBytes = 0;
    std::size_t navMeshBytes = 0;
    double seconds = 0;
};

// Writes "Main" and "Winter" (scenes/NAME.scene.json) and their navigation meshes
// (navmesh/NAME.navmesh). The same options give the same bytes. Throws std::runtime_error
// naming the file when something cannot be read or written.
GeneratorReport Generate(const GeneratorOptions& options);

// The scene names of the two seasons and the navigation mesh file of a scene.
inline constexpr const char* kSummerScene = "Main";
inline constexpr const char* kWinterScene = "Winter";
std::string NavMeshFileOf(const std::string& scene);

}  // namespace forestgen
