#pragma once

#include "game/family/FamilyFigure.h"

// A mate candidate of the summer forest, under "wifes"; its body lies on the family layer
// (13), where the player's trigger finds it.
class OutsideWife : public FamilyFigure {
public:
    // A mate can be taken now: not in winter, at the required level, after entering a home,
    // without a mate yet.
    static bool MateAvailable(engine::World& world);
    // The player's button refresh: the context button offers the mate while a candidate is in
    // reach and a mate is available; otherwise a mate offer left on it is hidden.
    static void UpdateMateOffer(engine::World& world, bool candidateInReach);

protected:
    bool HasIcon() const override { return false; }
};
