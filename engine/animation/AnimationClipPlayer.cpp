/*
 * Drives one clip at a time on the component's object: Play picks the clip, OnFrame adds the
 * frame's time to it, and Show writes the pose and warns when some curves found no property. The
 * playing clip is a pointer into the clip list, so it is valid only while that list is left as it
 * is. Both kinds of warning share one set of names, so a clip name is reported once.
 */
#include "engine/animation/AnimationClipPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void AnimationClipPlayer::Visit(FieldVisitor& v) {
    v.Field("clips", clips);
    v.Field("defaultClip", defaultClip);
    v.Field("playAutomatically", playAutomatically);
    v.Field("useUnscaledTime", useUnscaledTime);
    if (v.reading()) playing_ = nullptr;  // the clip list may have been replaced
}

void AnimationClipPlayer::OnActivate() {
    if (playAutomatically) Play();
}

void AnimationClipPlayer::OnDeactivate() { Stop(); }

const AnimationClip* AnimationClipPlayer::FindClip(std::string_view clipName) const {
    for (const auto& c : clips) {
        if (c.name == clipName) return &c;
    }
    return nullptr;
}

const AnimationClip* AnimationClipPlayer::defaultClipPtr() const {
    if (!defaultClip.empty()) return FindClip(defaultClip);
    return clips.empty() ? nullptr : &clips.front();
}

bool AnimationClipPlayer::Play() {
    const AnimationClip* clip = defaultClipPtr();
    return clip && Play(clip->name);
}

bool AnimationClipPlayer::Play(std::string_view clipName) {
    const AnimationClip* clip = FindClip(clipName);
    if (!clip) {
        if (reported_.emplace(clipName).second) {
            Debug::LogWarning("AnimationClipPlayer on '" + sceneObject().name() + "': no clip '" +
                              std::string(clipName) + "'");
        }
        return false;
    }
    playing_ = clip;
    elapsed_ = 0;
    // The first pose is written at once rather than on the next frame.
    Show(*clip, 0);
    return true;
}

// Leaves the object in the pose last shown; nothing is put back.
void AnimationClipPlayer::Stop() {
    playing_ = nullptr;
    elapsed_ = 0;
}

bool AnimationClipPlayer::Sample(std::string_view clipName, float clipTime) {
    const AnimationClip* clip = FindClip(clipName);
    if (!clip) return false;
    // The time is wrapped as in playback: a looping clip of 2 s sampled at 5 s shows its pose at 1
    // s.
    Show(*clip, clip->WrapTime(clipTime));
    return true;
}

bool AnimationClipPlayer::Sample(float clipTime) {
    const AnimationClip* clip = defaultClipPtr();
    return clip && Sample(clip->name, clipTime);
}

bool AnimationClipPlayer::IsPlaying(std::string_view clipName) const { return playing_ && playing_->name == clipName; }

float AnimationClipPlayer::Length(std::string_view clipName) const {
    const AnimationClip* clip = clipName.empty() ? defaultClipPtr() : FindClip(clipName);
    return clip ? clip->Length() : 0.0f;
}

void AnimationClipPlayer::OnFrame() {
    if (!playing_) return;
    const Time& t = time();
    elapsed_ += useUnscaledTime ? t.realFrameTime() : t.frameTime();
    const AnimationClip& clip = *playing_;
    // Only a Once clip ends by itself; ClampForever keeps writing its last pose each frame. A Once
    // clip of 1 s that steps from 0.99 to 1.01 is shown at 1, then stopped, so Show has to come
    // before Stop.
    bool ends = clip.wrapMode == WrapMode::Once && elapsed_ >= clip.Length();
    Show(clip, clip.WrapTime(elapsed_));
    if (ends) Stop();
}

void AnimationClipPlayer::Show(const AnimationClip& clip, float clipTime) {
    int applied = clip.Apply(sceneObject(), clipTime);
    if (applied < static_cast<int>(clip.curves.size()) && reported_.emplace(clip.name).second) {
        Debug::LogWarning("AnimationClipPlayer on '" + sceneObject().name() + "': clip '" + clip.name + "' drives " +
                          std::to_string(clip.curves.size() - static_cast<std::size_t>(applied)) +
                          " missing properties");
    }
}

}  // namespace engine
