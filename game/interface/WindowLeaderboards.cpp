/*
 * Fills a window of leaderboard rows from the local games service. Opening remembers the window to
 * return to, shows this one and refreshes its rows; closing reopens the remembered window before
 * hiding this one. UI actions reach the window by name through a table.
 */
#include "game/interface/WindowLeaderboards.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/interface/LanguageScript.h"
#include "game/interface/ServiceScreens.h"
#include "game/interface/WindowAchievements.h"
#include "game/services/LocalGamesService.h"

void WindowLeaderboards::Visit(engine::FieldVisitor& v) {
    v.Field("scoreTexts", scoreTexts);
    v.Field("playerTexts", playerTexts);
}

void WindowLeaderboards::Open(IWindow* callbackWindow) {
    Remember(ServiceScreens::TakeOverFromMenu(world(), callbackWindow));
    Show(true);
    Refresh();
}

void WindowLeaderboards::BackClose() {
    // A close while hidden does nothing, so a repeated call neither clicks nor reopens the
    // remembered window again.
    if (!IsShown()) return;
    ServiceScreens::Click(world());
    OpenRemembered(nullptr);
    Show(false);
}

void WindowLeaderboards::Refresh() {
    const LocalGamesService* service = WindowAchievements::Service(world());
    const std::string profile =
        LanguageScript::Text(world(), LanguageScript::Table::windowTexts, ServiceScreens::kLocalProfileText);
    for (const engine::Ref<engine::Text>& name : playerTexts) ServiceScreens::SetText(name, profile);
    // Rows match leaderboards by index: with three texts and two leaderboards, row 2 fails the
    // range test, gets 0 and shows the no-score text. A null service gives that text in every row.
    for (std::size_t i = 0; i < scoreTexts.size(); ++i) {
        const bool known = service && i < service->leaderboards.size();
        const std::int64_t best = known ? service->BestScore(service->leaderboards[i]) : 0;
        ServiceScreens::SetText(scoreTexts[i], best > 0
                                                   ? std::to_string(best)
                                                   : LanguageScript::Text(world(), LanguageScript::Table::dynamicTexts,
                                                                          ServiceScreens::kNoScoreText));
    }
}

namespace {

// Both lookups below read this table, so one entry serves running and querying.
const UiActionEntry<WindowLeaderboards> kWindowLeaderboardsActions[] = {
    {"BackClose", [](WindowLeaderboards& w, float) { w.BackClose(); }},
};

}  // namespace

bool WindowLeaderboards::RunUiAction(std::string_view action, float value) {
    return RunFromTable(kWindowLeaderboardsActions, *this, action, value);
}

bool WindowLeaderboards::HasUiAction(std::string_view action) const {
    return TableHas(kWindowLeaderboardsActions, action);
}
