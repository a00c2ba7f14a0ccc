/*
 * Looks up localised texts by table, language and index, and makes a bad lookup visible instead of
 * returning nothing. Entry sends each table to the bounds-checked EntryOf, which answers with an
 * empty view for anything out of range. Text treats that the same as an unused entry and passes
 * both to BadIndexText, which throws or logs depending on one flag shared by the whole process.
 */
#include "game/world/TextTables.h"

#include "engine/core/Debug.h"
#include "game/world/IGameScreen.h"

#include "game/world/TextTables.inc"

namespace {

bool throwOnBadIndex = false;

// N comes from the table's own type, so each table is checked against its real length: for the 19
// entries of dynamicTexts, 18 is the last valid index and 19 gives an empty view. Negative values
// are refused before the casts, which would turn them into huge unsigned numbers.
template <std::size_t N>
std::string_view EntryOf(const TextTables::TextTable<N>& table, int language, int index) {
    if (language < 0 || language >= TextTables::kLanguages || index < 0 || static_cast<std::size_t>(index) >= N)
        return {};
    return table[static_cast<std::size_t>(language)][static_cast<std::size_t>(index)];
}

}  // namespace

void TextTables::SetThrowOnBadIndex(bool value) { throwOnBadIndex = value; }

const char* TextTables::Name(Table table) {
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

int TextTables::Size(Table table) {
    switch (table) {
        // Both languages have rows of the same length by type, so the row of language 0 gives the
        // size for either.
        case Table::windowTexts: return static_cast<int>(windowTexts[0].size());
        case Table::dynamicTexts: return static_cast<int>(dynamicTexts[0].size());
        case Table::questNames: return static_cast<int>(questNames[0].size());
        case Table::questDescriptions: return static_cast<int>(questDescriptions[0].size());
        case Table::adviceTexts: return static_cast<int>(adviceTexts[0].size());
        case Table::skinDescriptions: return static_cast<int>(skinDescriptions[0].size());
    }
    return 0;
}

std::string_view TextTables::Entry(Table table, int language, int index) {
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

// With the flag off, index 23 of questNames logs an error and returns "questNames[23]", which the
// caller can show as a label.
std::string TextTables::BadIndexText(Table table, int index) {
    std::string where = std::string(Name(table)) + "[" + std::to_string(index) + "]";
    if (throwOnBadIndex) throw BadIndex("no text " + where);
    engine::Debug::Error("Localisation: no text " + where);
    return where;
}

std::string TextTables::Text(Table table, int language, int index) {
    std::string_view entry = Entry(table, language, index);
    // A language out of range also ends here, although the message names only the table and the
    // index.
    if (entry.empty()) return BadIndexText(table, index);
    return std::string(entry);
}

int TextTables::LanguageOf(engine::World& world) {
    IGameScreen* screen = IGameScreen::Of(world);
    return screen ? screen->TextLanguage() : 0;
}
