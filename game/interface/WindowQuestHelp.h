#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/IUiActionTarget.h"
#include "game/interface/WindowBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Pauses the game and explains the current quest: its description and two pictures.
class WindowQuestHelp : public WindowBase, public IUiActionTarget {
public:
    engine::Ref<engine::Image> helpImage1, helpImage2;
    // Pictures by quest index.
    std::vector<std::string> questHelpSprites1, questHelpSprites2;
    engine::Ref<engine::Text> questHelpDescription;
    // The quest shown: the current quest's, taken as the window opens.
    int helpImageId = 0;

    void Visit(engine::FieldVisitor& v) override;
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override;

    void Open(IWindow* callbackWindow) override;
    void BackClose() override;
};
