#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/MotionClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays keyframed clips on the properties of its object and its children (interface pulses,
// panels). One clip plays at a time; it advances with the frame, in game time unless
// `useUnscaledTime`. A clip that does not loop shows its last pose and stops at its end.
// A curve whose property is missing is reported once per clip, in one log line.
//
// Costs: where each curve lands (the object at its path, the component of its type) is
// looked up when the clip is first shown and again only after the world's structure
// changed (World::structureVersion), so a frame sets the properties without a search and
// without allocating. A player that plays nothing is not called each frame.
// Lifetime: FindClip and defaultClipPtr point into `clips` and stay valid until that list
// is replaced, grows or is reloaded.
class MotionClipPlayer : public Component {
public:
    std::vector<MotionClip> clips;
    std::string defaultClip;  // empty: the first clip
    bool playAutomatically = false;
    bool useUnscaledTime = false;

    void Visit(FieldVisitor& v) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    // Plays the default clip from its start.
    bool Play();
    // Plays the named clip from its start; false when there is no such clip.
    bool Play(std::string_view clipName);
    void Stop();
    // Shows the named clip at `time` without changing what plays; false when there is no
    // such clip.
    bool Sample(std::string_view clipName, float time);
    bool Sample(float time);  // the default clip

    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clipName) const;
    // Length in seconds of the named clip (the default clip when empty); 0 when absent.
    float Length(std::string_view clipName = {}) const;
    // Seconds since the playing clip started; 0 when nothing plays.
    float playbackTime() const { return playing_ ? elapsed_ : 0.0f; }
    // The clip of that name; null when there is none.
    const MotionClip* FindClip(std::string_view clipName) const;
    // The default clip (the first when `defaultClip` is empty); null when there is none.
    const MotionClip* defaultClipPtr() const;

private:
    void Show(const MotionClip& clip, float clipTime);
    // The targets of a clip of `clips`, looked up again after the world's structure changed
    // or the clip was replaced (a clip edited in place keeps them until then).
    std::vector<MotionClip::Target>* TargetsOf(const MotionClip& clip);

    struct ClipTargets {
        const MotionClip* clip = nullptr;
        const AnimationCurveBinding* curves = nullptr;
        std::size_t curveCount = 0;
        std::vector<MotionClip::Target> targets;
    };
    std::vector<ClipTargets> targets_;  // by index in `clips`
    std::uint64_t targetsVersion_ = ~0ull;
    const MotionClip* playing_ = nullptr;
    float elapsed_ = 0;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
