#pragma once

#include "game/family/FamilyFigure.h"

// The family figure of the winter scene with its icon marker, shown only near the player.
class HouseWinterFamily : public FamilyFigure {};
