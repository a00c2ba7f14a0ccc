#include "platform/desktop/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace platform {
namespace {

constexpr float kTau = 6.2831853f;

struct Noise {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// `sample(t)` in -1..1 over `seconds`, written to both channels.
std::vector<std::int16_t> Render(float seconds, const std::function<float(float)>& sample) {
    auto frames = static_cast<std::size_t>(seconds * SoundSynth::kRate);
    std::vector<std::int16_t> pcm(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / SoundSynth::kRate;
        auto v = static_cast<std::int16_t>(std::clamp(sample(t), -1.0f, 1.0f) * 30000);
        pcm[2 * i] = pcm[2 * i + 1] = v;
    }
    return pcm;
}

float Decay(float t, float rate) {
    return std::exp(-t * rate) * std::min(t * 400, 1.0f);
}

// Extra pitch for the creature in the name, so mice squeak and wolves growl.
float CreaturePitch(const std::string& name) {
    if (name.find("mouse") != std::string::npos)
        return 2.2f;
    if (name.find("snake") != std::string::npos)
        return 1.4f;
    if (name.find("wolf") != std::string::npos)
        return 0.45f;
    if (name.find("badger") != std::string::npos)
        return 0.6f;
    return 1.0f;
}

}  // namespace

std::optional<std::vector<std::int16_t>> SoundSynth::Synthesize(std::string_view clipName) {
    std::string name(clipName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    Noise noise{static_cast<std::uint32_t>(std::hash<std::string>()(name))};
    if (has("ambience") || has("loop")) {
        // Wind: low-passed noise whose level breathes with a whole number of cycles.
        float low = 0;
        const float seconds = 4;
        return Render(seconds, [&](float t) {
            low += (noise.Next() - low) * 0.02f;
            return low * (0.6f + 0.4f * std::sin(kTau * t / seconds)) * 1.5f;
        });
    }
    if (has("click"))
        return Render(0.06f,
                      [&](float t) { return std::sin(kTau * 1800 * t) * Decay(t, 80) * 0.6f; });
    if (has("quest"))
        return Render(0.6f, [&](float t) {
            float f = t < 0.15f ? 660 : t < 0.3f ? 880 : 1320;
            return std::sin(kTau * f * t) * Decay(std::fmod(t, 0.15f), 10) * 0.5f;
        });
    if (has("collect") || has("corn"))
        return Render(0.25f, [&](float t) {
            return std::sin(kTau * (900 + 2400 * t) * t) * Decay(t, 14) * 0.5f;
        });
    if (has("attack")) {
        float pitch = CreaturePitch(name);
        return Render(0.3f, [&](float t) {
            float tone = std::sin(kTau * 220 * pitch * t * (1 - t));
            return (tone * 0.6f + noise.Next() * 0.4f) * Decay(t, 12) * 0.7f;
        });
    }
    if (has("die")) {
        float pitch = CreaturePitch(name);
        return Render(0.7f, [&](float t) {
            return std::sin(kTau * 400 * pitch * (1 - 0.6f * t) * t) * Decay(t, 4) * 0.6f;
        });
    }
    if (has("child"))
        return Render(0.2f, [&](float t) {
            return std::sin(kTau * (1500 + 500 * std::sin(kTau * 12 * t)) * t) * Decay(t, 15) *
                   0.5f;
        });
    if (has("dig"))
        return Render(0.5f, [&](float t) {
            float scrape = std::fmod(t, 0.125f) < 0.06f ? 1.0f : 0.2f;
            return noise.Next() * scrape * Decay(std::fmod(t, 0.125f), 20) * 0.6f;
        });
    return std::nullopt;
}

}  // namespace platform
