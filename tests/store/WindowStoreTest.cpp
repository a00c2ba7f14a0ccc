/*
 * Drives the skin store window, built from its content template, among the player's managers. A
 * test usually sets up ownership, opens the window on one skin, presses a button or calls its
 * handler, and then reads the widgets. Three pieces of state matter throughout: skinsState holds
 * what is owned, curSkinShowed the page and curSkinSelected the worn skin. In a game scene a
 * selection changes the player at once; in the menu it waits for the next game scene. Saving and
 * loading carry ownership and the worn skin.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/ObjectReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/LanguageScript.h"
#include "game/interface/WindowSettings.h"
#include "game/world/ItemManager.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

// Positions in the store's parallel skin lists. The catalogue has nine entries; 2 and 5 have no
// constant here.
constexpr int kAce = 0, kGray = 1, kGold = 3, kPink = 4, kCyborg = 6, kSimple = 7, kIce = 8;
constexpr const char* kClick = "click";

// The player's managers with the store window built from its content.
struct WindowStoreTest : ::testing::Test {
    WindowStoreTest() {
        // A static switch shared by the whole process, hence the destructor turns it off again for
        // the tests that follow.
        LanguageScript::SetThrowOnBadIndex(true);
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        RegisterGameComponents(engine::ComponentRegistry::Global());
        // The test world comes with a store of its own; it goes first, so that only the one built
        // from content remains.
        game.world->DestroyImmediate(game.store->sceneObject());
        engine::ObjectReader reader(game.world.world(), "WindowStore");
        const engine::Json layout =
            engine::ObjectReader::ParseFile(test::GameContentDir() + "/templates/WindowStore.json");
        engine::SceneObject& window = reader.Build(layout, nullptr, "store");
        // Building, resolving and activating come in this order: references can point to objects
        // built later in the template, and components should find them filled in when they become
        // active.
        reader.ResolveReferences();
        reader.Activate();
        store = window.FindComponent<WindowStore>();
        // The managers still refer to the destroyed store until this line.
        game.windows->windowStore = store;
        settings = &game.world->CreateObject("WindowSettings").Attach<WindowSettings>();
        game.windows->windowSettings = settings;
        items = &game.world->CreateObject("ItemManager").Attach<ItemManager>();
        Managers::Of(game.world.world()).itemManager = items;
        // Gives the menu click a name of its own, by which Clicks finds it in the backend's
        // record.
        game.sound->clips[static_cast<int>(SoundIndex::MENU_CLICK)] = engine::AudioClip{kClick, 0.1f};
    }
    ~WindowStoreTest() override { LanguageScript::SetThrowOnBadIndex(false); }

    std::size_t Clicks() { return game.world->GetSystem<engine::AudioSystem>().headless().PlayCount(kClick); }
    bool Shown(const engine::Ref<engine::Button>& b) const { return b->sceneObject().activeFlag(); }
    // Opens the store on `skin`.
    void Show(int skin) {
        // Set before Open, which fills the widgets for the skin it finds here.
        store->curSkinShowed = skin;
        store->Open(nullptr);
    }
    // Not owned, price 40.
    void OfferGrayFor40() {
        // Price and ownership go together: the buy button needs a price above zero and a skin not
        // yet owned. Call it after SetUpFirstRunSkins, so that the skin is not marked as owned
        // again.
        store->skinCornPrices[kGray] = 40;
        store->skinsState["skin_gray"] = false;
    }

    test::PlayerTestWorld game;
    WindowStore* store = nullptr;
    WindowSettings* settings = nullptr;
    ItemManager* items = nullptr;
};

TEST_F(WindowStoreTest, TheCatalogueHoldsNineRecognisableSkins) {
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->skinNames.size(), 9u);
    EXPECT_EQ(store->skinNames[kAce], "skin_ace");
    EXPECT_EQ(store->skinNames[kGold], "skin_gold");
    EXPECT_EQ(store->skinNames[kCyborg], "skin_terminator");
    EXPECT_EQ(store->skinNames[kSimple], "skin_simple");
    EXPECT_EQ(store->skinNames[kIce], "skin_ice");
    // The four lists are read with the same index, so they need equal lengths; the set shows that
    // no entry is used for two skins.
    for (const auto* list :
         {&store->skinNames, &store->skinSprites, &store->skinBodyTextures, &store->skinWingsTextures}) {
        ASSERT_EQ(list->size(), 9u);
        EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), 9u);
    }
    ASSERT_EQ(store->skinCornPrices.size(), 9u);
    // Awarded skins and the common one are not sold; the others are.
    for (int skin = 0; skin < 9; ++skin) {
        // A skin that is not for sale has no price above zero.
        const bool sold = skin != kGold && skin != kCyborg && skin != kSimple && skin != kIce;
        EXPECT_EQ(store->skinCornPrices[skin] > 0, sold) << skin;
    }
    // The ace's jump raise keeps its proportion (7 on 15) to the forest squirrel's jump.
    EXPECT_NEAR(store->ace_JumpInc / 0.27f, 7.0f / 15.0f, 0.01f);
    EXPECT_EQ(store->cyborg_healthInc, 100);
    EXPECT_FLOAT_EQ(store->ice_freezeResist, 0.5f);
}

TEST_F(WindowStoreTest, PagingWrapsAroundTheCatalogueWithAClickEachStep) {
    store->Open(nullptr);
    EXPECT_EQ(store->curSkinShowed, 0);
    // True pages backwards, from 0 around to 8; false pages forwards, from 8 to 0.
    store->NextSkinButton(true);
    EXPECT_EQ(store->curSkinShowed, 8);
    EXPECT_EQ(store->skinImage->sprite, store->skinSprites[8]);
    // The second argument is the language and the third the skin: 0 and 8 here, 1 and 0 in the
    // Russian test below.
    EXPECT_EQ(store->skinDescription->text, LanguageScript::Entry(LanguageScript::Table::skinDescriptions, 0, 8));
    store->NextSkinButton(false);
    EXPECT_EQ(store->curSkinShowed, 0);
    store->nextSkinButton->Click();
    EXPECT_EQ(store->curSkinShowed, 1);
    store->prevSkinButton->Click();
    EXPECT_EQ(store->curSkinShowed, 0);
    // Two handler calls and two button presses; opening the window makes no click.
    EXPECT_EQ(Clicks(), 4u);
}

TEST_F(WindowStoreTest, LabelsFollowTheLanguageAndShowTheCounts) {
    // Counts and language are set before Open, because the labels are written when the window
    // opens.
    game.player->curGoldCorns = 3;
    items->curIceCorns = 5;
    settings->curLanguage = WindowSettings::RUSSIAN;
    store->Open(nullptr);
    EXPECT_TRUE(store->sceneObject().activeFlag());
    EXPECT_EQ(store->goldCornAmountText->text, " 3/30");
    EXPECT_EQ(store->iceCornAmountText->text, " 5/20");
    EXPECT_EQ(store->cornAmountText->text, " x 0");
    EXPECT_EQ(store->selectText->text, "Выбрать");
    EXPECT_EQ(store->inStockText->text, "В НАЛИЧИИ");
    EXPECT_EQ(store->titleText->text, "Скины");
    EXPECT_EQ(store->skinDescription->text, LanguageScript::Entry(LanguageScript::Table::skinDescriptions, 1, 0));
}

TEST_F(WindowStoreTest, SelectIsOffOnTheWornSkinAndAfterSelecting) {
    store->SetUpFirstRunSkins();
    Show(kSimple);
    EXPECT_FALSE(store->skinSelectButton->interactable);
    EXPECT_TRUE(store->inStockObj->activeFlag());
    Show(kPink);
    EXPECT_TRUE(store->skinSelectButton->interactable);
    EXPECT_FALSE(Shown(store->skinCornBuyButton));
    store->skinSelectButton->Click();
    EXPECT_EQ(store->curSkinSelected, kPink);
    EXPECT_FALSE(store->skinSelectButton->interactable);
    // A button that is not interactable refuses the press and returns false.
    EXPECT_FALSE(store->skinSelectButton->Click());
}

TEST_F(WindowStoreTest, SelectingInTheMenuOnlyRecordsTheChoice) {
    game.LoadGameScene("Main");
    // Read in a game scene before any swap, as the base for both checks below.
    const int health = game.player->maxHealth;
    game.SetLevel("Menu");
    store->SetUpFirstRunSkins();
    Show(kCyborg);
    store->SkinSelectButton("");
    EXPECT_EQ(store->curSkinSelected, kCyborg);
    EXPECT_EQ(game.player->maxHealth, health);
    // The next game scene puts it on.
    game.LoadGameScene("Main");
    EXPECT_EQ(game.player->maxHealth, health + 100);
}

TEST_F(WindowStoreTest, SwapsInAGameSceneCountEachSkinsEffectOnce) {
    game.LoadGameScene("Main");
    store->SetUpFirstRunSkins();
    const int health = game.player->maxHealth;
    const float attack = game.player->attackMultiplier;
    const float jump = game.move->jumpSpeed;
    // Returns to the cyborg skin twice. If taking it off left its bonus behind, the maximum would
    // read health + 200 the second time and health + 300 the third.
    for (int skin : {kCyborg, kPink, kCyborg, kAce, kCyborg}) {
        Show(skin);
        store->SkinSelectButton("");
        EXPECT_EQ(game.player->maxHealth, health + (skin == kCyborg ? 100 : 0)) << skin;
        EXPECT_FLOAT_EQ(game.player->attackMultiplier, attack + (skin == kCyborg ? 3.0f : 0.0f));
        EXPECT_EQ(game.player->beastAggressionEnabled, skin != kPink);
        EXPECT_FLOAT_EQ(game.move->jumpSpeed, jump + (skin == kAce ? store->ace_JumpInc : 0.0f));
        EXPECT_EQ(game.body->material().mainTexture, store->skinBodyTextures[skin]);
        EXPECT_EQ(game.wings->material().mainTexture, store->skinWingsTextures[skin]);
    }
    // Loading a game scene puts the worn skin on again; the bonus has to be 100 here too, not
    // added to the one from before.
    game.LoadGameScene("Main");
    EXPECT_EQ(game.player->maxHealth, health + 100);
}

TEST_F(WindowStoreTest, TakingOffTheCyborgSkinLeavesNoHealthAboveTheMaximum) {
    game.LoadGameScene("Main");
    store->SetUpFirstRunSkins();
    Show(kCyborg);
    store->SkinSelectButton("");
    // Full health at the raised maximum. Taking the skin off lowers the maximum by 100, so current
    // health has to come down with it.
    game.player->curHealth = game.player->maxHealth;
    Show(kSimple);
    store->SkinSelectButton("");
    EXPECT_EQ(game.player->curHealth, game.player->maxHealth);
}

TEST_F(WindowStoreTest, BuyingWantsTheWholePriceAndSpendsExactlyIt) {
    // The first house starts with 39 corn, one short of the price of 40.
    game.LoadGameScene("Main", {{39, 100}});
    store->SetUpFirstRunSkins();
    OfferGrayFor40();
    Show(kGray);
    ASSERT_TRUE(Shown(store->skinCornBuyButton));
    EXPECT_EQ(store->skinCornBuyText->text, "40");
    EXPECT_FALSE(store->skinCornBuyButton->interactable);
    EXPECT_FALSE(store->inStockObj->activeFlag());
    EXPECT_FALSE(store->skinSelectButton->interactable);
    store->SkinCornBuyButton();  // pressed anyway: nothing is spent or granted
    EXPECT_EQ(game.houses[0]->curFood, 39);
    EXPECT_FALSE(store->IsOwned(kGray));

    game.houses[0]->curFood = 40;
    // The window is already open and does not see the direct change to curFood, so its state is
    // refreshed by hand.
    store->UpdateSkinState();
    EXPECT_TRUE(store->skinCornBuyButton->interactable);
    EXPECT_TRUE(store->skinCornBuyButton->Click());
    // 40 minus the price of 40; the player's total and the label have to follow.
    EXPECT_EQ(game.houses[0]->curFood, 0);
    EXPECT_EQ(game.player->totalCornAmount, 0);
    EXPECT_EQ(store->cornAmountText->text, " x 0");
    EXPECT_TRUE(store->IsOwned(kGray));
    EXPECT_FALSE(Shown(store->skinCornBuyButton));
    EXPECT_TRUE(store->inStockObj->activeFlag());
    EXPECT_TRUE(store->skinSelectButton->interactable);
    store->SkinCornBuyButton();  // owned now: a second press costs nothing
    EXPECT_EQ(game.houses[0]->curFood, 0);
}

TEST_F(WindowStoreTest, ASkinNotForSaleAndNotOwnedOffersNothing) {
    store->SetUpFirstRunSkins();
    // Neither owned nor for sale, so the window offers no purchase, no stock mark and no
    // selection.
    store->skinsState["skin_ice"] = false;
    Show(kIce);
    EXPECT_FALSE(Shown(store->skinCornBuyButton));
    EXPECT_FALSE(store->inStockObj->activeFlag());
    EXPECT_FALSE(store->skinSelectButton->interactable);
    store->AwardSkin("skin_ice");
    // Awarding changes ownership; the refresh brings the open window up to date.
    store->UpdateSkinState();
    EXPECT_TRUE(store->skinSelectButton->interactable);
}

TEST_F(WindowStoreTest, FirstRunOwnsTheWholeCatalogue) {
    game.EnterMenu();
    // Makes sure that no save was found, or the map below would not come from a first run.
    ASSERT_FALSE(game.player->haveData);
    ASSERT_EQ(store->skinsState.size(), 9u);
    for (const auto& [name, owned] : store->skinsState) EXPECT_TRUE(owned) << name;
}

TEST_F(WindowStoreTest, ASavedMapKeepsUnknownNamesIgnoresRepeatsAndGainsMissingSkins) {
    // Names and states are parallel lists. For the repeated skin_ace the first state, false, wins
    // over the later true.
    store->LoadSkinsState({"skin_ace", "skin_from_later", "skin_ace", "skin_pink"}, {false, false, true, false});
    EXPECT_FALSE(store->skinsState.at("skin_ace"));
    EXPECT_FALSE(store->skinsState.at("skin_from_later"));
    EXPECT_FALSE(store->skinsState.at("skin_pink"));
    EXPECT_TRUE(store->skinsState.at("skin_gray"));  // lacking in the save: owned
    // The save gives three different names, two of them in the catalogue; the seven missing skins
    // are added, which makes ten.
    EXPECT_EQ(store->skinsState.size(), 10u);
}

TEST_F(WindowStoreTest, TheSaveCarriesTheMapAndTheWornSkin) {
    game.EnterMenu();
    // One skin not owned, so the saved states are not all alike and a mix-up of the two lists
    // would show.
    store->skinsState["skin_gray"] = false;
    Show(kPink);
    store->SkinSelectButton("");
    game.player->SaveGame();
    const PlayerManager::SaveData saved = game.ReadSave();
    EXPECT_EQ(saved.curSkinSelected, kPink);
    // Both lists can be absent from a save, so they are checked before they are dereferenced.
    ASSERT_TRUE(saved.productName && saved.productState);
    ASSERT_EQ(saved.productName->size(), 9u);
    for (std::size_t i = 0; i < saved.productName->size(); ++i)
        EXPECT_EQ((*saved.productState)[i], (*saved.productName)[i] != "skin_gray") << i;

    // Clears ownership and changes the worn skin, so that what is found after EnterMenu can only
    // come from the save.
    store->skinsState.clear();
    store->curSkinSelected = kSimple;
    game.EnterMenu();
    EXPECT_EQ(store->curSkinSelected, kPink);
    EXPECT_FALSE(store->skinsState.at("skin_gray"));
    EXPECT_TRUE(store->skinsState.at("skin_ace"));
}

TEST_F(WindowStoreTest, BackClosesIntoTheRememberedWindow) {
    // Stands in for the window the store was opened from and records who opens it again.
    struct Window : IWindow {
        IWindow* openedWith = nullptr;
        int opened = 0;
        void Open(IWindow* callback) override { openedWith = callback, ++opened; }
        void BackClose() override {}
    } menu;
    store->Open(&menu);
    store->backButton->Click();
    EXPECT_FALSE(store->sceneObject().activeFlag());
    EXPECT_EQ(menu.opened, 1);
    // The store passes itself along, which lets the menu come back to it in the same way.
    EXPECT_EQ(menu.openedWith, store);
    store->Open(nullptr);  // no callback: the remembered one stays
    store->BackClose();
    EXPECT_EQ(menu.opened, 2);
}

}  // namespace
