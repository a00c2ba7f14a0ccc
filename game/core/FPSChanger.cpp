/*
 * Caps the application's frame rate; removing the component restores no earlier cap.
 */
#include "game/core/FPSChanger.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"

void FPSChanger::OnFirstFrame() { world().application().SetFrameRateCap(kTargetFrameRate); }
