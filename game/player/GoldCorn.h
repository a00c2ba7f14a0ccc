#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Renderer;
}

// A golden acorn hidden in the summer forest, one of the list under "GoldCorns". The scene
// load (and a sign-in in "Main") decides whether it is there; near the squirrel it shows and
// glows, and the squirrel picks it up by touching it.
class GoldCorn : public engine::Component {
public:
    // No golden acorn is present once this many have been collected.
    static constexpr int kMaxCollected = 30;

    int cornId = 0;  // position under "GoldCorns", set on every scene load
    bool isPiked = false;
    int spawnRadius = 120;
    engine::Ref<engine::Renderer> _mesh;
    engine::Ref<engine::Component> _halo;  // the "Halo" glow

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnVolumeEnter(engine::Collider& other) override;

    // Present exactly when the player is signed in to the games service, this acorn has not
    // been collected and fewer than kMaxCollected have been collected in all.
    void UpdatePresence(bool signedIn, int collected);

private:
    // At once and every second: hidden and dark beyond spawnRadius, shown and glowing within.
    engine::Task Visibility();
    void PickUp();
};
