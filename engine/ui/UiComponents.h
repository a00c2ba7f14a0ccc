#pragma once

namespace engine {

class ComponentRegistry;

// Canvas, CanvasScaler, RectTransform, CanvasGroup, Image, Text, Button, Slider,
// EventTrigger.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
