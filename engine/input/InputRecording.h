#pragma once

// A recorded run: what it started from and every frame whose input changed.
//
// The file (little-endian throughout):
//   magic    "HTRECORD" (8 bytes), then u32 format version (kFormatVersion)
//   fields   u32 count, then per field: str key, str value. The runner keeps the run's
//            settings here (seed, frameTime, scene, clockStart, language, build, version,
//            frames, endDigest, ...), all as text.
//   files    u32 count, then per file: u8 place (0: inside the data folder, 1: beside it,
//            the folder's path with the name appended), str name, u64 size, the bytes
//   frames   u32 count, then per frame in increasing frame order: i64 frame number (the
//            world's frame count, first frame 1), f64 frame seconds, i32 screen width,
//            i32 screen height, u32 axis count + (str name, f32 value) each, u32 count +
//            str each for the held buttons, those that went down and those that went up,
//            u32 pointer count + (i32 pointer id, u8 phase, f32 x, f32 y) each, u32 count +
//            u8 each (1 paused, 0 resumed) for the pause notifications (window focus) that
//            came before the frame
//   trailer  "HTRECEND" (8 bytes); nothing may follow
//   str      u32 byte length, then the bytes (UTF-8, no NUL)
//
// A frame is stored when its input, frame time or screen size differ from the frame before
// (and always when a button went down or up, a pointer moved or a pause notification came); frames in between repeat
// the held buttons, axes, frame time and screen size of the last stored one, with nothing going down or up. Reading
// checks every length against what is left of the file and against fixed limits, so a truncated or hostile file fails
// with a RecordingError, never a crash.

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputFrame.h"

namespace engine {

class RecordingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RecordedFile {
    enum class Place : std::uint8_t { Inside = 0, Beside = 1 };
    Place place = Place::Inside;
    std::string name;  // relative path inside the folder, or the suffix beside it
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const RecordedFile&, const RecordedFile&) = default;
};

struct RecordedFrame {
    std::int64_t frame = 0;
    double frameSeconds = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    InputFrame input;
    std::vector<std::uint8_t> pausesBefore;  // 1 paused, 0 resumed, in order
};

struct InputRecording {
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 31;
    static constexpr std::size_t kMaxStartFileBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMaxStringBytes = std::size_t{1} << 20;

    std::map<std::string, std::string> fields;
    std::vector<RecordedFile> files;
    std::vector<RecordedFrame> frames;

    // The field's value; empty when the recording has no such field.
    std::string Field(const std::string& key) const;

    std::vector<std::uint8_t> Encode() const;
    // Throws RecordingError for a truncated or malformed recording, naming what was wrong.
    static InputRecording Decode(std::span<const std::uint8_t> bytes);

    // Written whole to a temporary file that then replaces `path`; throws FileError.
    void Save(const std::string& path) const;
    // Throws RecordingError, also when the file cannot be read (the FileError's reason in it).
    static InputRecording Load(const std::string& path);

    // A start-state file name that stays inside its folder: relative, no "." or ".."
    // component, no empty component, no NUL or control character; beside the folder, no
    // '/' at all.
    static bool SafeName(const RecordedFile& file);
};

}  // namespace engine
