/*
 * Registers the interface components that can be created by name, each under a string equal to its
 * class name. UiControl is not among them: its constructor is protected, so it exists only as the
 * base of another type.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/CanvasScale.h"
#include "engine/ui/PointerRelay.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScale>("CanvasScale");
    registry.Register<UiRect>("UiRect");
    registry.Register<UiGroup>("UiGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<Button>("Button");
    registry.Register<Slider>("Slider");
    registry.Register<PointerRelay>("PointerRelay");
}

}  // namespace engine
