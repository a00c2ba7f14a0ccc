#pragma once

#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/SpriteCatalog.h"

// A field listing interface pictures by name (icons by state, season icons, advice
// pictures): read from content, every name must be a known sprite.
inline void SpriteField(engine::FieldVisitor& v, const char* name, std::vector<std::string>& sprites) {
    v.Field(name, sprites);
    if (!v.reading()) return;
    for (const std::string& sprite : sprites) {
        if (!engine::SpriteCatalog::IsKnown(sprite))
            engine::FieldVisitor::Fail(v.place() + "." + name, "unknown sprite \"" + sprite + "\"");
    }
}
