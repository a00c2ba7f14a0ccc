#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file (scene, template, build list) that cannot be used: the message names the
// file and the place in it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
