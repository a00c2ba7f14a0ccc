#pragma once

#include <string>
#include <utility>

namespace engine {

enum class NavMeshError {
    None,
    InvalidInput,  // build input or settings cannot make a mesh
    BuildFailed,   // a build step failed (the message names it)
    OpenFailed,    // the file could not be opened or read
    WriteFailed,   // the file could not be written
    NotANavMesh,   // wrong magic: not one of our navigation mesh files
    VersionMismatch,
    Corrupt,  // truncated, checksum mismatch or inconsistent tile data
};

// The outcome of building, saving or loading a navigation mesh.
struct NavMeshResult {
    NavMeshError error = NavMeshError::None;
    std::string message;

    bool ok() const { return error == NavMeshError::None; }
    explicit operator bool() const { return ok(); }

    static NavMeshResult Ok() { return {}; }
    static NavMeshResult Fail(NavMeshError error, std::string message) { return {error, std::move(message)}; }
};

}  // namespace engine
