#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class World;
}

// Every text the game shows, in English (language 0) and Russian (language 1): six tables
// indexed [language, index]. LanguageScript picks the current language.
class TextTables {
public:
    TextTables() = delete;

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

    static std::string Text(Table table, int language, int index);

    // The language of the text a lower part writes: the screen's current one, English without
    // a screen.
    static int LanguageOf(engine::World& world);

protected:
    static std::string BadIndexText(Table table, int index);
};
