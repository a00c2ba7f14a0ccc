#pragma once

#include <tsl/ordered_map.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/IUiActionTarget.h"
#include "game/core/IWindow.h"
#include "game/player/ISkinStore.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// Skin ownership by name (true = owned), in the order the save listed the skins and then in
// the order they were first owned, so that a save read and written again keeps its order.
class SkinsState : public tsl::ordered_map<std::string, bool> {
public:
    bool contains(const std::string& name) const { return count(name) != 0; }
};

// The skin store: the skin catalogue with its effect values, the ownership map and the worn
// skin, and its window, which shows one skin at a time to page through, select and buy.
class WindowStore : public engine::Component, public IWindow, public IUiActionTarget, public ISkinStore {
public:
    // The catalogue, indexed by skin index (content).
    std::vector<std::string> skinNames;
    std::vector<int> skinCornPrices;  // 0 or less: not for sale
    std::vector<std::string> skinSprites;
    std::vector<std::string> skinBodyTextures;
    std::vector<std::string> skinWingsTextures;

    // Effect values applied by PlayerManager::Equip.
    float ace_JumpInc = 7;
    float gray_ExpMultiplierInc = 0.15f;
    float druid_SpawnFoodChanceInc = 0.05f;
    float druid_SpawnBranchChanceInc = 0.05f;
    int gold_IncreaseFoodQualityValue = 2;
    float storm_MoveSpeedInc = 3;
    float cyborg_attackDamageInc = 3;
    int cyborg_healthInc = 100;
    float ice_freezeResist = 0.5f;

    int curSkinShowed = 0;
    int curSkinSelected = 7;
    // Ownership by skin name: true = owned. It only ever gains owned entries in play.
    SkinsState skinsState;
    IWindow* callbackWindow = nullptr;

    // The window's elements.
    engine::Ref<engine::Text> cornAmountText, goldCornAmountText, iceCornAmountText;
    engine::Ref<engine::Image> skinImage;
    engine::Ref<engine::Text> skinDescription;
    engine::Ref<engine::Button> skinSelectButton;
    engine::Ref<engine::SceneObject> inStockObj;
    engine::Ref<engine::Button> skinCornBuyButton;
    engine::Ref<engine::Text> skinCornBuyText;
    engine::Ref<engine::Button> prevSkinButton, nextSkinButton, backButton;
    // The window's own labels (window texts 3, 16 and 17), written whenever it refreshes.
    engine::Ref<engine::Text> titleText, selectText, inStockText;

    void Visit(engine::FieldVisitor& v) override;
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override;

    void Open(IWindow* callbackWindow) override;
    void BackClose() override;
    // Pages one skin back (prevSkin) or forward, wrapping around the catalogue.
    void NextSkinButton(bool prevSkin);
    // Wears the shown skin. In a game scene the worn skin's effects come off and the shown
    // one's go on at once; in the menu the choice is only recorded. The name is not used.
    void SkinSelectButton(const std::string& skinName);
    // Buys the shown skin for its price in acorns, when it is for sale, not owned and the
    // player can pay.
    void SkinCornBuyButton();
    // Rewrites the counts, picture, description and buttons for the shown skin.
    void UpdateSkinState();

    // First run: every catalogue skin is owned.
    void SetUpFirstRunSkins() override;
    // From a save: each saved pair once (the first wins), then every catalogue skin the save
    // lacks as owned. Pairs beyond the shorter of the two arrays are ignored.
    void LoadSkinsState(const std::vector<std::string>& names, const std::vector<bool>& states);
    // An award: the skin is owned from now on, added to the map if missing.
    void AwardSkin(const std::string& skinName);
    bool IsOwned(int skinIndex) const;
    int SkinCount() const { return static_cast<int>(skinNames.size()); }
    // The body and wings textures of a skin; empty for an index outside the catalogue.
    std::string BodyTexture(int skinIndex) const override;
    std::string WingsTexture(int skinIndex) const override;

    int SelectedSkin() const override { return curSkinSelected; }
    void SelectSkin(int skinIndex) override { curSkinSelected = skinIndex; }
    SkinOwnership Ownership() const override;
    void RestoreOwnership(const SkinOwnership& saved) override;
    SkinEffects Effects() const override;

private:
    void Click() const;
    void WriteCounts();
    int PriceOf(int skinIndex) const;
};
