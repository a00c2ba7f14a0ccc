#include "game/core/FPSChanger.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"

void FPSChanger::Start() { world().application().SetTargetFrameRate(kTargetFrameRate); }
