#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/IUiActionTarget.h"
#include "game/interface/WindowBase.h"

namespace engine {
class Text;
}

// The games service's leaderboards screen, drawn by the interface: for each leaderboard of
// the service, in its order, the local profile's best score. Opened over the menu, which it
// hides and reopens on Back.
class WindowLeaderboards : public WindowBase, public IUiActionTarget {
public:
    // The score label of each leaderboard, in the service's order.
    std::vector<engine::Ref<engine::Text>> scoreTexts;
    // The name of the local profile on each leaderboard.
    std::vector<engine::Ref<engine::Text>> playerTexts;

    void Visit(engine::FieldVisitor& v) override;
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override;

    void Open(IWindow* callbackWindow) override;
    void BackClose() override;
    void Refresh();
};
