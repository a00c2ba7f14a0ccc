/*
 * Connects a control to a named operation of its target window along two paths that both lead to
 * the window through Run. OnCreate attaches listeners for pointer input, while OnFrame polls the
 * input button named by key and acts only if Usable passes and the world's KeyUses table grants
 * the press. For a held action, keyDown_ remembers that a key press still owes its release.
 */
#include "game/interface/UiAction.h"

#include <cstdint>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRelay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiRect.h"
#include "game/core/IUiActionTarget.h"

namespace {

// The frame in which each key last worked a control, and the control's object; one table
// per world, living and going with it.
class KeyUses : public engine::WorldSystem {
public:
    struct Use {
        std::int64_t frame = -1;
        const engine::SceneObject* object = nullptr;
    };
    explicit KeyUses(engine::World&) {}
    // False when another control took `key` in `frame`; otherwise `object` takes it.
    bool Take(const std::string& key, std::int64_t frame, const engine::SceneObject& object) {
        // A key seen for the first time starts at frame -1, so its first press is granted. The
        // stored object is compared by address only, never dereferenced.
        Use& use = uses_[key];
        if (use.frame == frame && use.object != &object) return false;
        use = {frame, &object};
        return true;
    }

private:
    std::map<std::string, Use, std::less<>> uses_;
};

}  // namespace

void UiAction::Visit(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("action", action);
    v.Field("value", value);
    v.Field("held", held);
    v.Field("key", key);
    v.Field("click", click);
}

bool UiAction::RunsOnClick() const {
    if (!click) return false;
    // A held control listens to its PointerRelay instead of a Button. Sliders do not count here,
    // although OnCreate binds them too.
    if (held) return FindComponent<engine::PointerRelay>() != nullptr;
    return FindComponent<engine::Button>() != nullptr;
}

// An empty target, or a component that does not implement the interface, gives null.
IUiActionTarget* UiAction::Target() const { return dynamic_cast<IUiActionTarget*>(target.get()); }

void UiAction::OnCreate() {
    input_ = &world().GetSystem<engine::Input>();
    IUiActionTarget* window = Target();
    if (!window || !window->HasUiAction(action)) {
        // Only warns: the listeners are still attached, and Run returns false while the operation
        // cannot be found.
        engine::Debug::Warn("UiAction on \"" + sceneObject().name() + "\": no window operation \"" + action + "\"");
    }
    if (!click) return;
    if (held) {
        if (auto* relay = FindComponent<engine::PointerRelay>()) {
            relay->onPointerDown.AddListener([this](engine::PointerInfo&) { Run(1); });
            relay->onPointerUp.AddListener([this](engine::PointerInfo&) { Run(0); });
        }
    } else if (auto* button = FindComponent<engine::Button>()) {
        button->onClick.AddListener([this] { Run(value); });
    } else if (auto* slider = FindComponent<engine::Slider>()) {
        slider->onValueChanged.AddListener([this](float v) { Run(v); });
    }
}

bool UiAction::Usable() const {
    if (!sceneObject().activeInTree() || !engine::UiGroup::AllowsInteraction(sceneObject())) return false;
    const auto* button = FindComponent<engine::Button>();
    if (button && !button->IsUsable()) return false;
    // A key works only what a click would reach: not a control under another window.
    auto* rect = FindComponent<engine::UiRect>();
    if (!rect) return true;
    // The ray may hit a child of the control, such as its label, so the loop climbs from the hit
    // object until it meets this one.
    engine::SceneObject* hit = world().GetSystem<engine::UiInputSystem>().Raycast(rect->ScreenCenter());
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->sceneObject() == &sceneObject()) return true;
    }
    return false;
}

bool UiAction::Run(float withValue) {
    IUiActionTarget* window = Target();
    return window && window->RunUiAction(action, withValue);
}

void UiAction::OnFrame() {
    if (key.empty()) return;
    const engine::Input& input = *input_;
    // The release is handled before Usable is asked, so the action still gets its 0 when the
    // control was hidden or covered during the press.
    if (held && keyDown_ && !input.ButtonHeld(key)) {
        keyDown_ = false;
        Run(0);
        return;
    }
    if (!input.ButtonWentDown(key) || !Usable()) return;
    if (!world().GetSystem<KeyUses>().Take(key, time().frameCount(), sceneObject()))
        return;  // another control took this press
    if (held) {
        keyDown_ = true;
        Run(1);
    } else if (auto* slider = FindComponent<engine::Slider>()) {
        // For a slider, value is the step per press: with 0.1, a slider at 0.5 is set to 0.6.
        slider->SetValue(slider->value() + value);
    } else {
        Run(value);
    }
}
