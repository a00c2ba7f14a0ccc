/*
 * Pointer and direct clicks share Click, which counts before running the listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerInfo&) { Click(); }

bool Button::Click() {
    if (!IsUsable()) return false;
    ++clicks_;
    onClick.Invoke();
    return true;
}

}  // namespace engine
