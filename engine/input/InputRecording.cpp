/*
 * Turns an InputRecording into one flat byte string and back, and moves that string to and from
 * disk. Encode pushes every part through Writer, and DecodeFrom pulls the same parts in the same
 * order through Reader; the format carries no tags, so the two functions must change together,
 * along with kFormatVersion. Decode and Load differ only in whether Reader is given memory or an
 * open file. DecodeFrom checks values as it meets them and throws RecordingError at the first bad
 * one, so a caller gets a complete recording or none.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/io/DurableFiles.h"
#include "engine/io/FileError.h"
#include "engine/io/FileReader.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "HTRECORD";
constexpr std::string_view kTrailer = "HTRECEND";
// Also the cap on axes per frame, just as the pointer event limit below also caps the pause
// notifications stored with one frame.
constexpr std::size_t kMaxButtonsPerFrame = 256;
constexpr std::size_t kMaxPointerEventsPerFrame = 4096;

class Writer {
public:
    void Raw(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
    void U8(std::uint8_t v) { bytes.push_back(v); }
    // Lowest byte first, made by shifts so that the result does not depend on the machine's byte
    // order: 0x0102 becomes 02 01 00 00.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
    // Copies the bit pattern instead of converting the number, so a replay gets back exactly the
    // value that was recorded, down to the last bit.
    void F32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    void F64(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U64(bits);
    }
    // Counts take four bytes in the format. Without the check a larger one would wrap in the cast:
    // 2^32 + 1 entries would be written as a count of 1, and the reader would take the remaining
    // entries for the next section.
    void Count(std::size_t n) {
        if (n > 0xffffffffu) throw RecordingError("recording: too many entries to write");
        U32(static_cast<std::uint32_t>(n));
    }
    void Str(std::string_view s) {
        Count(s.size());
        Raw(s);
    }
    // Writes the set in its own sorted order, so equal sets give equal bytes.
    template <class Set>
    void Names(const Set& names) {
        Count(names.size());
        for (const std::string& n : names) Str(n);
    }

    std::vector<std::uint8_t> bytes;
};

// Reads a recording from memory, or from a file in pieces as it goes, so that every length is
// checked against what is left before anything that large is read or allocated.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : memory_(bytes), size_(bytes.size()) {}
    Reader(FileReader& file, std::size_t size) : file_(&file), size_(size) {}

    std::size_t left() const { return size_ - at_; }
    // Compares with what is left instead of adding n to the position, since that sum could
    // overflow for a huge n. It relies on at_ never passing size_, which holds because Raw is the
    // one place that advances at_, and it calls Need first.
    void Need(std::size_t n, const char* what) const {
        if (n > left()) throw RecordingError(std::string("recording is truncated (in ") + what + ")");
    }
    // Every other read goes through here. When reading from a file the view points into buffer_
    // and dies with the next read, so callers copy or compare it at once. at_ moves only after
    // Fetch, because Fetch uses left() to size its read and must still count these n bytes as
    // unread.
    std::string_view Raw(std::size_t n, const char* what) {
        Need(n, what);
        const std::uint8_t* p = file_ ? Fetch(n) : memory_.data() + at_;
        at_ += n;
        return {reinterpret_cast<const char*>(p), n};
    }
    std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Raw(1, what)[0]); }
    std::uint32_t U32(const char* what) {
        const std::string_view b = Raw(4, what);
        std::uint32_t v = 0;
        // The cast to uint8_t comes before the widening: where char is signed, a byte of 0xff
        // would otherwise become 0xffffffff and overwrite the higher bytes of the result.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<std::uint8_t>(b[i])} << (8 * i);
        return v;
    }
    std::uint64_t U64(const char* what) {
        const std::string_view b = Raw(8, what);
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t{static_cast<std::uint8_t>(b[i])} << (8 * i);
        return v;
    }
    std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }
    std::int64_t I64(const char* what) { return static_cast<std::int64_t>(U64(what)); }
    float F32(const char* what) {
        const std::uint32_t bits = U32(what);
        float v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    double F64(const char* what) {
        const std::uint64_t bits = U64(what);
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A count of elements each at least `minBytes` long: more than the rest of the file
    // could hold is refused before anything is allocated.
    std::size_t Count(std::size_t minBytes, std::size_t limit, const char* what) {
        const std::size_t n = U32(what);
        if (n > limit) throw RecordingError(std::string("recording has too many entries (in ") + what + ")");
        // Dividing avoids the overflow that n * minBytes could hit. With 100 bytes left and
        // elements of at least 13 bytes, 100 / 13 gives 7, so a count of 8, needing 104 bytes, is
        // refused.
        if (minBytes > 0 && n > left() / minBytes)
            throw RecordingError(std::string("recording is truncated (in ") + what + ")");
        return n;
    }
    std::string Str(const char* what) {
        const std::size_t n = U32(what);
        // The length is checked before Raw so that a corrupt one cannot make Fetch grow its buffer
        // to nearly the size of the file.
        if (n > InputRecording::kMaxStringBytes)
            throw RecordingError(std::string("recording has an oversized text (in ") + what + ")");
        std::string s(Raw(n, what));
        for (char c : s) {
            if (c == '\0') throw RecordingError(std::string("recording has a NUL in a text (in ") + what + ")");
        }
        return s;
    }
    template <class Set>
    void Names(Set& out, const char* what) {
        const std::size_t n = Count(4, kMaxButtonsPerFrame, what);
        // A name that occurs twice is still read in full, which keeps the position right, and then
        // collapses into one entry of the set.
        for (std::size_t i = 0; i < n; ++i) out.insert(Str(what));
    }

private:
    static constexpr std::size_t kChunk = std::size_t{64} << 10;

    // The next n bytes of the file (n is within what is left), valid until the next call.
    const std::uint8_t* Fetch(std::size_t n) {
        // Refills only when the unread bytes do not cover n. The unread ones move to the front so
        // that the result is contiguous. With 10 unread, n = 100 and plenty left in the file, they
        // go to offset 0, want is 65536 and the read asks for 65526 bytes at offset 10. A request
        // larger than a chunk raises want to n.
        if (buffered_ - used_ < n) {
            buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
            buffered_ -= used_;
            used_ = 0;
            // Never less than n, because Raw has already made sure that n is within left().
            // Capping at left() keeps the read inside the size fixed when the Reader was built,
            // even if the file has grown since.
            const std::size_t want = std::min(std::max(n, kChunk), left());
            if (buffer_.size() < want) buffer_.resize(want);
            const std::size_t got = file_->Read(std::span(buffer_).subspan(buffered_, want - buffered_));
            buffered_ += got;
            if (buffered_ < n) throw RecordingError("recording is truncated (the file shrank while it was read)");
        }
        const std::uint8_t* p = buffer_.data() + used_;
        used_ += n;
        return p;
    }

    std::span<const std::uint8_t> memory_;
    FileReader* file_ = nullptr;
    std::size_t size_ = 0;
    // Position in the whole recording, while used_ and buffered_ below are offsets into buffer_:
    // bytes from used_ up to buffered_ are read from the file but not yet handed out, and anything
    // beyond buffered_ is filler.
    std::size_t at_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::size_t buffered_ = 0, used_ = 0;
};

// Declared ahead because Decode, a public member, is defined before it; both unnamed namespaces in
// this file are the same one.
InputRecording DecodeFrom(Reader& r);

}  // namespace

std::string InputRecording::Field(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

// Throws RecordingError if a count or text length does not fit in 32 bits. The enum values of
// place and phase go out as they are, so renumbering either enum changes the format.
std::vector<std::uint8_t> InputRecording::Encode() const {
    Writer w;
    w.Raw(kMagic);
    w.U32(kFormatVersion);
    w.Count(fields.size());
    for (const auto& [key, value] : fields) {
        w.Str(key);
        w.Str(value);
    }
    w.Count(files.size());
    for (const RecordedFile& f : files) {
        w.U8(static_cast<std::uint8_t>(f.place));
        w.Str(f.name);
        w.U64(f.bytes.size());
        w.bytes.insert(w.bytes.end(), f.bytes.begin(), f.bytes.end());
    }
    w.Count(frames.size());
    for (const RecordedFrame& f : frames) {
        w.I64(f.frame);
        w.F64(f.frameSeconds);
        w.I32(f.screenWidth);
        w.I32(f.screenHeight);
        w.Count(f.input.axes.size());
        for (const auto& [name, value] : f.input.axes) {
            w.Str(name);
            w.F32(value);
        }
        w.Names(f.input.held);
        w.Names(f.input.wentDown);
        w.Names(f.input.wentUp);
        w.Count(f.input.pointerEvents.size());
        for (const PointerEvent& e : f.input.pointerEvents) {
            w.I32(e.pointerId);
            w.U8(static_cast<std::uint8_t>(e.phase));
            w.F32(e.position.x);
            w.F32(e.position.y);
        }
        w.Count(f.pausesBefore.size());
        for (std::uint8_t p : f.pausesBefore) w.U8(p);
    }
    w.Raw(kTrailer);
    // The move is needed: bytes is a member of a local, not a local itself, so a plain return
    // would copy the whole recording.
    return std::move(w.bytes);
}

// `bytes` only has to live through the call, as everything in the result is a copy.
InputRecording InputRecording::Decode(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    return DecodeFrom(r);
}

namespace {

InputRecording DecodeFrom(Reader& r) {
    // Testing left() first gives a file shorter than the magic the "not a recording" message
    // instead of Need's "truncated" one. The trailer check at the end does the same.
    if (r.left() < kMagic.size() || r.Raw(kMagic.size(), "magic") != kMagic)
        throw RecordingError("not a Hollowtail recording (no HTRECORD header)");
    const std::uint32_t version = r.U32("version");
    if (version != InputRecording::kFormatVersion) {
        throw RecordingError("recording format version " + std::to_string(version) +
                             " is not supported (this build reads version " +
                             std::to_string(InputRecording::kFormatVersion) + ")");
    }
    InputRecording out;
    // The first argument of each Count is the smallest encoding of one element. A field is two
    // empty texts, 4 + 4 = 8 bytes; a file is place 1, name length 4 and size 8, so 13. Change
    // these whenever an element's layout changes.
    const std::size_t fieldCount = r.Count(8, 4096, "fields");
    for (std::size_t i = 0; i < fieldCount; ++i) {
        std::string key = r.Str("fields");
        // The key is read in a statement of its own because it precedes the value in the file. If
        // a key is repeated, the last value wins.
        out.fields[std::move(key)] = r.Str("fields");
    }
    const std::size_t fileCount = r.Count(13, 100000, "files");
    std::size_t startBytes = 0;
    for (std::size_t i = 0; i < fileCount; ++i) {
        RecordedFile f;
        const std::uint8_t place = r.U8("files");
        if (place > 1) throw RecordingError("recording has a start file of unknown place " + std::to_string(place));
        f.place = static_cast<RecordedFile::Place>(place);
        f.name = r.Str("files");
        if (!InputRecording::SafeName(f))
            throw RecordingError("recording has an unsafe start file name \"" + f.name + "\"");
        const std::uint64_t size = r.U64("files");
        // Compared while still 64 bits wide, so the casts to size_t below cannot cut the size
        // short.
        if (size > InputRecording::kMaxStartFileBytes)
            throw RecordingError("recording has an oversized start file \"" + f.name + "\"");
        r.Need(static_cast<std::size_t>(size), "files");
        startBytes += static_cast<std::size_t>(size);
        // Checked after every addition, so the sum passes the limit by at most one file's size and
        // cannot wrap.
        if (startBytes > InputRecording::kMaxFileBytes) throw RecordingError("recording's start files are too large");
        std::string_view data = r.Raw(static_cast<std::size_t>(size), "files");
        f.bytes.assign(data.begin(), data.end());
        out.files.push_back(std::move(f));
    }
    // 48 is frame number 8, seconds 8, width 4, height 4 and six empty counts of 4 each. The limit
    // is the largest u32, so only the bytes left bound the number of frames.
    const std::size_t frameCount = r.Count(48, 0xffffffffu, "frames");
    std::int64_t last = 0;
    for (std::size_t i = 0; i < frameCount; ++i) {
        RecordedFrame f;
        f.frame = r.I64("frames");
        // With `last` starting at 0, this also refuses frame numbers below 1. Strict order rules
        // out duplicates, and InputReplay expects its frames in increasing order.
        if (f.frame <= last) throw RecordingError("recording's frames are out of order at entry " + std::to_string(i));
        last = f.frame;
        f.frameSeconds = r.F64("frames");
        // Written as a negated range so that NaN, for which every comparison is false, is refused
        // too.
        if (!(f.frameSeconds > 0 && f.frameSeconds <= 10))
            throw RecordingError("recording has an invalid frame time at frame " + std::to_string(f.frame));
        f.screenWidth = r.I32("frames");
        f.screenHeight = r.I32("frames");
        if (f.screenWidth <= 0 || f.screenHeight <= 0 || f.screenWidth > 65536 || f.screenHeight > 65536)
            throw RecordingError("recording has an invalid screen size at frame " + std::to_string(f.frame));
        const std::size_t axes = r.Count(8, kMaxButtonsPerFrame, "axes");
        for (std::size_t a = 0; a < axes; ++a) {
            std::string name = r.Str("axes");
            f.input.axes[std::move(name)] = r.F32("axes");
        }
        r.Names(f.input.held, "held buttons");
        r.Names(f.input.wentDown, "buttons down");
        r.Names(f.input.wentUp, "buttons up");
        const std::size_t pointers = r.Count(13, kMaxPointerEventsPerFrame, "pointer events");
        for (std::size_t p = 0; p < pointers; ++p) {
            PointerEvent e;
            e.pointerId = r.I32("pointer events");
            const std::uint8_t phase = r.U8("pointer events");
            // Takes Canceled as the highest phase value; a phase added after it would be refused
            // here until this line changes.
            if (phase > static_cast<std::uint8_t>(PointerPhase::Canceled))
                throw RecordingError("recording has an unknown pointer phase at frame " + std::to_string(f.frame));
            e.phase = static_cast<PointerPhase>(phase);
            e.position.x = r.F32("pointer events");
            e.position.y = r.F32("pointer events");
            f.input.pointerEvents.push_back(e);
        }
        const std::size_t pauses = r.Count(1, kMaxPointerEventsPerFrame, "pause notifications");
        for (std::size_t p = 0; p < pauses; ++p) {
            const std::uint8_t paused = r.U8("pause notifications");
            if (paused > 1)
                throw RecordingError("recording has an unknown pause notification at frame " + std::to_string(f.frame));
            f.pausesBefore.push_back(paused);
        }
        out.frames.push_back(std::move(f));
    }
    if (r.left() < kTrailer.size() || r.Raw(kTrailer.size(), "trailer") != kTrailer)
        throw RecordingError("recording is truncated (no end marker)");
    if (r.left() != 0) throw RecordingError("recording has stray bytes after its end marker");
    return out;
}

}  // namespace

// Encoding finishes before the file is touched, so a RecordingError from Encode leaves an existing
// recording as it was.
void InputRecording::Save(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = Encode();
    DurableFiles::Durable().Replace(path, std::span<const std::uint8_t>(bytes));
}

InputRecording InputRecording::Load(const std::string& path) {
    // The try spans the decoding as well, because Fetch reads the file piece by piece and a
    // FileError can come up in the middle of it. A RecordingError passes through unchanged.
    try {
        FileReader file(path);
        if (file.size() > kMaxFileBytes) {
            throw RecordingError("cannot read the recording: " + std::to_string(file.size()) +
                                 " bytes is more than the " + std::to_string(kMaxFileBytes) + " allowed");
        }
        Reader r(file, static_cast<std::size_t>(file.size()));
        return DecodeFrom(r);
    } catch (const FileError& e) {
        throw RecordingError(std::string("cannot read the recording: ") + e.what());
    }
}

bool InputRecording::SafeName(const RecordedFile& file) {
    const std::string& name = file.name;
    if (name.empty() || name.size() > 4096) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and fall below 0x20.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    }
    // The suffix is appended to the folder's path, so a '/' in it would lead into another
    // directory.
    if (file.place == RecordedFile::Place::Beside) return name.find('/') == std::string::npos;
    if (name.front() == '/') return false;
    std::size_t start = 0;
    // `<=` gives a trailing slash one more round: for "a/" start becomes 2, the size of the name,
    // the part is empty and the name is refused. For "a/b" start ends at 4, past the size of 3.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
