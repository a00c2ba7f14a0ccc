#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Bytes written as lower-case hexadecimal digits, two per byte ("0a1f").
std::string HexText(std::span<const std::uint8_t> bytes);

}  // namespace engine
