/*
 * Plays one keyframed clip at a time on an object. Starting a clip resets its time, shows the
 * first pose and turns frame calls back on; each frame then adds the elapsed time and shows the
 * matching pose until the clip ends or is stopped. Every pose goes through Show, which reuses the
 * curve targets cached per clip. The playing clip and that cache are pointers into the clip list,
 * so they hold only while the list stays in place.
 */
#include "engine/animation/MotionClipPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void MotionClipPlayer::Visit(FieldVisitor& v) {
    v.Field("clips", clips);
    v.Field("defaultClip", defaultClip);
    v.Field("playAutomatically", playAutomatically);
    v.Field("useUnscaledTime", useUnscaledTime);
    // Both members dropped here point into the old list and would dangle after a reload.
    if (v.reading()) {  // the clip list may have been replaced
        playing_ = nullptr;
        targets_.clear();
    }
}

void MotionClipPlayer::OnActivate() {
    if (playAutomatically) Play();
}

void MotionClipPlayer::OnDeactivate() { Stop(); }

const MotionClip* MotionClipPlayer::FindClip(std::string_view clipName) const {
    for (const auto& c : clips) {
        if (c.name == clipName) return &c;
    }
    return nullptr;
}

// A default name that matches no clip gives null; it does not fall back to the first clip.
const MotionClip* MotionClipPlayer::defaultClipPtr() const {
    if (!defaultClip.empty()) return FindClip(defaultClip);
    return clips.empty() ? nullptr : &clips.front();
}

bool MotionClipPlayer::Play() {
    const MotionClip* clip = defaultClipPtr();
    return clip && Play(clip->name);
}

bool MotionClipPlayer::Play(std::string_view clipName) {
    const MotionClip* clip = FindClip(clipName);
    if (!clip) {
        // The insert succeeds only the first time, so a missing name requested every frame is
        // logged once.
        if (reported_.emplace(clipName).second) {
            Debug::Warn("MotionClipPlayer on '" + sceneObject().name() + "': no clip '" + std::string(clipName) + "'");
        }
        return false;
    }
    playing_ = clip;
    elapsed_ = 0;
    // Undoes the idle state OnFrame sets when nothing plays; without it the new clip would not
    // advance.
    SetFrameIdle(false);
    Show(*clip, 0);
    return true;
}

void MotionClipPlayer::Stop() {
    playing_ = nullptr;
    elapsed_ = 0;
}

bool MotionClipPlayer::Sample(std::string_view clipName, float clipTime) {
    const MotionClip* clip = FindClip(clipName);
    if (!clip) return false;
    Show(*clip, clip->WrapTime(clipTime));
    return true;
}

bool MotionClipPlayer::Sample(float clipTime) {
    const MotionClip* clip = defaultClipPtr();
    return clip && Sample(clip->name, clipTime);
}

bool MotionClipPlayer::IsPlaying(std::string_view clipName) const { return playing_ && playing_->name == clipName; }

float MotionClipPlayer::Length(std::string_view clipName) const {
    const MotionClip* clip = clipName.empty() ? defaultClipPtr() : FindClip(clipName);
    return clip ? clip->Length() : 0.0f;
}

void MotionClipPlayer::OnFrame() {
    if (!playing_) {
        SetFrameIdle(true);  // until the next Play
        return;
    }
    const Time& t = time();
    elapsed_ += useUnscaledTime ? t.realFrameTime() : t.frameTime();
    const MotionClip& clip = *playing_;
    // Decided before Stop resets the time, so the last pose is still shown. With a length of 2 and
    // elapsed 1.9, a 0.2 frame gives 2.1: the pose for 2.1 is shown, then playback stops.
    bool ends = clip.ending == ClipEnd::Stop && elapsed_ >= clip.Length();
    Show(clip, clip.WrapTime(elapsed_));
    if (ends) Stop();
}

std::vector<MotionClip::Target>* MotionClipPlayer::TargetsOf(const MotionClip& clip) {
    // A clip outside the list has no slot; Show then applies it without the cache.
    if (&clip < clips.data() || &clip >= clips.data() + clips.size()) return nullptr;
    const std::uint64_t version = world().structureVersion();
    if (version != targetsVersion_ || targets_.size() != clips.size()) {
        targets_.resize(clips.size());
        // Marks every slot stale, but a clip is resolved again only when it is next shown.
        for (ClipTargets& entry : targets_) entry.clip = nullptr;
        targetsVersion_ = version;
    }
    ClipTargets& entry = targets_[static_cast<std::size_t>(&clip - clips.data())];
    // Also catches a clip replaced at the same index: if its curves went from 3 to 4, the count
    // differs and the targets are resolved again.
    if (entry.clip != &clip || entry.curves != clip.curves.data() || entry.curveCount != clip.curves.size()) {
        clip.Resolve(sceneObject(), entry.targets);
        entry.clip = &clip;
        entry.curves = clip.curves.data();
        entry.curveCount = clip.curves.size();
    }
    return &entry.targets;
}

void MotionClipPlayer::Show(const MotionClip& clip, float clipTime) {
    std::vector<MotionClip::Target>* targets = TargetsOf(clip);
    const int applied = targets ? clip.Apply(*targets, clipTime) : clip.Apply(sceneObject(), clipTime);
    // With 5 curves and 3 applied, the warning reports 2 missing properties.
    if (applied < static_cast<int>(clip.curves.size()) && reported_.emplace(clip.name).second) {
        Debug::Warn("MotionClipPlayer on '" + sceneObject().name() + "': clip '" + clip.name + "' drives " +
                    std::to_string(clip.curves.size() - static_cast<std::size_t>(applied)) + " missing properties");
    }
}

}  // namespace engine
