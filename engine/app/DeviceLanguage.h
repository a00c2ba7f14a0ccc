#pragma once

#include <string>

namespace engine {

enum class DeviceLanguage {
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
DeviceLanguage LanguageFromLocale(const std::string& locale);
// The process's language: LC_ALL, then LC_MESSAGES, then LANG.
DeviceLanguage ProcessLanguage();
const char* ToString(DeviceLanguage language);

}  // namespace engine
