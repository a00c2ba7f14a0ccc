#pragma once

namespace engine {

class ComponentRegistry;

// Canvas, CanvasScale, UiRect, UiGroup, Image, Text, Button, Slider,
// PointerRelay.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
