/*
 * Decides whether a sprite name is one the interface can use. Fixed names are looked up in two
 * tables, and numbered ones are taken apart into prefix, number and remainder, so that they need
 * no table entries.
 */
#include "engine/ui/SpriteCatalog.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// Names are compared whole and with case, and Named() hands out this array itself, which lives as
// long as the program.
constexpr std::string_view kNamed[] = {
    "white",
    "ui_round",
    "ui_ring",
    "ui_panel",
    "ui_bar",
    "ui_bar_border",
    "icon_health",
    "icon_hunger",
    "icon_energy",
    "icon_freeze",
    "icon_exp",
    "icon_level",
    "icon_attack",
    "icon_jump",
    "icon_pick",
    "icon_drop",
    "icon_eat",
    "icon_menu",
    "icon_quest_help",
    "icon_cancel",
    "icon_enter_home",
    "icon_exit_home",
    "icon_sleep",
    "icon_family",
    "icon_drink",
    "icon_child",
    "icon_feed_child",
    "icon_dig",
    "icon_child_call",
    "icon_child_uncall",
    "icon_child_eat",
    "icon_child_drink",
    "icon_home",
    "icon_play",
    "icon_back",
    "icon_settings",
    "icon_skins",
    "icon_trophy",
    "icon_leaderboard",
    "icon_quit",
    "icon_acorn",
    "icon_gold_acorn",
    "icon_ice_acorn",
    "icon_summer",
    "icon_winter",
    "icon_berry",
    "icon_mushroom",
    "icon_view",
    "icon_quality_high",
    "icon_quality_medium",
    "icon_quality_low",
    "icon_spinner",
};

// Pictures drawn from generated textures rather than painted as icons: the store's counters
// and the skins' badges.
constexpr std::string_view kTextured[] = {
    "store_acorn",     "store_goldacorn",      "store_iceacorn",   "skin_ace_icon",
    "skin_gray_icon",  "skin_druid_icon",      "skin_gold_icon",   "skin_pink_icon",
    "skin_storm_icon", "skin_terminator_icon", "skin_simple_icon", "skin_ice_icon",
};

// `text` is `prefix`, a number below `count`, then `suffix`.
bool Numbered(std::string_view text, std::string_view prefix, int count, std::string_view& rest) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    const char* begin = text.data() + prefix.size();
    const char* end = text.data() + text.size();
    int number = -1;
    auto [next, error] = std::from_chars(begin, end, number);
    // from_chars accepts a minus sign, hence the test for negatives. The count is exclusive: with
    // 17, 16 passes and 17 fails.
    if (error != std::errc() || next == begin || number < 0 || number >= count) return false;
    // The remainder is a view into the caller's text and must not outlive it.
    rest = std::string_view(next, static_cast<std::size_t>(end - next));
    return true;
}

}  // namespace

// Covers the first table alone; the names in kTextured pass IsKnown but are not listed here.
std::span<const std::string_view> SpriteCatalog::Named() { return kNamed; }

bool SpriteCatalog::IsKnown(std::string_view sprite) {
    // An empty name counts as known, so an image without a sprite passes the check on reading.
    if (sprite.empty() || std::find(std::begin(kNamed), std::end(kNamed), sprite) != std::end(kNamed) ||
        std::find(std::begin(kTextured), std::end(kTextured), sprite) != std::end(kTextured))
        return true;
    std::string_view rest;
    // Nothing may follow the number: "advice_3" leaves an empty remainder, "advice_3x" leaves "x"
    // and is refused.
    if (Numbered(sprite, "advice_", kAdvicePictures, rest)) return rest.empty();
    // Parsing stops at the second underscore, so "questhelp_22_2" gives 22 and "_2"; without one
    // of the two endings the name is unknown.
    if (Numbered(sprite, "questhelp_", kQuestHelpPictures, rest)) return rest == "_1" || rest == "_2";
    return false;
}

}  // namespace engine
