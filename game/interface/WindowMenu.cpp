/*
 * Shows the player's totals, the season's progress and the rewarded offer, and carries out the
 * menu's buttons. Open refreshes all of these, pauses time in a game scene and connects the corn
 * label to the player's food changes. BackClose starts the season scene from the title, or lets
 * time run again elsewhere. Managers and services are fetched on each call, and whatever depends
 * on an absent one is skipped.
 */
#include "game/interface/WindowMenu.h"

#include <algorithm>

#include "engine/app/Application.h"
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
#include "game/interface/WindowSettings.h"
#include "game/player/PlayerManager.h"
#include "game/services/AdScript.h"
#include "game/services/AdsLauncher.h"
#include "game/services/GPScript.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"

namespace {

void Click(engine::World& world) {
    if (SoundManager* sound = Managers::Of(world).soundManager.get()) sound->PlayAudioClip(SoundIndex::MENU_CLICK);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// Prefers the player's direct reference and otherwise searches from the ad script's side. Null
// means that no launcher can be reached, and callers treat that as no ad.
AdsLauncher* LauncherOf(const PlayerManager* player) {
    if (!player) return nullptr;
    if (player->adsLauncher) return player->adsLauncher.get();
    return player->adScript ? player->adScript->FindComponent<AdsLauncher>() : nullptr;
}

// Builds the count after a leading space: 3 of 10 gives " 3/10".
std::string OfTotal(int count, int total) {
    std::string text = " ";
    text += std::to_string(count);
    text += '/';
    text += std::to_string(total);
    return text;
}

}  // namespace

void WindowMenu::Visit(engine::FieldVisitor& v) {
    v.Field("levelText", levelText);
    v.Field("cornAmountText", cornAmountText);
    v.Field("goldCornAmountText", goldCornAmountText);
    v.Field("iceCornAmountText", iceCornAmountText);
    v.Field("rewardedAdsPanelObj", rewardedAdsPanelObj);
    v.Field("rewardedAdsText", rewardedAdsText);
    v.Field("errorText", errorText);
    v.Field("seasonProgressBar", seasonProgressBar);
    v.Field("curSeasonImage", curSeasonImage);
    v.Field("nextSeasonImage", nextSeasonImage);
    SpriteField(v, "seasonsImage", seasonsImage);
}

// The food callback captures this menu, so the connection must not outlive it.
void WindowMenu::OnRemove() { foodListener_.Reset(); }

// Can run many times on the same menu, so each step has to bear repeating.
void WindowMenu::Open(IWindow* callbackWindow) {
    Remember(callbackWindow);
    Show(true);
    if (SoundManager* sound = Managers::Of(world()).soundManager.get()) sound->MainSound(false);
    UpdateState();
    const WindowManager* windows = Managers::Of(world()).windowManager.get();
    // Only game scenes are paused; on the title screen the time scale is left as it was. BackClose
    // sets it back to 1.
    if (windows && windows->InGameScene()) time().SetTimeScale(0);
    SeasonProgressUpdate(true);
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    // Connected once and kept while the menu is hidden, so reopening does not stack up callbacks.
    // If there is no player yet, the next Open tries again.
    if (player && !foodListener_.connected()) {
        foodListener_ = player->FoodAmountChanged.Connect(
            [this](PlayerManager& p) { SetText(cornAmountText, " x " + std::to_string(p.totalCornAmount)); });
    }
}

void WindowMenu::BackClose() {
    // A second press, or a Resume call while the menu is hidden, must not click, load a scene or
    // change the time scale.
    if (!IsShown()) return;
    Click(world());
    WindowManager* windows = Managers::Of(world()).windowManager.get();
    // Copied, so the branches below test one fixed name. Without a manager it is empty, which
    // leads to the branch that resumes time.
    const std::string level = windows ? windows->levelName : std::string();
    if (level == "Menu") {
        windows->levelLoaded = false;
        // The false asks for the current season's scene and not the next one.
        windows->LoadSeasonScene(false);
    } else {
        // In "Preload" the time scale is left alone.
        if (level != "Preload") time().SetTimeScale(1);
        OpenRemembered(nullptr);
    }
    Show(false);
}

void WindowMenu::Resume() {
    const WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (windows && windows->InGameScene()) BackClose();
}

// Besides filling the labels this changes the player: the corn total is recomputed before it is
// read, and golden corns above the maximum are cut for good. With 12 held and a maximum of 10, the
// player is left with 10 and the label reads " 10/10".
void WindowMenu::UpdateState() {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (player) {
        SetText(levelText, std::to_string(player->level));
        player->UpdateTotalCorn();
        SetText(cornAmountText, " x " + std::to_string(player->totalCornAmount));
        player->curGoldCorns = std::min(player->curGoldCorns, player->maxGoldCorns);
        SetText(goldCornAmountText, OfTotal(player->curGoldCorns, player->maxGoldCorns));
    }
    if (const ItemManager* items = Managers::Of(world()).itemManager.get())
        SetText(iceCornAmountText, OfTotal(items->curIceCorns, items->maxIceCorns));
    UpdateRewardedOffer();
}

// The three flags are independent, but the note is a child of the container, so it is visible only
// if both are on. The container is reached through the note's parent; without the text or a parent
// it stays as it is.
void WindowMenu::ShowOffer(bool container, bool panel, bool note) {
    if (rewardedAdsText) {
        if (engine::Transform* parent = rewardedAdsText->transform().parent())
            parent->sceneObject().Activate(container);
        rewardedAdsText->sceneObject().Activate(note);
    }
    if (rewardedAdsPanelObj) rewardedAdsPanelObj->Activate(panel);
}

// Ends in one of three states: nothing shown, a note that the reward is not available, or the
// panel with its button. Hiding everything first lets the early returns below leave a clean state.
void WindowMenu::UpdateRewardedOffer() {
    ShowOffer(false, false, false);
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    AdScript* ads = AdScript::Of(player);
    if (!ads) return;
    // Must come before rewardedEnable is read, so that the test sees the refreshed state.
    ads->CheckRewardedState();
    if (!ads->rewardedEnable) {
        SetText(rewardedAdsText, InterfaceText::Get(world(), InterfaceText::Table::dynamicTexts, 12));
        ShowOffer(true, false, true);
        return;
    }
    const AdsLauncher* launcher = LauncherOf(player);
    // Rewards are enabled but no ad is loaded yet, so neither panel nor note is shown. The offer
    // can appear at a later UpdateState.
    if (!launcher || !launcher->IsLoaded(true)) return;
    // The homes are known from a save or from a game scene played in this run.
    const bool homesKnown = player->haveData || !player->houses.empty();
    ShowOffer(homesKnown, homesKnown, false);
}

// The note replaces the panel until the next UpdateState, which works the offer out afresh.
void WindowMenu::ShowRewardedNote(const std::string& note) {
    SetText(rewardedAdsText, note);
    ShowOffer(true, false, true);
}

void WindowMenu::RewardedAdsButton() {
    Click(world());
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (AdScript* ads = AdScript::Of(player)) ads->RewardedAdShow();
}

void WindowMenu::Cheat_ShowSkippableAd() {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (AdsLauncher* launcher = LauncherOf(player)) launcher->ShowAd(false, nullptr);
}

// Passing false moves only the bar, for callers that know the season has not changed.
void WindowMenu::SeasonProgressUpdate(bool changeIcons) {
    const SeasonManager* seasons = Managers::Of(world()).seasonManager.get();
    if (!seasons) return;
    const auto current = static_cast<std::size_t>(seasons->curSeason);
    const auto next = static_cast<std::size_t>(seasons->nextSeason);
    if (seasonProgressBar) {
        const float length = seasons->season_Interval_Min[current];
        // The bar shows the cooldown as a share of the season's length: 5 minutes of 20 fill 0.25.
        // A length of 0 gives an empty bar instead of a division by zero.
        seasonProgressBar->SetFillFraction(length != 0 ? seasons->curSeason_Cooldown_Mins / length : 0.0f);
    }
    if (!changeIcons) return;
    // A season without a listed icon keeps the picture already shown.
    if (curSeasonImage && current < seasonsImage.size()) curSeasonImage->sprite = seasonsImage[current];
    if (nextSeasonImage && next < seasonsImage.size()) nextSeasonImage->sprite = seasonsImage[next];
}

// Passes this menu as the window to return to. Hiding it here does not touch the time scale, so a
// paused game stays paused behind the settings.
void WindowMenu::SettingsButton() {
    Click(world());
    if (WindowManager* windows = Managers::Of(world()).windowManager.get()) {
        if (WindowSettings* settings = windows->settings()) settings->Open(this);
    }
    Show(false);
}

// Unlike the settings, the store gets no window to return to, and the menu is not hidden here.
void WindowMenu::SkinsButton() {
    Click(world());
    WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (IWindow* store = windows ? windows->store() : nullptr) store->Open(nullptr);
}

void WindowMenu::QuitButton() {
    Click(world());
    world().application().Quit();
}

void WindowMenu::AchievementsButton() {
    Click(world());
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    GPScript* service = GPScript::Of(player);
    if (service) service->ShowAchievements();
}

void WindowMenu::LeaderbordButton() {
    Click(world());
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    GPScript* service = GPScript::Of(player);
    if (service) service->ShowLeaderboards();
}

void WindowMenu::OpenUrlButton(const std::string& url) {
    Click(world());
    world().application().OpenWebAddress(url);
}

namespace {

// The strings are the names by which the interface calls these methods, so they must match the
// layout letter for letter, "LeaderbordButton" included. Entries receive only the window and a
// number, which none of them uses; OpenUrlButton needs a string and so is not listed.
const UiActionEntry<WindowMenu> kWindowMenuActions[] = {
    {"BackClose", [](WindowMenu& w, float) { w.BackClose(); }},
    {"Resume", [](WindowMenu& w, float) { w.Resume(); }},
    {"SettingsButton", [](WindowMenu& w, float) { w.SettingsButton(); }},
    {"SkinsButton", [](WindowMenu& w, float) { w.SkinsButton(); }},
    {"QuitButton", [](WindowMenu& w, float) { w.QuitButton(); }},
    {"AchievementsButton", [](WindowMenu& w, float) { w.AchievementsButton(); }},
    {"LeaderbordButton", [](WindowMenu& w, float) { w.LeaderbordButton(); }},
    {"RewardedAdsButton", [](WindowMenu& w, float) { w.RewardedAdsButton(); }},
    {"Cheat_ShowSkippableAd", [](WindowMenu& w, float) { w.Cheat_ShowSkippableAd(); }},
};

}  // namespace

bool WindowMenu::RunUiAction(std::string_view action, float value) {
    return RunFromTable(kWindowMenuActions, *this, action, value);
}

bool WindowMenu::HasUiAction(std::string_view action) const { return TableHas(kWindowMenuActions, action); }
