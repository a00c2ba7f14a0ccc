#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfValue.h"
#include "game/core/save/PlayerManagerSaveData.h"
#include "game/core/save/SaveManagerSaveDataClass.h"
#include "game/core/save/SaveRecordError.h"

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
    static constexpr std::string_view kPlayerSaveDataClass = "PlayerManager+SaveData";
    static constexpr std::string_view kHouseDataClass = "PlayerManager+HouseData";
    static constexpr std::string_view kSaveManagerClass = "SaveManager+SaveDataClass";
    static constexpr std::string_view kItemManagerClass = "ItemManager+SaveDataClass";
    static constexpr std::string_view kChildManagerClass = "ChildManager+SaveDataClass";
    static constexpr std::string_view kSeasonManagerClass = "SeasonManager+SaveDataClass";
    static constexpr std::string_view kSeasonEnumClass = "SeasonManager+Season";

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
    static SaveManagerSaveDataClass DecodeManagers(std::span<const std::uint8_t> bytes);

    // The player's record written and read without a value tree (what Encode and
    // DecodePlayer use): Encode writes the same bytes as NrbfWriter::Write(ToTree(record));
    // this returns the record only if `bytes` are exactly Encode's output for it (checked by
    // encoding it again), else nothing, and DecodePlayer then takes the generic reader.
    static std::optional<PlayerManagerSaveData> DecodeCanonicalPlayer(std::span<const std::uint8_t> bytes);

    // --- Value trees ----------------------------------------------------------------------
    static engine::nrbf::Value ToTree(const PlayerManagerSaveData& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const PlayerManagerHouseData& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const SaveManagerSaveDataClass& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const ItemManagerSaveDataClass& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const ChildManagerSaveDataClass& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(const SeasonManagerSaveDataClass& record,
                                      std::string_view library = kDefaultLibrary);
    static engine::nrbf::Value ToTree(SeasonManagerSeason season,
                                      std::string_view library = kDefaultLibrary);

    static PlayerManagerSaveData PlayerFromTree(const engine::nrbf::Value& tree);
    static PlayerManagerHouseData HouseFromTree(const engine::nrbf::Value& tree);
    static SaveManagerSaveDataClass ManagersFromTree(const engine::nrbf::Value& tree);
    static ItemManagerSaveDataClass ItemsFromTree(const engine::nrbf::Value& tree);
    static ChildManagerSaveDataClass ChildFromTree(const engine::nrbf::Value& tree);
    static SeasonManagerSaveDataClass SeasonFromTree(const engine::nrbf::Value& tree);
    static SeasonManagerSeason SeasonEnumFromTree(const engine::nrbf::Value& tree);
};
