/*
 * Turns the process's locale settings into one of the supported languages, and a language into its
 * English name. The first non-empty variable decides alone, even if its language turns out to be
 * unknown.
 */
#include "engine/app/DeviceLanguage.h"

#include <cstdlib>
#include <utility>

namespace engine {

DeviceLanguage LanguageFromLocale(const std::string& locale) {
    static const std::pair<const char*, DeviceLanguage> codes[] = {
        {"en", DeviceLanguage::English},    {"ru", DeviceLanguage::Russian},   {"de", DeviceLanguage::German},
        {"fr", DeviceLanguage::French},     {"es", DeviceLanguage::Spanish},   {"it", DeviceLanguage::Italian},
        {"pt", DeviceLanguage::Portuguese}, {"uk", DeviceLanguage::Ukrainian}, {"be", DeviceLanguage::Belarusian},
    };
    if (locale == "C" || locale == "POSIX") return DeviceLanguage::English;
    // Keeps the part before the territory, encoding or modifier: "ru_RU.UTF-8" becomes "ru".
    // Without a separator the whole text is the code. The comparison is case-sensitive.
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    for (const auto& [prefix, language] : codes) {
        if (code == prefix) return language;
    }
    return DeviceLanguage::Unknown;
}

DeviceLanguage ProcessLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: with LC_ALL empty, LC_MESSAGES unset and LANG
        // "fr_FR.UTF-8", the result is French.
        if (value && *value) return LanguageFromLocale(value);
    }
    return DeviceLanguage::English;
}

const char* ToString(DeviceLanguage language) {
    switch (language) {
        case DeviceLanguage::English: return "English";
        case DeviceLanguage::Russian: return "Russian";
        case DeviceLanguage::German: return "German";
        case DeviceLanguage::French: return "French";
        case DeviceLanguage::Spanish: return "Spanish";
        case DeviceLanguage::Italian: return "Italian";
        case DeviceLanguage::Portuguese: return "Portuguese";
        case DeviceLanguage::Ukrainian: return "Ukrainian";
        case DeviceLanguage::Belarusian: return "Belarusian";
        case DeviceLanguage::Unknown: break;
    }
    return "Unknown";
}

}  // namespace engine
