/*
 * Turns JSON content into staged objects in a World, then brings them to life or removes them.
 * BuildTree creates an object, or copies it from a template through a second reader, applies its
 * fields and components, and calls itself for the children. Ids and reference fields gather in a
 * RefContext meanwhile, because content may name an object that comes later. The order is Build
 * for the top-level entries, ResolveReferences, then Activate; after a ContentError, Abandon
 * destroys what built_ still tracks.
 */
#include "engine/scene/ObjectReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/io/DurableFiles.h"
#include "engine/io/FileError.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

// Keeps a template that contains itself from recursing without end. Top-level objects are at depth
// 0 and entering a template adds one, so eight templates may nest and a ninth is refused; plain
// children do not count.
constexpr int kMaxTemplateDepth = 8;

const std::set<std::string> kObjectKeys = {"id",       "name",  "tag",      "layer",     "active",     "position",
                                           "rotation", "scale", "template", "overrides", "components", "children"};

std::string LineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void ExpectObject(const Json& j, const std::string& where) {
    if (!j.is_object()) throw ContentError(where + ": expected an object");
}

}  // namespace

const std::set<std::string>& ObjectReader::ComponentKeys() {
    static const std::set<std::string> keys = {"type", "id", "enabled"};
    return keys;
}

ObjectReader::ObjectReader(World& world, std::string fileLabel) : world_(world), label_(std::move(fileLabel)) {}

Json ObjectReader::ParseFile(const std::string& path) {
    std::string text;
    try {
        // Never blocks: a named pipe or a device in place of the file is refused.
        text = DurableFiles::Durable().ReadText(path, kMaxFileBytes);
    } catch (const FileError& e) {
        throw ContentError(e.what());  // names the file and why
    }
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        auto pos = what.find("syntax error");
        // parse_error counts bytes from 1 while LineAndColumn wants an offset from 0; the test for
        // 0 keeps the subtraction from wrapping around.
        throw ContentError(path + ": " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                           (pos == std::string::npos ? what : what.substr(pos)));
    }
}

SceneObject& ObjectReader::Build(const Json& object, Transform* parent, const std::string& place) {
    SceneObject& root = BuildTree(object, parent, place, refs_, 0);
    if (!parent) roots_.push_back(&root);
    return root;
}

SceneObject& ObjectReader::BuildTree(const Json& j, Transform* parent, const std::string& place, RefContext& refs,
                                     int templateDepth) {
    ExpectObject(j, Where(place));
    for (const auto& [key, value] : j.items()) {
        if (!kObjectKeys.count(key)) throw ContentError(Where(place) + ": unknown key \"" + key + "\"");
    }

    const Json* base = nullptr;
    // Two copies of one template carry the same ids, so each copy binds them in a context of its
    // own, apart from the ids of the enclosing content.
    RefContext templateRefs;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) throw ContentError(Where(place) + ".template: expected a template name");
        if (templateDepth >= kMaxTemplateDepth) throw ContentError(Where(place) + ": templates nest too deep");
        try {
            base = &world_.scenes().content().Template(t->get<std::string>());
        } catch (const ContentError& e) {
            throw ContentError(Where(place) + ".template: " + e.what());
        }
    }

    SceneObject* o = nullptr;
    if (base) {
        // The template's own ids are local to this copy of it.
        std::string tplLabel = "template " + j["template"].get<std::string>();
        ObjectReader inner(world_, tplLabel);
        o = &inner.BuildTree(*base, parent, "root", templateRefs, templateDepth + 1);
        // Tracking passes from the inner reader to this one, so that Abandon can remove the copy
        // if a step below throws. The root is listed first; the comparison with the last entry
        // keeps the visit from listing it twice.
        inner.built_.clear();
        built_.emplace_back(o);
        o->VisitHierarchy(true, [this](const SceneObject& d) {
            if (&d != built_.back().get()) built_.emplace_back(const_cast<SceneObject*>(&d));
            return true;
        });
        if (auto ov = j.find("overrides"); ov != j.end()) {
            ExpectObject(*ov, Where(place + ".overrides"));
            for (const auto& [typeName, fields] : ov->items()) {
                Component* target = nullptr;
                // Overrides reach only components on the root of the copy; where two share a type
                // name, the first gets the fields.
                for (auto& c : o->components()) {
                    if (c->typeName() == typeName) {
                        target = c.get();
                        break;
                    }
                }
                std::string at = place + ".overrides." + typeName;
                if (!target) throw ContentError(Where(at) + ": the template has no such component");
                ExpectObject(fields, Where(at));
                // Read against `refs`, not templateRefs: an id in an override means an object of
                // the enclosing content.
                FieldVisitor v(FieldVisitor::Mode::Read, const_cast<Json&>(fields), refs, Where(at));
                target->Visit(v);
                for (const auto& [key, value] : fields.items()) {
                    if (!v.visited().count(key)) throw ContentError(Where(at) + ": unknown field \"" + key + "\"");
                }
            }
        }
        // The enclosing context is resolved later than this one, so an object id given in an
        // override is assigned after the template's own reference and replaces it.
        templateRefs.ResolveAll(Where(place) + " (" + tplLabel + ")");
    } else {
        auto name = j.value("name", std::string("SceneObject"));
        o = &world_.CreateStaged(name);
        built_.emplace_back(o);
        if (parent) o->transform().Reparent(parent, false);
    }

    // On a template copy this lays the entry's own name, tag, position and so on over the
    // template's; components and children below are added to those already there.
    ApplyObjectFields(*o, j, place);
    if (auto id = j.find("id"); id != j.end()) {
        if (!id->is_number_integer()) throw ContentError(Where(place) + ".id: expected a whole number");
        // Objects and components bind into the same context, so an object and a component of one
        // file cannot both have id 3.
        if (refs.IsBound(id->get<std::int64_t>())) {
            throw ContentError(Where(place) + ".id: id " + std::to_string(id->get<std::int64_t>()) + " is used twice");
        }
        refs.Bind(id->get<std::int64_t>(), *o);
    }
    if (auto list = j.find("components"); list != j.end()) AddComponents(*o, *list, place, refs);
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) throw ContentError(Where(place) + ".children: expected an array");
        for (std::size_t i = 0; i < children->size(); ++i) {
            // Children share the id context and template depth. The second child of "objects[2]"
            // is reported as "objects[2].children[1]".
            BuildTree((*children)[i], &o->transform(), place + ".children[" + std::to_string(i) + "]", refs,
                      templateDepth);
        }
    }
    return *o;
}

void ObjectReader::ApplyObjectFields(SceneObject& o, const Json& j, const std::string& place) {
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) throw ContentError(Where(place) + ".name: expected a string");
        o.SetName(it->get<std::string>());
    }
    // The locals start from the object's current values, so whatever the visitor leaves untouched
    // is written back as it was, such as a tag that came from the template.
    std::string tag = o.tag();
    int layer = o.layer();
    bool active = o.activeFlag();
    Transform& t = o.transform();
    Vector3 position = t.localPosition(), scale = t.scale();
    Quaternion rotation = t.localRotation();
    Json& fields = const_cast<Json&>(j);
    RefContext noReferences;
    FieldVisitor v(FieldVisitor::Mode::Read, fields, noReferences, Where(place));
    v.Field("tag", tag);
    v.Field("layer", layer);
    v.Field("active", active);
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("scale", scale);
    // Checked between reading and writing: a layer of 32 throws before the tag, active flag or
    // transform changes, though the name is already set.
    if (layer < 0 || layer > 31) throw ContentError(Where(place) + ".layer: must be 0 to 31");
    o.SetTag(tag);
    o.SetLayer(layer);
    o.Activate(active);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetScale(scale);
}

// An entry is created, read and checked for unknown fields before Attach, so a component that
// fails there never joins the object. Its id is bound afterwards, to the attached component.
void ObjectReader::AddComponents(SceneObject& o, const Json& list, const std::string& place, RefContext& refs) {
    if (!list.is_array()) throw ContentError(Where(place) + ".components: expected an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        std::string at = place + ".components[" + std::to_string(i) + "]";
        ExpectObject(cj, Where(at));
        auto type = cj.find("type");
        if (type == cj.end() || !type->is_string()) throw ContentError(Where(at) + ": expected \"type\"");
        std::string typeName = type->get<std::string>();
        auto component = ComponentRegistry::Global().Create(typeName);
        if (!component) throw ContentError(Where(at) + ": unknown component type \"" + typeName + "\"");
        at += "(" + typeName + ")";
        FieldVisitor v(FieldVisitor::Mode::Read, const_cast<Json&>(cj), refs, Where(at));
        component->Visit(v);
        for (const auto& [key, value] : cj.items()) {
            if (!ComponentKeys().count(key) && !v.visited().count(key)) {
                throw ContentError(Where(at) + ": unknown field \"" + key + "\"");
            }
        }
        if (auto enabled = cj.find("enabled"); enabled != cj.end()) {
            if (!enabled->is_boolean()) throw ContentError(Where(at) + ".enabled: expected true or false");
            component->SetEnabled(enabled->get<bool>());
        }
        Component& added = o.Attach(std::move(component));
        if (auto id = cj.find("id"); id != cj.end()) {
            if (!id->is_number_integer()) throw ContentError(Where(at) + ".id: expected a whole number");
            if (refs.IsBound(id->get<std::int64_t>())) {
                throw ContentError(Where(at) + ".id: id " + std::to_string(id->get<std::int64_t>()) + " is used twice");
            }
            refs.Bind(id->get<std::int64_t>(), added);
        }
    }
}

// Call after the last Build: objects[0] may refer to an id that only objects[5] binds.
void ObjectReader::ResolveReferences() { refs_.ResolveAll(label_); }

// Hands the roots over in one call, in build order. Clearing built_ ends the tracking, so a later
// Abandon destroys nothing.
void ObjectReader::Activate() {
    std::vector<SceneObject*> alive;
    for (SceneObject* root : roots_) {
        if (root->alive()) alive.push_back(root);
    }
    world_.ActivateStaged(alive);
    built_.clear();
}

// Parentless objects go first. Destroying one can take its descendants along, which is why built_
// holds Refs and both passes test for null. The second pass removes what is left, such as a tree
// built under a parent that this reader did not create.
void ObjectReader::Abandon() {
    for (auto& ref : built_) {
        if (SceneObject* o = ref.get(); o && !o->transform().parent()) world_.DestroyImmediate(*o);
    }
    for (auto& ref : built_) {
        if (SceneObject* o = ref.get()) world_.DestroyImmediate(*o);
    }
    built_.clear();
    roots_.clear();
}

}  // namespace engine
