#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A file operation failed. what() names the step, the path and the system's reason in one
// line; kind() says what sort of failure it was, for callers that treat some differently.
class FileError : public std::runtime_error {
public:
    enum class Kind {
        System,      // the system refused (errno)
        NotRegular,  // a pipe, device, socket or directory where a file was expected
        TooLarge,    // bigger than the caller allows
    };

    explicit FileError(const std::string& what, Kind kind = Kind::System) : std::runtime_error(what), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace engine
