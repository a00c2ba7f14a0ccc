#include "game/services/RewardTexts.h"

std::string RewardTexts::RewardedNote() { return "dynamicTexts[12]"; }
