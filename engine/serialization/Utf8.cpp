/*
 * Both the checker and the replacing decoder step through the bytes with DecodeOne, which consumes
 * at least one byte on bad input too, so their loops end. FirstInvalid stops at the first failed
 * step, while DecodeReplacing keeps the U+FFFD that the step returns and goes on. Append works the
 * other way, from code points to bytes.
 */
#include "engine/serialization/Utf8.h"

#include <cstring>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One step of the decoder at bytes[i]: the code point (or U+FFFD) and the bytes consumed.
// Follows the WHATWG UTF-8 decoder, which yields one U+FFFD per maximal ill-formed subpart.
struct Step {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

// lower and upper narrow only the first continuation byte, which shuts out overlong forms,
// surrogates and values above U+10FFFF. E0 80 80 fails at its second byte with length 1, so the
// three bytes yield three U+FFFD.
Step DecodeOne(std::span<const std::uint8_t> bytes, std::size_t i) {
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) return {lead, 1, true};
    std::size_t need = 0;
    std::uint8_t lower = 0x80, upper = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0) lower = 0xA0;
        if (lead == 0xED) upper = 0x9F;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0) lower = 0x90;
        if (lead == 0xF4) upper = 0x8F;
        cp = lead & 0x07u;
    } else {
        return {kReplacement, 1, false};
    }
    std::size_t j = i + 1;
    for (std::size_t k = 0; k < need; ++k, ++j) {
        if (j >= bytes.size()) return {kReplacement, j - i, false};
        const std::uint8_t c = bytes[j];
        if (c < lower || c > upper) return {kReplacement, j - i, false};
        lower = 0x80;
        upper = 0xBF;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    return {cp, j - i, true};
}

}  // namespace

std::optional<std::size_t> Utf8::FirstInvalid(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // ASCII runs eight bytes at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            // A set top bit ends the quick run without meaning an error; the bytes before it are
            // then taken singly.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= bytes.size()) break;
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const Step step = DecodeOne(bytes, i);
        // This is where the sequence starts, not its faulty byte: for 61 E2 82 the result is 1.
        if (!step.valid) return i;
        i += step.length;
    }
    return std::nullopt;
}

std::optional<std::size_t> Utf8::FirstInvalid(std::string_view text) {
    return FirstInvalid(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::u32string Utf8::DecodeReplacing(std::span<const std::uint8_t> bytes) {
    std::u32string out;
    // Enough for any input, as each step consumes at least one byte and adds one code point.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const Step step = DecodeOne(bytes, i);
        out.push_back(step.codePoint);
        i += step.length;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 02 and 2C and becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace engine
