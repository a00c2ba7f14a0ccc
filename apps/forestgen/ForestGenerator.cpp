/*
 * Turns one seeded layout into the summer and winter scenes and their navigation meshes. Both
 * seasons share the same ForestLayout, and each is handled in a fixed order: bake the mesh, snap
 * the creature places onto it, take the rig objects, then compose the scene text from the changed
 * layout. A season's two outputs are complete in memory before either is written, so a failure
 * while making it leaves its old files alone. Summer is written before winter is begun, so a
 * winter failure leaves the new summer files in place.
 */
#include "apps/forestgen/ForestGenerator.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "apps/forestgen/ForestLayout.h"
#include "apps/forestgen/NavMeshBaker.h"
#include "apps/forestgen/RigImporter.h"
#include "apps/forestgen/SceneComposer.h"

namespace forestgen {
namespace {

namespace fs = std::filesystem;

// The hand-tuned objects taken from the rig scene.
const std::vector<std::string> kRigObjects = {"Main Camera", "Sun", "Squirrel", "WifeBillboard", "FoodHeapBillboard"};
constexpr std::int64_t kRigFirstId = 1;
constexpr std::int64_t kComposerFirstId = 1000;

// Writes beside the target and renames over it, so that a failed run leaves the old file.
void WriteFile(const fs::path& path, const void* data, std::size_t size) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) throw std::runtime_error(path.parent_path().string() + ": cannot be created: " + ec.message());
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error(temp.string() + ": cannot be written");
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Buffered bytes may fail only when they reach the disk. Flushing here brings that failure
        // into the stream's state while it can still be thrown; the destructor would drop it. The
        // block then closes the file before the rename, which Windows needs.
        out.flush();
        if (!out) throw std::runtime_error(temp.string() + ": cannot be written");
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

struct SeasonOutput {
    std::string sceneText;
    std::vector<std::uint8_t> navMesh;
};

SeasonOutput MakeSeason(ForestLayout& layout, Season season, const std::string& name, const GeneratorOptions& options) {
    engine::NavMesh mesh = NavMeshBaker::Bake(layout, season, options.threads);
    SeasonOutput out;
    if (engine::NavMeshResult r = mesh.Serialize(out.navMesh); !r)
        throw std::runtime_error(name + " navigation mesh: " + r.message);
    // Creatures start and walk on the mesh: move their places onto it.
    layout.SnapSpawns(season, [&](const Point3& p) {
        engine::NavPoint hit;
        const engine::Vector3 at(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
        if (!mesh.NearestPoint(at, 10, hit))
            throw std::runtime_error(name + ": a creature place has no navigation mesh near it");
        // Rounds to centimetres in double: 12.3456 becomes 1234.56, then 1235, then 12.35. A
        // snapped place can therefore lie up to half a centimetre off the mesh point on each axis.
        auto r = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
        return Point3{r(hit.position.x), r(hit.position.y), r(hit.position.z)};
    });

    RigImporter rig(fs::path(options.contentDir) / "scenes" / (options.rigScene + ".scene.json"));
    SceneInputs inputs;
    // Numbering restarts for each season, as each scene file has its own ids.
    std::int64_t next = kRigFirstId;
    // Entry 0 is used as the camera below, so "Main Camera" must stay first in kRigObjects.
    inputs.rig = rig.Take(kRigObjects, next);
    // The snowfall follows the camera: it needs an id to be named by.
    nlohmann::json& camera = inputs.rig[0];
    if (!camera.contains("id")) camera["id"] = next++;
    inputs.cameraId = camera["id"].get<std::int64_t>();
    // The forest's species have crowns of their own materials: the orbit camera puts back
    // each crown's own rather than the test forest's single one.
    for (nlohmann::json& c : camera["components"]) {
        if (c.value("type", std::string()) == "OrbitCamera") c.erase("treeMaterial");
    }
    // next is the first unused id, so 1000 still passes: the rig then holds at most 1 to 999 and
    // the composer starts at 1000.
    if (next > kComposerFirstId) throw std::runtime_error("the rig has more ids than fit below the generated ones");
    inputs.nextId = kComposerFirstId;
    inputs.navMeshFile = NavMeshFileOf(name);
    out.sceneText = SceneComposer(layout, season, std::move(inputs)).Compose().dump();
    out.sceneText += '\n';
    return out;
}

}  // namespace

// The path is relative: the scene stores it as it is, and Generate joins it to outDir. "Main"
// gives "navmesh/Main.navmesh".
std::string NavMeshFileOf(const std::string& scene) { return "navmesh/" + scene + ".navmesh"; }

GeneratorReport Generate(const GeneratorOptions& options) {
    // Started before the layout is built, so the reported seconds include placement as well as
    // baking and writing.
    const auto start = std::chrono::steady_clock::now();
    ForestLayout layout(options.seed);
    GeneratorReport report;
    report.trees = layout.trees().size();
    report.homes = layout.homes().size();
    report.summerItems = layout.items(Season::Summer).size();
    report.winterItems = layout.items(Season::Winter).size();
    const fs::path out(options.outDir);
    for (auto [season, name] : {std::pair{Season::Summer, kSummerScene}, std::pair{Season::Winter, kWinterScene}}) {
        SeasonOutput s = MakeSeason(layout, season, name, options);
        WriteFile(out / "scenes" / (std::string(name) + ".scene.json"), s.sceneText.data(), s.sceneText.size());
        WriteFile(out / NavMeshFileOf(name), s.navMesh.data(), s.navMesh.size());
        report.sceneBytes += s.sceneText.size();
        report.navMeshBytes += s.navMesh.size();
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

}  // namespace forestgen
