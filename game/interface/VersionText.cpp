#include "game/interface/VersionText.h"

#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"

void VersionText::Visit(engine::FieldVisitor& v) { v.Field("versionText", versionText); }

void VersionText::OnInitializeUI() {
    if (!versionText) versionText = FindComponent<engine::Text>();
    Refresh();
}

void VersionText::Refresh() {
    if (!versionText) return;
    std::string label = "v";  // appended, not "v" + version: GCC 12 warns wrongly on that
    label += engine::Application::version();
    versionText->text = std::move(label);
}
