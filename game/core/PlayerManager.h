#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

class GPScript;

// The player's statistics hub and the owner of the player's save files.
class PlayerManager : public engine::Component {
public:
    engine::Ref<GPScript> gpScript;

    int level = 1;
    bool sleeping = false;
    // True once "data.dat" has been read and applied on entering "Menu".
    bool dataLoadComplete = false;
    bool useCheckSum = true;
    bool clearSave = false;

    void Visit(engine::FieldVisitor& v) override;

    // Subscribes Load to the scene-loaded notification.
    void Init();
    virtual void Load(const engine::Scene& scene, engine::LoadSceneMode mode);
    // Reads the player's save files, then applies them (LoadGame).
    void LoadData();
    void LoadGame();
    void SaveGame();
    void ClearSave();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    int subscription_ = 0;
};
