/*
 * Looks up one fixed entry of the dynamic text table in the world's current language.
 */
#include "game/services/RewardTexts.h"

#include "game/world/TextTables.h"

std::string RewardTexts::RewardedNote(engine::World& world) {
    return TextTables::Text(TextTables::Table::dynamicTexts, TextTables::LanguageOf(world),
                            TextTables::AD_NOT_AVAILABLE);
}
