#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {

class World;

// Builds game objects from their content form:
//   {"id": 3, "name": "Squirrel", "tag": "Player", "layer": 0, "active": true,
//    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "template": "Acorn", "overrides": {"ItemScript": {"points": 2}},
//    "components": [{"type": "PlayerMove", "id": 4, "enabled": true, "speed": 3}],
//    "children": [...]}
// Objects are built staged (not yet alive, found by no lookup); once every object exists,
// ResolveReferences() fills the reference fields and Activate() brings the roots to life.
class ObjectReader {
public:
    ObjectReader(World& world, std::string fileLabel);

    // Parses a JSON file; syntax errors name the file, line and column. Anything other than a
    // regular file of at most kMaxFileBytes is refused with a ContentError.
    static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;
    static Json ParseFile(const std::string& path);
    // Keys a component's entry uses for itself; no component field may take these names.
    // Lives as long as the process.
    static const std::set<std::string>& ComponentKeys();
    // Builds one object tree, staged, under `parent` (null: a root); `place` names it in error
    // messages (e.g. "objects[2]"). Throws ContentError for content that does not fit the
    // object form. The returned object belongs to the World; the reader remembers it until
    // Activate or Abandon.
    SceneObject& Build(const Json& object, Transform* parent, const std::string& place);
    void ResolveReferences();
    // Binds an id that content refers to (copies bind their originals' instance ids).
    RefContext& refs() { return refs_; }
    // The roots built so far (owned by the World), in build order.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    void Activate();
    // Destroys whatever was built (a load that failed half-way).
    void Abandon();

private:
    SceneObject& BuildTree(const Json& object, Transform* parent, const std::string& place, RefContext& refs,
                           int templateDepth);
    void ApplyObjectFields(SceneObject& o, const Json& j, const std::string& place);
    void AddComponents(SceneObject& o, const Json& list, const std::string& place, RefContext& refs);
    std::string Where(const std::string& place) const { return label_ + ": " + place; }

    World& world_;
    std::string label_;
    RefContext refs_;
    std::vector<SceneObject*> roots_;
    std::vector<Ref<SceneObject>> built_;
};

}  // namespace engine
