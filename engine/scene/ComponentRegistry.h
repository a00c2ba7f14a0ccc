#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// Creates components by the type names content files use. Each layer registers its
// component types once at start-up (RegisterEngineComponents, RegisterGameComponents).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // The process's registry: filled once at start-up, then only read (worlds share it).
    static ComponentRegistry& Global();

    template <class T>
    void Register(const std::string& typeName) {
        Add(typeName, typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    void Add(const std::string& typeName, std::type_index type, Factory factory);

    // Null when the name is unknown.
    std::unique_ptr<Component> Create(const std::string& typeName) const;
    bool Has(const std::string& typeName) const { return byName_.count(typeName) != 0; }
    // The registered name of a component's dynamic type (owned by the registry, valid as
    // long as it), or null.
    const std::string* NameOf(const Component& component) const;
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        Factory factory;
    };
    std::map<std::string, Entry> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

}  // namespace engine
