/*
 * Stops game time and explains the current quest through a text and two pictures. Open picks the
 * quest's help index once, and that one number selects the description and both sprites, so the
 * three lists must keep the same order. BackClose starts time again and returns to the window that
 * Open remembered. Named UI actions reach the window through the table at the end.
 */
#include "game/interface/WindowQuestHelp.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/interface/InterfaceText.h"
#include "game/interface/SpriteField.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"

namespace {

// An unset image or an index outside the list leaves the picture as it was.
void ShowPicture(const engine::Ref<engine::Image>& image, const std::vector<std::string>& sprites, int index) {
    if (image && index >= 0 && index < static_cast<int>(sprites.size()))
        image->sprite = sprites[static_cast<std::size_t>(index)];
}

}  // namespace

void WindowQuestHelp::Visit(engine::FieldVisitor& v) {
    v.Field("helpImage1", helpImage1);
    v.Field("helpImage2", helpImage2);
    SpriteField(v, "questHelpSprites1", questHelpSprites1);
    SpriteField(v, "questHelpSprites2", questHelpSprites2);
    v.Field("questHelpDescription", questHelpDescription);
}

void WindowQuestHelp::Open(IWindow* callbackWindow) {
    time().SetTimeScale(0);
    QuestSpawner* board =
        Managers::Of(world()).questManager ? Managers::Of(world()).questManager->questSpawner.get() : nullptr;
    // With no quest board or no current quest, helpImageId keeps its last value, which is 0 before
    // the first quest is shown.
    if (const IQuest* quest = board ? board->Current() : nullptr) helpImageId = quest->helpImageId();
    if (questHelpDescription)
        questHelpDescription->text = InterfaceText::Get(world(), InterfaceText::Table::questDescriptions, helpImageId);
    ShowPicture(helpImage1, questHelpSprites1, helpImageId);
    ShowPicture(helpImage2, questHelpSprites2, helpImageId);
    Remember(callbackWindow);
    Show(true);
}

void WindowQuestHelp::BackClose() {
    // A close that arrives while the window is hidden must not restart time, since something else
    // may have stopped it.
    if (!IsShown()) return;
    time().SetTimeScale(1);
    OpenRemembered(this);
    Show(false);
}

namespace {

const UiActionEntry<WindowQuestHelp> kWindowQuestHelpActions[] = {
    {"BackClose", [](WindowQuestHelp& w, float) { w.BackClose(); }},
};

}  // namespace

bool WindowQuestHelp::RunUiAction(std::string_view action, float value) {
    return RunFromTable(kWindowQuestHelpActions, *this, action, value);
}

bool WindowQuestHelp::HasUiAction(std::string_view action) const { return TableHas(kWindowQuestHelpActions, action); }
