#pragma once

#include <stdexcept>
#include <string>

// A file operation of the save files failed (what() names the operation, the path and the
// system's reason).
class SaveIoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
