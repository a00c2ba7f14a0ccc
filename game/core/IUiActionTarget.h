#pragma once

#include <string_view>

// A window whose operations the layout binds to its controls by name (see UiAction).
class IUiActionTarget {
public:
    virtual ~IUiActionTarget() = default;
    // Runs the operation `action` with the control's `value`; false for an unknown name.
    virtual bool RunUiAction(std::string_view action, float value) = 0;
    virtual bool HasUiAction(std::string_view action) const = 0;
};

// The operations of a window by name, as one table.
template <class Window>
struct UiActionEntry {
    std::string_view name;
    void (*run)(Window&, float);
};

template <class Window, std::size_t N>
bool RunFromTable(const UiActionEntry<Window> (&table)[N], Window& window, std::string_view action, float value) {
    for (const auto& entry : table) {
        if (entry.name == action) {
            entry.run(window, value);
            return true;
        }
    }
    return false;
}

template <class Window, std::size_t N>
bool TableHas(const UiActionEntry<Window> (&table)[N], std::string_view action) {
    for (const auto& entry : table) {
        if (entry.name == action) return true;
    }
    return false;
}
