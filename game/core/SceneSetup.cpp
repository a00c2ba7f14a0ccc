#include "game/core/SceneSetup.h"

#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"

void SceneSetup::Visit(engine::FieldVisitor& v) { v.Field("nextScene", nextScene); }

void SceneSetup::Start() {
    if (!nextScene.empty()) world().scenes().LoadScene(nextScene);
}
