#include "game/interface/LanguageScript.h"

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/creatures/AIid.h"
#include "game/interface/WindowSettings.h"

#include "game/interface/LanguageScript.inc"

namespace {

bool throwOnBadIndex = false;

template <std::size_t N>
std::string_view EntryOf(const LanguageScript::TextTable<N>& table, int language, int index) {
    if (language < 0 || language >= LanguageScript::kLanguages || index < 0 || static_cast<std::size_t>(index) >= N)
        return {};
    return table[static_cast<std::size_t>(language)][static_cast<std::size_t>(index)];
}

}  // namespace

void LanguageScript::SetThrowOnBadIndex(bool value) { throwOnBadIndex = value; }

const char* LanguageScript::Name(Table table) {
    switch (table) {
        case Table::windowTexts: return "windowTexts";
        case Table::dynamicTexts: return "dynamicTexts";
        case Table::questNames: return "questNames";
        case Table::questDescriptions: return "questDescriptions";
        case Table::adviceTexts: return "adviceTexts";
        case Table::skinDescriptions: return "skinDescriptions";
    }
    return "?";
}

int LanguageScript::Size(Table table) {
    switch (table) {
        case Table::windowTexts: return static_cast<int>(windowTexts[0].size());
        case Table::dynamicTexts: return static_cast<int>(dynamicTexts[0].size());
        case Table::questNames: return static_cast<int>(questNames[0].size());
        case Table::questDescriptions: return static_cast<int>(questDescriptions[0].size());
        case Table::adviceTexts: return static_cast<int>(adviceTexts[0].size());
        case Table::skinDescriptions: return static_cast<int>(skinDescriptions[0].size());
    }
    return 0;
}

std::string_view LanguageScript::Entry(Table table, int language, int index) {
    switch (table) {
        case Table::windowTexts: return EntryOf(windowTexts, language, index);
        case Table::dynamicTexts: return EntryOf(dynamicTexts, language, index);
        case Table::questNames: return EntryOf(questNames, language, index);
        case Table::questDescriptions: return EntryOf(questDescriptions, language, index);
        case Table::adviceTexts: return EntryOf(adviceTexts, language, index);
        case Table::skinDescriptions: return EntryOf(skinDescriptions, language, index);
    }
    return {};
}

std::string LanguageScript::BadIndexText(Table table, int index) {
    std::string where = std::string(Name(table)) + "[" + std::to_string(index) + "]";
    if (throwOnBadIndex) throw BadIndex("no text " + where);
    engine::Debug::Error("Localisation: no text " + where);
    return where;
}

std::string LanguageScript::Text(engine::World& world, Table table, int index) {
    return Text(table, CurrentLanguage(world), index);
}

std::string LanguageScript::Text(Table table, int language, int index) {
    std::string_view entry = Entry(table, language, index);
    if (entry.empty()) return BadIndexText(table, index);
    return std::string(entry);
}

void LanguageScript::ValidateLanguage(WindowSettings& settings) {
    if (settings.curLanguage == WindowSettings::ENGLISH || settings.curLanguage == WindowSettings::RUSSIAN) return;
    const int bad = settings.curLanguage;
    settings.DetectLanguage();
    engine::Debug::Warn("Localisation: language " + std::to_string(bad) + " is not known; using the system's, " +
                        std::to_string(settings.curLanguage));
}

int LanguageScript::CurrentLanguage(engine::World& world) {
    WindowSettings* settings = WindowSettings::Current(world);
    if (!settings) return WindowSettings::ENGLISH;
    ValidateLanguage(*settings);
    return settings->curLanguage;
}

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

std::string LanguageScript::CreatureName(engine::World& world, AIid creature) {
    return Text(world, Table::dynamicTexts, FIRST_CREATURE_NAME + static_cast<int>(creature));
}

void LanguageScript::RewriteWindowTexts(engine::World& world, std::span<const engine::Ref<engine::Text>> labels) {
    const int language = CurrentLanguage(world);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (engine::Text* label = labels[i].get())
            label->text = Text(Table::windowTexts, language, static_cast<int>(i));
    }
}

void LanguageScript::SwitchLanguage(WindowSettings& settings, int language,
                                    std::span<const engine::Ref<engine::Text>> labels) {
    settings.curLanguage = language;
    ValidateLanguage(settings);
    Messenger<>::Broadcast(GameEvent::LANGUAGE_CHANGE);
    RewriteWindowTexts(settings.world(), labels);
}
