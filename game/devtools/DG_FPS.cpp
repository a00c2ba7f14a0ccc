/*
 * Averages real frame times and publishes the inverse whenever a one-second countdown runs out.
 */
#include "game/devtools/DG_FPS.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"

void DG_FPS::Visit(engine::FieldVisitor& v) { v.Field("debug", debug); }

void DG_FPS::OnActivate() {
    if (debug) fps_text = engine::Ref<engine::Text>(FindComponent<engine::Text>());
}

void DG_FPS::OnFrame() {
    const float frame = time().realFrameTime();
    // Moves a tenth of the way to the new frame: 0.020 followed by a 0.030 frame gives 0.021.
    deltaTime += (frame - deltaTime) * 0.1f;
    cooldown -= frame;
    if (cooldown > 0) return;
    // A zero average gives 0 instead of a division by zero.
    fps = deltaTime > 0 ? 1 / deltaTime : 0;
    if (debug && fps_text) {
        char label[32];
        std::snprintf(label, sizeof label, "%.1f", static_cast<double>(fps));
        fps_text->text = label;
    }
    cooldown = 1;
}
