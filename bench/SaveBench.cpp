// Save files: encoding and decoding the player's record in memory, and a whole save of the
// player's files (record, digest, crash-safe replacement of both files).
//
// Targets: the in-memory round trip of the rich record (encode + decode) <= 0.55 us, pinned to
// an idle core (`taskset -c 7`): at least 100 times faster than the reference formatter that
// wrote the fixtures (about 63 us for this record); a whole save <= 100 us without the disk
// flush (the NoSync file system). The durable variant shows what fsync adds on the disk
// the folder is on: set HT_BENCH_DIR to a folder on the disk that matters (the default is
// the system's temporary folder, which may be a RAM file system where fsync costs nothing).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SaveRecordCodec.h"
#include "tests/fixtures/saves/PlayerRichRecord.h"

namespace {

// The record must be the fixture's: checked against tests/fixtures when the sources are there.
bool MatchesFixture(const PlayerManagerSaveData& record) {
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "saves" /
                      "player-rich.dat";
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // sources not at hand: nothing to compare with
    const std::vector<std::uint8_t> fixture{std::istreambuf_iterator<char>(in), {}};
    return SaveRecordCodec::Encode(record) == fixture;
}

void BM_EncodePlayerRich(benchmark::State& state) {
    const auto record = fixtures::PlayerRichRecord();
    if (!MatchesFixture(record)) state.SkipWithError("the record is not the fixture's");
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        buffer.clear();
        SaveRecordCodec::Encode(record, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_EncodePlayerRich);

void BM_DecodePlayerRich(benchmark::State& state) {
    const auto bytes = SaveRecordCodec::Encode(fixtures::PlayerRichRecord());
    for (auto _ : state) {
        auto record = SaveRecordCodec::DecodePlayer(bytes);
        benchmark::DoNotOptimize(record.level);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodePlayerRich);

// Encoded into a reused buffer and decoded into a reused record, as a game that saves and
// reloads keeps them: every byte is still written, read and checked, only the arrays' storage
// is not allocated again.
void BM_RoundTripPlayerRich(benchmark::State& state) {
    const auto record = fixtures::PlayerRichRecord();
    std::vector<std::uint8_t> buffer;
    PlayerManagerSaveData back;
    for (auto _ : state) {
        buffer.clear();
        SaveRecordCodec::Encode(record, buffer);
        SaveRecordCodec::DecodePlayer(buffer, back);
        benchmark::DoNotOptimize(back);
        benchmark::ClobberMemory();
    }
    if (back != record) state.SkipWithError("the record does not come back");
}
BENCHMARK(BM_RoundTripPlayerRich);

// The same with a new record per decode (its arrays allocated and freed every time).
void BM_RoundTripPlayerRichNewRecord(benchmark::State& state) {
    const auto record = fixtures::PlayerRichRecord();
    if (SaveRecordCodec::DecodePlayer(SaveRecordCodec::Encode(record)) != record)
        state.SkipWithError("the record does not come back");
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        buffer.clear();
        SaveRecordCodec::Encode(record, buffer);
        auto back = SaveRecordCodec::DecodePlayer(buffer);
        benchmark::DoNotOptimize(back.level);
    }
}
BENCHMARK(BM_RoundTripPlayerRichNewRecord);

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("HT_BENCH_DIR");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        dir_ = root / ("ht-save-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string folder() const { return (dir_ / "files").string(); }

private:
    std::filesystem::path dir_;
};

void SavePlayer(benchmark::State& state, PosixSaveFileSystem::Durability durability) {
    BenchFolder dir;
    PosixSaveFileSystem fs(durability);
    PlayerSaveFiles files(fs);
    const auto record = fixtures::PlayerRichRecord();
    for (auto _ : state) {
        if (!files.Save(dir.folder(), record)) state.SkipWithError("save failed");
    }
}

void BM_SavePlayerFilesNoSync(benchmark::State& state) { SavePlayer(state, PosixSaveFileSystem::Durability::NoSync); }
BENCHMARK(BM_SavePlayerFilesNoSync);

void BM_SavePlayerFilesFsync(benchmark::State& state) { SavePlayer(state, PosixSaveFileSystem::Durability::Fsync); }
BENCHMARK(BM_SavePlayerFilesFsync)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerFilesWithChecksum(benchmark::State& state) {
    BenchFolder dir;
    PosixSaveFileSystem fs(PosixSaveFileSystem::Durability::NoSync);
    PlayerSaveFiles files(fs);
    files.Save(dir.folder(), fixtures::PlayerRichRecord());
    engine::LogCapture quiet;  // "Check sum OKAY" on every load
    for (auto _ : state) {
        auto result = files.Load(dir.folder(), true);
        if (!result.haveData) state.SkipWithError("load failed");
        quiet.Clear();
    }
}
BENCHMARK(BM_LoadPlayerFilesWithChecksum);

void BM_SaveManagersFileNoSync(benchmark::State& state) {
    BenchFolder dir;
    PosixSaveFileSystem fs(PosixSaveFileSystem::Durability::NoSync);
    ManagersSaveFile file(fs);
    SaveManagerSaveDataClass record;
    record.itemManagerData = ItemManagerSaveDataClass{std::vector<bool>(40, true), std::vector<bool>(20, false), 4};
    record.childManagerData = ChildManagerSaveDataClass{2, 0.5375f, 25.0f};
    record.seasonManagerData =
        SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 12.5f};
    for (auto _ : state) {
        if (!file.Save(dir.folder(), record)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveManagersFileNoSync);

}  // namespace
