/*
 * Shows unlocked achievements one at a time in a sliding box. Each unlock is copied into a queue;
 * OnFrame takes the front one when nothing is showing, then adds up its elapsed time, from which
 * Place derives the box's position.
 */
#include "game/interface/AchievementNotice.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/interface/LanguageScript.h"
#include "game/services/AchievementNews.h"

void AchievementNotice::Visit(engine::FieldVisitor& v) {
    v.Field("box", box);
    v.Field("titleText", titleText);
    v.Field("hiddenOffset", hiddenOffset);
    v.Field("shownOffset", shownOffset);
    v.Field("slideSeconds", slideSeconds);
    v.Field("holdSeconds", holdSeconds);
}

void AchievementNotice::OnInitializeUI() {
    // The flag keeps a repeated initialization from connecting again; OnRemove clears it so that a
    // later one can.
    if (!subscribed_)
        unlocked_ = AchievementNews::Of(world()).AchievementUnlocked.Connect({this, &AchievementNotice::OnUnlocked});
    subscribed_ = true;
    if (box && !showing_) box->sceneObject().Activate(false);
}

void AchievementNotice::OnRemove() {
    unlocked_.Reset();
    subscribed_ = false;
}

void AchievementNotice::OnUnlocked(const AchievementDefinition& achievement) { Enqueue(achievement); }

void AchievementNotice::Enqueue(const AchievementDefinition& achievement) { queue_.push_back(achievement); }

void AchievementNotice::Begin(AchievementDefinition achievement) {
    showing_ = true;
    elapsed_ = 0;
    current_ = std::move(achievement);
    // The title is fixed here, so a language change shows from the next notice on.
    if (titleText) titleText->text = LocalGamesService::TitleOf(current_, LanguageScript::CurrentLanguage(world()));
    if (box) box->sceneObject().Activate(true);
    Place(0);
}

void AchievementNotice::OnFrame() {
    // The game stands still (the loading screen waits for its tap, quest help is open over
    // the HUD): so does the notice, which would otherwise play out unseen.
    if (time().timeScale() <= 0) return;
    if (!showing_) {
        if (queue_.empty()) return;
        AchievementDefinition next = std::move(queue_.front());
        queue_.pop_front();
        Begin(std::move(next));
        return;
    }
    elapsed_ += time().frameTime();
    // With the default times a notice lasts 2 * 0.35 + 3 = 3.7 seconds. The next one in the queue
    // begins on a later frame.
    if (elapsed_ >= TotalSeconds()) {
        showing_ = false;
        current_ = {};
        if (box) box->sceneObject().Activate(false);
        return;
    }
    Place(elapsed_);
}

void AchievementNotice::Place(float t) {
    if (!box) return;
    // The floor keeps the divisions below valid when slideSeconds is 0.
    const float slide = std::max(slideSeconds, 1e-3f);
    // In, hold, out; eased so that it settles rather than stops.
    float in = std::clamp(t / slide, 0.0f, 1.0f);
    // The way out mirrors the way in. With the defaults, t = 0.175 and t = 3.525 both give in =
    // 0.5 and eased = 0.75, which puts x at 420 - 436 * 0.75 = 93.
    if (t > slideSeconds + holdSeconds) in = std::clamp((TotalSeconds() - t) / slide, 0.0f, 1.0f);
    const float eased = 1 - (1 - in) * (1 - in);
    box->SetAnchorOffset(hiddenOffset + (shownOffset - hiddenOffset) * eased);
}
