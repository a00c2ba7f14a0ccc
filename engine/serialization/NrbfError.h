#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

// Every failure of the NRBF reader or writer: what was found and where. what() reads
// "NRBF: <description> at byte offset <offset>"; the reader's offset is the position in the
// input, the writer's the position in the output being produced.
class NrbfError : public std::runtime_error {
public:
    NrbfError(const std::string& description, std::size_t offset);

    const std::string& description() const { return description_; }
    std::size_t offset() const { return offset_; }

private:
    std::string description_;
    std::size_t offset_;
};

}  // namespace engine::nrbf
