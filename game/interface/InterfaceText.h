#pragma once

#include <string>

namespace engine {
class World;
}

// A text of the game's tables by table and index, in the current language. Until the tables
// are filled a text reads as its address ("windowTexts[3]"), so that no label is ever blank.
class InterfaceText {
public:
    enum class Table { windowTexts, dynamicTexts, questNames, questDescriptions, adviceTexts };

    static std::string Get(engine::World& world, Table table, int index);
    // "windowTexts[3]".
    static std::string Address(Table table, int index);
    // `format` with every "{0}" replaced by `value`.
    static std::string Format(std::string format, const std::string& value);
};
