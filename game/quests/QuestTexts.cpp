#include "game/quests/QuestTexts.h"

#include <array>

#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowSettings.h"

namespace {

// The quest names by quest index, English then Russian. They move to the localised tables of
// the interface once those exist; Name is the one reader.
constexpr std::array<std::array<const char*, 23>, 2> kQuestNames{{
    {"Find Home", "Build a nest", "Sleep", "Hunger", "Hunting: Squirrel", "Collect food",
     "Family", "Child I", "Golden acorn", "Explore", "Nest repair", "Hunting: Mouse",
     "Hunting: Snake", "Collect berries", "Collect acorns", "Collect mushrooms", "Drink water",
     "Child II", "Child III", "Prepare for winter", "Get warm", "Hunting: Badger", "Ice acorn"},
    {"Найти дупло", "Соорудить гнездо", "Поспать", "Голод", "Охота: Белка", "Собрать еды",
     "Семья", "Ребенок I", "Золотой желудь", "Исследовать", "Починка гнезда", "Охота: Мышь",
     "Охота: Змея", "Собрать ягоды", "Собрать желуди", "Собрать грибы", "Попить воды",
     "Ребенок II", "Ребенок III", "Подготовка к зиме", "Согреться", "Охота: Барсук",
     "Ледяной желудь"},
}};

int CurrentLanguage() {
    const WindowManager* windows = Managers::windowManager.get();
    const auto* settings =
        windows ? dynamic_cast<const WindowSettings*>(windows->windowSettings.get()) : nullptr;
    const int language = settings ? settings->curLanguage : WindowSettings::ENGLISH;
    return language == WindowSettings::RUSSIAN ? 1 : 0;
}

}  // namespace

std::string QuestTexts::Name(int index) {
    const auto& names = kQuestNames[static_cast<std::size_t>(CurrentLanguage())];
    if (index < 0 || index >= static_cast<int>(names.size()))
        return {};
    return names[static_cast<std::size_t>(index)];
}

std::string QuestTexts::Progress(int current, int needed) {
    return std::to_string(current) + "/" + std::to_string(needed);
}

std::string QuestTexts::Reward(int amount) {
    return "+" + std::to_string(amount);
}
