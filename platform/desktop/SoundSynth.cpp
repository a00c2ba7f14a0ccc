/*
 * Builds the game's sounds from sines and filtered noise. SynthesizeMono finds a recipe by name,
 * has its function add voices into a Clip, closes the seam if the sound loops and scales the
 * result to a fixed peak; Synthesize turns that into 16-bit stereo. Voices are described by curves
 * of time and by small filters that carry their own state from sample to sample. Random draws come
 * mostly from the clip's one noise stream, seeded from the recipe's name, so adding or reordering
 * noisy voices also changes the noise in those after them.
 */
#include "platform/desktop/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(SoundSynth::kRate);

// A linear congruential generator: the unsigned state wraps at 32 bits, and equal seeds give equal
// sequences.
struct Noise {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in such a generator. The other 24 fit a
        // float exactly and map to -1 up to, but not including, 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    // Maps -1..1 onto low..high, so a draw of 0 gives the middle of the range.
    float Range(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }
};

// Second-order filter (the usual cookbook forms).
struct Biquad {
    // The defaults pass the input through unchanged. The second row is the memory of the last two
    // inputs and outputs, so one object must serve one stream of samples.
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Dividing by a0 here saves doing it per sample. The five values fill the coefficients and
    // leave the memory at zero.
    static Biquad Make(float b0, float b1, float b2, float a0, float a1, float a2) {
        return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
    }
    static Biquad LowPass(float hz, float q = 0.707f) {
        const float w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        return Make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    static Biquad HighPass(float hz, float q = 0.707f) {
        const float w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        return Make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    // The gain is 1 at the centre frequency whatever q is; a larger q narrows the band and makes
    // it ring longer.
    static Biquad BandPass(float hz, float q) {
        const float w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
        return Make(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
    }
    // Moves the centre of a band-pass without resetting its state.
    void Retune(const Biquad& to) { b0 = to.b0, b1 = to.b1, b2 = to.b2, a1 = to.a1, a2 = to.a2; }
    float operator()(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values move first; storing x or y before that would lose the previous sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Raised-cosine edges: 0 outside [0, length], 1 inside apart from the attack and release.
float Window(float t, float length, float attack, float release) {
    // Times outside return here, so an attack or release of 0 never reaches its division below.
    // Half way through the attack the gain is 0.5, and where the two edges overlap they multiply.
    if (t < 0 || t > length) return 0;
    float g = 1;
    if (t < attack) g *= 0.5f - 0.5f * std::cos(kTau * 0.5f * t / attack);
    if (t > length - release) g *= 0.5f - 0.5f * std::cos(kTau * 0.5f * (length - t) / release);
    return g;
}

using Curve = std::function<float(float)>;  // of the time since the sound's start

// The buffer a recipe mixes into. Voices add to what is already there, so they may overlap, and
// sums above 1 are fine because the finished clip is scaled afterwards.
class Clip {
public:
    Clip(float seconds, std::uint32_t seed) : samples_(static_cast<std::size_t>(seconds * kRate)), noise_{seed} {}

    Noise& noise() { return noise_; }
    float seconds() const { return static_cast<float>(samples_.size()) / kRate; }

    // A tone whose pitch follows `hz`, made of `partials` (multiple of the pitch, level),
    // shaped by the window and `level`.
    void Tone(float start, float length, const Curve& hz, const Curve& level,
              std::initializer_list<std::pair<float, float>> partials, float attack = 0.005f, float release = 0.02f) {
        // Counts turns, adding a little per sample, so the wave stays continuous while the pitch
        // moves. It is not wrapped itself: partials such as 2.76 would jump if it were. Only the
        // product with the multiple is reduced to one turn, for the sine's precision.
        double phase = 0;
        ForSpan(start, length, [&](std::size_t i, float t) {
            phase += hz(t) / kRate;
            float v = 0;
            for (const auto& [multiple, gain] : partials)
                v += gain * std::sin(kTau * static_cast<float>(std::fmod(phase * multiple, 1.0)));
            samples_[i] += v * level(t) * Window(t, length, attack, release);
        });
    }

    // Filtered noise; `filter` shapes each sample and may change over time.
    void Noisy(float start, float length, const Curve& level, const std::function<float(float, float)>& filter,
               float attack = 0.005f, float release = 0.03f) {
        // The filter runs once per sample in time order, which is what lets it keep state. Level
        // and window act on its output, so the fades do not disturb that state.
        ForSpan(start, length, [&](std::size_t i, float t) {
            samples_[i] += filter(noise_.Next(), t) * level(t) * Window(t, length, attack, release);
        });
    }

    std::vector<float>& samples() { return samples_; }

private:
    // Calls f for the samples of the span that lie inside the clip, with the time since the
    // voice's start. What runs past the end is cut, including any release there, so a recipe's
    // length must cover its voices.
    void ForSpan(float start, float length, const std::function<void(std::size_t, float)>& f) {
        const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
        const auto last = std::min(samples_.size(), static_cast<std::size_t>((start + length) * kRate));
        for (std::size_t i = first; i < last; ++i) f(i, static_cast<float>(i) / kRate - start);
    }

    std::vector<float> samples_;
    Noise noise_;
};

Curve Constant(float v) {
    return [v](float) { return v; };
}
// Falls to about 37 percent of the gain after 1 / rate seconds: a rate of 5 takes 0.2 s.
Curve Decay(float rate, float gain = 1) {
    return [rate, gain](float t) { return gain * std::exp(-rate * t); };
}
// From `from` to `to` over `length`, exponentially, then held.
Curve Glide(float from, float to, float length) {
    // Equal times give equal pitch ratios: from 260 to 110, the half-way value is about 169, not
    // 185. Both ends must be above zero, and so must the length.
    return [=](float t) { return from * std::pow(to / from, std::min(t / length, 1.0f)); };
}

// ---- Voices --------------------------------------------------------------------------

const std::initializer_list<std::pair<float, float>> kSine{{1, 1}};
// Partials that are not whole multiples of the pitch sound like struck metal; the whole multiples
// in the sets below fuse into one note.
const std::initializer_list<std::pair<float, float>> kBell{{1, 1}, {2.76f, 0.35f}, {5.4f, 0.15f}};
const std::initializer_list<std::pair<float, float>> kBrass{{1, 1},    {2, 0.6f}, {3, 0.45f},
                                                            {4, 0.3f}, {5, 0.2f}, {6, 0.12f}};
const std::initializer_list<std::pair<float, float>> kGrowl{{1, 1},     {2, 0.7f},   {3, 0.6f}, {4, 0.5f},
                                                            {5, 0.45f}, {6, 0.35f},  {7, 0.3f}, {8, 0.25f},
                                                            {9, 0.2f},  {10, 0.15f}, {12, 0.1f}};
const std::initializer_list<std::pair<float, float>> kVoice{{1, 1}, {2, 0.45f}, {3, 0.2f}};

// A small animal's squeak: a fast glide with a quick vibrato.
void Squeak(Clip& c, float start, float length, float from, float to, float level = 1) {
    // The pitch arrives after 70 percent of the length and holds. From 2400 to 3400 over 0.11 s it
    // gets there at 0.077 s, with a vibrato of 96 Hz either way.
    const Curve glide = Glide(from, to, length * 0.7f);
    c.Tone(
        start, length, [=](float t) { return glide(t) + 0.04f * from * std::sin(kTau * 38 * t); }, Constant(level),
        kVoice, 0.006f, length * 0.4f);
}

// Breath through teeth: noise above a few kilohertz.
void Hiss(Clip& c, float start, float length, float level, float fromHz, float toHz) {
    Biquad high = Biquad::HighPass(2500);
    Biquad band = Biquad::BandPass(fromHz, 0.8f);
    const Curve centre = Glide(fromHz, toHz, length);
    int retune = 0;
    c.Noisy(
        start, length, Constant(level),
        [=](float x, float t) mutable {
            // New coefficients need a sine and a cosine, so they are worked out once in 64
            // samples. Retune keeps the filter's memory, which avoids a click at each change.
            if (retune++ % 64 == 0) band.Retune(Biquad::BandPass(centre(t), 0.8f));
            return band(high(x)) * 2.5f;
        },
        0.06f, length * 0.5f);
}

// A throaty sound at `hz` roughened at `roughness` hertz, with breath under it.
void Growl(Clip& c, float start, float length, const Curve& hz, float roughness, float level, float breathHz) {
    Noise& n = c.noise();
    // A random starting angle for the pitch wobble, so that growls do not waver in step. It takes
    // one draw from the clip's noise.
    const float jitter = n.Range(0.0f, 6.0f);
    // The pitch wavers by 3 percent, while the level swings between 0.1 and 1.0 of `level`,
    // `roughness` times a second.
    c.Tone(
        start, length, [=](float t) { return hz(t) * (1 + 0.03f * std::sin(kTau * 7.3f * t + jitter)); },
        [=](float t) { return level * (0.55f + 0.45f * std::sin(kTau * roughness * t)); }, kGrowl, 0.04f,
        length * 0.35f);
    Biquad low = Biquad::LowPass(breathHz);
    c.Noisy(
        start, length, Constant(level * 0.5f), [=](float x, float) mutable { return low(x); }, 0.03f, length * 0.4f);
}

// Each chirp starts after the previous one and a random gap. Five take at most 5 * (0.09 + 0.08) =
// 0.85 s, which must fit the clip.
void Bird(Clip& c, float start, int chirps, float baseHz) {
    Noise& n = c.noise();
    float t = start;
    for (int i = 0; i < chirps; ++i) {
        const float len = n.Range(0.05f, 0.09f);
        const float from = baseHz * n.Range(0.85f, 1.15f);
        Squeak(c, t, len, from, from * n.Range(1.2f, 1.5f), 0.35f);
        t += len + n.Range(0.03f, 0.08f);
    }
}

// Snow: many short grains of band-limited noise.
void Crunch(Clip& c, float start, float length, float level) {
    Biquad low = Biquad::LowPass(3500);
    Biquad high = Biquad::HighPass(400);
    // The grains have their own generator with a fixed seed, so their timing is the same on each
    // call; the noise they shape still comes from the clip.
    Noise grains{0x5eedu};
    float hold = 0;
    c.Noisy(
        start, length, Decay(4, level),
        [=](float x, float) mutable {
            // Next exceeds 0.93 in about 3.5 percent of samples, so a new grain begins roughly
            // every 29 samples. Until then the level halves in about 138 samples.
            if (grains.Next() > 0.93f) hold = grains.Range(0.3f, 1.0f);
            hold *= 0.995f;
            return high(low(x * hold)) * 2.2f;
        },
        0.01f, 0.06f);
}

// ---- Clips ---------------------------------------------------------------------------

struct Recipe {
    std::string_view name;
    float seconds;
    bool loop;
    void (*make)(Clip&);
};

// A short high tone with a burst of filtered noise at its front for the snap.
void UiClick(Clip& c) {
    c.Tone(0, 0.08f, Constant(2400), Decay(70), kSine, 0.001f, 0.03f);
    Biquad high = Biquad::HighPass(3000);
    c.Noisy(
        0, 0.012f, Constant(0.4f), [=](float x, float) mutable { return high(x); }, 0.001f, 0.006f);
}

void QuestNew(Clip& c) {
    c.Tone(0, 0.9f, Constant(1318.5f), Decay(5), kBell, 0.003f, 0.2f);
    // The second, higher note enters while the first still rings, and both end with the clip at
    // 0.9 s.
    c.Tone(0.16f, 0.74f, Constant(1760), Decay(5), kBell, 0.003f, 0.2f);
}

void QuestComplete(Clip& c) {
    const float notes[] = {523.25f, 659.25f, 783.99f};
    // Notes last 0.16 s but start 0.14 s apart, so each fades under the next.
    for (int i = 0; i < 3; ++i)
        c.Tone(0.14f * static_cast<float>(i), 0.16f, Constant(notes[i]), Constant(0.6f), kBrass, 0.015f, 0.04f);
    // The held note starts at 0.42 = 3 * 0.14, where a fourth short note would, an octave above
    // the first. It and the quieter note under it end at 1.4 s, the recipe's length.
    c.Tone(
        0.42f, 0.98f, [](float t) { return 1046.5f * (1 + 0.006f * std::sin(kTau * 5.5f * t)); }, Decay(1.2f, 0.7f),
        kBrass, 0.02f, 0.25f);
    c.Tone(0.42f, 0.98f, Constant(783.99f), Decay(1.5f, 0.3f), kBrass, 0.02f, 0.25f);
}

void CollectSingle(Clip& c) {
    // A falling thud, with a brief low-passed knock over its start.
    c.Tone(0, 0.25f, Glide(260, 110, 0.12f), Decay(14), {{1, 1}, {2, 0.15f}}, 0.006f, 0.08f);
    Biquad low = Biquad::LowPass(450);
    c.Noisy(
        0, 0.05f, Constant(0.6f), [=](float x, float) mutable { return low(x); }, 0.003f, 0.03f);
}

void CollectGoldCorn(Clip& c) {
    const float scale[] = {2093, 2349.3f, 2637, 3136, 3520, 4186, 4698.6f, 5274};
    Noise& n = c.noise();
    for (int i = 0; i < 10; ++i) {
        // Even steps of 0.06 s loosened by up to 0.03 s. The last note starts by 0.57 s, and each
        // has whatever is left of the clip's second to ring.
        const float start = 0.06f * static_cast<float>(i) + n.Range(0.0f, 0.03f);
        // The cast drops the fraction, so a limit of 7.99 gives indices 0 to 7; a limit above 8
        // could read past the array.
        const float hz = scale[static_cast<int>(n.Range(0, 7.99f))];
        c.Tone(start, 1.0f - start, Constant(hz), Decay(9, 0.35f), {{1, 1}, {2.01f, 0.3f}}, 0.002f, 0.15f);
    }
}

void PlayerAttack1(Clip& c) {
    Squeak(c, 0, 0.11f, 2400, 3400);
    Squeak(c, 0.15f, 0.13f, 2700, 3700);
}
void PlayerAttack2(Clip& c) {
    Squeak(c, 0, 0.12f, 3300, 2500);
    Squeak(c, 0.16f, 0.12f, 3000, 3800, 0.8f);
}

void MouseAttack1(Clip& c) { Squeak(c, 0, 0.18f, 4600, 5600); }
void MouseAttack2(Clip& c) {
    Squeak(c, 0, 0.1f, 5000, 6000);
    Squeak(c, 0.13f, 0.11f, 5200, 4600);
}
void MouseDie(Clip& c) {
    // The level trembles 22 times a second between 0.2 and 1.0 while the pitch falls.
    c.Tone(
        0, 0.45f, Glide(5600, 2400, 0.4f), [](float t) { return 0.6f + 0.4f * std::sin(kTau * 22 * t); }, kVoice,
        0.005f, 0.15f);
}

void SnakeAttack1(Clip& c) { Hiss(c, 0, 0.6f, 1, 6000, 4500); }
void SnakeAttack2(Clip& c) {
    Hiss(c, 0, 0.3f, 1, 6500, 5500);
    Hiss(c, 0.32f, 0.48f, 0.9f, 5500, 4000);
}
void SnakeDie(Clip& c) { Hiss(c, 0, 1.0f, 1, 6000, 1500); }

void SquirrelAttack1(Clip& c) {
    // Squeaks of 0.07 s every 0.09 s leave short gaps; the last ends at 0.25 s, inside the 0.3 s
    // clip.
    for (int i = 0; i < 3; ++i) Squeak(c, 0.09f * static_cast<float>(i), 0.07f, 1900, 2500);
}
void SquirrelAttack2(Clip& c) {
    for (int i = 0; i < 4; ++i) Squeak(c, 0.085f * static_cast<float>(i), 0.07f, 2300, 1800);
}
void SquirrelDie(Clip& c) { Squeak(c, 0, 0.5f, 2600, 1000); }

void WolfAttack1(Clip& c) { Growl(c, 0, 0.7f, Constant(88), 27, 1, 700); }
void WolfAttack2(Clip& c) {
    // The pitch holds 92 Hz for half a second, then climbs by 140 Hz per second to 148 at the end.
    Growl(
        c, 0, 0.9f, [](float t) { return t < 0.5f ? 92.0f : 92.0f + (t - 0.5f) * 140; }, 31, 1, 900);
}
void WolfDie(Clip& c) {
    // Up from 700 to 1300 Hz in 0.08 s, then down to 450 over 0.35 s. The two parts meet at 1300,
    // so the pitch does not jump.
    const Curve yelp = [](float t) {
        return t < 0.08f ? 700 + t / 0.08f * 600 : 1300 * std::pow(450.0f / 1300, std::min((t - 0.08f) / 0.35f, 1.0f));
    };
    c.Tone(0, 0.5f, yelp, Constant(1), kVoice, 0.01f, 0.12f);
    c.Tone(0.52f, 0.28f, Glide(1000, 500, 0.25f), Constant(0.5f), kVoice, 0.01f, 0.1f);
}

void BadgerAttack1(Clip& c) { Growl(c, 0, 0.35f, Glide(125, 105, 0.3f), 18, 1, 500); }
void BadgerAttack2(Clip& c) {
    Growl(c, 0, 0.2f, Constant(120), 17, 1, 500);
    Growl(c, 0.24f, 0.21f, Glide(130, 100, 0.2f), 19, 0.9f, 500);
}
// The pitch drops by more than half, and the roughness is slower than in the attacks.
void BadgerDie(Clip& c) { Growl(c, 0, 0.8f, Glide(120, 55, 0.7f), 12, 1, 400); }

void ChildNeed(Clip& c) { Squeak(c, 0, 0.3f, 3000, 3900, 0.7f); }
void ChildCall(Clip& c) {
    Squeak(c, 0, 0.22f, 2500, 3700);
    Squeak(c, 0.3f, 0.28f, 3700, 2600);
}

void Digging(Clip& c) {
    // Three strokes of 0.24 s, 0.3 s apart; the last ends at 0.84 s.
    for (int i = 0; i < 3; ++i) Crunch(c, 0.3f * static_cast<float>(i), 0.24f, 1);
}

// Leaves stirring in a light wind: a plain bed with nothing in it to recognise; the birds,
// insects and gusts are one-shots laid over it at random.
void AmbienceSummer(Clip& c) {
    // Must equal the recipe's seconds. The clip itself is longer by the seam, and swells with a
    // whole number of cycles in 12 s have the same level at t and t + 12, so the cross-fade joins
    // equal loudness.
    const float length = 12;
    Biquad low = Biquad::LowPass(1400);
    Biquad high = Biquad::HighPass(220);
    c.Noisy(
        0, c.seconds(),
        [=](float t) {
            return 0.25f * (0.8f + 0.1f * std::sin(kTau * 2 * t / length) + 0.1f * std::sin(kTau * 5 * t / length + 1));
        },
        [=](float x, float) mutable { return high(low(x)); }, 0, 0);
    // A second layer made from further draws of the noise, unrelated to the first. Neither layer
    // has fades at its ends, since a dip there would be heard at each repeat.
    Biquad rumble = Biquad::LowPass(160);
    c.Noisy(
        0, c.seconds(), Constant(0.35f), [=](float x, float) mutable { return rumble(x); }, 0, 0);
}

// Wind: noise through a band that wanders gently, over a low rumble.
void AmbienceWinter(Clip& c) {
    // Again the recipe's seconds, so that the sines for level and band repeat with the loop.
    const float length = 10;
    Biquad band = Biquad::BandPass(500, 1.2f);
    int retune = 0;
    c.Noisy(
        0, c.seconds(),
        [=](float t) {
            return 0.9f *
                   (0.75f + 0.15f * std::sin(kTau * 2 * t / length) + 0.1f * std::sin(kTau * 3 * t / length + 2));
        },
        [=](float x, float t) mutable {
            // The band's centre wanders between 400 and 700 Hz, twice per loop.
            if (retune++ % 64 == 0)
                band.Retune(Biquad::BandPass(550 + 150 * std::sin(kTau * 2 * t / length + 0.5f), 1.2f));
            return band(x);
        },
        0, 0);
    Biquad rumble = Biquad::LowPass(140);
    c.Noisy(
        0, c.seconds(), Constant(0.8f), [=](float x, float) mutable { return rumble(x); }, 0, 0);
}

// ---- The forest's calls (one-shots over the beds) -------------------------------------

// A whistled note gliding between two pitches.
void Whistle(Clip& c, float start, float length, float from, float to, float level) {
    // Unlike Squeak, the glide takes the whole length and there is no vibrato.
    const Curve glide = Glide(from, to, length);
    c.Tone(start, length, glide, Constant(level), kSine, 0.01f, length * 0.3f);
}

void BirdPhrase(Clip& c) { Bird(c, 0.05f, 5, 3400); }
void BirdWhistle(Clip& c) {
    Whistle(c, 0.05f, 0.35f, 2700, 3600, 0.8f);
    Whistle(c, 0.5f, 0.45f, 3600, 2500, 0.7f);
}
void BirdTrill(Clip& c) {
    // Fourteen squeaks, 0.065 s apart and 0.045 s long, are heard as one trill ending near 1 s.
    for (int i = 0; i < 14; ++i) Squeak(c, 0.1f + 0.065f * static_cast<float>(i), 0.045f, 5200, 5900, 0.5f);
}
void BirdFalling(Clip& c) {
    const float notes[] = {4300, 3900, 3500, 3100};
    // Each note slides down by about 5 percent onto its listed pitch.
    for (int i = 0; i < 4; ++i)
        Whistle(c, 0.05f + 0.3f * static_cast<float>(i), 0.22f, notes[i] * 1.05f, notes[i], 0.6f);
}
// Far off and low: two soft falling notes.
void BirdFar(Clip& c) {
    Whistle(c, 0.1f, 0.35f, 820, 780, 0.5f);
    Whistle(c, 0.6f, 0.5f, 660, 620, 0.45f);
}

// A cricket: a high carrier in quick pulses, grouped.
void Cricket(Clip& c, float hz, float pulseHz, float groupSeconds) {
    c.Tone(
        0.05f, c.seconds() - 0.1f, Constant(hz),
        [=](float t) {
            // Sounds for the first 55 percent of each group: with groups of 0.42 s, about 0.23 s
            // on and 0.19 s off.
            const float inGroup = std::fmod(t, groupSeconds) < groupSeconds * 0.55f ? 1.0f : 0.0f;
            const float pulse = 0.5f + 0.5f * std::sin(kTau * pulseHz * t);
            // Squaring narrows the pulses, so they stand apart instead of blending into a tremolo.
            return 0.6f * inGroup * pulse * pulse;
        },
        kSine, 0.05f, 0.3f);
}
void InsectCricket(Clip& c) { Cricket(c, 4400, 32, 0.42f); }
void InsectCicada(Clip& c) {
    Biquad band = Biquad::BandPass(6200, 3);
    // The noise is pulsed 57 times a second, fast enough to be heard as a buzz.
    c.Noisy(
        0, c.seconds(), [](float t) { return 0.8f * (0.6f + 0.4f * std::sin(kTau * 57 * t)); },
        [=](float x, float) mutable { return band(x) * 3; }, 0.6f, 0.8f);
}
// A bee flying past: a buzzing tone swelling and falling in pitch as it goes.
void InsectBee(Clip& c) {
    const float length = c.seconds();
    // The pitch sinks from 235 to 210 Hz with a small flutter, while the level follows half a
    // sine: silent at both ends, loudest in the middle.
    c.Tone(
        0, length, [=](float t) { return 235 - 25 * t / length + 6 * std::sin(kTau * 9 * t); },
        [=](float t) { return 0.3f * std::sin(kTau * 0.5f * t / length); }, kGrowl, 0.2f, 0.4f);
}

// A gust: wind that swells and dies, its band rising with its strength.
void Gust(Clip& c, float lowHz, float highHz, float peakAt) {
    const float length = c.seconds();
    Biquad band = Biquad::BandPass(lowHz, 1.0f);
    Biquad soften = Biquad::LowPass(highHz);
    int retune = 0;
    // A quarter sine up to 1 at peakAt, then a quarter cosine down to 0 at the end. peakAt must
    // lie strictly between 0 and the length, as both parts divide by their span.
    const auto swell = [=](float t) {
        return t < peakAt ? std::sin(kTau * 0.25f * t / peakAt)
                          : std::cos(kTau * 0.25f * (t - peakAt) / (length - peakAt));
    };
    c.Noisy(
        0, length, [=](float t) { return swell(t) * swell(t); },
        [=](float x, float t) mutable {
            if (retune++ % 64 == 0) band.Retune(Biquad::BandPass(lowHz + (highHz - lowHz) * swell(t), 1.0f));
            return soften(band(x)) * 2;
        },
        0.01f, 0.05f);
}
void Gust1(Clip& c) { Gust(c, 380, 900, 1.6f); }
void Gust2(Clip& c) { Gust(c, 300, 700, 2.2f); }
void Gust3(Clip& c) { Gust(c, 450, 1200, 1.1f); }

// Wood rubbing on wood: a train of stick-slip impulses ringing two resonances of the branch.
void Creak(Clip& c, float fromHz, float toHz, float body) {
    // Leaves 0.05 s of silence at each end of the clip.
    const float length = c.seconds() - 0.1f;
    Biquad low = Biquad::BandPass(body, 12);
    Biquad high = Biquad::BandPass(body * 2.6f, 9);
    const Curve rate = Glide(fromHz, toHz, length);
    // Starting at a full turn makes the first impulse fall on the first sample.
    float phase = 1;
    c.Noisy(
        0.05f, length, [=](float t) { return std::sin(kTau * 0.5f * t / length); },
        [=](float x, float t) mutable {
            phase += rate(t) / kRate;
            float kick = 0;
            if (phase >= 1) {
                // Keeps the remainder rather than going back to 0, so rounding to whole samples
                // does not slow the train.
                phase -= 1;
                // The noise is used only here, to vary each impulse between 0.7 and 1.3. On the
                // samples between, the filters get 0 and ring on by themselves.
                kick = 1 + 0.3f * x;
            }
            return low(kick) * 6 + high(kick) * 3;
        },
        0.05f, 0.2f);
}
void Creak1(Clip& c) { Creak(c, 28, 60, 420); }
void Creak2(Clip& c) { Creak(c, 70, 35, 330); }
void Creak3(Clip& c) { Creak(c, 40, 90, 560); }
void Creak4(Clip& c) { Creak(c, 55, 45, 260); }

// ---- Footsteps ------------------------------------------------------------------------

// A soft pat on packed earth and leaf litter: a dull thump with a little rustle.
void StepEarth(Clip& c, float thumpHz, float rustle) {
    Biquad low = Biquad::LowPass(thumpHz);
    c.Noisy(
        0, c.seconds(), Decay(45), [=](float x, float) mutable { return low(x) * 4; }, 0.002f, 0.04f);
    // The rustle comes 0.01 s after the thump and dies away more slowly.
    Biquad band = Biquad::BandPass(2500, 1);
    c.Noisy(
        0.01f, c.seconds() - 0.01f, Decay(30, rustle), [=](float x, float) mutable { return band(x); }, 0.004f, 0.04f);
}
void StepSnow(Clip& c, float level) { Crunch(c, 0, c.seconds(), level); }
// Claws on bark: two or three ticks close together, ringing a little.
void StepBark(Clip& c, std::initializer_list<float> ticks, float hz) {
    Biquad band = Biquad::BandPass(hz, 4);
    Noise& n = c.noise();
    // Each tick's lambda copies the band filter, so it starts at rest and ticks do not ring into
    // each other.
    for (float at : ticks) {
        const float gain = n.Range(0.7f, 1.0f);
        c.Noisy(
            at, 0.012f, Decay(400, gain), [=](float x, float) mutable { return band(x) * 3; }, 0.0005f, 0.004f);
    }
}

constexpr float kSeam = 0.5f;  // seconds of a loop cross-faded over its end

// Names must be lower case, because requests are lowered before the search, and each also seeds
// its sound, so renaming a recipe changes its noise.
const Recipe kRecipes[] = {
    {"ui_click", 0.08f, false, UiClick},
    {"quest_new", 0.9f, false, QuestNew},
    {"quest_complete", 1.4f, false, QuestComplete},
    {"collect_single", 0.25f, false, CollectSingle},
    {"collect_goldcorn", 1.0f, false, CollectGoldCorn},
    {"player_attack1", 0.3f, false, PlayerAttack1},
    {"player_attack2", 0.3f, false, PlayerAttack2},
    {"mouse_attack1", 0.2f, false, MouseAttack1},
    {"mouse_attack2", 0.25f, false, MouseAttack2},
    {"mouse_die", 0.45f, false, MouseDie},
    {"snake_attack1", 0.6f, false, SnakeAttack1},
    {"snake_attack2", 0.8f, false, SnakeAttack2},
    {"snake_die", 1.0f, false, SnakeDie},
    {"squirrel_attack1", 0.3f, false, SquirrelAttack1},
    {"squirrel_attack2", 0.35f, false, SquirrelAttack2},
    {"squirrel_die", 0.5f, false, SquirrelDie},
    {"wolf_attack1", 0.7f, false, WolfAttack1},
    {"wolf_attack2", 0.9f, false, WolfAttack2},
    {"wolf_die", 0.8f, false, WolfDie},
    {"badger_attack1", 0.35f, false, BadgerAttack1},
    {"badger_attack2", 0.45f, false, BadgerAttack2},
    {"badger_die", 0.8f, false, BadgerDie},
    {"child_need", 0.35f, false, ChildNeed},
    {"child_call", 0.6f, false, ChildCall},
    {"digging", 0.9f, false, Digging},
    {"ambience_summer", 12.0f, true, AmbienceSummer},
    {"ambience_winter", 10.0f, true, AmbienceWinter},
    {"amb_bird1", 1.6f, false, BirdPhrase},
    {"amb_bird2", 1.6f, false, BirdWhistle},
    {"amb_bird3", 1.6f, false, BirdTrill},
    {"amb_bird4", 1.6f, false, BirdFalling},
    {"amb_bird5", 1.6f, false, BirdFar},
    {"amb_insect1", 2.5f, false, InsectCricket},
    {"amb_insect2", 2.5f, false, InsectCicada},
    {"amb_insect3", 2.5f, false, InsectBee},
    {"amb_gust1", 4.0f, false, Gust1},
    {"amb_gust2", 4.0f, false, Gust2},
    {"amb_gust3", 4.0f, false, Gust3},
    {"amb_creak1", 1.5f, false, Creak1},
    {"amb_creak2", 1.5f, false, Creak2},
    {"amb_creak3", 1.5f, false, Creak3},
    {"amb_creak4", 1.5f, false, Creak4},
    {"step_earth1", 0.12f, false, [](Clip& c) { StepEarth(c, 500, 0.2f); }},
    {"step_earth2", 0.12f, false, [](Clip& c) { StepEarth(c, 420, 0.3f); }},
    {"step_earth3", 0.12f, false, [](Clip& c) { StepEarth(c, 600, 0.15f); }},
    {"step_snow1", 0.2f, false, [](Clip& c) { StepSnow(c, 1); }},
    {"step_snow2", 0.2f, false, [](Clip& c) { StepSnow(c, 0.9f); }},
    {"step_snow3", 0.2f, false, [](Clip& c) { StepSnow(c, 0.8f); }},
    {"step_bark1", 0.08f, false,
     [](Clip& c) {
         StepBark(c, {0.005f, 0.022f}, 3200);
     }},
    {"step_bark2", 0.08f, false,
     [](Clip& c) {
         StepBark(c, {0.005f, 0.018f, 0.034f}, 2800);
     }},
    {"step_bark3", 0.08f, false,
     [](Clip& c) {
         StepBark(c, {0.005f, 0.03f}, 3600);
     }},
};

// Names outside the set: the recipe of the first word found in them.
const std::pair<std::string_view, std::string_view> kWords[] = {
    {"ambience", "ambience_winter"}, {"loop", "ambience_winter"},
    {"click", "ui_click"},           {"quest", "quest_complete"},
    {"collect", "collect_single"},   {"corn", "collect_goldcorn"},
    {"attack", "player_attack1"},    {"die", "squirrel_die"},
    {"child", "child_call"},         {"dig", "digging"},
};

// Exact match only; null if there is none. The pointer refers to the constant table and stays
// valid.
const Recipe* Find(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

// Blends the extra `seam` seconds at the end into the start, so the loop's last sample is
// followed by what came after it when it was made.
void CloseLoop(std::vector<float>& s, std::size_t seam) {
    // The buffer must be at least as long as twice the seam, so that the blended start does not
    // reach into the tail it reads from.
    const std::size_t length = s.size() - seam;
    for (std::size_t i = 0; i < seam; ++i) {
        // At i = 0 the weight is all on s[length], the sample that followed the last one kept; by
        // the end of the seam it has moved to the start's own samples.
        const float w = static_cast<float>(i) / static_cast<float>(seam);
        // Equal power: the two noise beds are unrelated.
        s[i] = s[i] * std::sin(w * kTau / 4) + s[length + i] * std::cos(w * kTau / 4);
    }
    s.resize(length);
}

// Scales the loudest sample to `peak`, so levels inside a recipe set only the balance between its
// voices. A silent clip is left alone, which avoids dividing by zero.
void Normalise(std::vector<float>& s, float peak) {
    float high = 0;
    for (float v : s) high = std::max(high, std::abs(v));
    if (high > 0) {
        for (float& v : s) v *= peak / high;
    }
}

}  // namespace

std::optional<SoundSynth::Mono> SoundSynth::SynthesizeMono(std::string_view clipName) {
    std::string name(clipName);
    // tolower is undefined for negative values, so the characters pass through unsigned char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const Recipe* recipe = Find(name);
    // An exact name wins. Otherwise the order of the table decides, not the order in the name:
    // "corn_collect" gets the recipe for "collect". Once a recipe is found, later words are
    // skipped.
    for (const auto& [word, fallback] : kWords) {
        if (!recipe && name.find(word) != std::string::npos) recipe = Find(fallback);
    }
    if (!recipe) return std::nullopt;
    // Taken from the recipe's name, not the requested one, so a name that falls back gets the very
    // same sound. The hash differs between standard libraries, and the noise with it.
    const auto seed = static_cast<std::uint32_t>(std::hash<std::string_view>()(recipe->name));
    Clip clip(recipe->seconds + (recipe->loop ? kSeam : 0.0f), seed);
    recipe->make(clip);
    // Takes the buffer out of the clip, which must not be used after this.
    Mono out{std::move(clip.samples()), recipe->loop};
    if (recipe->loop) CloseLoop(out.samples, static_cast<std::size_t>(kSeam * kRate));
    // Comes after the seam is closed, because the cross-fade can change the highest sample.
    Normalise(out.samples, recipe->loop ? kLoopPeak : kOneShotPeak);
    return out;
}

// The views point at string literals in the table, so they outlive the returned vector.
std::vector<std::string_view> SoundSynth::Names() {
    std::vector<std::string_view> names;
    for (const Recipe& r : kRecipes) names.push_back(r.name);
    return names;
}

std::optional<std::vector<std::int16_t>> SoundSynth::Synthesize(std::string_view clipName) {
    std::optional<Mono> mono = SynthesizeMono(clipName);
    if (!mono) return std::nullopt;
    std::vector<std::int16_t> pcm(mono->samples.size() * 2);
    for (std::size_t i = 0; i < mono->samples.size(); ++i) {
        // Samples within -1..1 give at most 32767 either way, which fits 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(mono->samples[i] * 32767.0f));
        // Left and right are interleaved and equal, so sample i fills places 2i and 2i + 1.
        pcm[2 * i] = pcm[2 * i + 1] = v;
    }
    return pcm;
}

}  // namespace platform
