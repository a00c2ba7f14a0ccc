/*
 * Requests nextScene from the world's scene loader on the first frame; an empty name requests
 * nothing.
 */
#include "game/core/SceneSetup.h"

#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"

void SceneSetup::Visit(engine::FieldVisitor& v) { v.Field("nextScene", nextScene); }

void SceneSetup::OnFirstFrame() {
    if (!nextScene.empty()) world().scenes().LoadNextFrame(nextScene);
}
