#include "game/services/RewardTexts.h"

#include "game/interface/LanguageScript.h"

std::string RewardTexts::RewardedNote(engine::World& world) {
    return LanguageScript::Text(world, LanguageScript::Table::dynamicTexts, 12);
}
