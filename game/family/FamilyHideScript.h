#pragma once

#include "game/family/FamilyFigure.h"

// A family figure with its icon marker, shown only near the player.
class FamilyHideScript : public FamilyFigure {};
