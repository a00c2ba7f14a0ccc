/*
 * Maps content type names to factories, and C++ types back to names. Add fills both maps, Create
 * looks up by name, and NameOf looks up by the object's dynamic type.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(const std::string& typeName, std::type_index type, Factory factory) {
    // Registering a name again replaces its factory; a type registered under two names reports the
    // later one from NameOf.
    byName_[typeName] = Entry{typeName, std::move(factory)};
    byType_[type] = typeName;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = byName_.find(typeName);
    if (it == byName_.end()) return nullptr;
    auto component = it->second.factory();
    // Points into the map entry, whose address survives later insertions, so the registry must
    // outlive the component.
    component->typeName_ = &it->second.name;
    return component;
}

const std::string* ComponentRegistry::NameOf(const Component& component) const {
    auto it = byType_.find(typeid(component));
    return it == byType_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, entry] : byName_) names.push_back(name);
    return names;
}

}  // namespace engine
