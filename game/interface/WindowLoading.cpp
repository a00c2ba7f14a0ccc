/*
 * Runs the loading screen through three steps: showing it with an advice, turning it into a paused
 * resume screen, and closing it. Open puts up the progress display and moves the advice queue on
 * by one. After a scene load, ResumeEnable swaps the progress panel for the resume button and
 * stops time, or closes the window outside a game scene. BackClose, also reachable as a UI action,
 * sets time running again, so a pause made here lasts until it is called.
 */
#include "game/interface/WindowLoading.h"

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/interface/InterfaceText.h"
#include "game/world/SoundIndex.h"
#include "game/interface/SoundManager.h"
#include "game/interface/SpriteField.h"
#include "game/interface/WindowManager.h"

namespace {

constexpr const char* kAdvicePreference = "curAdvice";

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->Activate(shown);
}

}  // namespace

void WindowLoading::Visit(engine::FieldVisitor& v) {
    v.Field("resumeButtonObj", resumeButtonObj);
    v.Field("progressPanelObj", progressPanelObj);
    v.Field("_animation", _animation);
    v.Field("adviceQueue", adviceQueue);
    SpriteField(v, "adviceSprites", adviceSprites);
    v.Field("curAdviceImage", curAdviceImage);
    v.Field("curAdviceText", curAdviceText);
    v.Field("curAdvice", curAdvice);
    v.Field("loadingScreen", loadingScreen);
}

// With no level name yet, as before the first scene load is recorded, the window opens bare and no
// advice is used up.
void WindowLoading::Open(IWindow* callbackWindow) {
    Remember(callbackWindow);
    SetShown(resumeButtonObj, false);
    const WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (windows && !windows->levelName.empty()) {
        SetShown(loadingScreen, true);
        SetShown(progressPanelObj, true);
        if (_animation) _animation->Play();
        ShowNextAdvice();
    }
    Show(true);
}

// The stored value is the position to show now, and the one after it is saved at once. With a
// queue of 3 and a stored 2, entry 2 is shown and 3 is saved; the next call finds 3 >= 3 and
// starts again at 0.
void WindowLoading::ShowNextAdvice() {
    engine::Preferences& prefs = world().application().prefs();
    if (prefs.HasKey(kAdvicePreference)) {
        curAdvice = prefs.GetInt(kAdvicePreference);
        if (curAdvice >= static_cast<int>(adviceQueue.size())) curAdvice = 0;
    }
    // A negative stored position is as unusable as one beyond the queue.
    if (curAdvice < 0) curAdvice = 0;
    // Fails only when the queue is empty or the field's own start value, used while no preference
    // exists, lies beyond it. Nothing is then shown, but the position is still saved.
    if (curAdvice < static_cast<int>(adviceQueue.size())) {
        const int advice = static_cast<int>(adviceQueue[static_cast<std::size_t>(curAdvice)]);
        if (curAdviceImage && advice >= 0 && advice < static_cast<int>(adviceSprites.size()))
            curAdviceImage->sprite = adviceSprites[static_cast<std::size_t>(advice)];
        if (curAdviceText) curAdviceText->text = InterfaceText::Get(world(), InterfaceText::Table::adviceTexts, advice);
    }
    ++curAdvice;
    prefs.SetInt(kAdvicePreference, curAdvice);
}

void WindowLoading::ResumeEnable() {
    const WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (!windows || !windows->InGameScene()) {
        BackClose();
        return;
    }
    // A scene loaded without the loading screen (straight from the command line) has nothing
    // to resume from: pausing it would freeze the game behind a hidden window.
    if (!IsShown()) return;
    SetShown(resumeButtonObj, true);
    SetShown(progressPanelObj, false);
    time().SetTimeScale(0);
}

// The button's own flag marks the state: Open and BackClose clear it, and ResumeEnable sets it
// only while the window is shown.
bool WindowLoading::InResumeState() const { return IsShown() && resumeButtonObj && resumeButtonObj->activeFlag(); }

void WindowLoading::BackClose() {
    if (SoundManager* sound = Managers::Of(world()).soundManager.get()) sound->PlayAudioClip(SoundIndex::MENU_CLICK);
    SetShown(loadingScreen, false);
    // Time is restored before the remembered window is opened, so a window that pauses on opening,
    // as the menu does in a game scene, would keep its pause.
    time().SetTimeScale(1);
    OpenRemembered(this);
    Show(false);
    SetShown(resumeButtonObj, false);
}

namespace {

const UiActionEntry<WindowLoading> kWindowLoadingActions[] = {
    {"BackClose", [](WindowLoading& w, float) { w.BackClose(); }},
};

}  // namespace

bool WindowLoading::RunUiAction(std::string_view action, float value) {
    return RunFromTable(kWindowLoadingActions, *this, action, value);
}

bool WindowLoading::HasUiAction(std::string_view action) const { return TableHas(kWindowLoadingActions, action); }
