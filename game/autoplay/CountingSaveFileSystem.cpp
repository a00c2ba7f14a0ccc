/*
 * Forwards each rename to the disk first, then counts it if it completes a watched file's save.
 */
#include "game/autoplay/CountingSaveFileSystem.h"

#include <algorithm>

#include "game/core/save/SavePaths.h"

void CountingSaveFileSystem::Rename(const std::string& from, const std::string& to) {
    inner_.Rename(from, to);
    if (from == SavePaths::Temporary(to) && std::find(watched_.begin(), watched_.end(), to) != watched_.end()) ++saves_;
}
