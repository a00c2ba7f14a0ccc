/*
 * Shows the achievements of the local games service in a fixed set of slots and pages through
 * them. Opening and paging set the page number and then call Refresh, which rereads the service,
 * clamps the page and rewrites the slots, the totals and the paging buttons. A missing service is
 * treated as an empty list with one page.
 */
#include "game/interface/WindowAchievements.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "game/core/Managers.h"
#include "game/interface/LanguageScript.h"
#include "game/interface/ServiceScreens.h"
#include "game/player/PlayerManager.h"
#include "game/services/GPScript.h"
#include "game/services/LocalGamesService.h"

void WindowAchievements::Slot::Visit(engine::FieldVisitor& v) {
    v.Field("root", root);
    v.Field("group", group);
    v.Field("title", title);
    v.Field("description", description);
    v.Field("progressText", progressText);
    v.Field("progressFill", progressFill);
}

void WindowAchievements::Visit(engine::FieldVisitor& v) {
    v.Field("slots", slots);
    v.Field("summaryText", summaryText);
    v.Field("pageText", pageText);
    v.Field("previousButton", previousButton);
    v.Field("nextButton", nextButton);
    v.Field("lockedAlpha", lockedAlpha);
}

// Goes from the player manager to its sign-in client and looks for the service on that client; a
// gap at any step gives null.
LocalGamesService* WindowAchievements::Service(engine::World& world) {
    const PlayerManager* player = Managers::Of(world).playerManager.get();
    const GamesSignIn* client = player ? player->gpScript.get() : nullptr;
    return client ? client->FindComponent<LocalGamesService>() : nullptr;
}

void WindowAchievements::Open(IWindow* callbackWindow) {
    // If TakeOverFromMenu yields null, Remember keeps the window stored earlier.
    Remember(ServiceScreens::TakeOverFromMenu(world(), callbackWindow));
    page = 0;
    Show(true);
    Refresh();
}

void WindowAchievements::BackClose() {
    // Keeps a second Back from clicking and reopening the previous window again.
    if (!IsShown()) return;
    ServiceScreens::Click(world());
    // With a null callback, a window that stores it through Remember keeps its own return target
    // instead of pointing back here.
    OpenRemembered(nullptr);
    Show(false);
}

int WindowAchievements::PageCount() const {
    const LocalGamesService* service = Service(world());
    const int entries = service ? static_cast<int>(service->achievements.size()) : 0;
    // At least one per page, so a layout without slots does not divide by zero.
    const int perPage = std::max<int>(1, static_cast<int>(slots.size()));
    // Rounds up: 10 entries at 4 per page give (10 + 3) / 4 = 3 pages. No entries still give 1,
    // which keeps the clamp in Refresh valid.
    return std::max(1, (entries + perPage - 1) / perPage);
}

void WindowAchievements::NextPage() {
    if (page + 1 >= PageCount()) return;
    ServiceScreens::Click(world());
    ++page;
    Refresh();
}

void WindowAchievements::PreviousPage() {
    if (page <= 0) return;
    ServiceScreens::Click(world());
    --page;
    Refresh();
}

void WindowAchievements::Refresh() {
    using Dynamic = LanguageScript::Table;
    const LocalGamesService* service = Service(world());
    const int language = LanguageScript::CurrentLanguage(world());
    const int pages = PageCount();
    // The list may have become shorter since the page was chosen, so the page is brought back into
    // range before it is used.
    page = std::clamp(page, 0, pages - 1);
    int unlocked = 0;
    const std::size_t total = service ? service->achievements.size() : 0;
    for (std::size_t i = 0; i < total; ++i) unlocked += service->IsUnlocked(service->achievements[i].id) ? 1 : 0;

    // Pages count from 0: page 2 with 4 slots starts at entry 8.
    const std::size_t first = static_cast<std::size_t>(page) * slots.size();
    for (std::size_t s = 0; s < slots.size(); ++s) {
        Slot& slot = slots[s];
        const std::size_t index = first + s;
        const bool used = index < total;
        if (slot.root) slot.root->Activate(used);
        // A slot past the end of the list is only hidden; its old texts stay until it is used
        // again. This check also protects the service access below, since total is 0 without a
        // service.
        if (!used) continue;
        const AchievementDefinition& def = service->achievements[index];
        // At least one step, because the fill below divides by it. Done is capped to match, so 7
        // counted steps of 5 show as "5 / 5".
        const int steps = std::max(1, def.steps);
        const int done = std::min(service->StepsOf(def.id), steps);
        const bool complete = service->IsUnlocked(def.id);
        ServiceScreens::SetText(slot.title, "<b>" + LocalGamesService::TitleOf(def, language) + "</b>");
        ServiceScreens::SetText(slot.description, LocalGamesService::DescriptionOf(def, language));
        std::string progress;
        // The unlocked text takes precedence over the count, and a single-step achievement shows
        // the locked text rather than "0 / 1".
        if (complete) {
            progress = LanguageScript::Text(world(), Dynamic::dynamicTexts, ServiceScreens::kUnlockedText);
        } else if (steps > 1) {
            progress = std::to_string(done) + " / " + std::to_string(steps);
        } else {
            progress = LanguageScript::Text(world(), Dynamic::dynamicTexts, ServiceScreens::kLockedText);
        }
        ServiceScreens::SetText(slot.progressText, progress);
        // The fill follows the counted steps, while the alpha follows the unlocked flag.
        if (slot.progressFill) slot.progressFill->SetFillFraction(static_cast<float>(done) / static_cast<float>(steps));
        if (slot.group) slot.group->alpha = complete ? 1.0f : lockedAlpha;
    }
    ServiceScreens::SetText(summaryText, LanguageScript::Format(LanguageScript::Text(world(), Dynamic::dynamicTexts,
                                                                                     ServiceScreens::kSummaryText),
                                                                {std::to_string(unlocked), std::to_string(total)}));
    ServiceScreens::SetText(pageText, LanguageScript::Format(LanguageScript::Text(world(), Dynamic::dynamicTexts,
                                                                                  ServiceScreens::kPageText),
                                                             {std::to_string(page + 1), std::to_string(pages)}));
    if (previousButton) previousButton->interactable = page > 0;
    if (nextButton) nextButton->interactable = page + 1 < pages;
}

namespace {

// The action names a UiAction can bind to this window. Both lookups below use this table, so a
// name that is not here makes UiAction warn on creation.
const UiActionEntry<WindowAchievements> kWindowAchievementsActions[] = {
    {"BackClose", [](WindowAchievements& w, float) { w.BackClose(); }},
    {"NextPage", [](WindowAchievements& w, float) { w.NextPage(); }},
    {"PreviousPage", [](WindowAchievements& w, float) { w.PreviousPage(); }},
};

}  // namespace

bool WindowAchievements::RunUiAction(std::string_view action, float value) {
    return RunFromTable(kWindowAchievementsActions, *this, action, value);
}

bool WindowAchievements::HasUiAction(std::string_view action) const {
    return TableHas(kWindowAchievementsActions, action);
}
