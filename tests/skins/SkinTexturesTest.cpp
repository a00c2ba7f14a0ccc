/*
 * Generates skin pictures by name and judges them by their pixels, without reference images. The
 * names come from the store window's own template, so a skin added there without a matching
 * picture fails here. Fur colours are tested on the average of the whole picture with loose
 * inequalities, which leaves room for changes in shading. Pixels are read as four bytes each, in
 * the order red, green, blue, alpha.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/scene/ObjectReader.h"
#include "platform/desktop/SkinTextures.h"
#include "tests/support/TestWorld.h"

namespace {

struct Average {
    float r = 0, g = 0, b = 0;
};

// Scales each channel to 0..1 and takes the mean. Alpha is ignored, so transparent pixels weigh as
// much as opaque ones; the image must hold at least one pixel.
Average AverageOf(const platform::TextureImage& image) {
    Average a;
    const std::size_t pixels = image.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        a.r += image.rgba[4 * i] / 255.0f;
        a.g += image.rgba[4 * i + 1] / 255.0f;
        a.b += image.rgba[4 * i + 2] / 255.0f;
    }
    return {a.r / static_cast<float>(pixels), a.g / static_cast<float>(pixels), a.b / static_cast<float>(pixels)};
}

// The catalogue the store window is built with.
engine::Json Catalogue() {
    const engine::Json layout = engine::ObjectReader::ParseFile(test::GameContentDir() + "/templates/WindowStore.json");
    // The store is the first component in the template, so its position there matters.
    return layout["components"][0];
}

TEST(SkinTexturesTest, EveryPictureTheCatalogueNamesIsMadeAndEachIsItsOwn) {
    const engine::Json store = Catalogue();
    // Holds whole pixel buffers, shared across the three fields, so a body picture may not repeat
    // an icon or a wing either.
    std::set<std::vector<std::uint8_t>> seen;
    for (const char* field : {"skinSprites", "skinBodyTextures", "skinWingsTextures"}) {
        for (const auto& name : store[field]) {
            auto image = platform::SkinTextures::Generate(name.get<std::string>());
            ASSERT_TRUE(image.has_value()) << name;
            EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width * image->height * 4));
            EXPECT_TRUE(seen.insert(image->rgba).second) << name << " repeats another picture";
        }
    }
    // An unknown skin, an unknown part and a name without the expected form each yield no picture.
    EXPECT_FALSE(platform::SkinTextures::Generate("skin_nobody_body"));
    EXPECT_FALSE(platform::SkinTextures::Generate("skin_ace_hat"));
    EXPECT_FALSE(platform::SkinTextures::Generate("fur"));
}

TEST(SkinTexturesTest, EachFurHasItsSkinsColour) {
    struct Case {
        const char* texture;
        bool (*looks)(const Average&);
    };
    // Grey means the strongest and weakest channel averages lie less than 0.08 apart, at any
    // brightness.
    auto grey = [](const Average& a) { return std::max({a.r, a.g, a.b}) - std::min({a.r, a.g, a.b}) < 0.08f; };
    // The plus before grey turns the captureless lambda into the plain function pointer the struct
    // stores.
    const Case cases[] = {
        {"skin_ace_body", [](const Average& a) { return a.r > a.g + 0.3f && a.r > a.b + 0.3f; }},
        {"skin_gray_body", +grey},
        {"skin_druid_body", [](const Average& a) { return a.g > a.r + 0.1f && a.g > a.b + 0.1f; }},
        {"skin_gold_body", [](const Average& a) { return a.r > 0.7f && a.g > 0.5f && a.b < 0.35f; }},
        {"skin_pink_body", [](const Average& a) { return a.r > 0.9f && a.b > a.g && a.g > 0.5f; }},
        {"skin_storm_body", [](const Average& a) { return a.b > a.r + 0.2f && a.b > a.g + 0.1f; }},
        {"skin_terminator_body", [](const Average& a) { return a.r < 0.75f && a.b > a.g - 0.02f && a.g > 0.4f; }},
        {"skin_simple_body", [](const Average& a) { return a.r > a.g + 0.2f && a.g > a.b + 0.1f; }},
        {"skin_ice_body", [](const Average& a) { return a.r > 0.85f && a.g > 0.85f && a.b > 0.9f; }},
    };
    for (const Case& c : cases) {
        const Average a = AverageOf(*platform::SkinTextures::Generate(c.texture));
        EXPECT_TRUE(c.looks(a)) << c.texture << " averages " << a.r << " " << a.g << " " << a.b;
    }
}

TEST(SkinTexturesTest, StorePicturesAreRoundBadges) {
    const auto icon = platform::SkinTextures::Generate("skin_gold_icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->rgba[3], 0);  // a transparent corner
    // Byte offset of the middle pixel: in a 4 by 4 picture (2 * 4 + 2) * 4 = 40, with its alpha at
    // 43.
    const std::size_t centre = static_cast<std::size_t>((icon->height / 2 * icon->width + icon->width / 2) * 4);
    EXPECT_EQ(icon->rgba[centre + 3], 255);
}

}  // namespace
