#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

// An invisible region whose discovery completes one of the explorer achievements. It exists
// only for a signed-in player who has not yet completed that achievement.
class ExploreRegion : public engine::Component {
public:
    // A GPGSIds explorer achievement.
    std::string achieveId;

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnVolumeEnter(engine::Collider& other) override;

private:
    engine::Task RemoveIfAchieved();
    void Remove();
};
