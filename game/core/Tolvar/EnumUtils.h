#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tolvar {

// One value of an enumeration and its name.
template <typename T>
struct EnumEntry {
    T value;
    std::string_view name;
};

// C++ has no enumeration reflection: an enumeration takes part in EnumUtils through a
// specialisation of EnumTraits that lists every value and its name. HT_REFLECTED_ENUM
// writes the enumeration and that specialisation from one list, so each value is named once:
//
//   #define MESSENGER_MODES(X) X(DONT_REQUIRE_LISTENER, 0) X(REQUIRE_LISTENER, 1)
//   HT_REFLECTED_ENUM(MessengerMode, int, MESSENGER_MODES)
//
// (Comments inside such a list must be /* */ comments: a // comment would swallow the
// line that follows it.)
template <typename T>
struct EnumTraits;

template <typename T>
concept ReflectedEnum = std::is_enum_v<T> && requires {
    { EnumTraits<T>::entries.size() } -> std::convertible_to<std::size_t>;
    { EnumTraits<T>::entries[0].value } -> std::convertible_to<T>;
};

class EnumUtils {
public:
    EnumUtils() = delete;

    // Every value of T in ascending order of value.
    template <ReflectedEnum T>
    static constexpr auto GetValues() {
        constexpr auto& entries = EnumTraits<T>::entries;
        std::array<T, entries.size()> values{};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            values[i] = entries[i].value;
        }
        std::sort(values.begin(), values.end(), [](T a, T b) { return Underlying(a) < Underlying(b); });
        return values;
    }

    // The same values as a list.
    template <ReflectedEnum T>
    static std::vector<T> ToList() {
        constexpr auto values = GetValues<T>();
        return std::vector<T>(values.begin(), values.end());
    }

    // The value's name ("FOOD_EATED"); a value without a name is written as its number.
    template <ReflectedEnum T>
    static std::string ToString(T value) {
        for (const auto& entry : EnumTraits<T>::entries) {
            if (entry.value == value) {
                return std::string(entry.name);
            }
        }
        return std::to_string(Underlying(value));
    }

    // The value named `name`, if any.
    template <ReflectedEnum T>
    static constexpr bool TryParse(std::string_view name, T& value) {
        for (const auto& entry : EnumTraits<T>::entries) {
            if (entry.name == name) {
                value = entry.value;
                return true;
            }
        }
        return false;
    }

    template <typename T>
    static constexpr std::underlying_type_t<T> Underlying(T value) {
        return static_cast<std::underlying_type_t<T>>(value);
    }
};

}  // namespace Tolvar

#define HT_ENUM_VALUE_(name, value) name = value,
#define HT_ENUM_ENTRY_(name, value) ::Tolvar::EnumEntry<EnumType>{EnumType::name, #name},
#define HT_REFLECTED_ENUM(Enum, Underlying, LIST)                  \
    enum class Enum : Underlying { LIST(HT_ENUM_VALUE_) };         \
    template <>                                                    \
    struct Tolvar::EnumTraits<Enum> {                              \
        using EnumType = Enum;                                     \
        static constexpr std::array entries{LIST(HT_ENUM_ENTRY_)}; \
    };
