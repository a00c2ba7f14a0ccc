#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class World;
class Text;
}  // namespace engine

enum class AIid : int;
class WindowSettings;

// Every text the game shows, in English (language 0) and Russian (language 1): six tables
// indexed [language, index]. The language is the settings' curLanguage when a text is written.
class LanguageScript {
public:
    LanguageScript() = delete;

    static constexpr int kLanguages = 2;
    template <std::size_t N>
    using TextTable = std::array<std::array<std::string_view, N>, kLanguages>;

    // Empty entries are texts this game has no use for.
    static const TextTable<36> windowTexts;
    static const TextTable<19> dynamicTexts;
    static const TextTable<23> questNames;
    static const TextTable<23> questDescriptions;
    static const TextTable<17> adviceTexts;
    static const TextTable<9> skinDescriptions;

    enum class Table { windowTexts, dynamicTexts, questNames, questDescriptions, adviceTexts, skinDescriptions };

    // The fixed indices of dynamicTexts.
    enum Dynamic : int {
        EATING = 0,
        DRINKING = 1,
        SLEEP_CAPTION = 2,
        TAKE_WIFE_CAPTION = 3,
        TAKE_CHILD_CAPTION = 4,
        DIE_CAPTION = 5,
        FIRST_CREATURE_NAME = 6,  // + the creature's AIid
        LEVEL_UP = 11,            // format text, {0} the new level
        AD_NOT_AVAILABLE = 12,
        DIGGING = 13,
    };

    // A text asked for outside its table (or one of the unused entries).
    class BadIndex : public std::out_of_range {
    public:
        using std::out_of_range::out_of_range;
    };
    // Off (the game): a bad index logs one line naming the table and index and the label
    // reads "table[index]". On (tests): it throws BadIndex.
    static void SetThrowOnBadIndex(bool throwOnBadIndex);

    static const char* Name(Table table);
    static int Size(Table table);
    // The raw entry; empty for unused entries and for any index outside the table.
    static std::string_view Entry(Table table, int language, int index);

    // The entry in the current language.
    static std::string Text(engine::World& world, Table table, int index);
    static std::string Text(Table table, int language, int index);

    // The settings' curLanguage, or English without settings. A value other than 0 or 1 is
    // logged and replaced by the system language's.
    static int CurrentLanguage(engine::World& world);
    // Makes the settings' curLanguage one of the two languages (see CurrentLanguage).
    static void ValidateLanguage(WindowSettings& settings);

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

private:
    static std::string BadIndexText(Table table, int index);
};
