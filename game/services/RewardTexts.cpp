/*
 * Looks the note up on each call and caches nothing here.
 */
#include "game/services/RewardTexts.h"

#include "game/interface/LanguageScript.h"

std::string RewardTexts::RewardedNote() { return LanguageScript::Text(LanguageScript::Table::dynamicTexts, 12); }
