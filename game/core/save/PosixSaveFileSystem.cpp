/*
 * Provides the one shared file system instance, created on first use.
 */
#include "game/core/save/PosixSaveFileSystem.h"

PosixSaveFileSystem& PosixSaveFileSystem::Durable() {
    static PosixSaveFileSystem fs(Durability::Fsync);
    return fs;
}
