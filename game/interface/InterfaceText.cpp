/*
 * Gives static access to the text tables by table and index, and fills a single placeholder. Get
 * passes the lookup on to LanguageScript, Address builds a readable name for an entry, and Format
 * works on its own copy of the string.
 */
#include "game/interface/InterfaceText.h"

#include "game/interface/LanguageScript.h"

namespace {

const char* TableName(InterfaceText::Table table) {
    switch (table) {
        case InterfaceText::Table::windowTexts: return "windowTexts";
        case InterfaceText::Table::dynamicTexts: return "dynamicTexts";
        case InterfaceText::Table::questNames: return "questNames";
        case InterfaceText::Table::questDescriptions: return "questDescriptions";
        case InterfaceText::Table::adviceTexts: return "adviceTexts";
    }
    // Reached only when the value is none of the enumerators, for example after a cast from an
    // int.
    return "texts";
}

}  // namespace

std::string InterfaceText::Address(Table table, int index) {
    return std::string(TableName(table)) + "[" + std::to_string(index) + "]";
}

std::string InterfaceText::Get(engine::World& world, Table table, int index) {
    // The tables line up by name; LanguageScript has one more (the skins') at the end.
    return LanguageScript::Text(world, static_cast<LanguageScript::Table>(static_cast<int>(table)), index);
}

std::string InterfaceText::Format(std::string format, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains "{0}" is not
    // expanded again and the loop ends. With "{0}/{0}" and "12" the second search starts at 2 and
    // finds the placeholder at 3.
    for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}
