#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class FieldVisitor;

// What a surface is drawn with: a shader, its main texture with tiling and offset, a colour
// and named float and texture properties ("_Cutout", "_DecalTex"). "_MainTex" names the
// main texture and "_Color" the colour in the by-name calls.
class Material {
public:
    static constexpr std::string_view kMainTex = "_MainTex";

    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    std::string name;
    std::string shader = "Standard";
    std::string mainTexture;
    Vector2 mainTextureTiling{1, 1};
    Vector2 mainTextureOffset{0, 0};
    Color color;

    void SetNumber(std::string_view property, float value);
    // 0 for a property the material does not have.
    float GetNumber(std::string_view property) const;
    bool HasFloat(std::string_view property) const;
    void SetTexture(std::string_view property, std::string texture);
    // Empty for a property the material does not have.
    std::string GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vector2& scale);
    void SetTextureOffset(std::string_view property, const Vector2& offset);

    // Owned by the material; valid until the next Set call or its end.
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, std::string, std::less<>>& textures() const { return textures_; }

    void Visit(FieldVisitor& v);

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace engine
