/*
 * Registers the engine's and the game's components, creates one of each by name, writes out its
 * fields and compares them with the keys a component's entry keeps for itself. A component added
 * later is covered as soon as one of the two registration functions registers it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/ObjectReader.h"
#include "engine/scene/ObjectWriter.h"
#include "game/wiring/GameComponents.h"

namespace {

// A field named like one of the entry's own keys would be read from the wrong value and
// overwritten when written.
TEST(ComponentFieldsTest, NoRegisteredComponentHasAFieldNamedLikeAnEntryKey) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    const std::vector<std::string> names = registry.Names();
    // Guards against an empty registry, with which the loop below would pass without checking
    // anything.
    ASSERT_TRUE(registry.Has("Image"));
    for (const std::string& name : names) {
        std::unique_ptr<engine::Component> component = registry.Create(name);
        ASSERT_NE(component, nullptr) << name;
        engine::RefContext refs;
        const engine::Json fields = engine::ObjectWriter::WriteFields(*component, refs);
        for (const std::string& key : engine::ObjectReader::ComponentKeys())
            EXPECT_FALSE(fields.contains(key)) << name << " has a field \"" << key << "\"";
    }
}

}  // namespace
