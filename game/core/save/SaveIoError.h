#pragma once

#include "engine/io/FileError.h"

// A file operation of the save files failed (what() names the operation, the path and the
// system's reason; kind() tells a non-regular file from other failures).
using SaveIoError = engine::FileError;
