/*
 * Turns locale names into the language enum and reads the process's own locale from the
 * environment. A name is cut down to its language code, which must match a table entry exactly,
 * case included. Codes outside the table give Unknown, while an environment that sets no locale
 * counts as English.
 */
#include "engine/app/SystemLanguage.h"

#include <cstdlib>
#include <utility>

namespace engine {

SystemLanguage LanguageFromLocale(const std::string& locale) {
    static const std::pair<const char*, SystemLanguage> codes[] = {
        {"en", SystemLanguage::English},    {"ru", SystemLanguage::Russian},   {"de", SystemLanguage::German},
        {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish},   {"it", SystemLanguage::Italian},
        {"pt", SystemLanguage::Portuguese}, {"uk", SystemLanguage::Ukrainian}, {"be", SystemLanguage::Belarusian},
    };
    if (locale == "C" || locale == "POSIX") return SystemLanguage::English;
    // "ru_RU.UTF-8" is cut at the first separator to "ru"; a bare "en" has none and stays whole.
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [prefix, language] : codes) {
        if (code == prefix) return language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage ProcessLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is not empty decides, even if its language is Unknown:
        // LC_ALL=ja_JP hides LANG=de_DE.
        if (value && *value) return LanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

const char* ToString(SystemLanguage language) {
    // Without a default label, compilers can warn when a new language has no case here.
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::German: return "German";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Ukrainian: return "Ukrainian";
        case SystemLanguage::Belarusian: return "Belarusian";
        case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}

}  // namespace engine
