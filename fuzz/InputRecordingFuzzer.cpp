// libFuzzer target for the recording reader.
//
// For every input: decoding returns a recording or throws RecordingError, nothing else; the
// same bytes read from a file, in pieces, give the same answer. For every recording it
// returns: encoding it and decoding that gives a recording that encodes to the same bytes.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"

using engine::InputRecording;
using engine::RecordingError;

namespace {

std::optional<std::vector<std::uint8_t>> Decoded(std::span<const std::uint8_t> input) {
    try {
        return InputRecording::Decode(input).Encode();
    } catch (const RecordingError&) {
        return std::nullopt;
    }
}

// The input as a file in memory, loaded through its path.
std::optional<std::vector<std::uint8_t>> Loaded(std::span<const std::uint8_t> input) {
    const int fd = ::memfd_create("recording", MFD_CLOEXEC);
    if (fd < 0) __builtin_trap();
    std::size_t done = 0;
    while (done < input.size()) {
        const ssize_t n = ::write(fd, input.data() + done, input.size() - done);
        if (n <= 0) __builtin_trap();
        done += static_cast<std::size_t>(n);
    }
    std::optional<std::vector<std::uint8_t>> out;
    try {
        out = InputRecording::Load("/proc/self/fd/" + std::to_string(fd)).Encode();
    } catch (const RecordingError&) {
    }
    ::close(fd);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const auto decoded = Decoded(input);
    if (Loaded(input) != decoded) __builtin_trap();
    if (!decoded) return 0;
    const auto again = Decoded(*decoded);  // must not throw
    if (!again || *again != *decoded) __builtin_trap();
    return 0;
}
