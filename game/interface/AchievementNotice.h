#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/IInitializableUI.h"
#include "game/services/LocalGamesService.h"
#include "game/core/Connection.h"

namespace engine {
class Text;
class UiRect;
}  // namespace engine

// The HUD's unlock notice: each achievement the games service unlocks slides in with its
// title, stays a few seconds and slides out again; unlocks that come together wait their
// turn. It runs on game time while the HUD is on screen, so a notice is never missed behind
// the menu, the loading screen or the quest help.
class AchievementNotice : public engine::Component, public IInitializableUI {
public:
    // The sliding box and the label that gets the title.
    engine::Ref<engine::UiRect> box;
    engine::Ref<engine::Text> titleText;
    // The box's anchor offsets off screen and on screen.
    engine::Vector2 hiddenOffset{420, -96};
    engine::Vector2 shownOffset{-16, -96};
    float slideSeconds = 0.35f;
    float holdSeconds = 3;

    void Visit(engine::FieldVisitor& v) override;
    void OnInitializeUI() override;
    void OnRemove() override;
    void OnFrame() override;

    void Enqueue(const AchievementDefinition& achievement);
    bool showing() const { return showing_; }
    // The achievement on screen (empty when none) and the ones waiting.
    const std::string& currentId() const { return current_.id; }
    std::size_t waiting() const { return queue_.size(); }
    float TotalSeconds() const { return 2 * slideSeconds + holdSeconds; }

private:
    void OnUnlocked(const AchievementDefinition& achievement);
    void Begin(AchievementDefinition achievement);
    void Place(float t);

    std::deque<AchievementDefinition> queue_;
    AchievementDefinition current_;
    bool showing_ = false;
    bool subscribed_ = false;
    Connection unlocked_;
    float elapsed_ = 0;
};
