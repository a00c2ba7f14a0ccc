#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/Connection.h"
#include "game/core/IUiActionTarget.h"
#include "game/interface/WindowBase.h"
#include "game/services/IRewardedOfferView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The title menu in "Menu" and the pause menu in game scenes: level, acorns, golden and ice
// acorns, the season's progress and the rewarded offer; play or resume, settings, skins,
// achievements, leaderboards, links and quit.
class WindowMenu : public WindowBase, public IUiActionTarget, public IRewardedOfferView {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> cornAmountText, goldCornAmountText, iceCornAmountText;
    engine::Ref<engine::SceneObject> rewardedAdsPanelObj;
    // Shown while the reward is not available; its parent holds the whole offer.
    engine::Ref<engine::Text> rewardedAdsText;
    // Load errors of the managers are appended here.
    engine::Ref<engine::Text> errorText;
    engine::Ref<engine::Image> seasonProgressBar;
    engine::Ref<engine::Image> curSeasonImage, nextSeasonImage;
    // Season icons by SeasonManager::Season.
    std::vector<std::string> seasonsImage;

    void Visit(engine::FieldVisitor& v) override;
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override;
    void OnRemove() override;

    void Open(IWindow* callbackWindow) override;
    // Play in the title scene, resume in a game scene.
    void BackClose() override;
    // Back to the game in a game scene; nothing on the title screen.
    void Resume();
    void UpdateState() override;
    void ShowRewardedNote(const std::string& note) override;
    void SeasonProgressUpdate(bool changeIcons);
    void SettingsButton();
    void SkinsButton();
    void QuitButton();
    void AchievementsButton();
    void LeaderbordButton();
    void OpenUrlButton(const std::string& url);
    // The offer panel's button: watch a rewarded advertisement.
    void RewardedAdsButton();
    // Developer control: an interstitial advertisement.
    void Cheat_ShowSkippableAd();

private:
    void UpdateRewardedOffer();
    void ShowOffer(bool container, bool panel, bool note);
    Connection foodListener_;
};
