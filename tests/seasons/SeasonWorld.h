#pragma once

#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Preferences.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneLoader.h"
#include "tests/world/WorldTestWorld.h"

namespace test {

// Some captured log line contains `text`.
inline bool Logged(const engine::LogCapture& log, std::string_view text) {
    for (const auto& line : log.lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// A content folder whose build list holds the title and both season scenes, each empty.
class SeasonContent {
public:
    SeasonContent() {
        std::filesystem::create_directories(dir_.path() + "/content/scenes");
        std::ofstream(dir_.path() + "/content/build.json") << R"({"scenes": ["Preload", "Menu", "Main", "Winter"]})";
        for (const char* scene : {"Preload", "Menu", "Main", "Winter"})
            std::ofstream(dir_.path() + "/content/scenes/" + scene + ".scene.json") << R"({"objects": []})";
    }
    std::string path() const { return dir_.path() + "/content"; }

private:
    TempDir dir_;
};

// The world's managers in a game scene with the HUD showing, kept across scene loads; the
// quest board and the HUD's quest texts are wired to the season change as the interface
// wires them, and every scene load is recorded.
class SeasonWorld {
public:
    SeasonWorld() : game(content.path()) {
        game.world->KeepAcrossLoads(*game.managersObject);
        connections.push_back(seasons().CurrentQuestEnded.Connect([this](int questXP, bool nextQuest) {
            ended.push_back({questXP, nextQuest});
            Managers::Of(game.world.world()).questManager->questSpawner->curQuest = nullptr;
        }));
        connections.push_back(seasons().QuestTextsCleared.Connect([this] {
            questName.clear();
            questProgress.clear();
            questReward.clear();
        }));
        connections.push_back(
            seasons().SeasonProgressChanged.Connect([this](bool changeIcons) { displays.push_back(changeIcons); }));
        game.world->scenes().SubscribeSceneLoaded(
            [this](const engine::Scene& scene, engine::LoadMode) { loaded.push_back(scene.name); });
    }

    void FillClock() { seasons().curSeason_Cooldown_Mins = seasons().CurrentSeasonLength(); }
    SeasonManager& seasons() { return *game.seasons; }
    int Pref(const char* key) { return game.world->application().prefs().GetInt(key, -1); }
    // Steps until the background load has finished.
    void FinishLoads() {
        for (int i = 0; i < 100 && game.world->scenes().loading(); ++i) game.world.Step();
    }

    struct Ending {
        int questXP;
        bool nextQuest;
    };
    SeasonContent content;
    WorldTestWorld game;
    std::vector<Ending> ended;
    std::string questName = "Gather acorns", questProgress = "3/10", questReward = "+20";
    std::vector<bool> displays;
    std::vector<std::string> loaded;
    std::vector<Connection> connections;
};

}  // namespace test
