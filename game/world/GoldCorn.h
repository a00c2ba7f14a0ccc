#pragma once

#include "engine/core/Component.h"

// A golden acorn hidden in the summer forest, one of the list under "GoldCorns". Its glow
// and its pick-up come with the collectibles; the scene load decides whether it is there.
class GoldCorn : public engine::Component {
public:
    // No golden acorn is present once this many have been collected.
    static constexpr int kMaxCollected = 30;

    int cornId = 0;  // position under "GoldCorns", set on every scene load
    bool isPiked = false;
    int spawnRadius = 120;

    void Visit(engine::FieldVisitor& v) override;

    // Present exactly when the player is signed in to the games service, this acorn has not
    // been collected and fewer than kMaxCollected have been collected in all.
    void UpdatePresence(bool signedIn, int collected);
};
