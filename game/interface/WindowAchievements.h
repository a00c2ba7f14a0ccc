#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/IUiActionTarget.h"
#include "game/interface/WindowBase.h"

namespace engine {
class Button;
class Image;
class Text;
class UiGroup;
}  // namespace engine

class LocalGamesService;

// The games service's achievements screen, drawn by the interface: every achievement with
// its title and description in the current language and its progress, a page at a time;
// achievements not yet unlocked are dimmed. Opened over the menu, which it hides and
// reopens on Back.
class WindowAchievements : public WindowBase, public IUiActionTarget {
public:
    // One place on the page for an achievement.
    struct Slot {
        engine::Ref<engine::SceneObject> root;
        // Dims the whole entry while locked.
        engine::Ref<engine::UiGroup> group;
        engine::Ref<engine::Text> title, description, progressText;
        engine::Ref<engine::Image> progressFill;

        void Visit(engine::FieldVisitor& v);
    };

    std::vector<Slot> slots;
    engine::Ref<engine::Text> summaryText, pageText;
    engine::Ref<engine::Button> previousButton, nextButton;
    // The alpha of a locked entry.
    float lockedAlpha = 0.45f;
    int page = 0;

    void Visit(engine::FieldVisitor& v) override;
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override;

    // A null callback window returns to the menu when the menu is what is on screen.
    void Open(IWindow* callbackWindow) override;
    void BackClose() override;
    void NextPage();
    void PreviousPage();
    // Rewrites the page from the service's kept progress.
    void Refresh();
    int PageCount() const;

    // The local games service of the player's games-service client, if there is one.
    static LocalGamesService* Service(engine::World& world);
};
