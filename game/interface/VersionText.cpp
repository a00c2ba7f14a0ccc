#include "game/interface/VersionText.h"

#include "engine/app/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"

void VersionText::Visit(engine::FieldVisitor& v) {
    v.Field("versionText", versionText);
}

void VersionText::OnInitializeUI() {
    if (!versionText)
        versionText = FindComponent<engine::Text>();
    Refresh();
}

void VersionText::Refresh() {
    if (versionText)
        versionText->text = "v" + engine::Application::version();
}
