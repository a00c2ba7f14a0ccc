#pragma once

#include <string>
#include <vector>

#include "engine/animation/MotionClipPlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/IUiActionTarget.h"
#include "game/interface/WindowBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The loading screen of a season scene load: one advice per load, in queue order across runs
// ("curAdvice"), and the resume state that keeps a freshly loaded game paused until tapped.
class WindowLoading : public WindowBase, public IUiActionTarget {
public:
    // Each value indexes an advice text and its picture.
    enum class Advice : int {
        Achievements = 0,
        Ads = 1,
        Corns_store = 2,
        Escape = 3,
        Gold_acorn = 4,
        Home_icon = 5,
        Houses = 6,
        Hungry = 7,
        Hunt = 8,
        Mroom_bad = 9,
        Nest_sleep = 10,
        Quest_hlp = 11,
        Settings = 12,
        Tree_climb = 13,
        Wife = 14,
        Wolf = 15,
        Digg = 16,
    };

    engine::Ref<engine::SceneObject> resumeButtonObj;
    engine::Ref<engine::SceneObject> progressPanelObj;
    engine::Ref<engine::MotionClipPlayer> _animation;
    std::vector<Advice> adviceQueue;
    // Advice pictures by Advice value.
    std::vector<std::string> adviceSprites;
    engine::Ref<engine::Image> curAdviceImage;
    engine::Ref<engine::Text> curAdviceText;
    // Position in adviceQueue of the next advice.
    int curAdvice = 0;
    engine::Ref<engine::SceneObject> loadingScreen;

    void Visit(engine::FieldVisitor& v) override;
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override;

    void Open(IWindow* callbackWindow) override;
    // The game scene has loaded: the resume button shows and the game waits, paused.
    void ResumeEnable();
    // The resume button.
    void BackClose() override;
    bool InResumeState() const;

private:
    void ShowNextAdvice();
};
