#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace engine {

// Names for files kept aside because they cannot be used: `path` + "." + tag +
// "-YYYYMMDD-hhmmss", and "-N" after it for the Nth attempt (N > 1) when that name is taken.
// Every file the game keeps aside is named here, so that two in the same second never share
// a name and a rename never overwrites an earlier one.
class AsideName {
public:
    static std::string Of(std::string_view path, std::string_view tag, const DateTime& when, int attempt = 1);

    // The first attempt whose names are free for every one of `paths` (files kept aside
    // together share their attempt); `taken` says whether something is at a name, and an
    // exception it throws passes through.
    static int FirstFree(std::span<const std::string> paths, std::string_view tag, const DateTime& when,
                         const std::function<bool(const std::string&)>& taken);
};

}  // namespace engine
