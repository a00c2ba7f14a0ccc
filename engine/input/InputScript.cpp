/*
 * Turns a text script into calls on a ScriptedInput. Parse cuts the text into lines and ParseLine
 * makes one checked Step of each, or throws InputScriptError with the line number; Load does the
 * same for a file. Schedule then registers the steps in script order, each under its own frame
 * number.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

InputScript::Kind KindNamed(const std::string& word, int line) {
    using K = InputScript::Kind;
    if (word == "key") return K::Key;
    if (word == "hold") return K::Hold;
    if (word == "release") return K::Release;
    if (word == "axis") return K::Axis;
    if (word == "click") return K::Click;
    throw InputScriptError("input script line " + std::to_string(line) + ": unknown step \"" + word + "\"");
}

bool Finite(float v) { return std::isfinite(v); }

InputScript::Step ParseLine(std::istringstream& in, int line) {
    InputScript::Step step;
    std::string word;
    // Builds the exception without throwing it, so that each `throw` stays visible where the check
    // is.
    auto fail = [line](const std::string& why) {
        return InputScriptError("input script line " + std::to_string(line) + ": " + why);
    };
    if (!(in >> step.frame) || step.frame < 1) throw fail("expected a frame number from 1 on");
    if (!(in >> word)) throw fail("expected a step after the frame");
    step.kind = KindNamed(word, line);
    switch (step.kind) {
        case InputScript::Kind::Key:
        case InputScript::Kind::Hold:
        case InputScript::Kind::Release:
            if (!(in >> step.name)) throw fail("expected a button name");
            break;
        case InputScript::Kind::Axis:
            // The Finite test is needed beside the range test: fabs(NaN) > 1 is false, so the
            // range alone would let NaN through.
            if (!(in >> step.name >> step.value) || !Finite(step.value) || std::fabs(step.value) > 1)
                throw fail("expected an axis name and a value in -1..1");
            break;
        case InputScript::Kind::Click:
            if (!(in >> step.at.x >> step.at.y) || !Finite(step.at.x) || !Finite(step.at.y) || step.at.x < 0 ||
                step.at.x > 1 || step.at.y < 0 || step.at.y > 1)
                throw fail("expected a position in fractions of the screen, 0..1 each");
            break;
    }
    // Catches leftovers such as the last word of "5 key Jump now"; names are single words.
    if (in >> word) throw fail("unexpected \"" + word + "\" at the end");
    return step;
}

}  // namespace

std::vector<InputScript::Step> InputScript::Parse(std::string_view text) {
    std::vector<Step> steps;
    std::istringstream lines{std::string(text)};
    std::string raw;
    // Counting in the loop header includes the lines skipped by `continue`, so errors give the
    // line number an editor shows.
    for (int line = 1; std::getline(lines, raw); ++line) {
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        // '\r' is in the set so that an empty line in a file with CRLF endings counts as blank.
        if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank or comment
        std::istringstream in(raw);
        steps.push_back(ParseLine(in, line));
    }
    return steps;
}

// An empty file is no error and gives no steps.
std::vector<InputScript::Step> InputScript::Load(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw InputScriptError("cannot read the input script " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

void InputScript::Schedule(const std::vector<Step>& steps, ScriptedInput& input, const Screen& screen) {
    for (const Step& s : steps) {
        switch (s.kind) {
            case Kind::Key: input.At(s.frame, [name = s.name](ScriptedInput& i) { i.Tap(name); }); break;
            case Kind::Hold: input.PressAt(s.frame, s.name); break;
            case Kind::Release: input.ReleaseAt(s.frame, s.name); break;
            case Kind::Axis: input.SetAxisAt(s.frame, s.name, s.value); break;
            case Kind::Click: {
                // Pixels from the bottom left, as pointers report them.
                auto pixels = [&screen, at = s.at] {
                    return Vector2(at.x * static_cast<float>(screen.width()),
                                   (1 - at.y) * static_cast<float>(screen.height()));
                };
                input.At(s.frame, [pixels](ScriptedInput& i) { i.PointerDown(pixels()); });
                input.At(s.frame + 1, [pixels](ScriptedInput& i) { i.PointerUp(pixels()); });
                break;
            }
        }
    }
}

}  // namespace engine
