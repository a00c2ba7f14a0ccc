/*
 * Runs the cycle of one quest at a time: Prepare waits, draws kinds until one is accepted, clones
 * its template and initialises it; QuestCompleted ends it and can start the next preparation.
 * LoadQuest enters the same cycle from a save. Incoming events are announced through QuestNews and
 * then passed to the current quest. Most steps look the quest up through Current, because its
 * object can be destroyed while a task is waiting.
 */
#include "game/quests/QuestSpawner.h"

#include "game/quests/QuestNews.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/ObjectWriter.h"
#include "game/core/Managers.h"
#include "game/world/ISoundEffects.h"
#include "game/core/QuestInbox.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestHud.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestTexts.h"

namespace {

void PlaySound(engine::World& world, SoundIndex sound) {
    if (ISoundEffects* sounds = ISoundEffects::Of(world)) sounds->PlayAudioClip(sound);
}

void PlayQuestParticle(engine::World& world) {
    PlayerManager* player = Managers::Of(world).playerManager.get();
    PlayerScript* script = player ? player->playerScript.get() : nullptr;
    if (script && script->questParticle) script->questParticle->Play();
}

int GainedExperience(engine::World& world, int questXP) {
    const PlayerManager* player = Managers::Of(world).playerManager.get();
    const float multiplier = player ? player->expMultiplier : 1.0f;
    // The fraction is dropped: 45 experience at a multiplier of 1.5 is 67.5 and shows as 67. This
    // is only the label's figure; QuestBase::Complete has already granted the experience.
    return static_cast<int>(std::trunc(multiplier * static_cast<float>(questXP)));
}

}  // namespace

// Marks a preparation as running for as long as its task exists, however the task ends.
class QuestSpawner::PreparationScope {
public:
    explicit PreparationScope(QuestSpawner& board) : board_(&board) { board.preparing_ = true; }
    ~PreparationScope() {
        if (QuestSpawner* board = board_.get()) board->preparing_ = false;
    }
    PreparationScope(const PreparationScope&) = delete;
    PreparationScope& operator=(const PreparationScope&) = delete;

private:
    // A Ref rather than a plain pointer, as the board can be gone by the time the task's frame is
    // destroyed.
    engine::Ref<QuestSpawner> board_;
};

void QuestSpawner::Visit(engine::FieldVisitor& v) {
    v.Field("questInterval", questInterval);
    v.Field("questSpawnChances", questSpawnChances);
    v.Field("questCancelInterval", questCancelInterval);
}

void QuestSpawner::OnCreate() {
    inbox_ = QuestInbox::Of(world()).Sent.Connect([this](QuestEvent e, int value1, int value2) {
        const QuestManager* quests = Managers::Of(world()).questManager.get();
        // Only the board the quest manager uses reacts, so a second spawner in the world does not
        // handle the same event again.
        if (quests && quests->questSpawner.get() == this) SendQuestEvent(e, value1, value2);
    });
}

QuestManager* QuestSpawner::Manager() const { return FindComponent<QuestManager>(); }

IQuest* QuestSpawner::Current() {
    // curQuest is a plain pointer and does not notice its object's destruction. The object is
    // tracked only for the quest StartQuest made, so the test applies when both pointers match.
    if (curQuest && curQuest == startedQuest_ && (!curQuestObject_ || curQuestObject_->destroyPending()))
        curQuest = nullptr;
    return curQuest;
}

void QuestSpawner::SendQuestEvent(QuestEvent e, int value1, int value2) {
    // Listeners hear of the event even when no quest is running, and before the quest can react
    // and end.
    QuestNews::Of(world()).QuestEventSent.Raise(e, value1, value2);
    if (IQuest* quest = Current()) quest->EventAction(e, value1, value2);
}

bool QuestSpawner::Accepts(int index, float draw) const {
    const QuestManager* manager = Manager();
    IQuest* helper = manager ? manager->Helper(index) : nullptr;
    if (!helper || !helper->IsSatisfies()) return false;
    const auto at = static_cast<std::size_t>(index);
    // A kind needs a draw below its chance: at 0.25 a draw of 0.1 passes and 0.25 does not. A kind
    // without a chance entry is never drawn. Negative indices do not get this far, because Helper
    // returns null for them.
    return at < questSpawnChances.size() && draw < questSpawnChances[at];
}

IQuest* QuestSpawner::StartQuest(int index) {
    const QuestManager* manager = Manager();
    if (!manager || index < 0 || static_cast<std::size_t>(index) >= manager->questTemplates.size()) return nullptr;
    const engine::Ref<engine::SceneObject>& original = manager->questTemplates[static_cast<std::size_t>(index)];
    if (!original) return nullptr;
    engine::SceneObject& copy = engine::Clone(*original);
    copy.Activate(true);
    IQuest* quest = copy.FindComponent<IQuest>();
    if (!quest) {
        // A template without a quest leaves nothing to run, so its copy is removed and the caller
        // sees a failed start.
        world().Destroy(copy);
        return nullptr;
    }
    // These are set before the caller runs Init, since a quest that completes there must find
    // itself as the board's current one.
    curQuest = quest;
    startedQuest_ = quest;
    curQuestObject_ = &copy;
    return quest;
}

// Enables the quest help and, once the block screen is down, the attention animation and the
// cancel countdown.
void QuestSpawner::ShowQuest() {
    QuestHud::Of(world()).SetHelpInteractable(true);
    StartTask(waitBlockScreen(curQuestObject_));
}

engine::Task QuestSpawner::Prepare() {
    // A second request while one is waiting or drawing ends here, so two preparations cannot each
    // start a quest.
    if (preparing_) co_return;
    PreparationScope scope(*this);
    co_await engine::Seconds(questInterval);
    const QuestHud& hud = QuestHud::Of(world());
    // The last quest's reward stays visible during the interval and is taken down only now.
    if (hud.RewardShown()) hud.HideReward();
    co_await engine::NextFrame();
    for (;;) {
        // Checked on every pass because a quest may have been loaded during the wait.
        if (Current()) co_return;
        const QuestManager* manager = Manager();
        const int kinds = manager ? manager->count() : 0;
        if (kinds > 0) {
            // Each pass draws one kind evenly and then tests its chance. A refused kind costs one
            // frame before the next draw, so the loop goes on until something fits without
            // blocking the game.
            const int drawn = random().Range(0, kinds);
            const float draw = random().value();
            if (Accepts(drawn, draw)) {
                if (IQuest* quest = StartQuest(drawn)) {
                    // Stored before Init because QuestCompleted reports this index with the
                    // reward, and the quest may complete inside Init.
                    curQuestIndex = drawn;
                    PlaySound(world(), SoundIndex::QUEST_NEW);
                    quest->Init();
                    if (Current() == quest) ShowQuest();
                    co_return;
                }
            }
        }
        co_await engine::NextFrame();
    }
}

void QuestSpawner::LoadQuest(int index, int curProgress, int neededProgress) {
    if (Current()) return;
    const QuestManager* manager = Manager();
    IQuest* helper = manager ? manager->Helper(index) : nullptr;
    // A saved kind that no longer passes its entry test is dropped, and a fresh preparation takes
    // its place.
    IQuest* quest = helper && helper->IsSatisfies() ? StartQuest(index) : nullptr;
    if (!quest) {
        StartTask(Prepare());
        return;
    }
    quest->Init();
    if (Current() != quest) return;  // it ended inside Init and has prepared the next
    // The saved numbers must follow Init, which sets its own: a save of 1 of 4 would otherwise
    // become, say, 0 of a newly drawn 5. The labels are rewritten below for the same reason.
    quest->SetCurQuestProgress(curProgress);
    quest->SetNeededQuestProgress(neededProgress);
    curQuestIndex = index;
    const QuestHud& hud = QuestHud::Of(world());
    hud.SetProgress(QuestTexts::Progress(curProgress, neededProgress));
    hud.SetName(QuestTexts::Name(world(), quest->helpImageId()));
    ShowQuest();
}

engine::Task QuestSpawner::waitBlockScreen(engine::Ref<engine::SceneObject> temp) {
    while (QuestHud::BlockScreenOn(world())) co_await engine::NextFrame();
    // The quest may have ended while the block screen was up; then no countdown must start for it.
    if (!temp || temp->destroyPending()) co_return;
    temp->transform().Reparent(&transform());
    if (QuestHud::Showing(world())) QuestHud::Of(world()).PlayHelpAnimation();
    // One countdown at a time: an older one would share questCancelCooldown and count it up twice
    // as fast.
    StopTask(cancelCountdown_);
    cancelCountdown_ = StartTask(questCancel());
}

engine::Task QuestSpawner::questCancel() {
    questCancelCooldown = 0;
    for (;;) {
        if (questCancelCooldown >= questCancelInterval) {
            if (Current()) QuestHud::Of(world()).SetCancelInteractable(true);
            co_return;
        }
        // Time is counted in waits of 0.1 s, so an interval of 5 takes about fifty of them.
        questCancelCooldown += 0.1f;
        co_await engine::Seconds(0.1);
    }
}

void QuestSpawner::QuestCompleted(int questXP, bool nextQuest) {
    const QuestHud& hud = QuestHud::Of(world());
    hud.SetHelpInteractable(false);
    if (IQuest* quest = Current()) {
        // -1 marks an end without reward: no news, sound, particles or reward label.
        if (questXP == -1) {
            hud.SetRewardText("");
        } else {
            QuestNews::Of(world()).QuestRewarded.Raise(curQuestIndex, questXP);
            PlaySound(world(), SoundIndex::QUEST_COMPLETE);
            hud.ShowReward(QuestTexts::Reward(GainedExperience(world(), questXP)));
            PlayQuestParticle(world());
        }
        quest->Cancel();
        // Cancel clears only the board that QuestContext finds, so this covers a spawner that is
        // not that one. The pointer is compared, not used, as the quest may be gone.
        if (curQuest == quest) curQuest = nullptr;
        hud.RewindHelpAnimation();
    }
    // A countdown left running would enable the next quest's cancel button early.
    StopTask(cancelCountdown_);
    if (nextQuest) StartTask(Prepare());
}

void QuestSpawner::SeasonChanged() {
    if (!Current()) return;
    // No next quest is prepared from here; whoever reports the season has to start that.
    QuestCompleted(-1, false);
    const QuestHud& hud = QuestHud::Of(world());
    hud.SetRewardText("");
    hud.SetProgress("");
    hud.SetName("");
}

QuestSpawner::SavedQuest QuestSpawner::SaveState() {
    IQuest* quest = Current();
    // Without a quest the default SavedQuest is returned, and curQuestIndex, which still names the
    // last one, is not saved.
    if (!quest) return {};
    return {curQuestIndex, quest->curQuestProgress(), quest->neededQuestProgress()};
}
