#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Notification.h"
#include "game/services/IGamesService.h"

// One achievement the local service knows: its id, the steps that complete it (1 for a plain
// one) and its texts in English (0) and Russian (1).
struct AchievementDefinition {
    std::string id;
    int steps = 1;
    std::vector<std::string> title;
    std::vector<std::string> description;

    void Visit(engine::FieldVisitor& v);
};

// The games service kept on this device: a local profile signs in (unless the player turned
// it off with the stored preference "localProfileSignIn" = 0), achievements advance and unlock
// from their definitions, leaderboards keep the best score posted, and all of it is kept in
// the data folder in a file replaced whole: at once on an unlock or a new best score, and for
// plain progress at most once a second, and when the game pauses, quits or the service
// goes (progress rises many times a second while gliding). A file that cannot be read is
// moved aside with a log line and the progress starts fresh; the saves are never touched.
class LocalGamesService : public engine::Component, public IGamesService {
public:
    static constexpr const char* kFileName = "achievements.txt";
    static constexpr const char* kSignInPreference = "localProfileSignIn";

    std::vector<AchievementDefinition> achievements;
    std::vector<std::string> leaderboards;
    // The interface's windows (IWindow) that draw the service's two screens.
    engine::Ref<engine::Component> achievementsScreen, leaderboardsScreen;

    // Called when an achievement unlocks and when a screen is asked for; a set onShowScreen
    // replaces the windows above.
    std::function<void(const AchievementDefinition&)> onUnlocked;
    std::function<void(bool achievements)> onShowScreen;

    void Visit(engine::FieldVisitor& v) override;

    void Activate() override;
    // Writes progress that is still only in memory.
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnRemove() override;
    void SignIn(std::function<void(bool)> done) override;
    void LoadAchievements(std::function<void(std::vector<AchievementRecord>)> done) override;
    void ReportProgress(const std::string& id, double percentCompleted, std::function<void(bool)> done) override;
    void Increment(const std::string& id, int steps, std::function<void(bool)> done) override;
    void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    // The kept progress, for screens and tests.
    int StepsOf(const std::string& id) const;
    bool IsUnlocked(const std::string& id) const;
    std::int64_t BestScore(const std::string& board) const;
    const AchievementDefinition* Definition(const std::string& id) const;
    bool SignedIn() const { return signedIn_; }
    // The achievement's title or description in `language` (English when it has none).
    static const std::string& TitleOf(const AchievementDefinition& def, int language);
    static const std::string& DescriptionOf(const AchievementDefinition& def, int language);
    std::string FilePath() const;

private:
    void EnsureLoaded();
    void Load();
    void Store();
    // Keeps the change now if the last write is a second old, else at the next chance.
    void StoreSoon();
    void StoreIfChanged();
    void SetSteps(const AchievementDefinition& def, int steps);
    void OpenScreen(bool achievementsScreen);

    bool loaded_ = false;
    bool signedIn_ = false;
    std::map<std::string, int> steps_;
    std::map<std::string, std::int64_t> scores_;
    bool unsaved_ = false;
    double storedAt_ = -1e9;  // real time of the last write
};
