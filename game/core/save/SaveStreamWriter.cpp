/*
 * Cuts the output buffer to its used length and raises the writer's failures as NrbfError.
 */
#include "game/core/save/SaveStreamWriter.h"

#include "engine/serialization/NrbfError.h"

void SaveStreamWriter::Finish() {
    // Stays ahead of the resize, which takes the final length from used_.
    Sync();
    out_.resize(used_);
}

void SaveStreamWriter::ThrowNotUtf8() { throw engine::nrbf::NrbfError("a string is not valid UTF-8", 0); }

void SaveStreamWriter::ThrowTooLong() { throw engine::nrbf::NrbfError("a string too long for a length prefix", 0); }

void SaveStreamWriter::ThrowTooManyElements() { throw engine::nrbf::NrbfError("an array with too many elements", 0); }
