/*
 * Resolves the current language, fetches texts in it and fills their placeholders. Lookups by
 * world go through CurrentLanguage, which validates the setting before it is used as a language.
 * SwitchLanguage stores a new choice, tells listeners, then rewrites the window labels.
 */
#include "game/interface/LanguageScript.h"

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/creatures/AIid.h"
#include "game/interface/WindowSettings.h"

std::string LanguageScript::Text(engine::World& world, Table table, int index) {
    return Text(table, CurrentLanguage(world), index);
}

// A known language returns at once, so the warning appears only when the value had to be replaced.
// The bad value is saved first because DetectLanguage overwrites it.
void LanguageScript::ValidateLanguage(IPlayerSettings& settings) {
    if (settings.Language() == WindowSettings::ENGLISH || settings.Language() == WindowSettings::RUSSIAN) return;
    const int bad = settings.Language();
    settings.DetectLanguage();
    engine::Debug::Warn("Localisation: language " + std::to_string(bad) + " is not known; using the system's, " +
                        std::to_string(settings.Language()));
}

int LanguageScript::CurrentLanguage(engine::World& world) {
    IPlayerSettings* settings = IPlayerSettings::Of(world);
    if (!settings) return WindowSettings::ENGLISH;
    ValidateLanguage(*settings);
    return settings->Language();
}

// Copies the format in one pass, so inserted arguments are not searched for placeholders. A brace
// is replaced only around one or two digits that name an existing argument; anything else stays as
// written. With the single argument "5", "Level {0} {7}" gives "Level 5 {7}".
std::string LanguageScript::Format(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1) {
            const std::string_view number = format.substr(i + 1, close - i - 1);
            if (number.size() <= 2 && number.find_first_not_of("0123456789") == std::string_view::npos) {
                std::size_t arg = 0;
                for (char digit : number) arg = arg * 10 + static_cast<std::size_t>(digit - '0');
                if (arg < args.size()) {
                    out += *(args.begin() + arg);
                    // Jumps to the closing brace; the loop's increment then moves past it.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

std::string LanguageScript::LevelUpText(engine::World& world, int level) {
    return Format(Text(world, Table::dynamicTexts, LEVEL_UP), {std::to_string(level)});
}

// Creature names stand in the table in AIid order, so reordering that enum shifts every name.
std::string LanguageScript::CreatureName(engine::World& world, AIid creature) {
    return Text(world, Table::dynamicTexts, FIRST_CREATURE_NAME + static_cast<int>(creature));
}

// A label's position is its text index, so a null entry must stay in the list to keep the later
// labels on their texts.
void LanguageScript::RewriteWindowTexts(engine::World& world, std::span<const engine::Ref<engine::Text>> labels) {
    const int language = CurrentLanguage(world);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (engine::Text* label = labels[i].get())
            label->text = Text(Table::windowTexts, language, static_cast<int>(i));
    }
}

void LanguageScript::SwitchLanguage(WindowSettings& settings, int language,
                                    std::span<const engine::Ref<engine::Text>> labels) {
    // The language is stored and validated before the broadcast, so listeners run with the new
    // value in place.
    settings.curLanguage = language;
    ValidateLanguage(settings);
    Messenger<>::Broadcast(GameEvent::LANGUAGE_CHANGE);
    RewriteWindowTexts(settings.world(), labels);
}
