/*
 * Keeps float and texture properties in two maps keyed by name, with the main texture held apart
 * in plain members. The by-name texture calls compare against kMainTex first and go to those
 * members, so textures_ never gets an entry under that name. Visit serves both directions: it
 * copies the maps into lists to write them, and feeds the lists it has read back through SetNumber
 * and SetTexture.
 */
#include "engine/render/Material.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/MaterialProperty.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void Material::SetNumber(std::string_view property, float value) {
    // The maps compare with std::less<>, so the lookup takes the view as it is; a std::string is
    // built only for a new property.
    if (auto it = floats_.find(property); it != floats_.end()) {
        it->second = value;
    } else {
        floats_.emplace(std::string(property), value);
    }
}

float Material::GetNumber(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view property) const { return floats_.count(property) != 0; }

void Material::SetTexture(std::string_view property, std::string texture) {
    if (property == kMainTex) {
        mainTexture = std::move(texture);
    } else if (auto it = textures_.find(property); it != textures_.end()) {
        it->second = std::move(texture);
    } else {
        textures_.emplace(std::string(property), std::move(texture));
    }
}

std::string Material::GetTexture(std::string_view property) const {
    if (property == kMainTex) return mainTexture;
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}

// True for the main texture even while its name is empty; other properties count once they have
// been set.
bool Material::HasTexture(std::string_view property) const {
    return property == kMainTex || textures_.count(property) != 0;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
    if (property == kMainTex) {
        mainTextureTiling = scale;
    } else {
        Debug::Warn("Material '" + name + "': only " + std::string(kMainTex) + " has a tiling, not " +
                    std::string(property));
    }
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
    if (property == kMainTex) {
        mainTextureOffset = offset;
    } else {
        Debug::Warn("Material '" + name + "': only " + std::string(kMainTex) + " has an offset, not " +
                    std::string(property));
    }
}

void Material::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("shader", shader);
    v.Field("mainTexture", mainTexture);
    v.Field("mainTextureTiling", mainTextureTiling);
    v.Field("mainTextureOffset", mainTextureOffset);
    v.Field("color", color);
    // Maps have no encoding in FieldVisitor, so they travel as vectors of name and value pairs.
    std::vector<MaterialFloat> floatList;
    std::vector<MaterialTexture> textureList;
    if (!v.reading()) {
        for (const auto& [key, value] : floats_) floatList.push_back({key, value});
        for (const auto& [key, texture] : textures_) textureList.push_back({key, texture});
    }
    v.Field("floats", floatList);
    v.Field("textures", textureList);
    if (v.reading()) {
        // Entries merge into what the material already holds, and the last of two equal names
        // wins. A "_MainTex" entry in the list replaces the mainTexture read above.
        for (const auto& f : floatList) SetNumber(f.name, f.value);
        for (const auto& t : textureList) SetTexture(t.name, t.texture);
    }
}

}  // namespace engine
