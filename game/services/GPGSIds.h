/*
 * Holds compile-time text constants that serve as keys into the games service, plus one array
 * grouping twelve of them. LocalGamesService finds an achievement or leaderboard by exact text, so
 * each constant must equal an id in that component's settings; an id it does not find is answered
 * with false and changes nothing. The same text goes into the progress file, so altering a
 * constant separates the player from the steps or score saved under the old one.
 */
#pragma once

#include <array>
#include <string_view>

// The games service's identifiers of this game's achievements and leaderboards. The local
// service uses them as they stand; a network service maps them to the ids it was issued
// (its configuration), so gameplay code names them only through these constants.
struct GPGSIds {
    // Each text must be free of spaces: the progress file separates its fields by whitespace, and
    // one line that does not parse makes the whole file be set aside. They are views of string
    // literals, valid for the whole run, but a call taking a std::string needs an explicit
    // conversion.
    static constexpr std::string_view achievement_newbie = "achievement_newbie";
    static constexpr std::string_view achievement_experienced = "achievement_experienced";
    static constexpr std::string_view achievement_oldtimer = "achievement_oldtimer";
    static constexpr std::string_view achievement_squaddie = "achievement_squaddie";
    static constexpr std::string_view achievement_soldier = "achievement_soldier";
    static constexpr std::string_view achievement_veteran = "achievement_veteran";
    static constexpr std::string_view achievement_gatherer = "achievement_gatherer";
    static constexpr std::string_view achievement_gourmet = "achievement_gourmet";
    static constexpr std::string_view achievement_guttler = "achievement_guttler";
    static constexpr std::string_view achievement_ace = "achievement_ace";
    static constexpr std::string_view achievement_glider = "achievement_glider";
    static constexpr std::string_view achievement_family = "achievement_family";
    static constexpr std::string_view achievement_cyborg = "achievement_cyborg";
    static constexpr std::string_view achievement_gold_rush = "achievement_gold_rush";
    static constexpr std::string_view achievement_ice_rush = "achievement_ice_rush";
    static constexpr std::string_view achievement_snowthrower = "achievement_snowthrower";
    static constexpr std::string_view achievement_home_sweet_home = "achievement_home_sweet_home";
    static constexpr std::string_view achievement_homes_sweet_homes = "achievement_homes_sweet_homes";
    static constexpr std::string_view achievement_raise_a_child = "achievement_raise_a_child";
    static constexpr std::string_view achievement_siberian_squirrel = "achievement_siberian_squirrel";
    // Not an element of regions below, although its name begins like the twelve that are.
    static constexpr std::string_view achievement_explorer = "achievement_explorer";
    static constexpr std::string_view achievement_lord_of_the_forest = "achievement_lord_of_the_forest";
    static constexpr std::string_view achievement_explorer_amanita_valley = "achievement_explorer_amanita_valley";
    static constexpr std::string_view achievement_explorer_dead_actor = "achievement_explorer_dead_actor";
    static constexpr std::string_view achievement_explorer_dead_giant = "achievement_explorer_dead_giant";
    static constexpr std::string_view achievement_explorer_little_hill = "achievement_explorer_little_hill";
    static constexpr std::string_view achievement_explorer_mushroom_hollow = "achievement_explorer_mushroom_hollow";
    static constexpr std::string_view achievement_explorer_road_to_heaven = "achievement_explorer_road_to_heaven";
    static constexpr std::string_view achievement_explorer_snake_lair = "achievement_explorer_snake_lair";
    static constexpr std::string_view achievement_explorer_swamp = "achievement_explorer_swamp";
    static constexpr std::string_view achievement_explorer_twin_hill = "achievement_explorer_twin_hill";
    static constexpr std::string_view achievement_explorer_water = "achievement_explorer_water";
    static constexpr std::string_view achievement_explorer_wolf_cliff = "achievement_explorer_wolf_cliff";
    static constexpr std::string_view achievement_explorer_wolf_path = "achievement_explorer_wolf_path";
    // GPScript posts the player's totalCornForGame to this board and totalExp to the next one.
    static constexpr std::string_view leaderboard_points = "leaderboard_points";
    static constexpr std::string_view leaderboard_xp = "leaderboard_xp";

    // The size is written out, so it has to change together with the list: a thirteenth element
    // under a size of 12 does not compile, while a size of 13 with twelve elements compiles and
    // leaves an empty view at the end.
    static constexpr std::array<std::string_view, 12> regions{
        achievement_explorer_amanita_valley, achievement_explorer_dead_actor,      achievement_explorer_dead_giant,
        achievement_explorer_little_hill,    achievement_explorer_mushroom_hollow, achievement_explorer_road_to_heaven,
        achievement_explorer_snake_lair,     achievement_explorer_swamp,           achievement_explorer_twin_hill,
        achievement_explorer_water,          achievement_explorer_wolf_cliff,      achievement_explorer_wolf_path};
};
