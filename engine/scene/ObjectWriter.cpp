#include "engine/scene/ObjectWriter.h"

#include "engine/core/World.h"
#include "engine/scene/ObjectReader.h"

namespace engine {

Json ObjectWriter::WriteFields(Component& component, RefContext& refs) {
    Json j = Json::object();
    FieldVisitor v(FieldVisitor::Mode::Write, j, refs, component.typeName());
    component.Visit(v);
    return j;
}

Json ObjectWriter::Write(const GameObject& root, RefContext& refs) {
    const Transform& t = root.transform();
    const Quaternion& q = t.localRotation();
    Json j = {{"id", refs.IdOf(root)},
              {"name", root.name()},
              {"tag", root.tag()},
              {"layer", root.layer()},
              {"active", root.activeSelf()},
              {"position", {t.localPosition().x, t.localPosition().y, t.localPosition().z}},
              {"rotation", {q.x, q.y, q.z, q.w}},
              {"scale", {t.localScale().x, t.localScale().y, t.localScale().z}}};
    Json components = Json::array();
    for (const auto& c : root.components()) {
        if (c->destroyPending()) continue;
        Json cj = WriteFields(*c, refs);
        cj["type"] = c->typeName();
        cj["id"] = refs.IdOf(*c);
        cj["enabled"] = c->enabled();
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.children()) {
        if (!child->gameObject().destroyPending()) children.push_back(Write(child->gameObject(), refs));
    }
    j["children"] = std::move(children);
    return j;
}

Json ObjectWriter::Write(const GameObject& root) {
    RefContext refs;
    return Write(root, refs);
}

namespace {

GameObject& Copy(const GameObject& original, Transform* parent, const Vector3* position,
                 const Quaternion* rotation) {
    RefContext refs;
    Json j = ObjectWriter::Write(original, refs);
    ObjectReader reader(original.world(), "copy of '" + original.name() + "'");
    // The reader binds the originals' ids to the copies; ids not bound resolve to the
    // originals the writer saw, i.e. outside objects.
    reader.refs() = std::move(refs);
    GameObject& copy = reader.Build(j, parent, "root");
    copy.SetName(original.name() + "(Clone)");
    // The pose is set before the copy comes alive, so its components start where it stands.
    if (position) {
        copy.transform().SetPositionAndRotation(*position, *rotation);
    } else if (!parent) {
        copy.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
    }
    reader.ResolveReferences();
    original.world().ActivateStaged(copy);
    return copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Copy(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Copy(original, parent, &position, &rotation);
}

}  // namespace engine
