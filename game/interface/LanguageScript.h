#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/world/TextTables.h"

namespace engine {
class World;
class Text;
}  // namespace engine

enum class AIid : int;
class IPlayerSettings;
class WindowSettings;

// The game's texts in the current language: the settings' curLanguage when a text is written.
class LanguageScript : public TextTables {
public:
    LanguageScript() = delete;

    using TextTables::Text;
    // The entry in the current language.
    static std::string Text(engine::World& world, Table table, int index);

    // The settings' curLanguage, or English without settings. A value other than 0 or 1 is
    // logged and replaced by the system language's.
    static int CurrentLanguage(engine::World& world);
    // Makes the settings' curLanguage one of the two languages (see CurrentLanguage).
    static void ValidateLanguage(IPlayerSettings& settings);

    // Replaces {0}, {1}, ... with the arguments.
    static std::string Format(std::string_view format, std::initializer_list<std::string_view> args);
    // Dynamic text 11 with the level; two lines.
    static std::string LevelUpText(engine::World& world, int level);
    // Dynamic text 6 + AIid.
    static std::string CreatureName(engine::World& world, AIid creature);

    // Label i of `labels` (the window manager's windowsText) gets window text i in the
    // current language. Null labels (the unused positions) are skipped.
    static void RewriteWindowTexts(engine::World& world, std::span<const engine::Ref<engine::Text>> labels);
    // A language button: curLanguage = language, LANGUAGE_CHANGE, then the labels rewrite.
    static void SwitchLanguage(WindowSettings& settings, int language,
                               std::span<const engine::Ref<engine::Text>> labels);
};
