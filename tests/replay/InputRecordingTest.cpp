/*
 * Records a scripted 40-frame run, passes recordings through their byte format and plays them
 * back, then checks that damaged, oversized or badly named ones are refused. RecordScript steps a
 * fresh world and keeps both the recorder's frames and what the game read after each step. Replay
 * feeds such frames to a second world and reads it the same way, so the two Seen lists can be
 * compared by index. The tests of bad headers patch encoded bytes at fixed offsets, so they depend
 * on the layout Encode writes.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputReplay.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::InputRecording;
using engine::PointerPhase;
using engine::RecordedFile;
using engine::RecordingError;

// Everything the game can read of one frame's input.
struct Seen {
    float horizontal = 0, vertical = 0;
    bool jumpHeld = false, jumpDown = false, jumpUp = false, pickDown = false, pickUp = false;
    std::vector<engine::PointerEvent> pointers;
    // Floats are compared exactly, because a replay has to give back the same values and not
    // merely close ones. Pointer events count in order: the same events in another order are a
    // different frame.
    bool operator==(const Seen& o) const {
        if (pointers.size() != o.pointers.size()) return false;
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            if (pointers[i].pointerId != o.pointers[i].pointerId || pointers[i].phase != o.pointers[i].phase ||
                pointers[i].position != o.pointers[i].position)
                return false;
        }
        return horizontal == o.horizontal && vertical == o.vertical && jumpHeld == o.jumpHeld &&
               jumpDown == o.jumpDown && jumpUp == o.jumpUp && pickDown == o.pickDown && pickUp == o.pickUp;
    }
};

// Call this after Step and before the next one, since the went-down and went-up answers belong to
// a single frame. The values fill Seen by position, so their order here must follow its fields.
Seen Read(engine::World& world) {
    const engine::Input& in = world.GetSystem<engine::Input>();
    return {in.AxisValue("Horizontal"), in.AxisValue("Vertical"),  in.ButtonHeld("Jump"),   in.ButtonWentDown("Jump"),
            in.ButtonWentUp("Jump"),    in.ButtonWentDown("Pick"), in.ButtonWentUp("Pick"), in.pointerEvents()};
}

constexpr int kFrames = 40;

// Axes set and changed, a tap (down and up in one frame), a button held over many frames,
// pointer presses, moves and releases, a touch; long quiet stretches between.
void Script(engine::ScriptedInput& s) {
    s.SetAxisAt(3, "Horizontal", 0.5f);
    s.SetAxisAt(3, "Vertical", -0.25f);
    s.At(5, [](engine::ScriptedInput& in) { in.Tap("Pick"); });
    s.PressAt(8, "Jump");
    s.SetAxisAt(12, "Horizontal", -1.0f);
    s.ReleaseAt(20, "Jump");
    s.At(22, [](engine::ScriptedInput& in) {
        in.PointerDown({100, 200});
        in.PointerMove({110, 205});
    });
    s.At(23, [](engine::ScriptedInput& in) { in.PointerMove({130, 210}); });
    s.At(24, [](engine::ScriptedInput& in) {
        in.PointerUp({130, 210});
        in.PointerDown({400, 300}, 0);
    });
    s.At(26, [](engine::ScriptedInput& in) { in.PointerUp({400, 300}, 0); });
    // Going back to zero is a change like any other and has to be stored, or the replay would go
    // on walking at -1.
    s.SetAxisAt(30, "Horizontal", 0.0f);
    s.At(33, [](engine::ScriptedInput& in) {
        in.Press("Jump");
        in.Tap("Pick");
    });
}

InputRecording RecordScript(std::vector<Seen>& seen) {
    test::TestWorld game;
    // The script has to be in place and the recorder created before the first Step, or frame 1
    // would be missing from the record.
    Script(game->GetSystem<engine::Input>().UseScriptedInput());
    engine::InputRecorder recorder(game.world());
    for (int i = 0; i < kFrames; ++i) {
        game.Step();
        // Index i holds frame i + 1, because frames are numbered from 1 and the read comes after
        // the step.
        seen.push_back(Read(game.world()));
    }
    InputRecording recording;
    recording.fields["seed"] = "7";
    recording.frames = recorder.TakeFrames();
    return recording;
}

std::vector<Seen> Replay(const InputRecording& recording, std::vector<double>* frameSeconds = nullptr) {
    test::TestWorld game;
    auto source = std::make_unique<engine::InputReplay>(recording.frames, 1.0 / 60.0, engine::Screen::kDefaultWidth,
                                                        engine::Screen::kDefaultHeight);
    engine::InputReplay* replay = source.get();
    game->GetSystem<engine::Input>().SetSource(std::move(source));
    std::vector<Seen> seen;
    for (int i = 0; i < kFrames; ++i) {
        if (frameSeconds) frameSeconds->push_back(replay->FrameSeconds(game->time().frameCount() + 1));
        game.Step();
        seen.push_back(Read(game.world()));
    }
    return seen;
}

TEST(InputRecordingTest, ReplayedInputReadsAsTheRecordedInputFrameForFrame) {
    std::vector<Seen> recorded;
    const InputRecording recording = InputRecording::Decode(RecordScript(recorded).Encode());
    const std::vector<Seen> replayed = Replay(recording);
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) EXPECT_TRUE(replayed[i] == recorded[i]) << "frame " << i + 1;

    // The script's effects are really there (not two idle runs agreeing).
    EXPECT_TRUE(recorded[4].pickDown && recorded[4].pickUp) << "the tap's down and up in frame 5";
    EXPECT_TRUE(recorded[14].jumpHeld && !recorded[14].jumpDown) << "Jump still held, without a new press";
    EXPECT_EQ(recorded[14].horizontal, -1.0f);
    EXPECT_EQ(recorded[21].pointers.size(), 2u);
    EXPECT_TRUE(recorded[32].jumpDown && recorded[32].pickDown);
}

TEST(InputRecordingTest, OnlyFramesWhoseInputChangedAreStored) {
    std::vector<Seen> recorded;
    const InputRecording recording = RecordScript(recorded);
    std::vector<std::int64_t> stored;
    for (const engine::RecordedFrame& f : recording.frames) stored.push_back(f.frame);
    // Frame 1 starts the record; then only the frames the script changes something in: the
    // frame after a tap or a press repeats the held buttons and axes without storing them.
    const std::vector<std::int64_t> expected{1, 3, 5, 8, 12, 20, 22, 23, 24, 26, 30, 33};
    // Frames 34 to 40 were played too but store nothing, so the list ends at 33 and a replay must
    // carry the held state on past its last stored frame.
    EXPECT_EQ(stored, expected);
}

TEST(InputRecordingTest, FrameTimesAndScreenSizesAreRecordedAndPlayedBack) {
    test::TestWorld game;
    game->GetSystem<engine::Input>().UseScriptedInput();
    engine::InputRecorder recorder(game.world());
    game.Step(3, 1.0 / 60.0);
    game->GetSystem<engine::Screen>().SetResolution(800, 600);
    game.Step(2, 1.0 / 30.0);
    const InputRecording recording = InputRecording::Decode([&] {
        InputRecording r;
        r.frames = recorder.TakeFrames();
        return r.Encode();
    }());
    // Frame 1 starts the record and frame 4 holds the new size and time; frames 2, 3 and 5 repeat
    // what came before them.
    ASSERT_EQ(recording.frames.size(), 2u);
    engine::InputReplay replay(recording.frames, 1.0 / 60.0, 1920, 1080);
    EXPECT_DOUBLE_EQ(replay.FrameSeconds(3), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(replay.FrameSeconds(4), 1.0 / 30.0);
    // Past the end of the record the last stored time stays in force. Frame 5 below likewise has
    // no entry and takes its height from frame 4.
    EXPECT_DOUBLE_EQ(replay.FrameSeconds(99), 1.0 / 30.0);
    EXPECT_EQ(replay.ScreenWidth(2), 1920);
    EXPECT_EQ(replay.ScreenWidth(4), 800);
    EXPECT_EQ(replay.ScreenHeight(5), 600);
}

TEST(InputRecordingTest, PauseNotificationsArePlayedBackBeforeTheFramesTheyCameBefore) {
    test::TestWorld game;
    game->GetSystem<engine::Input>().UseScriptedInput();
    engine::InputRecorder recorder(game.world());
    game.Step(3);
    game->application().NotifyPause(true);
    game.Step(2);
    // Two notifications between frames 5 and 6 are kept apart and in order, though the second
    // undoes the first.
    game->application().NotifyPause(false);
    game->application().NotifyPause(true);
    game.Step(1);
    InputRecording recording;
    recording.frames = recorder.TakeFrames();
    recording = InputRecording::Decode(recording.Encode());

    test::TestWorld replayed;
    auto source = std::make_unique<engine::InputReplay>(recording.frames, 1.0 / 60.0, 1920, 1080);
    std::vector<std::pair<std::int64_t, bool>> seen;
    engine::World* world = &replayed.world();
    // The handler is set while the source is still owned here, because the next line moves it
    // away. It notes the frame count at each call, which shows the frame a notification belongs
    // to.
    source->SetPauseHandler([&seen, world](bool paused) { seen.emplace_back(world->time().frameCount(), paused); });
    replayed->GetSystem<engine::Input>().SetSource(std::move(source));
    replayed.Step(8);
    EXPECT_EQ(seen, (std::vector<std::pair<std::int64_t, bool>>{{4, true}, {6, false}, {6, true}}));
}

// Puts something in each section of the format: fields, a file in either place, and frames with
// pointer events and pauses. Cutting its bytes short therefore breaks off inside each kind of
// data.
InputRecording SmallRecording() {
    std::vector<Seen> seen;
    InputRecording r = RecordScript(seen);
    r.fields["build"] = "test";
    r.files.push_back({RecordedFile::Place::Inside, "prefs.json", {'{', '}'}});
    r.files.push_back({RecordedFile::Place::Beside, "data.dat", {1, 2, 3}});
    r.frames.back().pausesBefore = {1, 0};
    return r;
}

TEST(InputRecordingTest, FieldsFilesAndFramesSurviveTheFile) {
    const InputRecording r = SmallRecording();
    const InputRecording back = InputRecording::Decode(r.Encode());
    EXPECT_EQ(back.fields, r.fields);
    EXPECT_EQ(back.files, r.files);
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_EQ(back.frames[i].frame, r.frames[i].frame);
        EXPECT_EQ(back.frames[i].input.axes, r.frames[i].input.axes);
        EXPECT_EQ(back.frames[i].input.held, r.frames[i].input.held);
        EXPECT_EQ(back.frames[i].input.wentDown, r.frames[i].input.wentDown);
        EXPECT_EQ(back.frames[i].input.wentUp, r.frames[i].input.wentUp);
        // Only the number of events is compared; their ids, phases and positions are covered by
        // the replay test through Seen.
        EXPECT_EQ(back.frames[i].input.pointerEvents.size(), r.frames[i].input.pointerEvents.size());
        EXPECT_EQ(back.frames[i].pausesBefore, r.frames[i].pausesBefore);
    }
}

TEST(InputRecordingTest, EveryTruncationIsRefusedWithAnError) {
    const std::vector<std::uint8_t> bytes = SmallRecording().Encode();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_THROW(InputRecording::Decode(std::span(bytes.data(), length)), RecordingError) << "length " << length;
    }
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_THROW(InputRecording::Decode(longer), RecordingError) << "a stray byte after the end";
}

// Overwrites the little-endian u32 at `at`.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    // The lowest byte goes first: 1000 is 0x3e8 and becomes e8 03 00 00. Four bytes must exist
    // from the given offset on, since nothing here checks the size.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(InputRecordingTest, HostileHeadersAndCountsAreRefusedWithAClearMessage) {
    InputRecording empty;
    // With all counts zero the offsets are fixed: eight bytes of magic, the version at 8, then the
    // three counts at 12, 16 and 20 and the trailer from 24. The cases below rely on these
    // numbers.
    const std::vector<std::uint8_t> base = empty.Encode();  // magic, version, 0 fields, 0 files, 0 frames, trailer
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        const char* message;
    };
    // A count can fail in two ways. 0xffffffff is over the limit on entries, while 1000 fields are
    // allowed as a number but cannot fit in the 16 bytes left after the count.
    const Case cases[] = {
        {"another magic", 0, 0x454b4146, "not a Hollowtail recording"},
        {"a later version", 8, 99, "version 99 is not supported"},
        {"four billion fields", 12, 0xffffffffu, "too many entries"},
        {"fields beyond the end", 12, 1000, "truncated"},
        {"files beyond the end", 16, 50000, "truncated"},
        {"frames beyond the end", 20, 0x7fffffffu, "truncated"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = base;
        PutU32(bytes, c.at, c.value);
        try {
            InputRecording::Decode(bytes);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const RecordingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(InputRecordingTest, StartFilesThatWouldLeaveTheDataFolderAreRefused) {
    struct Case {
        RecordedFile::Place place;
        const char* name;
        bool safe;
    };
    // Not only names that climb out of the folder are refused. a//b and ./a would stay inside it,
    // yet an empty or dot part is enough to refuse them, as is a line break.
    const Case cases[] = {
        {RecordedFile::Place::Inside, "prefs.json", true},   {RecordedFile::Place::Inside, "sub/dir/file.txt", true},
        {RecordedFile::Place::Inside, "../escape", false},   {RecordedFile::Place::Inside, "a/../../b", false},
        {RecordedFile::Place::Inside, "/etc/passwd", false}, {RecordedFile::Place::Inside, "a//b", false},
        {RecordedFile::Place::Inside, "./a", false},         {RecordedFile::Place::Inside, "", false},
        {RecordedFile::Place::Inside, "line\nbreak", false}, {RecordedFile::Place::Beside, "data.dat", true},
        {RecordedFile::Place::Beside, "x/../../y", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputRecording::SafeName({c.place, c.name, {}}), c.safe) << c.name;
        InputRecording r;
        r.files.push_back({c.place, c.name, {42}});
        const std::vector<std::uint8_t> bytes = r.Encode();
        if (c.safe) {
            EXPECT_NO_THROW(InputRecording::Decode(bytes)) << c.name;
        } else {
            EXPECT_THROW(InputRecording::Decode(bytes), RecordingError) << c.name;
        }
    }
}

// Bytes this process has read through read(2) so far (rchar of /proc/self/io).
std::uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    // Each line of the file is a key with its colon and a number, so one word and one integer are
    // taken at a time.
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

// A sparse file of `size` bytes that starts with `head`.
void WriteSparse(const std::string& path, const std::vector<std::uint8_t>& head, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    // Growing the file this way leaves a hole that reads as zeros, so two GiB cost almost no disk
    // space and no writing.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

TEST(InputRecordingTest, AHugeHostileFileIsRefusedWithoutReadingItWhole) {
    test::TempDir dir;
    const std::string path = dir.path() + "/huge.htrec";
    const off_t twoGiB = off_t{1} << 31;
    std::vector<std::uint8_t> valid = InputRecording().Encode();
    valid.resize(valid.size() - 8);  // no trailer: what follows is the sparse file's zeros
    PutU32(valid, 20, 1000);         // a thousand frames, the first numbered 0
    std::vector<std::uint8_t> oneField = valid;
    // After the cut to 16 bytes, the key length lands at 16 and the value length at 20. Its bytes
    // ff ff ff 7f are 0x7fffffff, or 2147483647, which is refused from the length alone.
    PutU32(oneField, 12, 1);  // one field...
    oneField.resize(16);      // ...whose key is as long as the zeros say: empty,
    oneField.insert(oneField.end(), {0, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f});  // its value 2 GiB
    struct Case {
        const char* what;
        std::vector<std::uint8_t> head;
        const char* message;
    };
    // The heads are wrong at successive stages: the magic, the version, a field's text, then the
    // frames, where a first number of 0 fails because frames count from 1.
    const Case cases[] = {
        {"another magic", {'N', 'O', 'T', 'A', 'R', 'E', 'C', '!'}, "not a Hollowtail recording"},
        {"a later version", {'H', 'T', 'R', 'E', 'C', 'O', 'R', 'D', 9, 0, 0, 0}, "version 9 is not supported"},
        {"a text longer than allowed", oneField, "oversized text"},
        {"frames numbered 0", valid, "frames are out of order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSparse(path, c.head, twoGiB);
        const std::uint64_t before = BytesReadSoFar();
        try {
            InputRecording::Load(path);
            ADD_FAILURE() << "accepted";
        } catch (const RecordingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The file is 2147483648 bytes and at most 1048575 may be read, so a loader that took in
        // the whole file before checking would fail. The small reads of /proc/self/io count in
        // this difference too.
        EXPECT_LT(BytesReadSoFar() - before, std::uint64_t{1} << 20);
    }
}

TEST(InputRecordingTest, AMissingOrUnreadableFileIsARecordingError) {
    test::TempDir dir;
    EXPECT_THROW(InputRecording::Load(dir.path() + "/absent.htrec"), RecordingError);
    // On Linux a directory can be opened for reading and fails only at the first read, so an error
    // there has to be reported as well as a failed open.
    EXPECT_THROW(InputRecording::Load(dir.path()), RecordingError) << "a directory";
}

}  // namespace
