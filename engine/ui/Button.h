#pragma once

#include <cstdint>

#include "engine/ui/IClickHandler.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Runs its click listeners when clicked while usable.
class Button : public UiControl, public IClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerInfo& event) override;
    // Clicks it directly, as a click through the pointer would; false when not usable.
    bool Click();
    std::int64_t clickCount() const { return clicks_; }

private:
    std::int64_t clicks_ = 0;
};

}  // namespace engine
