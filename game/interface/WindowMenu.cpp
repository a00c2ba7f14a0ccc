#include "game/interface/WindowMenu.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"

void WindowMenu::Visit(engine::FieldVisitor& v) {
    v.Field("levelText", levelText);
    v.Field("cornAmountText", cornAmountText);
    v.Field("goldCornAmountText", goldCornAmountText);
    v.Field("iceCornAmountText", iceCornAmountText);
    v.Field("errorText", errorText);
}

WindowMenu* WindowMenu::Current() {
    WindowManager* windows = Managers::windowManager.get();
    return windows ? dynamic_cast<WindowMenu*>(windows->windowMenu.get()) : nullptr;
}
