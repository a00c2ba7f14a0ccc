/*
 * Turns a live object tree into JSON and builds copies through that same JSON. Write walks
 * objects, components and children recursively, naming each by its instance id. Copy feeds the
 * result to an ObjectReader, which stages a new tree, then poses it, resolves its references and
 * activates it. One RefContext passes through both halves and carries the ids from writing to
 * reading.
 */
#include "engine/scene/ObjectWriter.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/ObjectReader.h"

namespace engine {

Json ObjectWriter::WriteFields(Component& component, RefContext& refs) {
    Json j = Json::object();
    FieldVisitor v(FieldVisitor::Mode::Write, j, refs, component.typeName());
    component.Visit(v);
    return j;
}

Json ObjectWriter::Write(const SceneObject& root, RefContext& refs) {
    const Transform& t = root.transform();
    const Quaternion& q = t.localRotation();
    Json j = {{"id", refs.IdOf(root)},
              {"name", root.name()},
              {"tag", root.tag()},
              {"layer", root.layer()},
              {"active", root.activeFlag()},
              {"position", {t.localPosition().x, t.localPosition().y, t.localPosition().z}},
              {"rotation", {q.x, q.y, q.z, q.w}},
              {"scale", {t.scale().x, t.scale().y, t.scale().z}}};
    Json components = Json::array();
    for (const auto& c : root.components()) {
        if (c->destroyPending()) continue;
        Json cj = WriteFields(*c, refs);
        // Set after the fields, so these three keys win over a field of the same name.
        cj["type"] = c->typeName();
        cj["id"] = refs.IdOf(*c);
        cj["enabled"] = c->enabled();
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.children()) {
        if (!child->sceneObject().destroyPending()) children.push_back(Write(child->sceneObject(), refs));
    }
    j["children"] = std::move(children);
    return j;
}

Json ObjectWriter::Write(const SceneObject& root) {
    RefContext refs;
    return Write(root, refs);
}

namespace {

SceneObject& Copy(const SceneObject& original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    RefContext refs;
    Json j = ObjectWriter::Write(original, refs);
    ObjectReader reader(original.world(), "copy of '" + original.name() + "'");
    // The reader binds the originals' ids to the copies; ids not bound resolve to the
    // originals the writer saw, i.e. outside objects.
    reader.refs() = std::move(refs);
    // Build comes after the context is handed over, because that assignment replaces the reader's
    // whole context and would discard ids bound earlier.
    SceneObject& copy = reader.Build(j, parent, "root");
    copy.SetName(original.name() + "(Clone)");
    // The pose is set before the copy comes alive, so its components start where it stands.
    if (position) {
        copy.transform().SetPose(*position, *rotation);
    } else if (!parent) {
        // Write stores local coordinates, which do not fit a root whose original had a parent: a
        // child at local x 1 under an unrotated, unscaled parent at x 10 belongs at x 11. With a
        // new parent and no position, the local pose is kept instead.
        copy.transform().SetPose(original.transform().position(), original.transform().rotation());
    }
    reader.ResolveReferences();
    original.world().ActivateStaged(copy);
    return copy;
}

}  // namespace

SceneObject& Clone(const SceneObject& original, Transform* parent) { return Copy(original, parent, nullptr, nullptr); }

SceneObject& Clone(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                   Transform* parent) {
    return Copy(original, parent, &position, &rotation);
}

}  // namespace engine
