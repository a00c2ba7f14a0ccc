/*
 * Keeps achievement steps and best scores on this device, in one text file under the data folder.
 * Activate, SignIn and LoadAchievements read the file once; reports are accepted only while signed
 * in and change the two maps in memory. An unlock or a new best score is written at once, while
 * plain progress is written at most about once a second, with the remainder saved on pause, quit
 * or removal. Each write replaces the whole file, so loading has to come before any report.
 */
#include "game/services/LocalGamesService.h"

#include "game/services/AchievementNews.h"

#include <algorithm>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/io/DurableFiles.h"
#include "engine/io/FileError.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/IWindow.h"

namespace {

constexpr const char* kHeader = "hollowtail-games-service 1";
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr double kStoreInterval = 1.0;  // seconds between writes of plain progress

// A line of the file: "a ID STEPS" or "s BOARD SCORE".
bool ParseLine(const std::string& line, char& kind, std::string& key, std::int64_t& value) {
    std::istringstream in(line);
    std::string tag;
    if (!(in >> tag >> key >> value) || tag.size() != 1 || (tag[0] != 'a' && tag[0] != 's')) return false;
    std::string rest;
    if (in >> rest) return false;
    kind = tag[0];
    return true;
}

}  // namespace

void AchievementDefinition::Visit(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("steps", steps);
    v.Field("title", title);
    v.Field("description", description);
}

void LocalGamesService::Visit(engine::FieldVisitor& v) {
    v.Field("achievements", achievements);
    v.Field("leaderboards", leaderboards);
    v.Field("achievementsScreen", achievementsScreen);
    v.Field("leaderboardsScreen", leaderboardsScreen);
}

namespace {

// Falls back to the first text when the language is out of range or its text is empty: with
// {"Acorn", ""} and language 1 the result is "Acorn". The static empty string gives the returned
// reference something lasting to point to when there are no texts.
const std::string& InLanguage(const std::vector<std::string>& texts, int language) {
    static const std::string kNone;
    if (language >= 0 && static_cast<std::size_t>(language) < texts.size() &&
        !texts[static_cast<std::size_t>(language)].empty())
        return texts[static_cast<std::size_t>(language)];
    return texts.empty() ? kNone : texts.front();
}

}  // namespace

const std::string& LocalGamesService::TitleOf(const AchievementDefinition& def, int language) {
    return InLanguage(def.title, language);
}

const std::string& LocalGamesService::DescriptionOf(const AchievementDefinition& def, int language) {
    return InLanguage(def.description, language);
}

std::string LocalGamesService::FilePath() const { return world().application().dataFolder() + "/" + kFileName; }

// The pointer leads into the achievements list and holds only while that list is unchanged. Of two
// entries with the same id the first is found.
const AchievementDefinition* LocalGamesService::Definition(const std::string& id) const {
    auto it = std::find_if(achievements.begin(), achievements.end(), [&](const auto& d) { return d.id == id; });
    return it == achievements.end() ? nullptr : &*it;
}

int LocalGamesService::StepsOf(const std::string& id) const {
    auto it = steps_.find(id);
    return it == steps_.end() ? 0 : it->second;
}

bool LocalGamesService::IsUnlocked(const std::string& id) const {
    const AchievementDefinition* def = Definition(id);
    // A definition with 0 steps counts as needing one; otherwise it would be unlocked before any
    // progress.
    return def && StepsOf(id) >= std::max(1, def->steps);
}

std::int64_t LocalGamesService::BestScore(const std::string& board) const {
    auto it = scores_.find(board);
    return it == scores_.end() ? 0 : it->second;
}

void LocalGamesService::Activate() { EnsureLoaded(); }

void LocalGamesService::SignIn(std::function<void(bool)> done) {
    // Loading comes before signedIn_ is set, so reports, which need that flag, add to the kept
    // progress instead of starting from zero.
    EnsureLoaded();
    signedIn_ = world().application().prefs().GetInt(kSignInPreference, 1) != 0;
    if (done) done(signedIn_);
}

void LocalGamesService::LoadAchievements(std::function<void(std::vector<AchievementRecord>)> done) {
    EnsureLoaded();
    std::vector<AchievementRecord> list;
    for (const AchievementDefinition& def : achievements) {
        const int total = std::max(1, def.steps);
        // Capped at the total, so kept steps above a definition's total still give 100 percent: 7
        // steps of 5 are listed as 5 of 5.
        const int steps = std::min(StepsOf(def.id), total);
        list.push_back({def.id, 100.0 * steps / total, steps >= total});
    }
    if (done) done(std::move(list));
}

void LocalGamesService::ReportProgress(const std::string& id, double percentCompleted, std::function<void(bool)> done) {
    const AchievementDefinition* def = Definition(id);
    const bool known = signedIn_ && def;
    if (known) {
        const int total = std::max(1, def->steps);
        // Rounds down: 25 percent of 10 steps is 2, and for a one-step achievement anything below
        // 100 gives 0.
        const int steps = static_cast<int>(total * std::clamp(percentCompleted, 0.0, 100.0) / 100.0);
        // Progress only rises here; a lower percentage than the one kept is ignored, yet still
        // answered with true.
        if (steps > StepsOf(id)) SetSteps(*def, steps);
    }
    if (done) done(known);
}

void LocalGamesService::Increment(const std::string& id, int steps, std::function<void(bool)> done) {
    const AchievementDefinition* def = Definition(id);
    const bool known = signedIn_ && def && steps > 0;
    // Stops at the total: 8 steps plus 5 with a total of 10 gives 10.
    if (known) SetSteps(*def, std::min(std::max(1, def->steps), StepsOf(id) + steps));
    if (done) done(known);
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) {
    const bool known = signedIn_ && std::find(leaderboards.begin(), leaderboards.end(), board) != leaderboards.end();
    // A board without an entry has a best of 0, so a first score is kept only if it is positive.
    // The answer tells whether the report was accepted, not whether it was a new best.
    if (known && score > BestScore(board)) {
        scores_[board] = score;
        Store();
    }
    if (done) done(known);
}

void LocalGamesService::ShowAchievementsUI() { OpenScreen(true); }

void LocalGamesService::ShowLeaderboardUI() { OpenScreen(false); }

void LocalGamesService::OpenScreen(bool achievementsList) {
    // A set onShowScreen takes over completely; the configured windows are used only without it.
    if (onShowScreen) {
        onShowScreen(achievementsList);
        return;
    }
    const engine::Ref<engine::Component>& screen = achievementsList ? achievementsScreen : leaderboardsScreen;
    if (auto* window = dynamic_cast<IWindow*>(screen.get())) {
        window->Open(nullptr);
    } else {
        engine::Debug::Warn(std::string("The games service has no ") +
                            (achievementsList ? "achievements" : "leaderboards") + " screen");
    }
}

// Tells the moment of unlocking from ordinary progress by comparing the state before and after the
// change, so the unlock is announced once. With a total of 10, going from 9 to 10 announces it; 8
// to 9 is only stored.
void LocalGamesService::SetSteps(const AchievementDefinition& def, int steps) {
    if (steps == StepsOf(def.id)) return;
    const bool wasUnlocked = IsUnlocked(def.id);
    steps_[def.id] = steps;
    if (wasUnlocked || !IsUnlocked(def.id)) {
        StoreSoon();
        return;
    }
    // Written before the listeners run, so the unlock has gone to the file by the time it is
    // announced.
    Store();
    if (onUnlocked) onUnlocked(def);
    AchievementNews::Of(world()).AchievementUnlocked.Raise(def);
}

void LocalGamesService::EnsureLoaded() {
    if (loaded_) return;
    // Set before reading, so a failed load is not tried again and cannot later overwrite progress
    // made since.
    loaded_ = true;
    Load();
}

// All or nothing: one bad line discards everything read so far, and the file is moved aside so
// that the next Store does not replace it. A missing file is simply a fresh start. An empty reason
// at the end means success.
void LocalGamesService::Load() {
    const engine::DurableFiles& files = engine::DurableFiles::Durable();
    const std::string path = FilePath();
    if (!files.Exists(path)) return;
    std::string reason;
    try {
        std::istringstream in(files.ReadText(path, kMaxFileBytes));
        std::string line;
        if (!std::getline(in, line) || line != kHeader) {
            reason = "it is not an achievements file";
        } else {
            while (std::getline(in, line)) {
                char kind = 0;
                std::string key;
                std::int64_t value = 0;
                if (line.empty()) continue;
                if (!ParseLine(line, kind, key, value) || value < 0) {
                    reason = "a line cannot be read: \"" + line.substr(0, 80) + "\"";
                    break;
                }
                // Capped at 2^30 so the 64-bit value fits an int. If a key appears twice, the last
                // line wins.
                if (kind == 'a') steps_[key] = static_cast<int>(std::min<std::int64_t>(value, 1 << 30));
                if (kind == 's') scores_[key] = value;
            }
        }
    } catch (const engine::FileError& e) {
        reason = e.what();
    }
    if (reason.empty()) return;
    steps_.clear();
    scores_.clear();
    try {
        const std::string aside = files.MoveAside(path, "unreadable", world().clock().Now());
        engine::Debug::Warn("Achievements file " + path + " could not be read (" + reason + "); moved to " + aside +
                            ", progress starts fresh");
    } catch (const engine::FileError& e) {
        engine::Debug::Warn("Achievements file " + path + " could not be read (" + reason + ") nor moved aside (" +
                            e.what() + "); progress starts fresh");
    }
}

// Writes at once if the last write is at least a second old; otherwise the change stays marked for
// OnFrame. After a write at 10.0 s, a step at 10.4 s reaches the file at about 11.0 s, together
// with others made meanwhile.
void LocalGamesService::StoreSoon() {
    unsaved_ = true;
    if (time().realTime() - storedAt_ >= kStoreInterval) Store();
}

void LocalGamesService::StoreIfChanged() {
    if (unsaved_) Store();
}

void LocalGamesService::OnFrame() {
    if (unsaved_ && time().realTime() - storedAt_ >= kStoreInterval) Store();
}

// Progress still held back by the interval is written here, since frames may stop while the
// application is paused.
void LocalGamesService::OnAppPause(bool paused) {
    if (paused) StoreIfChanged();
}

void LocalGamesService::OnAppQuit() { StoreIfChanged(); }

void LocalGamesService::OnRemove() { StoreIfChanged(); }

void LocalGamesService::Store() {
    // Flag and time are set before the attempt, so a failing write is not repeated every second;
    // the maps keep the data, and the next stored change writes all of it.
    unsaved_ = false;
    storedAt_ = time().realTime();
    std::ostringstream out;
    out << kHeader << '\n';
    // The format must match ParseLine: a tag, the key and the number, separated by spaces.
    for (const auto& [id, steps] : steps_) out << "a " << id << ' ' << steps << '\n';
    for (const auto& [board, score] : scores_) out << "s " << board << ' ' << score << '\n';
    try {
        const engine::DurableFiles& files = engine::DurableFiles::Durable();
        files.CreateDirectories(world().application().dataFolder());
        files.Replace(FilePath(), out.str());
    } catch (const engine::FileError& e) {
        engine::Debug::Error(std::string("Achievements could not be kept: ") + e.what());
    }
}
