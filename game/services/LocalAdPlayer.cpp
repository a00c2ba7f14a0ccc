/*
 * Plays one advertisement at a time as a timed panel. Show stores the placement and listener,
 * OnFrame counts down, and both running out and skipping lead to End, which clears the state and
 * reports the result. Initialize and Load have nothing to wait for and answer inside the call.
 */
#include "game/services/LocalAdPlayer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"

void LocalAdPlayer::Visit(engine::FieldVisitor& v) {
    v.Field("adSeconds", adSeconds);
    v.Field("panel", panel);
    v.Field("countdownText", countdownText);
}

void LocalAdPlayer::Initialize(const std::string&, bool, InitializationListener listener) {
    if (listener.complete) listener.complete();
}

void LocalAdPlayer::Load(const std::string& placementId, LoadListener listener) {
    if (listener.loaded) listener.loaded(placementId);
}

void LocalAdPlayer::Show(const std::string& placementId, ShowListener listener) {
    // A second request is refused, leaving the running advertisement and its listener untouched.
    if (playing()) {
        if (listener.failed) listener.failed(placementId, 1, "another advertisement is showing");
        return;
    }
    showing_ = Showing{placementId, std::move(listener)};
    secondsLeft_ = adSeconds;
    ShowPanel(true);
    if (showing_->listener.started) showing_->listener.started(placementId);
}

void LocalAdPlayer::OnFrame() {
    if (!playing()) return;
    secondsLeft_ -= time().realFrameTime();  // the game stands still while it shows
    // Rounded up and held at zero: 4.2 s left reads 5, and -0.01 reads 0.
    if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, secondsLeft_))));
    if (secondsLeft_ <= 0) End(ShowState::COMPLETED);
}

void LocalAdPlayer::Skip() {
    if (playing()) End(ShowState::SKIPPED);
}

bool LocalAdPlayer::RunUiAction(std::string_view action, float) {
    if (!HasUiAction(action)) return false;
    Skip();
    return true;
}

void LocalAdPlayer::End(ShowState state) {
    // Moved out and cleared before the callback, so that the callback may call Show again without
    // being refused.
    Showing ended = std::move(*showing_);
    showing_.reset();
    ShowPanel(false);
    if (ended.listener.complete) ended.listener.complete(ended.placementId, state);
}

void LocalAdPlayer::ShowPanel(bool shown) {
    if (panel) panel->Activate(shown);
}
