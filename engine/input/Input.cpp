#include "engine/input/Input.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

// A NaN with a payload of its own marks an axis the source has not set this frame.
constexpr std::uint32_t kUnsetAxisBits = 0x7fc0'5a5au;
const float kUnsetAxis = std::bit_cast<float>(kUnsetAxisBits);
bool IsUnsetAxis(float value) { return std::bit_cast<std::uint32_t>(value) == kUnsetAxisBits; }

}  // namespace

Input::Input(World& world) : world_(world) {}
Input::~Input() = default;

void Input::SetSource(std::unique_ptr<IInputSource> source) { source_ = std::move(source); }

ScriptedInput& Input::UseScriptedInput() {
    auto scripted = std::make_unique<ScriptedInput>();
    ScriptedInput& ref = *scripted;
    source_ = std::move(scripted);
    // The reference stays valid only until another source is installed.
    return ref;
}

void Input::OnFrameBegin() {
    // The axes keep their entries from frame to frame, so that polling the same axes again
    // does not allocate: marked unset before the poll, and those still unset dropped after it.
    for (auto& [name, value] : frame_.axes) value = kUnsetAxis;
    frame_.ClearAllButAxes();
    if (source_) source_->Poll(world_.time().frameCount(), frame_);
    std::erase_if(frame_.axes, [](const auto& axis) { return IsUnsetAxis(axis.second); });
    if (observer_) observer_(frame_);
    UpdatePointers();
}

void Input::UpdatePointers() {
    // Ended pointers of the last frame go away; the mouse stays known, released.
    std::erase_if(pointers_, [](const Pointer& p) {
        return p.pointerId != PointerEvent::kMouse &&
               (p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled);
    });
    for (Pointer& p : pointers_) {
        p.delta = Vector2(0);
        p.phase = PointerPhase::Stationary;
    }
    for (const PointerEvent& e : frame_.pointerEvents) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.pointerId == e.pointerId; });
        if (it == pointers_.end()) {
            pointers_.push_back(Pointer{e.pointerId, e.position, Vector2(0), e.phase, false});
            // push_back may reallocate, so the iterator is taken anew.
            it = pointers_.end() - 1;
        }
        // Summed over the frame: from x = 10, events at 14 and 15 give 4 + 1 = 5. A new pointer
        // starts at its event's position, so that event adds 0.
        it->delta += e.position - it->position;
        it->position = e.position;
        // The last event wins: a tap within one frame reads as Ended with down false.
        it->phase = e.phase;
        if (e.phase == PointerPhase::Began) it->down = true;
        if (e.phase == PointerPhase::Ended || e.phase == PointerPhase::Canceled) it->down = false;
    }
}

float Input::AxisValue(std::string_view name) const {
    auto it = frame_.axes.find(name);
    return it == frame_.axes.end() ? 0.0f : Scalar::Clamp(it->second, -1.0f, 1.0f);
}

bool Input::ButtonHeld(std::string_view name) const { return frame_.held.count(name) != 0; }
bool Input::ButtonWentDown(std::string_view name) const { return frame_.wentDown.count(name) != 0; }
bool Input::ButtonWentUp(std::string_view name) const { return frame_.wentUp.count(name) != 0; }

const Pointer* Input::FindPointer(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.pointerId == pointerId) return &p;
    }
    return nullptr;
}

Vector2 Input::mousePosition() const {
    const Pointer* mouse = FindPointer(PointerEvent::kMouse);
    return mouse ? mouse->position : Vector2(0);
}

int Input::touchCount() const {
    // A touch that ended this frame still counts until the next update.
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(),
                                          [](const Pointer& p) { return p.pointerId != PointerEvent::kMouse; }));
}

}  // namespace engine
