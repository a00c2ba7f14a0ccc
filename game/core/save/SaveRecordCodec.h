#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/serialization/NrbfValue.h"
#include "game/core/save/PlayerManagerSaveData.h"
#include "game/core/save/SaveManagerSaveDataClass.h"
#include "game/core/save/SaveRecordError.h"

// --- The record layouts -----------------------------------------------------------------------
//
// Each save record is described once, here: its class name in the stream and its members in
// stream order, each a name and a member pointer (whose C++ type gives the stream type: int
// Int32, long Int64, float Single, bool Boolean, bool and string arrays, arrays of value-type
// records, referenced records, the season enumeration). The codec's writers and readers, the
// inspector and the player's apply and write steps all walk these tables.

enum class SaveFieldRule : std::uint8_t {
    AsIs,
    WrittenAsZero,  // written as 0 whatever the record holds; read back as found
};

template <class Record, class T>
struct SaveField {
    using RecordType = Record;
    using Type = T;

    std::string_view name;
    T Record::*member;
    SaveFieldRule rule = SaveFieldRule::AsIs;
};

template <class Record, class T>
SaveField(std::string_view, T Record::*) -> SaveField<Record, T>;
template <class Record, class T>
SaveField(std::string_view, T Record::*, SaveFieldRule) -> SaveField<Record, T>;

template <class Record>
struct SaveRecordLayout;

template <>
struct SaveRecordLayout<PlayerManagerHouseData> {
    using R = PlayerManagerHouseData;
    static constexpr std::string_view kClass = "PlayerManager+HouseData";
    static constexpr bool kValueType = true;
    static constexpr std::tuple kFields{
        // The homes are matched by their position under "Houses".
        SaveField{"houseId", &R::houseId, SaveFieldRule::WrittenAsZero},
        SaveField{"curFood", &R::curFood},
        SaveField{"maxFood", &R::maxFood},
        SaveField{"curNest", &R::curNest},
        SaveField{"completeNest", &R::completeNest},
        SaveField{"haveNest", &R::haveNest},
        SaveField{"nestDurability", &R::nestDurability},
        SaveField{"isVisited", &R::isVisited},
    };
};

template <>
struct SaveRecordLayout<PlayerManagerSaveData> {
    using R = PlayerManagerSaveData;
    static constexpr std::string_view kClass = "PlayerManager+SaveData";
    static constexpr bool kValueType = false;
    static constexpr std::tuple kFields{
        SaveField{"curHealth", &R::curHealth},
        SaveField{"maxHealth", &R::maxHealth},
        SaveField{"isDead", &R::isDead},
        SaveField{"curHungry", &R::curHungry},
        SaveField{"maxHungry", &R::maxHungry},
        SaveField{"curSleep", &R::curSleep},
        SaveField{"maxSleep", &R::maxSleep},
        SaveField{"curExp", &R::curExp},
        SaveField{"maxExp", &R::maxExp},
        SaveField{"totalExp", &R::totalExp},
        SaveField{"level", &R::level},
        SaveField{"thirsty", &R::thirsty},
        SaveField{"sleeping", &R::sleeping},
        SaveField{"lastHouseId", &R::lastHouseId},
        SaveField{"savePosX", &R::savePosX},
        SaveField{"savePosY", &R::savePosY},
        SaveField{"savePosZ", &R::savePosZ},
        SaveField{"haveSavePos", &R::haveSavePos},
        SaveField{"haveWife", &R::haveWife},
        SaveField{"haveKid", &R::haveKid},
        SaveField{"familyHouseId", &R::familyHouseId},
        SaveField{"houses", &R::houses},
        SaveField{"totalCornAmount", &R::totalCornAmount},
        SaveField{"totalCornForGame", &R::totalCornForGame},
        SaveField{"goldCornsState", &R::goldCornsState},
        SaveField{"curGoldCorns", &R::curGoldCorns},
        SaveField{"maxGoldCorns", &R::maxGoldCorns},
        SaveField{"curQuestId", &R::curQuestId},
        SaveField{"curQuestProgress", &R::curQuestProgress},
        SaveField{"neededQuestProgress", &R::neededQuestProgress},
        SaveField{"adPause", &R::adPause},
        SaveField{"startPauseSystemTime", &R::startPauseSystemTime},
        SaveField{"timeFromSpawnAd", &R::timeFromSpawnAd},
        SaveField{"adPoints", &R::adPoints},
        SaveField{"rewardedStartTimer", &R::rewardedStartTimer},
        SaveField{"rewardedEnable", &R::rewardedEnable},
        SaveField{"curViewDistance", &R::curViewDistance},
        SaveField{"curLanguage", &R::curLanguage},
        SaveField{"curGraphic", &R::curGraphic},
        SaveField{"curUIScale", &R::curUIScale},
        SaveField{"curSound", &R::curSound},
        SaveField{"curSkinSelected", &R::curSkinSelected},
        SaveField{"productState", &R::productState},
        SaveField{"productName", &R::productName},
    };
};

template <>
struct SaveRecordLayout<ItemManagerSaveDataClass> {
    using R = ItemManagerSaveDataClass;
    static constexpr std::string_view kClass = "ItemManager+SaveDataClass";
    static constexpr bool kValueType = false;
    static constexpr std::tuple kFields{
        SaveField{"isItemExists", &R::isItemExists},
        SaveField{"isIceCornPicked", &R::isIceCornPicked},
        SaveField{"curDigged", &R::curDigged},
    };
};

template <>
struct SaveRecordLayout<ChildManagerSaveDataClass> {
    using R = ChildManagerSaveDataClass;
    static constexpr std::string_view kClass = "ChildManager+SaveDataClass";
    static constexpr bool kValueType = false;
    static constexpr std::tuple kFields{
        SaveField{"childStage", &R::childStage},
        SaveField{"curScale", &R::curScale},
        SaveField{"curStageProgressValue", &R::curStageProgressValue},
    };
};

template <>
struct SaveRecordLayout<SeasonManagerSaveDataClass> {
    using R = SeasonManagerSaveDataClass;
    static constexpr std::string_view kClass = "SeasonManager+SaveDataClass";
    static constexpr bool kValueType = false;
    static constexpr std::tuple kFields{
        SaveField{"curSeason", &R::curSeason},
        SaveField{"nextSeason", &R::nextSeason},
        SaveField{"curSeason_Cooldown_Mins", &R::curSeason_Cooldown_Mins},
    };
};

template <>
struct SaveRecordLayout<SaveManagerSaveDataClass> {
    using R = SaveManagerSaveDataClass;
    static constexpr std::string_view kClass = "SaveManager+SaveDataClass";
    static constexpr bool kValueType = false;
    static constexpr std::tuple kFields{
        SaveField{"itemManagerData", &R::itemManagerData},
        SaveField{"childManagerData", &R::childManagerData},
        SaveField{"seasonManagerData", &R::seasonManagerData},
    };
};

// An enumeration is an object of its class with the single Int32 member "value__".
template <>
struct SaveRecordLayout<SeasonManagerSeason> {
    static constexpr std::string_view kClass = "SeasonManager+Season";
    static constexpr bool kValueType = true;
    static constexpr std::string_view kValueMember = "value__";
};

// A record with a field table (the enumeration has none).
template <class T>
concept SaveRecord = requires {
    SaveRecordLayout<T>::kFields;
};

// Calls f(field) for every field of Record, in stream order.
template <class Record, class F>
constexpr void ForEachSaveField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, SaveRecordLayout<Record>::kFields);
}

// --- The codec --------------------------------------------------------------------------------

// Conversions between the save records and MS-NRBF: value trees (ToTree / *FromTree) and
// bytes (Encode / Decode*). Class names, member names, member order and member types are
// checked strictly against the record layouts when reading; the library name recorded with
// the classes is not (existing saves may carry any). Decode* throw engine::nrbf::NrbfError
// for a malformed stream and SaveRecordError for a well-formed stream that is not the record.
class SaveRecordCodec {
public:
    // The library name the game writes (the fixtures' one).
    static constexpr std::string_view kDefaultLibrary =
        "Hollowtail, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Stream class names.
    static constexpr std::string_view kPlayerSaveDataClass = SaveRecordLayout<PlayerManagerSaveData>::kClass;
    static constexpr std::string_view kHouseDataClass = SaveRecordLayout<PlayerManagerHouseData>::kClass;
    static constexpr std::string_view kSaveManagerClass = SaveRecordLayout<SaveManagerSaveDataClass>::kClass;
    static constexpr std::string_view kItemManagerClass = SaveRecordLayout<ItemManagerSaveDataClass>::kClass;
    static constexpr std::string_view kChildManagerClass = SaveRecordLayout<ChildManagerSaveDataClass>::kClass;
    static constexpr std::string_view kSeasonManagerClass = SaveRecordLayout<SeasonManagerSaveDataClass>::kClass;
    static constexpr std::string_view kSeasonEnumClass = SaveRecordLayout<SeasonManagerSeason>::kClass;

    // --- Bytes ----------------------------------------------------------------------------
    static std::vector<std::uint8_t> Encode(const PlayerManagerSaveData& record,
                                            std::string_view library = kDefaultLibrary);
    static std::vector<std::uint8_t> Encode(const SaveManagerSaveDataClass& record,
                                            std::string_view library = kDefaultLibrary);
    // Append to `out` (a reused buffer avoids an allocation per save).
    static void Encode(const PlayerManagerSaveData& record, std::vector<std::uint8_t>& out,
                       std::string_view library = kDefaultLibrary);
    static void Encode(const SaveManagerSaveDataClass& record, std::vector<std::uint8_t>& out,
                       std::string_view library = kDefaultLibrary);

    static PlayerManagerSaveData DecodePlayer(std::span<const std::uint8_t> bytes);
    // The same into `record`, whose arrays keep their storage where the stream has them (reading
    // the same kind of record again allocates nothing). Every member is overwritten. If this
    // throws, `record` holds a valid but unspecified record.
    static void DecodePlayer(std::span<const std::uint8_t> bytes, PlayerManagerSaveData& record);
    static SaveManagerSaveDataClass DecodeManagers(std::span<const std::uint8_t> bytes);

    // The player's record written and read without a value tree (what Encode and
    // DecodePlayer use): Encode writes the same bytes as NrbfWriter::Write(ToTree(record));
    // this returns the record only if `bytes` are exactly Encode's output for it (every byte
    // is checked against the layout while reading), else nothing, and DecodePlayer then
    // takes the generic reader.
    static std::optional<PlayerManagerSaveData> DecodeCanonicalPlayer(std::span<const std::uint8_t> bytes);

    // --- Value trees ----------------------------------------------------------------------
    static engine::nrbf::Value ToTree(const PlayerManagerSaveData& record, std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const PlayerManagerHouseData& record, std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const SaveManagerSaveDataClass& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const ItemManagerSaveDataClass& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const ChildManagerSaveDataClass& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const SeasonManagerSaveDataClass& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(SeasonManagerSeason season, std::string_view library = kDefaultLibrary);

    static PlayerManagerSaveData PlayerFromTree(const engine::nrbf::Value& tree);
    static PlayerManagerHouseData HouseFromTree(const engine::nrbf::Value& tree);
    static SaveManagerSaveDataClass ManagersFromTree(const engine::nrbf::Value& tree);
    static ItemManagerSaveDataClass ItemsFromTree(const engine::nrbf::Value& tree);
    static ChildManagerSaveDataClass ChildFromTree(const engine::nrbf::Value& tree);
    static SeasonManagerSaveDataClass SeasonFromTree(const engine::nrbf::Value& tree);
    static SeasonManagerSeason SeasonEnumFromTree(const engine::nrbf::Value& tree);
};
