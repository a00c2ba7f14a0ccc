#pragma once

#include <string>
#include <string_view>

namespace engine {

// Replaces a file's contents all at once: writes a temporary file beside it, flushes it to
// disk and renames it over the target, so readers see the old or the new contents, never a
// mix. Returns false (and leaves the target untouched) when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view contents);
// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& contents);

}  // namespace engine
