#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/interface/LanguageScript.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/TextLayout.h"

namespace {

using Table = LanguageScript::Table;

// Every character of the texts, in both languages, apart from line breaks.
std::set<char32_t> TextCharacters() {
    std::set<char32_t> all;
    for (Table table : {Table::windowTexts, Table::dynamicTexts, Table::questNames, Table::questDescriptions,
                        Table::adviceTexts, Table::skinDescriptions}) {
        for (int language = 0; language < LanguageScript::kLanguages; ++language) {
            for (int i = 0; i < LanguageScript::Size(table); ++i) {
                for (char32_t c : platform::TextLayout::DecodeUtf8(LanguageScript::Entry(table, language, i)))
                    all.insert(c);
            }
        }
    }
    all.erase(U'\n');
    return all;
}

// The characters the atlas draws as '?'.
std::string Missing(const std::set<char32_t>& characters, bool generalPunctuation) {
    platform::FontAtlas font;
    std::string error;
    if (!font.Load(platform::FontAtlas::kRegularPath, platform::FontAtlas::kBoldPath, error))
        return "no font: " + error;
    std::string missing;
    for (char32_t c : characters) {
        const bool punctuation = c >= 0x2000 && c < 0x2070;
        if (punctuation != generalPunctuation || c == U'?') continue;
        for (bool bold : {false, true}) {
            if (font.Find(c, bold) == font.Find(U'?', bold)) {
                char code[16];
                std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
                missing += code;
                break;
            }
        }
    }
    return missing;
}

TEST(TextGlyphsTest, TheLettersOfBothLanguagesAreInTheFontAtlas) {
    const std::set<char32_t> characters = TextCharacters();
    EXPECT_TRUE(characters.count(U'Ж'));
    EXPECT_TRUE(characters.count(U'«'));
    EXPECT_EQ(Missing(characters, false), "");
}

// The texts also use U+2013, U+2014, U+2019, U+201C, U+201D and U+2026 (dashes, curly quotes
// and the ellipsis), which the atlas does not hold yet; enable once it packs U+2013..U+2026.
TEST(TextGlyphsTest, TheTextsPunctuationIsInTheFontAtlas) { EXPECT_EQ(Missing(TextCharacters(), true), ""); }

}  // namespace
