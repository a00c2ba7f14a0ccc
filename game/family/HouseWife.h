#pragma once

#include "engine/core/Component.h"
#include "game/player/IHomeMate.h"

// The mate's figure inside a home: while the player stands in its trigger in the family home,
// with the store full enough and no child yet, the context button offers a child.
class HouseWife : public engine::Component, public IHomeMate {
public:
    // Written by House::HouseStateUpdate: this is the family home and its store holds enough.
    bool enableChild = false;
    void SetChildOffer(bool enabled) override { enableChild = enabled; }

    void Visit(engine::FieldVisitor& v) override;
    void OnVolumeStay(engine::Collider& other) override;
    // Stays act only for the player's body.
    bool MayHandleVolumeStayFrom(const engine::Collider& other) const override;
    void OnVolumeExit(engine::Collider& other) override;

    // The child could be offered now.
    bool ChildOffered() const;
};
