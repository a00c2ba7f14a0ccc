// forestgen: writes the summer and winter forest scenes ("Main", "Winter") and their baked
// navigation meshes from a seed. The same seed gives the same bytes on any machine and
// with any number of threads.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <thread>

#include "apps/forestgen/ForestGenerator.h"

int main(int argc, char** argv) {
    forestgen::GeneratorOptions options;
    options.contentDir = HT_DEFAULT_CONTENT_DIR;
    CLI::App app{"forestgen: generates the forest scenes Main and Winter with their navigation meshes"};
    app.add_option("--seed", options.seed, "Seed of the forest (default 1)");
    app.add_option("--content-dir", options.contentDir, "Content folder to read templates and the rig scene from")
        ->check(CLI::ExistingDirectory);
    app.add_option("--out", options.outDir, "Folder to write scenes/ and navmesh/ into (default: the content folder)");
    app.add_option("--rig", options.rigScene,
                   "Scene the squirrel, camera and billboards are copied from (default TestForest)");
    app.add_option("--threads", options.threads, "Threads for the navigation meshes (default: all cores)")
        ->check(CLI::Range(0, 256));
    CLI11_PARSE(app, argc, argv);
    if (options.outDir.empty()) options.outDir = options.contentDir;
    try {
        const forestgen::GeneratorReport r = forestgen::Generate(options);
        std::printf(
            "forestgen: seed %llu: %zu trees, %zu homes, %zu summer and %zu winter items; "
            "scenes %zu bytes, navigation meshes %zu bytes, %.2f s\n",
            static_cast<unsigned long long>(options.seed), r.trees, r.homes, r.summerItems, r.winterItems, r.sceneBytes,
            r.navMeshBytes, r.seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "forestgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
