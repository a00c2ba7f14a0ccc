/*
 * Builds the strings quests show: a name looked up by index in the world's current language, and
 * plain numbers joined with signs.
 */
#include "game/quests/QuestTexts.h"

#include "game/world/TextTables.h"

std::string QuestTexts::Name(engine::World& world, int index) {
    return TextTables::Text(TextTables::Table::questNames, TextTables::LanguageOf(world), index);
}

std::string QuestTexts::Progress(int current, int needed) {
    return std::to_string(current) + "/" + std::to_string(needed);
}

std::string QuestTexts::Reward(int amount) { return "+" + std::to_string(amount); }
