/*
 * Runs the start-up sequence and lets pause and quit reach SaveData only once Init has set
 * dataLoadComplete, so neither can save before loading has run.
 */
#include "game/core/SaveManager.h"

#include "engine/scene/FieldVisitor.h"

void SaveManager::Visit(engine::FieldVisitor& v) { v.Field("clearSave", clearSave); }

void SaveManager::Init() {
    if (clearSave) ClearSave();
    LoadData();
    dataLoadComplete = true;
}

void SaveManager::LoadData() {}

void SaveManager::SaveData() {}

void SaveManager::ClearSave() {}

void SaveManager::OnApplicationPause(bool) {
    if (dataLoadComplete) SaveData();
}

void SaveManager::OnApplicationQuit() {
    if (dataLoadComplete) SaveData();
}
