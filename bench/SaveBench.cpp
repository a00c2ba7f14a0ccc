// Save files: encoding and decoding the player's record in memory, and a whole save of the
// player's files (record, digest, crash-safe replacement of both files).
//
// Targets: encode + decode of the rich record <= 5 us; a whole save <= 100 us without the
// disk flush (the NoSync file system). The durable variant shows what fsync adds on the disk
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

namespace {

// The record of the fixture player-rich.dat (a level-5 player with three homes, 30 golden
// acorn flags and the skin map), built in code: it encodes to that file byte for byte.
PlayerManagerSaveData RichRecord() {
    PlayerManagerSaveData r;
    r.curHealth = 30;
    r.maxHealth = 140;
    r.curHungry = 47;
    r.maxHungry = 100;
    r.curSleep = 88;
    r.maxSleep = 100;
    r.curExp = 17;
    r.maxExp = 160;
    r.totalExp = 5000000123;
    r.level = 5;
    r.thirsty = true;
    r.lastHouseId = 2;
    r.savePosX = 12.5f;
    r.savePosY = -3.25f;
    r.savePosZ = 0.001f;
    r.haveSavePos = true;
    r.haveWife = true;
    r.familyHouseId = 2;
    r.houses = std::vector<PlayerManagerHouseData>{
        {0, 20, 20, 0, 20, true, 85, true},
        {0, 0, 40, 7, 20, false, 0, false},
        {0, 37, 50, 0, 25, true, 1, true},
    };
    r.totalCornAmount = 57;
    r.totalCornForGame = 1234;
    r.goldCornsState = std::vector<bool>(30, false);
    (*r.goldCornsState)[0] = (*r.goldCornsState)[7] = (*r.goldCornsState)[29] = true;
    r.curGoldCorns = 3;
    r.curQuestId = 13;
    r.curQuestProgress = 2;
    r.neededQuestProgress = 5;
    r.adPause = true;
    r.startPauseSystemTime = 63870000000000;
    r.timeFromSpawnAd = 7;
    r.adPoints = 3;
    r.rewardedStartTimer = 63871234567890;
    r.curViewDistance = 0.31f;
    r.curLanguage = 1;
    r.curGraphic = 2;
    r.curUIScale = 0.75f;
    r.curSound = 0.5f;
    r.curSkinSelected = 6;
    r.productState = std::vector<bool>{false, true, false, false, true, false, true, true, false};
    r.productName = std::vector<std::string>{"skin_ace",  "skin_gray",       "skin_druid",
                                             "skin_gold", "skin_pink",       "skin_storm",
                                             "skin_terminator", "skin_simple", "skin_ice"};
    return r;
}

// The record must be the fixture's: checked against tests/fixtures when the sources are there.
bool MatchesFixture(const PlayerManagerSaveData& record) {
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" /
                      "fixtures" / "saves" / "player-rich.dat";
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // sources not at hand: nothing to compare with
    const std::vector<std::uint8_t> fixture{std::istreambuf_iterator<char>(in), {}};
    return SaveRecordCodec::Encode(record) == fixture;
}

void BM_EncodePlayerRich(benchmark::State& state) {
    const auto record = RichRecord();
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
    const auto bytes = SaveRecordCodec::Encode(RichRecord());
    for (auto _ : state) {
        auto record = SaveRecordCodec::DecodePlayer(bytes);
        benchmark::DoNotOptimize(record.level);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodePlayerRich);

void BM_RoundTripPlayerRich(benchmark::State& state) {
    const auto record = RichRecord();
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        buffer.clear();
        SaveRecordCodec::Encode(record, buffer);
        auto back = SaveRecordCodec::DecodePlayer(buffer);
        benchmark::DoNotOptimize(back.level);
    }
}
BENCHMARK(BM_RoundTripPlayerRich);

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
    const auto record = RichRecord();
    for (auto _ : state) {
        if (!files.Save(dir.folder(), record)) state.SkipWithError("save failed");
    }
}

void BM_SavePlayerFilesNoSync(benchmark::State& state) {
    SavePlayer(state, PosixSaveFileSystem::Durability::NoSync);
}
BENCHMARK(BM_SavePlayerFilesNoSync);

void BM_SavePlayerFilesFsync(benchmark::State& state) {
    SavePlayer(state, PosixSaveFileSystem::Durability::Fsync);
}
BENCHMARK(BM_SavePlayerFilesFsync)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerFilesWithChecksum(benchmark::State& state) {
    BenchFolder dir;
    PosixSaveFileSystem fs(PosixSaveFileSystem::Durability::NoSync);
    PlayerSaveFiles files(fs);
    files.Save(dir.folder(), RichRecord());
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
    record.seasonManagerData = SeasonManagerSaveDataClass{SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 12.5f};
    for (auto _ : state) {
        if (!file.Save(dir.folder(), record)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveManagersFileNoSync);

}  // namespace
