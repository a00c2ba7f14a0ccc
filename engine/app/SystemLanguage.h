#pragma once

#include <string>

namespace engine {

enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Ukrainian,
    Belarusian
};

// From a POSIX locale name such as "ru_RU.UTF-8", "en_GB" or "C".
SystemLanguage LanguageFromLocale(const std::string& locale);
// The process's language: LC_ALL, then LC_MESSAGES, then LANG.
SystemLanguage ProcessLanguage();
const char* ToString(SystemLanguage language);

}  // namespace engine
