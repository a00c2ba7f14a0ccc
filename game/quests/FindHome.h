#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/quests/QuestBase.h"

namespace engine {
class Camera;
class Image;
class UiRect;
}  // namespace engine

// A new player's first quest: enter any hollow. Markers on the HUD point at the hollows in
// front of the squirrel until then.
class FindHome : public QuestBase {
public:
    static constexpr int kReward = 60;
    // The HUD panel carrying one marker per hollow of PlayerManager::houses, in order.
    static constexpr const char* kMarkersPanel = "HomeImages";

    engine::Ref<engine::SceneObject> homeImagesPanel;
    std::vector<engine::Ref<engine::Image>> homeImages;

    FindHome() : QuestBase(QuestKind::FIND_HOME) {}
    void Init() override;
    bool IsSatisfies() override;
    void EventAction(QuestEvent e, int value1, int value2) override;

protected:
    void OnCancel() override;

private:
    // Once the HUD shows: the markers, then every frame their state and places.
    engine::Task Home();
    void TakeMarkers();
    void UpdateMarkers(const PlayerManager* player);
    // Leaves the panel shown with every marker off.
    void HideMarkers();

    std::vector<engine::Ref<engine::UiRect>> markerRects_;  // each marker's, as homeImages
};
