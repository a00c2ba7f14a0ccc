#include "game/core/ManagersInitializer.h"

#include "game/core/Managers.h"

void ManagersInitializer::Awake() { Managers::Init(gameObject()); }
