/*
 * Joins description and offset into the what() text and also keeps both separately for callers.
 */
#include "engine/serialization/NrbfError.h"

namespace engine::nrbf {

NrbfError::NrbfError(const std::string& description, std::size_t offset)
    : std::runtime_error("NRBF: " + description + " at byte offset " + std::to_string(offset)),
      description_(description),
      offset_(offset) {}

}  // namespace engine::nrbf
