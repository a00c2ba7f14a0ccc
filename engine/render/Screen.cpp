/*
 * Stores the output size, raising each side to at least one pixel.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetResolution(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

}  // namespace engine
