#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// A stretch of a label's text drawn in one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // otherwise the label's colour
    Color color;
    int size = 0;  // 0: the label's font size

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace engine
