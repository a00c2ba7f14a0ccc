/*
 * Runs the skin shop and keeps the record of which skins are owned. Two indices drive it:
 * curSkinShowed is the skin on display and curSkinSelected the one worn, while ownership is stored
 * by name and reached through skinNames. Paging, selecting and buying each change this state and
 * then call UpdateSkinState, which redraws the window from it. The save side fills the ownership
 * map from stored pairs and reads it back in the same order.
 */
#include "game/interface/WindowStore.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/interface/LanguageScript.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/world/ItemManager.h"

namespace {

// Rows of the windowTexts table, so they must change together with that table.
constexpr int kSkinsTitleText = 3;
constexpr int kSelectText = 16;
constexpr int kInStockText = 17;

// An index outside the list gives an empty value instead of failing: an empty string for names and
// textures, 0 for prices. This also covers a list that is shorter than skinNames.
template <class T>
T EntryOf(const std::vector<T>& entries, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return {};
    return entries[static_cast<std::size_t>(index)];
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->Activate(shown);
}

// A button that cannot be pressed is drawn faded.
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (!button) return;
    button->interactable = interactable;
    // Only the alpha changes, so the image keeps its own tint.
    if (engine::Image* image = button->FindComponent<engine::Image>()) image->color.a = interactable ? 1.0f : 0.4f;
}

}  // namespace

void WindowStore::Visit(engine::FieldVisitor& v) {
    v.Field("skinNames", skinNames);
    v.Field("skinCornPrices", skinCornPrices);
    v.Field("skinSprites", skinSprites);
    v.Field("skinBodyTextures", skinBodyTextures);
    v.Field("skinWingsTextures", skinWingsTextures);
    v.Field("ace_JumpInc", ace_JumpInc);
    v.Field("gray_ExpMultiplierInc", gray_ExpMultiplierInc);
    v.Field("druid_SpawnFoodChanceInc", druid_SpawnFoodChanceInc);
    v.Field("druid_SpawnBranchChanceInc", druid_SpawnBranchChanceInc);
    v.Field("gold_IncreaseFoodQualityValue", gold_IncreaseFoodQualityValue);
    v.Field("storm_MoveSpeedInc", storm_MoveSpeedInc);
    v.Field("cyborg_attackDamageInc", cyborg_attackDamageInc);
    v.Field("cyborg_healthInc", cyborg_healthInc);
    v.Field("ice_freezeResist", ice_freezeResist);
    v.Field("curSkinSelected", curSkinSelected);
    v.Field("cornAmountText", cornAmountText);
    v.Field("goldCornAmountText", goldCornAmountText);
    v.Field("iceCornAmountText", iceCornAmountText);
    v.Field("skinImage", skinImage);
    v.Field("skinDescription", skinDescription);
    v.Field("skinSelectButton", skinSelectButton);
    v.Field("inStockObj", inStockObj);
    v.Field("skinCornBuyButton", skinCornBuyButton);
    v.Field("skinCornBuyText", skinCornBuyText);
    v.Field("prevSkinButton", prevSkinButton);
    v.Field("nextSkinButton", nextSkinButton);
    v.Field("backButton", backButton);
    v.Field("titleText", titleText);
    v.Field("selectText", selectText);
    v.Field("inStockText", inStockText);
}

namespace {

// The store's controls; NextSkinButton's value is 1 for the previous skin.
const UiActionEntry<WindowStore> kWindowStoreActions[] = {
    {"BackClose", [](WindowStore& w, float) { w.BackClose(); }},
    {"NextSkinButton", [](WindowStore& w, float prevSkin) { w.NextSkinButton(prevSkin != 0); }},
    {"SkinSelectButton", [](WindowStore& w, float) { w.SkinSelectButton(EntryOf(w.skinNames, w.curSkinShowed)); }},
    {"SkinCornBuyButton", [](WindowStore& w, float) { w.SkinCornBuyButton(); }},
};

}  // namespace

bool WindowStore::RunUiAction(std::string_view action, float value) {
    return RunFromTable(kWindowStoreActions, *this, action, value);
}

bool WindowStore::HasUiAction(std::string_view action) const { return TableHas(kWindowStoreActions, action); }

void WindowStore::Click() const {
    if (SoundManager* sound = Managers::Of(world()).soundManager.get()) sound->PlayAudioClip(SoundIndex::MENU_CLICK);
}

void WindowStore::Open(IWindow* callback) {
    // Opening without a callback keeps the earlier one, so BackClose still has a window to return
    // to. The store does not own that window.
    if (callback) callbackWindow = callback;
    sceneObject().Activate(true);
    UpdateSkinState();
}

void WindowStore::BackClose() {
    if (callbackWindow) callbackWindow->Open(this);
    sceneObject().Activate(false);
}

void WindowStore::NextSkinButton(bool prevSkin) {
    Click();
    // At least 1, because an empty catalogue would otherwise divide by zero below.
    const int count = std::max(SkinCount(), 1);
    // Stepping back adds count - 1 rather than subtracting 1, which keeps the result from going
    // negative. With 8 skins, back from 0 gives 7 % 8 = 7, and forward from 7 gives 8 % 8 = 0.
    curSkinShowed = (curSkinShowed + (prevSkin ? count - 1 : 1)) % count;
    UpdateSkinState();
}

// Does not test ownership itself: it relies on UpdateSkinState, which enables the button only for
// an owned skin that is not yet worn.
void WindowStore::SkinSelectButton(const std::string&) {
    Click();
    WindowManager* windows = Managers::Of(world()).windowManager.get();
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (windows && player && WindowManager::IsGameScene(windows->levelName)) {
        // The old skin has to come off under its own index, so curSkinSelected may change only
        // after both calls.
        player->EquipSkin(curSkinSelected, false);
        player->EquipSkin(curSkinShowed, true);
        // A skin that raised the maximum may have come off.
        player->SetHealth(std::min(player->curHealth, player->maxHealth));
    }
    curSkinSelected = curSkinShowed;
    UpdateSkinState();
}

void WindowStore::SkinCornBuyButton() {
    Click();
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    const int price = PriceOf(curSkinShowed);
    // A price of 0 also stands for an index without a price, so such a skin cannot be bought.
    if (!player || IsOwned(curSkinShowed) || price <= 0) return;
    // The total is brought up to date before it is compared with the price. Up to this point
    // nothing has been spent, so each early return leaves corn and ownership untouched.
    player->UpdateTotalCorn();
    if (player->totalCornAmount < price) return;
    player->SpendCorn(price);
    // Adds the name if it is missing, or turns a saved false into true.
    skinsState[EntryOf(skinNames, curSkinShowed)] = true;
    UpdateSkinState();
    player->UpdateTotalCorn();
    SetText(cornAmountText, " x " + std::to_string(player->totalCornAmount));
}

void WindowStore::WriteCounts() {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (player) {
        player->UpdateTotalCorn();
        SetText(cornAmountText, " x " + std::to_string(player->totalCornAmount));
        SetText(goldCornAmountText,
                " " + std::to_string(player->curGoldCorns) + "/" + std::to_string(player->maxGoldCorns));
    }
    if (const ItemManager* items = Managers::Of(world()).itemManager.get()) {
        SetText(iceCornAmountText, " " + std::to_string(items->curIceCorns) + "/" + std::to_string(items->maxIceCorns));
    }
}

void WindowStore::UpdateSkinState() {
    // Has to come first: it refreshes totalCornAmount, which decides below whether the buy button
    // can be pressed.
    WriteCounts();
    SetText(titleText, LanguageScript::Text(world(), LanguageScript::Table::windowTexts, kSkinsTitleText));
    SetText(selectText, LanguageScript::Text(world(), LanguageScript::Table::windowTexts, kSelectText));
    SetText(inStockText, LanguageScript::Text(world(), LanguageScript::Table::windowTexts, kInStockText));
    if (skinImage) skinImage->sprite = EntryOf(skinSprites, curSkinShowed);
    SetText(skinDescription, LanguageScript::Text(world(), LanguageScript::Table::skinDescriptions, curSkinShowed));

    engine::SceneObject* buy = skinCornBuyButton ? &skinCornBuyButton->sceneObject() : nullptr;
    // An owned skin shows the stock mark instead of the buy button, and can be selected unless it
    // is already worn.
    if (IsOwned(curSkinShowed)) {
        SetShown(buy, false);
        SetShown(inStockObj.get(), true);
        SetInteractable(skinSelectButton, curSkinShowed != curSkinSelected);
        return;
    }
    const int price = PriceOf(curSkinShowed);
    // A skin not owned can never be selected here. With a price it shows the buy button, faded
    // when the player has too little: a price of 50 against a total of 40 disables it. Without a
    // price the button is hidden.
    if (price > 0) {
        SetShown(buy, true);
        SetText(skinCornBuyText, std::to_string(price));
        const PlayerManager* player = Managers::Of(world()).playerManager.get();
        SetInteractable(skinCornBuyButton, player && player->totalCornAmount >= price);
    } else {
        SetShown(buy, false);
    }
    SetShown(inStockObj.get(), false);
    SetInteractable(skinSelectButton, false);
}

void WindowStore::SetUpFirstRunSkins() {
    for (const std::string& name : skinNames) skinsState[name] = true;
}

// try_emplace never overwrites, so a saved false survives the second loop. Saved names A and B
// with the single state false, and a catalogue of A, B and C, give A not owned, then B and C
// owned. Entries already in the map win over the save, so a full restore has to clear it first.
void WindowStore::LoadSkinsState(const std::vector<std::string>& names, const std::vector<bool>& states) {
    const std::size_t pairs = std::min(names.size(), states.size());
    for (std::size_t i = 0; i < pairs; ++i) skinsState.try_emplace(names[i], states[i]);
    for (const std::string& name : skinNames) skinsState.try_emplace(name, true);
}

// Both lists are filled in the map's insertion order, so a name and its state share the same
// position. Names that are not in the catalogue are written too.
SkinOwnership WindowStore::Ownership() const {
    SkinOwnership owned;
    for (const auto& [name, state] : skinsState) {
        owned.names.push_back(name);
        owned.states.push_back(state);
    }
    return owned;
}

void WindowStore::RestoreOwnership(const SkinOwnership& saved) {
    // Without this, entries from the current game would block the saved values.
    skinsState.clear();
    LoadSkinsState(saved.names, saved.states);
}

SkinEffects WindowStore::Effects() const {
    // The values are matched to SkinEffects by position alone. Two swapped floats would still
    // compile, so keep this order in step with the struct.
    return {ace_JumpInc,
            gray_ExpMultiplierInc,
            druid_SpawnFoodChanceInc,
            druid_SpawnBranchChanceInc,
            gold_IncreaseFoodQualityValue,
            storm_MoveSpeedInc,
            cyborg_attackDamageInc,
            cyborg_healthInc,
            ice_freezeResist};
}

// The name is not checked against the catalogue; it must match an entry of skinNames exactly for
// IsOwned to find it. An open window is not redrawn.
void WindowStore::AwardSkin(const std::string& skinName) { skinsState[skinName] = true; }

bool WindowStore::IsOwned(int skinIndex) const {
    // Looked up with find so that asking about a skin adds no entry; a missing name counts as not
    // owned.
    auto it = skinsState.find(EntryOf(skinNames, skinIndex));
    return it != skinsState.end() && it->second;
}

int WindowStore::PriceOf(int skinIndex) const { return EntryOf(skinCornPrices, skinIndex); }

std::string WindowStore::BodyTexture(int skinIndex) const { return EntryOf(skinBodyTextures, skinIndex); }

std::string WindowStore::WingsTexture(int skinIndex) const { return EntryOf(skinWingsTextures, skinIndex); }
