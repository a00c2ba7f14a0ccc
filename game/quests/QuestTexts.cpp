/*
 * Formats quest strings, taking names from the language table and building progress and reward
 * from bare numbers, with no range check.
 */
#include "game/quests/QuestTexts.h"

#include "game/interface/LanguageScript.h"

std::string QuestTexts::Name(int index) { return LanguageScript::Text(LanguageScript::Table::questNames, index); }

std::string QuestTexts::Progress(int current, int needed) {
    return std::to_string(current) + "/" + std::to_string(needed);
}

std::string QuestTexts::Reward(int amount) { return "+" + std::to_string(amount); }
