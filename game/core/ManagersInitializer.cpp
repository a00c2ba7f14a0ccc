/*
 * Passes its own scene object on as the one kept across loads.
 */
#include "game/core/ManagersInitializer.h"

#include "game/core/Managers.h"

void ManagersInitializer::OnCreate() { Managers::Init(sceneObject()); }
