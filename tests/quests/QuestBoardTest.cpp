/*
 * Checks the quest board's rules in a small test world, where events are raised directly instead
 * of being played out. The first tests pin the order of the quest list and the registered kinds;
 * the others follow one cycle: a preparation waits and draws, the quest shows its texts and starts
 * its cancel countdown, and an event or the cancel button ends it and starts the next preparation.
 * The save tests take the other way in, through LoadQuest with an index and progress. Most board
 * tests restrict the draw to one kind and first put the player in a state where that kind fits.
 * The frame limits treat 100 frames as one second.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/scene/ObjectWriter.h"
#include "game/quests/QuestBase.h"
#include "tests/quests/QuestTestWorld.h"

namespace quests_test {
namespace {

// The quest kinds alive in the scene, the never-started list helpers left out.
std::size_t RunningQuests(QuestTestWorld& game) {
    // The helpers carry quest components too, so with 22 of them and one quest on the board the
    // search finds 23 and this gives 1. The subtraction is unsigned: it relies on every helper
    // still being in the scene, and fewer would wrap to a huge number.
    return game.world->FindAllOfType<QuestBase>().size() - static_cast<std::size_t>(kKinds);
}

// Steps until `done` holds; the frames it took, or -1 within `limit`.
template <class F>
int FramesUntil(QuestTestWorld& game, F done, int limit = 2000) {
    // A frame runs before the first test of the condition, so the result is 1 at the earliest,
    // even if the condition held on entry.
    for (int i = 1; i <= limit; ++i) {
        game.Frames(1);
        if (done()) return i;
    }
    return -1;
}

TEST(QuestListTest, TheListOrderIsPinnedBecauseSavesStoreIt) {
    QuestTestWorld game;
    // Helpers, templates and chances are parallel lists read with the same index. The sizes are
    // asserted, not just expected, because the loop below indexes into the lists.
    ASSERT_EQ(game.quests->count(), kKinds);
    ASSERT_EQ(game.quests->questTemplates.size(), static_cast<std::size_t>(kKinds));
    ASSERT_EQ(game.spawner->questSpawnChances.size(), static_cast<std::size_t>(kKinds));
    for (int i = 0; i < kKinds; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(game.KindOf(game.quests->questHelpers[at]), kListOrder[i]) << "helper " << i;
        // Index 17 has name 17, but index 18 has name 19: name 18 belongs to the second stage of
        // the child's growth, so every later kind is shifted by one.
        IQuest* copied = game.quests->questTemplates[at]->FindComponent<IQuest>();
        EXPECT_EQ(game.KindOf(copied), kListOrder[i]) << "template " << i;
        // The name index follows the list; the child's growth takes two names.
        EXPECT_EQ(copied->helpImageId(), i <= 17 ? i : i + 1) << kListOrder[i];
    }
    EXPECT_STREQ(kListOrder[QuestManager::kFindHomeIndex], "FindHome");
    EXPECT_STREQ(kListOrder[QuestManager::kWifeQuestIndex], "WifeQuest");
}

TEST(QuestListTest, EveryKindIsRegisteredUnderItsNameWithFieldsContentCanSet) {
    engine::ComponentRegistry registry;
    RegisterQuestComponents(registry);
    EXPECT_EQ(registry.Names().size(), static_cast<std::size_t>(kKinds));
    for (const char* kind : kListOrder) {
        // Created from a local registry, so the result does not depend on what other tests put
        // into the global one.
        std::unique_ptr<engine::Component> component = registry.Create(kind);
        ASSERT_NE(component, nullptr) << kind;
        EXPECT_NE(dynamic_cast<IQuest*>(component.get()), nullptr) << kind;
        engine::RefContext refs;
        const engine::Json fields = engine::ObjectWriter::WriteFields(*component, refs);
        // Content stores a component's fields under their names, so a quest field must not share a
        // name with a key the reader uses for components itself.
        for (const std::string& key : engine::ObjectReader::ComponentKeys())
            EXPECT_FALSE(fields.contains(key)) << kind << " has a field \"" << key << "\"";
    }
}

TEST(QuestBoardTest, WithoutAHomeOnlyFindHomeIsOfferedWhateverTheChances) {
    QuestTestWorld game;
    game.player->level = 10;
    game.player->thirsty = true;
    game.player->curHungry = 0;
    game.AllChances(1);
    // The state above makes other kinds tempting and their chance is full, while FindHome's is
    // small. If the board let through a kind that needs a home, it would almost surely win one of
    // the twelve rounds.
    game.spawner->questSpawnChances[0] = 0.05f;
    for (int round = 0; round < 12; ++round) {
        IQuest* quest = game.DrawQuest();
        ASSERT_NE(quest, nullptr) << "round " << round;
        EXPECT_EQ(game.KindOf(quest), "FindHome") << "round " << round;
        EXPECT_EQ(game.spawner->curQuestIndex, 0);
        game.PressCancel();
        game.Frames(1);
    }
}

TEST(QuestBoardTest, ANewQuestShowsItsTextsWithTheNewQuestSound) {
    QuestTestWorld game;
    game.GiveHome();
    game.player->thirsty = true;
    game.OnlyChance("ThirstQuest");
    IQuest* quest = game.DrawQuest();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(game.spawner->curQuestIndex, ListIndexOf("ThirstQuest"));
    EXPECT_EQ(game.Name(), "Drink water");
    EXPECT_EQ(game.Progress(), "0/1");
    EXPECT_TRUE(game.questHelpOpen->interactable);
    EXPECT_EQ(game.Plays(QuestTestWorld::kQuestNew), 1u);
    game.Frames(1);
    EXPECT_TRUE(game.helpAnimation->isPlaying());
    // Being a child of the quest manager's object marks a quest that has really begun; one held
    // back by the block screen has no parent yet.
    EXPECT_EQ(&dynamic_cast<engine::Component*>(quest)->sceneObject().transform().parent()->sceneObject(),
              &game.quests->sceneObject());
}

TEST(QuestBoardTest, TheRewardStaysThreeSecondsAndTheNextQuestComesAFrameLater) {
    QuestTestWorld game;
    game.GiveHome();
    game.player->thirsty = true;
    game.OnlyChance("ThirstQuest");
    ASSERT_NE(game.DrawQuest(), nullptr);
    const std::int64_t expBefore = game.player->totalExp;

    // Completion happens inside this call, so the checks below need no frame. Raising the event
    // does not make the player drink: thirsty stays true, and the same kind can be drawn again
    // afterwards.
    game.spawner->SendQuestEvent(QuestEvent::WATER_DRINKED, 0, 0);

    EXPECT_EQ(game.spawner->Current(), nullptr);
    EXPECT_EQ(game.player->totalExp - expBefore, 30);
    EXPECT_TRUE(game.RewardShown());
    EXPECT_EQ(game.Reward(), "+30");
    EXPECT_EQ(game.Progress(), "");
    EXPECT_EQ(game.Plays(QuestTestWorld::kQuestComplete), 1u);
    EXPECT_TRUE(game.questParticle->isPlaying());
    EXPECT_FALSE(game.questHelpOpen->interactable);
    EXPECT_FALSE(game.helpAnimation->isPlaying());

    const int hidden = FramesUntil(game, [&] { return !game.RewardShown(); });
    const int next = FramesUntil(game, [&] { return game.spawner->Current() != nullptr; });
    // Three seconds are 300 frames; the small margin absorbs the rounding of summed frame times.
    EXPECT_GE(hidden, 299);
    EXPECT_LE(hidden, 302);
    EXPECT_GE(next, 1);  // at least one frame after the reward went
    EXPECT_EQ(game.Plays(QuestTestWorld::kQuestNew), 2u);
}

TEST(QuestBoardTest, TheRewardShowsTheExperienceAfterTheMultiplier) {
    struct Case {
        float multiplier;
        const char* reward;
        int gained;
    };
    // Finding a home is worth 60, so a multiplier of 1.5 must give 90 both in the text and in the
    // experience gained. No home is given here, since this kind fits only a player without one.
    for (const Case c : {Case{1, "+60", 60}, Case{1.5f, "+90", 90}}) {
        QuestTestWorld game;
        game.player->expMultiplier = c.multiplier;
        game.OnlyChance("FindHome");
        ASSERT_NE(game.DrawQuest(), nullptr);
        const std::int64_t before = game.player->totalExp;
        game.spawner->SendQuestEvent(QuestEvent::HOUSE_ENTER, 0, 0);
        EXPECT_EQ(game.Reward(), c.reward) << c.multiplier;
        EXPECT_EQ(game.player->totalExp - before, c.gained) << c.multiplier;
    }
}

TEST(QuestBoardTest, AQuestDrawnDuringTheBlockScreenWaitsForItToGoDown) {
    QuestTestWorld game;
    game.GiveHome();
    game.player->thirsty = true;
    game.OnlyChance("ThirstQuest");
    // The shorter interval brings the draw forward so that it falls while the block screen is
    // still up; the assertion on blockScreenOn below confirms that it did.
    game.spawner->questInterval = 0.5f;
    game.hud->BlockScreen(Pause::SLEEP, false);
    IQuest* quest = game.DrawQuest();
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(game.hud->blockScreenOn);

    // The texts at once; the attention animation and the cancel countdown not yet.
    EXPECT_EQ(game.Name(), "Drink water");
    EXPECT_EQ(game.Progress(), "0/1");
    EXPECT_TRUE(game.questHelpOpen->interactable);
    // One second is ten countdown steps of 0.1, so a countdown that had started too early would
    // show in the cooldown.
    game.Frames(100);
    EXPECT_FALSE(game.helpAnimation->isPlaying());
    EXPECT_FLOAT_EQ(game.spawner->questCancelCooldown, 0);
    auto& questObject = dynamic_cast<engine::Component*>(quest)->sceneObject();
    EXPECT_EQ(questObject.transform().parent(), nullptr);

    game.RunBlockScreen();
    ASSERT_FALSE(game.hud->blockScreenOn);
    game.Frames(1);
    EXPECT_TRUE(game.helpAnimation->isPlaying());
    EXPECT_EQ(questObject.transform().parent(), &game.quests->sceneObject().transform());
    EXPECT_FALSE(game.questCancelButton->interactable);

    // The float counter reaches 5 only on its 51st step of 0.1.
    float expected = 0;
    int steps = 0;
    // Repeats the countdown's own float additions, so the final cooldown can be compared with the
    // same accumulated value instead of a rounded 5.1.
    while (expected < game.spawner->questCancelInterval) {
        expected += 0.1f;
        ++steps;
    }
    ASSERT_EQ(steps, 51);
    const int frames = FramesUntil(game, [&] { return game.questCancelButton->interactable; });
    // 51 steps of 0.1 seconds are about 510 frames; the upper limit leaves room for steps that end
    // a frame late.
    EXPECT_GT(frames, 500);
    EXPECT_LT(frames, 560);
    EXPECT_FLOAT_EQ(game.spawner->questCancelCooldown, expected);
}

TEST(QuestBoardTest, CancellingGrantsNothingPlaysNothingAndTheNextQuestComesThreeSecondsLater) {
    QuestTestWorld game;
    game.GiveHome();
    game.player->thirsty = true;
    game.OnlyChance("ThirstQuest");
    ASSERT_NE(game.DrawQuest(), nullptr);
    // Six seconds are more than the countdown of about 5.1, so the cancel button is enabled by
    // now.
    game.Frames(600);
    ASSERT_TRUE(game.questCancelButton->interactable);
    const std::int64_t before = game.player->totalExp;

    game.PressCancel();

    EXPECT_EQ(game.spawner->Current(), nullptr);
    EXPECT_FALSE(game.RewardShown());
    EXPECT_EQ(game.Reward(), "");
    EXPECT_EQ(game.Progress(), "");
    EXPECT_EQ(game.player->totalExp, before);
    EXPECT_EQ(game.Plays(QuestTestWorld::kQuestComplete), 0u);
    EXPECT_FALSE(game.questParticle->isPlaying());
    EXPECT_FALSE(game.questCancelButton->interactable);
    // Three seconds, then one draw a frame (one kind in 22 fits).
    const int next = game.FramesUntilQuest();
    EXPECT_GE(next, 301);
    // With one fitting kind in 22, the chance that 400 draws in a row all miss is (21/22)^400,
    // about one in a hundred million.
    EXPECT_LE(next, 301 + 400);
}

TEST(QuestBoardTest, AtMostOnePreparationRunsSoOnlyOneQuestIsOffered) {
    struct Case {
        const char* what;
        // Runs right after a completion, when the board has already started its own preparation.
        // Some cases start theirs on the player, as the guard must hold whichever object runs the
        // task.
        void (*act)(QuestTestWorld&);
    };
    const Case cases[] = {
        {"cancel pressed while the next quest is being prepared", [](QuestTestWorld& g) { g.PressCancel(); }},
        {"a scene load prepares while a preparation waits",
         [](QuestTestWorld& g) { g.player->StartTask(g.spawner->Prepare()); }},
        {"both, after a frame",
         [](QuestTestWorld& g) {
             g.Frames(1);
             g.PressCancel();
             g.player->StartTask(g.spawner->Prepare());
         }},
    };
    for (const Case& c : cases) {
        QuestTestWorld game;
        game.GiveHome();
        game.player->thirsty = true;
        game.OnlyChance("ThirstQuest");
        ASSERT_NE(game.DrawQuest(), nullptr) << c.what;
        game.spawner->SendQuestEvent(QuestEvent::WATER_DRINKED, 0, 0);
        ASSERT_TRUE(game.spawner->preparing()) << c.what;

        c.act(game);
        const engine::TaskHandle another = game.player->StartTask(game.spawner->Prepare());
        // A surplus preparation ends at once instead of queueing, so its handle is not running
        // even directly after the start.
        EXPECT_FALSE(another.running()) << c.what;

        ASSERT_GT(game.FramesUntilQuest(), 0) << c.what;
        // Four seconds outlast the three-second wait, giving a second preparation time to offer
        // its quest. Two sounds are then right: one for the completed quest and one for its
        // successor.
        game.Frames(400);
        EXPECT_EQ(RunningQuests(game), 1u) << c.what;
        EXPECT_EQ(game.Plays(QuestTestWorld::kQuestNew), 2u) << c.what;
        EXPECT_FALSE(game.spawner->preparing()) << c.what;
    }
}

TEST(QuestBoardTest, AQuestLoadedWhileAPreparationDrawsEndsTheDrawing) {
    QuestTestWorld game;
    game.GiveHome();
    game.player->thirsty = true;
    // With no chance for any kind the preparation can never finish by itself; 400 frames take it
    // past its wait and into the drawing.
    game.AllChances(0);
    game.spawner->StartTask(game.spawner->Prepare());
    game.Frames(400);
    ASSERT_TRUE(game.spawner->preparing());

    game.spawner->LoadQuest(ListIndexOf("ThirstQuest"), 0, 1);
    // From here any draw still going on would succeed almost at once, so ten frames are enough to
    // expose a preparation that did not stop.
    game.AllChances(1);
    game.Frames(10);

    EXPECT_EQ(game.KindOf(game.spawner->Current()), "ThirstQuest");
    EXPECT_EQ(RunningQuests(game), 1u);
    EXPECT_FALSE(game.spawner->preparing());
    // A loaded quest is a continued one, so it comes without the new quest sound.
    EXPECT_EQ(game.Plays(QuestTestWorld::kQuestNew), 0u);
}

TEST(QuestBoardTest, AnEndedQuestsCountdownDoesNotEnableTheNextQuestsCancelButton) {
    QuestTestWorld game;
    game.GiveHome();
    game.player->thirsty = true;
    game.OnlyChance("ThirstQuest");
    ASSERT_NE(game.DrawQuest(), nullptr);
    // Leaves the first countdown one second in, well short of its end, when the quest completes.
    game.Frames(100);
    game.spawner->SendQuestEvent(QuestEvent::WATER_DRINKED, 0, 0);
    ASSERT_GT(game.FramesUntilQuest(), 0);

    // A first countdown left running would count on beside this one's.
    game.Frames(400);
    // Four seconds into the second quest its own countdown of about 5.1 is not over, while one
    // left from the first quest would have passed its end. Two seconds later the button must be
    // enabled.
    EXPECT_FALSE(game.questCancelButton->interactable);
    game.Frames(200);
    EXPECT_TRUE(game.questCancelButton->interactable);
}

TEST(QuestBoardTest, AHeldQuestWhoseObjectIsGoneIsNoLongerCurrent) {
    QuestTestWorld game;
    game.GiveHome();
    game.player->thirsty = true;
    game.OnlyChance("ThirstQuest");
    game.spawner->questInterval = 0.1f;
    game.hud->BlockScreen(Pause::SLEEP, false);
    IQuest* quest = game.DrawQuest();
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(game.hud->blockScreenOn);

    // A scene unloaded under the held quest takes its object with it.
    game.world->Destroy(dynamic_cast<engine::Component*>(quest)->sceneObject());
    // The frame lets the destruction take effect before the board is asked about the quest.
    game.Frames(1);

    EXPECT_EQ(game.spawner->Current(), nullptr);
    // The board must not reach through its reference to the destroyed quest, neither for an event
    // nor for the save below.
    game.spawner->SendQuestEvent(QuestEvent::WATER_DRINKED, 0, 0);
    EXPECT_EQ(game.spawner->SaveState().id, -1);
    game.RunBlockScreen();
    // Seven seconds exceed the whole countdown, so had the held quest still begun once the screen
    // went down, the button would be enabled by now.
    game.Frames(700);
    EXPECT_FALSE(game.helpAnimation->isPlaying());
    EXPECT_FALSE(game.questCancelButton->interactable);
}

TEST(QuestBoardTest, EventsWithoutAQuestAreLost) {
    QuestTestWorld game;
    // This event would complete a FindHome quest for 60 experience, so a total of zero shows that
    // nothing received it.
    game.spawner->SendQuestEvent(QuestEvent::HOUSE_ENTER, 0, 0);
    EXPECT_EQ(game.spawner->Current(), nullptr);
    EXPECT_EQ(game.player->totalExp, 0);
}

TEST(QuestSaveTest, TheSeasonChangeReplacesASummerQuestAndContinuesOneThatMayRun) {
    struct Case {
        const char* kind;
        bool continues;
    };
    for (const Case c : {Case{"CollectBerryQuest", false}, Case{"CollectCornQuest", true}}) {
        QuestTestWorld game;
        game.GiveHome();
        game.player->level = 3;
        // The arguments are the list index, the progress made and the progress needed, the same
        // three values SaveState returns.
        game.spawner->LoadQuest(ListIndexOf(c.kind), 2, 4);
        ASSERT_EQ(game.KindOf(game.spawner->Current()), c.kind);
        ASSERT_EQ(game.Progress(), "2/4");

        // The season manager saves, then ends the quest.
        const QuestSpawner::SavedQuest saved = game.spawner->SaveState();
        EXPECT_EQ(saved.id, ListIndexOf(c.kind));
        EXPECT_EQ(saved.curProgress, 2);
        EXPECT_EQ(saved.neededProgress, 4);
        // Ends the quest without a reward and, unlike a cancel, without preparing another. The
        // state has to be saved before this call, because an empty board saves index -1.
        game.spawner->SeasonChanged();
        EXPECT_EQ(game.spawner->Current(), nullptr);
        EXPECT_EQ(game.Name(), "");
        EXPECT_EQ(game.Progress(), "");
        EXPECT_EQ(game.Reward(), "");
        EXPECT_FALSE(game.spawner->preparing());
        game.Frames(1);

        // The winter scene has loaded.
        game.seasons->curSeason = Season::WINTER;
        game.AllChances(1);
        game.spawner->LoadQuest(saved.id, saved.curProgress, saved.neededProgress);
        if (c.continues) {
            ASSERT_EQ(game.KindOf(game.spawner->Current()), c.kind);
            EXPECT_EQ(game.Progress(), "2/4");
            EXPECT_EQ(game.Name(), "Collect acorns");
            // Each drop counts once: the last argument is 2, yet progress goes from 2/4 to 3/4.
            game.spawner->SendQuestEvent(QuestEvent::DROP_IN_HOUSE, static_cast<int>(Resource::CORN), 2);
            EXPECT_EQ(game.Progress(), "3/4");
            EXPECT_EQ(game.Plays(QuestTestWorld::kQuestNew), 0u);
        } else {
            EXPECT_EQ(game.spawner->Current(), nullptr);
            EXPECT_TRUE(game.spawner->preparing());
            // Stays null, and so fails the assertion below, if a quest is already there or if none
            // arrives in time.
            IQuest* next =
                game.spawner->Current() ? nullptr : (game.FramesUntilQuest() > 0 ? game.spawner->Current() : nullptr);
            ASSERT_NE(next, nullptr);
            EXPECT_NE(game.KindOf(next), c.kind);
            EXPECT_TRUE(next->IsSatisfies());
        }
    }
}

TEST(QuestSaveTest, NoQuestSavesIndexMinusOneAndLoadingABadIndexPrepares) {
    QuestTestWorld game;
    EXPECT_EQ(game.spawner->SaveState().id, -1);
    game.OnlyChance("FindHome");
    // -1 is what an empty board saves, kKinds is the first index past the list and 1000 lies far
    // outside. The progress of 3 out of 5 passed with them is dropped, so the quest drawn instead
    // starts at 0/1.
    for (int bad : {-1, kKinds, 1000}) {
        game.spawner->LoadQuest(bad, 3, 5);
        EXPECT_EQ(game.spawner->Current(), nullptr) << bad;
        ASSERT_GT(game.FramesUntilQuest(), 0) << bad;
        EXPECT_EQ(game.KindOf(game.spawner->Current()), "FindHome");
        EXPECT_EQ(game.Progress(), "0/1");
        // Empties the board for the next index.
        game.PressCancel();
        game.Frames(1);
    }
}

TEST(QuestSaveTest, ALoadWhileTheSavedQuestStillRunsKeepsIt) {
    QuestTestWorld game;
    game.GiveHome();
    game.player->level = 3;
    game.spawner->LoadQuest(ListIndexOf("CollectCornQuest"), 1, 5);
    IQuest* running = game.spawner->Current();
    ASSERT_NE(running, nullptr);
    game.spawner->LoadQuest(ListIndexOf("CollectCornQuest"), 1, 5);
    game.Frames(2);
    // Comparing the pointers shows that the same object goes on, not a fresh copy with equal
    // progress.
    EXPECT_EQ(game.spawner->Current(), running);
    EXPECT_EQ(RunningQuests(game), 1u);
}

}  // namespace
}  // namespace quests_test
