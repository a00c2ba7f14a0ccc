#include "game/core/save/SaveRecordCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/serialization/ByteSink.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/Utf8.h"

using engine::nrbf::Array;
using engine::nrbf::BinaryType;
using engine::nrbf::ClassInfo;
using engine::nrbf::NrbfReader;
using engine::nrbf::NrbfWriter;
using engine::nrbf::Object;
using engine::nrbf::Primitive;
using engine::nrbf::PrimitiveType;
using engine::nrbf::TypeInfo;
using engine::nrbf::Value;

namespace {

// One member of a record class: its name and type.
struct MemberDef {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string_view className = {};
};

constexpr std::string_view kHouseArrayClass = "PlayerManager+HouseData[]";

constexpr MemberDef kPlayerMembers[] = {
    {"curHealth", BinaryType::Primitive, PrimitiveType::Int32},
    {"maxHealth", BinaryType::Primitive, PrimitiveType::Int32},
    {"isDead", BinaryType::Primitive, PrimitiveType::Boolean},
    {"curHungry", BinaryType::Primitive, PrimitiveType::Int32},
    {"maxHungry", BinaryType::Primitive, PrimitiveType::Int32},
    {"curSleep", BinaryType::Primitive, PrimitiveType::Int32},
    {"maxSleep", BinaryType::Primitive, PrimitiveType::Int32},
    {"curExp", BinaryType::Primitive, PrimitiveType::Int32},
    {"maxExp", BinaryType::Primitive, PrimitiveType::Int32},
    {"totalExp", BinaryType::Primitive, PrimitiveType::Int64},
    {"level", BinaryType::Primitive, PrimitiveType::Int32},
    {"thirsty", BinaryType::Primitive, PrimitiveType::Boolean},
    {"sleeping", BinaryType::Primitive, PrimitiveType::Boolean},
    {"lastHouseId", BinaryType::Primitive, PrimitiveType::Int32},
    {"savePosX", BinaryType::Primitive, PrimitiveType::Single},
    {"savePosY", BinaryType::Primitive, PrimitiveType::Single},
    {"savePosZ", BinaryType::Primitive, PrimitiveType::Single},
    {"haveSavePos", BinaryType::Primitive, PrimitiveType::Boolean},
    {"haveWife", BinaryType::Primitive, PrimitiveType::Boolean},
    {"haveKid", BinaryType::Primitive, PrimitiveType::Boolean},
    {"familyHouseId", BinaryType::Primitive, PrimitiveType::Int32},
    {"houses", BinaryType::Class, PrimitiveType::Null, kHouseArrayClass},
    {"totalCornAmount", BinaryType::Primitive, PrimitiveType::Int32},
    {"totalCornForGame", BinaryType::Primitive, PrimitiveType::Int32},
    {"goldCornsState", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"curGoldCorns", BinaryType::Primitive, PrimitiveType::Int32},
    {"maxGoldCorns", BinaryType::Primitive, PrimitiveType::Int32},
    {"curQuestId", BinaryType::Primitive, PrimitiveType::Int32},
    {"curQuestProgress", BinaryType::Primitive, PrimitiveType::Int32},
    {"neededQuestProgress", BinaryType::Primitive, PrimitiveType::Int32},
    {"adPause", BinaryType::Primitive, PrimitiveType::Boolean},
    {"startPauseSystemTime", BinaryType::Primitive, PrimitiveType::Int64},
    {"timeFromSpawnAd", BinaryType::Primitive, PrimitiveType::Int32},
    {"adPoints", BinaryType::Primitive, PrimitiveType::Int32},
    {"rewardedStartTimer", BinaryType::Primitive, PrimitiveType::Int64},
    {"rewardedEnable", BinaryType::Primitive, PrimitiveType::Boolean},
    {"curViewDistance", BinaryType::Primitive, PrimitiveType::Single},
    {"curLanguage", BinaryType::Primitive, PrimitiveType::Int32},
    {"curGraphic", BinaryType::Primitive, PrimitiveType::Int32},
    {"curUIScale", BinaryType::Primitive, PrimitiveType::Single},
    {"curSound", BinaryType::Primitive, PrimitiveType::Single},
    {"curSkinSelected", BinaryType::Primitive, PrimitiveType::Int32},
    {"productState", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"productName", BinaryType::StringArray},
};

constexpr MemberDef kHouseMembers[] = {
    {"houseId", BinaryType::Primitive, PrimitiveType::Int32},
    {"curFood", BinaryType::Primitive, PrimitiveType::Int32},
    {"maxFood", BinaryType::Primitive, PrimitiveType::Int32},
    {"curNest", BinaryType::Primitive, PrimitiveType::Int32},
    {"completeNest", BinaryType::Primitive, PrimitiveType::Int32},
    {"haveNest", BinaryType::Primitive, PrimitiveType::Boolean},
    {"nestDurability", BinaryType::Primitive, PrimitiveType::Int32},
    {"isVisited", BinaryType::Primitive, PrimitiveType::Boolean},
};

constexpr MemberDef kManagersMembers[] = {
    {"itemManagerData", BinaryType::Class, PrimitiveType::Null, SaveRecordCodec::kItemManagerClass},
    {"childManagerData", BinaryType::Class, PrimitiveType::Null, SaveRecordCodec::kChildManagerClass},
    {"seasonManagerData", BinaryType::Class, PrimitiveType::Null, SaveRecordCodec::kSeasonManagerClass},
};

constexpr MemberDef kItemsMembers[] = {
    {"isItemExists", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"isIceCornPicked", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"curDigged", BinaryType::Primitive, PrimitiveType::Int32},
};

constexpr MemberDef kChildMembers[] = {
    {"childStage", BinaryType::Primitive, PrimitiveType::Int32},
    {"curScale", BinaryType::Primitive, PrimitiveType::Single},
    {"curStageProgressValue", BinaryType::Primitive, PrimitiveType::Single},
};

constexpr MemberDef kSeasonMembers[] = {
    {"curSeason", BinaryType::Class, PrimitiveType::Null, SaveRecordCodec::kSeasonEnumClass},
    {"nextSeason", BinaryType::Class, PrimitiveType::Null, SaveRecordCodec::kSeasonEnumClass},
    {"curSeason_Cooldown_Mins", BinaryType::Primitive, PrimitiveType::Single},
};

constexpr MemberDef kSeasonEnumMembers[] = {
    {"value__", BinaryType::Primitive, PrimitiveType::Int32},
};

// --- Class metadata for writing -------------------------------------------------------------

TypeInfo MemberType(const MemberDef& s, const std::string& library) {
    TypeInfo t;
    t.binaryType = s.type;
    t.primitiveType = s.primitive;
    t.className = std::string(s.className);
    if (s.type == BinaryType::Class) t.libraryName = library;
    return t;
}

std::shared_ptr<const ClassInfo> MakeClass(std::string_view name, std::span<const MemberDef> members,
                                           const std::string& library) {
    auto ci = std::make_shared<ClassInfo>();
    ci->name = std::string(name);
    ci->libraryName = library;
    ci->isSystemClass = false;
    ci->hasMemberTypes = true;
    for (const MemberDef& s : members) {
        ci->memberNames.emplace_back(s.name);
        ci->memberTypes.push_back(MemberType(s, library));
    }
    return ci;
}

// --- Byte output for the direct player encoder ---------------------------------------------------

using Sink = engine::nrbf::ByteSink;

bool IsUtf8(std::string_view s) {
    unsigned char any = 0;
    for (char c : s) any |= static_cast<unsigned char>(c);
    return any < 0x80 || engine::Utf8::IsValid(s);
}

// The metadata of a class record after its object id, as the canonical writer lays it out
// with the game's library as library 2: name, member count, names, types, type information,
// library id.
std::vector<std::uint8_t> MetadataBytes(const ClassInfo& ci) {
    std::vector<std::uint8_t> out;
    Sink sink(out, 0);
    sink.LengthPrefixed(ci.name);
    sink.I32(static_cast<std::int32_t>(ci.memberNames.size()));
    for (const auto& n : ci.memberNames) sink.LengthPrefixed(n);
    for (const auto& t : ci.memberTypes) sink.U8(static_cast<std::uint8_t>(t.binaryType));
    for (const auto& t : ci.memberTypes) {
        if (t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::PrimitiveArray) {
            sink.U8(static_cast<std::uint8_t>(t.primitiveType));
        } else if (t.binaryType == BinaryType::Class) {
            sink.LengthPrefixed(t.className);
            sink.I32(2);
        }
    }
    sink.I32(2);
    sink.Finish();
    return out;
}

struct ClassSet {
    std::string library;
    std::shared_ptr<const ClassInfo> player, house, managers, items, child, season, seasonEnum;
    TypeInfo houseElement;
    // Byte blocks of the direct player encoder.
    bool libraryValid = false;
    std::vector<std::uint8_t> libraryRecord;   // BinaryLibrary 2
    std::vector<std::uint8_t> playerMetadata;  // after "05 <id>"
    std::vector<std::uint8_t> houseMetadata;   // after "05 <id>"
    std::vector<std::uint8_t> houseArrayTail;  // a BinaryArray of homes after its length

    explicit ClassSet(std::string_view lib) : library(lib) {
        player = MakeClass(SaveRecordCodec::kPlayerSaveDataClass, kPlayerMembers, library);
        house = MakeClass(SaveRecordCodec::kHouseDataClass, kHouseMembers, library);
        managers = MakeClass(SaveRecordCodec::kSaveManagerClass, kManagersMembers, library);
        items = MakeClass(SaveRecordCodec::kItemManagerClass, kItemsMembers, library);
        child = MakeClass(SaveRecordCodec::kChildManagerClass, kChildMembers, library);
        season = MakeClass(SaveRecordCodec::kSeasonManagerClass, kSeasonMembers, library);
        seasonEnum = MakeClass(SaveRecordCodec::kSeasonEnumClass, kSeasonEnumMembers, library);
        houseElement = TypeInfo::Class(std::string(SaveRecordCodec::kHouseDataClass), library);

        libraryValid = IsUtf8(library) && library.size() <= 0x7FFFFFFF;
        {
            Sink sink(libraryRecord, 0);
            sink.U8(static_cast<std::uint8_t>(engine::nrbf::RecordType::BinaryLibrary));
            sink.I32(2);
            sink.LengthPrefixed(library);
            sink.Finish();
        }
        playerMetadata = MetadataBytes(*player);
        houseMetadata = MetadataBytes(*house);
        Sink sink(houseArrayTail, 0);
        sink.U8(static_cast<std::uint8_t>(BinaryType::Class));
        sink.LengthPrefixed(SaveRecordCodec::kHouseDataClass);
        sink.I32(2);
        sink.Finish();
    }
};

// Metadata is immutable and shared by every tree built for the same library, so encoding
// allocates no names. The game's library is built once; another is cached per thread.
const ClassSet& ClassesFor(std::string_view library) {
    static const ClassSet game(SaveRecordCodec::kDefaultLibrary);
    if (library == game.library) return game;
    thread_local std::shared_ptr<const ClassSet> last;
    if (!last || last->library != library) last = std::make_shared<const ClassSet>(library);
    return *last;
}

Value MakeObject(const std::shared_ptr<const ClassInfo>& ci, std::vector<Value> values,
                 bool isValueType = false) {
    auto obj = std::make_shared<Object>();
    obj->classInfo = ci;
    obj->isValueType = isValueType;
    obj->values = std::move(values);
    return Value(std::shared_ptr<const Object>(std::move(obj)));
}

Value BoolArray(const std::optional<std::vector<bool>>& flags) {
    if (!flags) return {};
    std::vector<Value> elements;
    elements.reserve(flags->size());
    for (bool b : *flags) elements.emplace_back(Primitive::Boolean(b));
    return Value(std::shared_ptr<const Array>(
        Array::Single(TypeInfo::Primitive(PrimitiveType::Boolean), std::move(elements))));
}

Value StringArray(const std::optional<std::vector<std::string>>& strings) {
    if (!strings) return {};
    std::vector<Value> elements;
    elements.reserve(strings->size());
    for (const std::string& s : *strings) elements.push_back(Value::String(s));
    return Value(std::shared_ptr<const Array>(Array::Single(TypeInfo::String(), std::move(elements))));
}

Value HouseTree(const PlayerManagerHouseData& h, const ClassSet& cs) {
    std::vector<Value> v;
    v.reserve(std::size(kHouseMembers));
    v.emplace_back(Primitive::Int32(0));  // houseId: always written as 0
    v.emplace_back(Primitive::Int32(h.curFood));
    v.emplace_back(Primitive::Int32(h.maxFood));
    v.emplace_back(Primitive::Int32(h.curNest));
    v.emplace_back(Primitive::Int32(h.completeNest));
    v.emplace_back(Primitive::Boolean(h.haveNest));
    v.emplace_back(Primitive::Int32(h.nestDurability));
    v.emplace_back(Primitive::Boolean(h.isVisited));
    return MakeObject(cs.house, std::move(v), true);
}

Value SeasonEnumTree(SeasonManagerSeason s, const ClassSet& cs) {
    std::vector<Value> v;
    v.emplace_back(Primitive::Int32(static_cast<std::int32_t>(s)));
    return MakeObject(cs.seasonEnum, std::move(v), true);
}

Value ItemsTree(const ItemManagerSaveDataClass& r, const ClassSet& cs) {
    std::vector<Value> v;
    v.reserve(3);
    v.push_back(BoolArray(r.isItemExists));
    v.push_back(BoolArray(r.isIceCornPicked));
    v.emplace_back(Primitive::Int32(r.curDigged));
    return MakeObject(cs.items, std::move(v));
}

Value ChildTree(const ChildManagerSaveDataClass& r, const ClassSet& cs) {
    std::vector<Value> v;
    v.reserve(3);
    v.emplace_back(Primitive::Int32(r.childStage));
    v.emplace_back(Primitive::Single(r.curScale));
    v.emplace_back(Primitive::Single(r.curStageProgressValue));
    return MakeObject(cs.child, std::move(v));
}

Value SeasonTree(const SeasonManagerSaveDataClass& r, const ClassSet& cs) {
    std::vector<Value> v;
    v.reserve(3);
    v.push_back(SeasonEnumTree(r.curSeason, cs));
    v.push_back(SeasonEnumTree(r.nextSeason, cs));
    v.emplace_back(Primitive::Single(r.curSeason_Cooldown_Mins));
    return MakeObject(cs.season, std::move(v));
}

Value PlayerTree(const PlayerManagerSaveData& r, const ClassSet& cs) {
    std::vector<Value> v;
    v.reserve(std::size(kPlayerMembers));
    v.emplace_back(Primitive::Int32(r.curHealth));
    v.emplace_back(Primitive::Int32(r.maxHealth));
    v.emplace_back(Primitive::Boolean(r.isDead));
    v.emplace_back(Primitive::Int32(r.curHungry));
    v.emplace_back(Primitive::Int32(r.maxHungry));
    v.emplace_back(Primitive::Int32(r.curSleep));
    v.emplace_back(Primitive::Int32(r.maxSleep));
    v.emplace_back(Primitive::Int32(r.curExp));
    v.emplace_back(Primitive::Int32(r.maxExp));
    v.emplace_back(Primitive::Int64(r.totalExp));
    v.emplace_back(Primitive::Int32(r.level));
    v.emplace_back(Primitive::Boolean(r.thirsty));
    v.emplace_back(Primitive::Boolean(r.sleeping));
    v.emplace_back(Primitive::Int32(r.lastHouseId));
    v.emplace_back(Primitive::Single(r.savePosX));
    v.emplace_back(Primitive::Single(r.savePosY));
    v.emplace_back(Primitive::Single(r.savePosZ));
    v.emplace_back(Primitive::Boolean(r.haveSavePos));
    v.emplace_back(Primitive::Boolean(r.haveWife));
    v.emplace_back(Primitive::Boolean(r.haveKid));
    v.emplace_back(Primitive::Int32(r.familyHouseId));
    if (r.houses) {
        std::vector<Value> homes;
        homes.reserve(r.houses->size());
        for (const auto& h : *r.houses) homes.push_back(HouseTree(h, cs));
        v.emplace_back(std::shared_ptr<const Array>(Array::Single(cs.houseElement, std::move(homes))));
    } else {
        v.emplace_back();
    }
    v.emplace_back(Primitive::Int32(r.totalCornAmount));
    v.emplace_back(Primitive::Int32(r.totalCornForGame));
    v.push_back(BoolArray(r.goldCornsState));
    v.emplace_back(Primitive::Int32(r.curGoldCorns));
    v.emplace_back(Primitive::Int32(r.maxGoldCorns));
    v.emplace_back(Primitive::Int32(r.curQuestId));
    v.emplace_back(Primitive::Int32(r.curQuestProgress));
    v.emplace_back(Primitive::Int32(r.neededQuestProgress));
    v.emplace_back(Primitive::Boolean(r.adPause));
    v.emplace_back(Primitive::Int64(r.startPauseSystemTime));
    v.emplace_back(Primitive::Int32(r.timeFromSpawnAd));
    v.emplace_back(Primitive::Int32(r.adPoints));
    v.emplace_back(Primitive::Int64(r.rewardedStartTimer));
    v.emplace_back(Primitive::Boolean(r.rewardedEnable));
    v.emplace_back(Primitive::Single(r.curViewDistance));
    v.emplace_back(Primitive::Int32(r.curLanguage));
    v.emplace_back(Primitive::Int32(r.curGraphic));
    v.emplace_back(Primitive::Single(r.curUIScale));
    v.emplace_back(Primitive::Single(r.curSound));
    v.emplace_back(Primitive::Int32(r.curSkinSelected));
    v.push_back(BoolArray(r.productState));
    v.push_back(StringArray(r.productName));
    return MakeObject(cs.player, std::move(v));
}

Value ManagersTree(const SaveManagerSaveDataClass& r, const ClassSet& cs) {
    std::vector<Value> v;
    v.reserve(3);
    v.push_back(r.itemManagerData ? ItemsTree(*r.itemManagerData, cs) : Value());
    v.push_back(r.childManagerData ? ChildTree(*r.childManagerData, cs) : Value());
    v.push_back(r.seasonManagerData ? SeasonTree(*r.seasonManagerData, cs) : Value());
    return MakeObject(cs.managers, std::move(v));
}

// --- Direct player encoding ------------------------------------------------------------------
//
// Writes exactly the bytes NrbfWriter::Write(PlayerTree(r)) gives (the canonical layout, see
// NrbfWriter.h) without building a tree: root 1, library 2, the arrays as references 3, 4...
// in member order, then the arrays in that order, homes inline with negative ids (the first
// with its class metadata, the others as ClassWithId), skin names as BinaryObjectStrings.
// Tests compare both writers on the fixtures and on random records.

constexpr std::uint8_t kHeader[17] = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};

void EncodePlayerDirect(const PlayerManagerSaveData& r, const ClassSet& cs, std::vector<std::uint8_t>& out) {
    using engine::nrbf::RecordType;
    if (!cs.libraryValid) throw engine::nrbf::NrbfError("a library name is not valid UTF-8", 0);
    if (r.productName) {
        for (const auto& name : *r.productName) {
            if (!IsUtf8(name)) throw engine::nrbf::NrbfError("a string is not valid UTF-8", 0);
        }
    }
    const std::size_t start = out.size();
    Sink w(out);
    w.Ensure(sizeof kHeader);
    for (std::uint8_t b : kHeader) w.U8(b);
    w.Bytes(cs.libraryRecord);
    w.U8(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
    w.I32(1);
    w.Bytes(cs.playerMetadata);

    std::int32_t next = 3;
    std::int32_t housesId = 0, goldId = 0, stateId = 0, namesId = 0;
    auto ref = [&](bool present, std::int32_t& id) {
        if (!present) {
            w.U8(static_cast<std::uint8_t>(RecordType::ObjectNull));
            return;
        }
        id = next++;
        w.U8(static_cast<std::uint8_t>(RecordType::MemberReference));
        w.I32(id);
    };
    w.I32(r.curHealth);
    w.I32(r.maxHealth);
    w.Bool(r.isDead);
    w.I32(r.curHungry);
    w.I32(r.maxHungry);
    w.I32(r.curSleep);
    w.I32(r.maxSleep);
    w.I32(r.curExp);
    w.I32(r.maxExp);
    w.I64(r.totalExp);
    w.I32(r.level);
    w.Bool(r.thirsty);
    w.Bool(r.sleeping);
    w.I32(r.lastHouseId);
    w.F32(r.savePosX);
    w.F32(r.savePosY);
    w.F32(r.savePosZ);
    w.Bool(r.haveSavePos);
    w.Bool(r.haveWife);
    w.Bool(r.haveKid);
    w.I32(r.familyHouseId);
    ref(r.houses.has_value(), housesId);
    w.I32(r.totalCornAmount);
    w.I32(r.totalCornForGame);
    ref(r.goldCornsState.has_value(), goldId);
    w.I32(r.curGoldCorns);
    w.I32(r.maxGoldCorns);
    w.I32(r.curQuestId);
    w.I32(r.curQuestProgress);
    w.I32(r.neededQuestProgress);
    w.Bool(r.adPause);
    w.I64(r.startPauseSystemTime);
    w.I32(r.timeFromSpawnAd);
    w.I32(r.adPoints);
    w.I64(r.rewardedStartTimer);
    w.Bool(r.rewardedEnable);
    w.F32(r.curViewDistance);
    w.I32(r.curLanguage);
    w.I32(r.curGraphic);
    w.F32(r.curUIScale);
    w.F32(r.curSound);
    w.I32(r.curSkinSelected);
    ref(r.productState.has_value(), stateId);
    ref(r.productName.has_value(), namesId);

    auto count = [](std::size_t n) {
        if (n > 0x7FFFFFFFu) throw engine::nrbf::NrbfError("an array with too many elements", 0);
        return static_cast<std::int32_t>(n);
    };
    if (r.houses) {
        w.U8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        w.I32(housesId);
        w.U8(static_cast<std::uint8_t>(engine::nrbf::BinaryArrayType::Single));
        w.I32(1);
        w.I32(count(r.houses->size()));
        w.Bytes(cs.houseArrayTail);
        std::int32_t first = 0;
        for (const auto& h : *r.houses) {
            const std::int32_t id = -(next++);
            if (first == 0) {
                first = id;
                w.U8(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
                w.I32(id);
                w.Bytes(cs.houseMetadata);
            } else {
                w.U8(static_cast<std::uint8_t>(RecordType::ClassWithId));
                w.I32(id);
                w.I32(first);
            }
            w.I32(0);  // houseId: always written as 0
            w.I32(h.curFood);
            w.I32(h.maxFood);
            w.I32(h.curNest);
            w.I32(h.completeNest);
            w.Bool(h.haveNest);
            w.I32(h.nestDurability);
            w.Bool(h.isVisited);
        }
    }
    auto flags = [&](const std::optional<std::vector<bool>>& v, std::int32_t id) {
        if (!v) return;
        w.U8(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
        w.I32(id);
        w.I32(count(v->size()));
        w.U8(static_cast<std::uint8_t>(PrimitiveType::Boolean));
        w.Ensure(v->size());
        for (bool b : *v) w.Bool(b);
    };
    flags(r.goldCornsState, goldId);
    flags(r.productState, stateId);
    if (r.productName) {
        w.U8(static_cast<std::uint8_t>(RecordType::ArraySingleString));
        w.I32(namesId);
        w.I32(count(r.productName->size()));
        for (const auto& name : *r.productName) {
            w.U8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            w.I32(next++);
            w.LengthPrefixed(name);
        }
    }
    w.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
    w.Finish();
    (void)start;
}

// --- Canonical player decoding ------------------------------------------------------------------
//
// Reads the values at the places the canonical layout puts them, then accepts the result only
// if encoding it gives back exactly the input. Whatever it returns is therefore the record the
// generic reader would give (the writer's output reads back to the same record); anything
// else (another layout, another writer's choices, damage) returns nothing and goes the
// generic way, which also produces every error.

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> b) : b_(b) {}
    bool ok() const { return ok_; }
    std::size_t left() const { return b_.size() - p_; }
    bool AtEnd() const { return ok_ && p_ == b_.size(); }
    void Skip(std::size_t n) {
        if (!Has(n)) return;
        p_ += n;
    }
    std::uint8_t U8() {
        if (!Has(1)) return 0;
        return b_[p_++];
    }
    std::uint64_t LE(std::size_t n) {
        if (!Has(n)) return 0;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{b_[p_ + i]} << (8 * i);
        p_ += n;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(LE(4))); }
    std::int64_t I64() { return static_cast<std::int64_t>(LE(8)); }
    float F32() { return std::bit_cast<float>(static_cast<std::uint32_t>(LE(4))); }
    bool Bool() { return U8() != 0; }
    void Expect(std::uint8_t v) {
        if (U8() != v) ok_ = false;
    }
    void Expect(const std::vector<std::uint8_t>& bytes) {
        if (!Has(bytes.size()) || std::memcmp(b_.data() + p_, bytes.data(), bytes.size()) != 0) {
            ok_ = false;
            return;
        }
        p_ += bytes.size();
    }
    std::string_view String() {
        std::uint64_t n = 0;
        for (int k = 0; k < 5; ++k) {
            const std::uint8_t b = U8();
            n |= std::uint64_t{b & 0x7Fu} << (7 * k);
            if ((b & 0x80u) == 0) break;
            if (k == 4) ok_ = false;
        }
        if (!ok_ || n > left()) {
            ok_ = false;
            return {};
        }
        std::string_view s(reinterpret_cast<const char*>(b_.data() + p_), static_cast<std::size_t>(n));
        p_ += static_cast<std::size_t>(n);
        return s;
    }
    // A non-negative count of items of at least `minSize` bytes each that the rest can hold.
    std::size_t Count(std::size_t minSize) {
        const std::int32_t n = I32();
        if (!ok_ || n < 0 || static_cast<std::size_t>(n) > left() / minSize) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::size_t>(n);
    }

private:
    bool Has(std::size_t n) {
        if (ok_ && n <= left()) return true;
        ok_ = false;
        return false;
    }
    std::span<const std::uint8_t> b_;
    std::size_t p_ = 0;
    bool ok_ = true;
};

std::optional<PlayerManagerSaveData> DecodePlayerCanonical(std::span<const std::uint8_t> bytes) {
    using engine::nrbf::RecordType;
    Cursor c(bytes);
    c.Skip(sizeof kHeader);
    c.Expect(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    c.Skip(4);
    const std::string_view library = c.String();
    if (!c.ok()) return std::nullopt;
    const ClassSet& cs = ClassesFor(library);
    c.Expect(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
    c.Skip(4);
    c.Expect(cs.playerMetadata);
    if (!c.ok()) return std::nullopt;

    auto present = [&]() {
        const std::uint8_t rt = c.U8();
        if (rt == static_cast<std::uint8_t>(RecordType::MemberReference)) {
            c.Skip(4);
            return true;
        }
        return false;  // ObjectNull, or a mismatch the final comparison catches
    };
    PlayerManagerSaveData r;
    r.curHealth = c.I32();
    r.maxHealth = c.I32();
    r.isDead = c.Bool();
    r.curHungry = c.I32();
    r.maxHungry = c.I32();
    r.curSleep = c.I32();
    r.maxSleep = c.I32();
    r.curExp = c.I32();
    r.maxExp = c.I32();
    r.totalExp = c.I64();
    r.level = c.I32();
    r.thirsty = c.Bool();
    r.sleeping = c.Bool();
    r.lastHouseId = c.I32();
    r.savePosX = c.F32();
    r.savePosY = c.F32();
    r.savePosZ = c.F32();
    r.haveSavePos = c.Bool();
    r.haveWife = c.Bool();
    r.haveKid = c.Bool();
    r.familyHouseId = c.I32();
    const bool hasHouses = present();
    r.totalCornAmount = c.I32();
    r.totalCornForGame = c.I32();
    const bool hasGold = present();
    r.curGoldCorns = c.I32();
    r.maxGoldCorns = c.I32();
    r.curQuestId = c.I32();
    r.curQuestProgress = c.I32();
    r.neededQuestProgress = c.I32();
    r.adPause = c.Bool();
    r.startPauseSystemTime = c.I64();
    r.timeFromSpawnAd = c.I32();
    r.adPoints = c.I32();
    r.rewardedStartTimer = c.I64();
    r.rewardedEnable = c.Bool();
    r.curViewDistance = c.F32();
    r.curLanguage = c.I32();
    r.curGraphic = c.I32();
    r.curUIScale = c.F32();
    r.curSound = c.F32();
    r.curSkinSelected = c.I32();
    const bool hasState = present();
    const bool hasNames = present();
    if (!c.ok()) return std::nullopt;

    if (hasHouses) {
        c.Expect(static_cast<std::uint8_t>(RecordType::BinaryArray));
        c.Skip(4 + 1 + 4);  // id, shape, rank
        const std::size_t n = c.Count(9 + 26);  // a ClassWithId home: record 9, values 26
        c.Expect(cs.houseArrayTail);
        if (!c.ok()) return std::nullopt;
        auto& homes = r.houses.emplace();
        homes.reserve(n);
        for (std::size_t i = 0; i < n && c.ok(); ++i) {
            const std::uint8_t rt = c.U8();
            c.Skip(4);
            if (i == 0 && rt == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
                c.Expect(cs.houseMetadata);
            } else if (i > 0 && rt == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
                c.Skip(4);
            } else {
                return std::nullopt;
            }
            PlayerManagerHouseData& h = homes.emplace_back();
            h.houseId = c.I32();
            h.curFood = c.I32();
            h.maxFood = c.I32();
            h.curNest = c.I32();
            h.completeNest = c.I32();
            h.haveNest = c.Bool();
            h.nestDurability = c.I32();
            h.isVisited = c.Bool();
        }
    }
    auto flags = [&](std::optional<std::vector<bool>>& v) {
        c.Expect(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
        c.Skip(4);
        const std::size_t n = c.Count(1);
        c.Expect(static_cast<std::uint8_t>(PrimitiveType::Boolean));
        if (!c.ok()) return;
        auto& out = v.emplace();
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) out.push_back(c.Bool());
    };
    if (hasGold) flags(r.goldCornsState);
    if (hasState) flags(r.productState);
    if (hasNames && c.ok()) {
        c.Expect(static_cast<std::uint8_t>(RecordType::ArraySingleString));
        c.Skip(4);
        const std::size_t n = c.Count(6);
        if (!c.ok()) return std::nullopt;
        auto& names = r.productName.emplace();
        names.reserve(n);
        for (std::size_t i = 0; i < n && c.ok(); ++i) {
            c.Expect(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
            c.Skip(4);
            names.emplace_back(c.String());
        }
    }
    c.Expect(static_cast<std::uint8_t>(RecordType::MessageEnd));
    if (!c.AtEnd()) return std::nullopt;

    // The proof: the record encodes to exactly these bytes.
    thread_local std::vector<std::uint8_t> scratch;
    scratch.clear();
    try {
        EncodePlayerDirect(r, cs, scratch);
    } catch (const engine::nrbf::NrbfError&) {
        return std::nullopt;  // e.g. a name that is not UTF-8: the generic reader reports it
    }
    if (scratch.size() != bytes.size() || std::memcmp(scratch.data(), bytes.data(), bytes.size()) != 0) {
        return std::nullopt;
    }
    return r;
}

// --- Strict reading ---------------------------------------------------------------------------

std::string Join(std::string_view path, std::string_view member) {
    std::string s(path);
    s += '.';
    s += member;
    return s;
}

std::string Indexed(std::string_view path, std::size_t i) {
    return std::string(path) + "[" + std::to_string(i) + "]";
}

std::string DescribeMember(const MemberDef& s) {
    switch (s.type) {
        case BinaryType::Primitive: return engine::nrbf::ToString(s.primitive);
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray of " + engine::nrbf::ToString(s.primitive);
        case BinaryType::Class: return "Class " + std::string(s.className);
        default: return engine::nrbf::ToString(s.type);
    }
}

// The object of the expected class whose members are exactly `members` (names, order and,
// when the stream declares them, types; library names are not compared).
const Object& ExpectClass(const Value& v, std::string_view className, std::span<const MemberDef> members,
                          const std::string& path) {
    if (!v.IsObject()) {
        throw SaveRecordError(path, "expected an object of class " + std::string(className) +
                                        ", found " + v.Describe());
    }
    const Object& obj = v.object();
    const ClassInfo& ci = *obj.classInfo;
    if (ci.name != className) {
        throw SaveRecordError(path, "expected class " + std::string(className) + ", found class " +
                                        ci.name);
    }
    if (ci.isSystemClass) {
        throw SaveRecordError(path, "class " + ci.name + " is declared as a system class");
    }
    const std::size_t n = std::min(ci.memberNames.size(), members.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (ci.memberNames[i] != members[i].name) {
            throw SaveRecordError(path, "member " + std::to_string(i + 1) + " is \"" +
                                            ci.memberNames[i] + "\", expected \"" +
                                            std::string(members[i].name) + "\"");
        }
    }
    if (ci.memberNames.size() != members.size()) {
        throw SaveRecordError(
            path, "class " + ci.name + " has " + std::to_string(ci.memberNames.size()) +
                      " members, expected " + std::to_string(members.size()) +
                      (ci.memberNames.size() > members.size()
                           ? " (unexpected \"" + ci.memberNames[members.size()] + "\")"
                           : " (missing \"" + std::string(members[ci.memberNames.size()].name) +
                                 "\")"));
    }
    if (ci.hasMemberTypes) {
        for (std::size_t i = 0; i < n; ++i) {
            const TypeInfo& t = ci.memberTypes[i];
            const MemberDef& s = members[i];
            bool ok = t.binaryType == s.type;
            if (ok && (s.type == BinaryType::Primitive || s.type == BinaryType::PrimitiveArray)) {
                ok = t.primitiveType == s.primitive;
            }
            if (ok && s.type == BinaryType::Class) ok = t.className == s.className;
            if (!ok) {
                throw SaveRecordError(Join(path, s.name), "declared as " + t.Describe() +
                                                              ", expected " + DescribeMember(s));
            }
        }
    }
    if (obj.values.size() != members.size()) {
        throw SaveRecordError(path, "object holds " + std::to_string(obj.values.size()) +
                                        " values for " + std::to_string(members.size()) + " members");
    }
    return obj;
}

// Typed access to member i of an object checked by ExpectClass.
class Members {
public:
    Members(const Object& obj, std::span<const MemberDef> members, const std::string& path)
        : obj_(obj), members_(members), path_(path) {}

    const Primitive& Prim(std::size_t i, PrimitiveType type) const {
        const Value& v = obj_.values[i];
        if (!v.IsPrimitive() || v.primitive().type() != type) {
            throw SaveRecordError(Join(path_, members_[i].name), "expected " +
                                                                   engine::nrbf::ToString(type) +
                                                                   ", found " + v.Describe());
        }
        return v.primitive();
    }
    std::int32_t Int32(std::size_t i) const { return Prim(i, PrimitiveType::Int32).AsInt32(); }
    std::int64_t Int64(std::size_t i) const { return Prim(i, PrimitiveType::Int64).AsInt64(); }
    bool Bool(std::size_t i) const { return Prim(i, PrimitiveType::Boolean).AsBoolean(); }
    float Single(std::size_t i) const { return Prim(i, PrimitiveType::Single).AsSingle(); }

    // A one-dimensional array whose elements are typed `element` (library not compared), or
    // nullptr for null.
    const Array* OptArray(std::size_t i, BinaryType element, PrimitiveType primitive,
                          std::string_view className) const {
        const Value& v = obj_.values[i];
        if (v.IsNull()) return nullptr;
        const std::string path = Join(path_, members_[i].name);
        if (!v.IsArray()) throw SaveRecordError(path, "expected an array, found " + v.Describe());
        const Array& a = v.array();
        if (!a.IsSingle()) {
            throw SaveRecordError(path, "expected a one-dimensional array, found a " +
                                            engine::nrbf::ToString(a.shape) + " array of rank " +
                                            std::to_string(a.lengths.size()));
        }
        const TypeInfo& t = a.elementType;
        bool ok = t.binaryType == element;
        if (ok && element == BinaryType::Primitive) ok = t.primitiveType == primitive;
        if (ok && element == BinaryType::Class) ok = t.className == className;
        if (!ok) throw SaveRecordError(path, "expected an array of " + (element == BinaryType::Primitive ? engine::nrbf::ToString(primitive) : element == BinaryType::Class ? std::string(className) : engine::nrbf::ToString(element)) + ", found an array of " + t.Describe());
        return &a;
    }

    std::optional<std::vector<bool>> OptBoolArray(std::size_t i) const {
        const Array* a = OptArray(i, BinaryType::Primitive, PrimitiveType::Boolean, {});
        if (!a) return std::nullopt;
        std::vector<bool> flags;
        flags.reserve(a->elements.size());
        for (std::size_t k = 0; k < a->elements.size(); ++k) {
            const Value& e = a->elements[k];
            if (!e.IsPrimitive() || e.primitive().type() != PrimitiveType::Boolean) {
                throw SaveRecordError(Indexed(Join(path_, members_[i].name), k),
                                      "expected Boolean, found " + e.Describe());
            }
            flags.push_back(e.primitive().AsBoolean());
        }
        return flags;
    }

    std::optional<std::vector<std::string>> OptStringArray(std::size_t i) const {
        const Array* a = OptArray(i, BinaryType::String, PrimitiveType::Null, {});
        if (!a) return std::nullopt;
        std::vector<std::string> strings;
        strings.reserve(a->elements.size());
        for (std::size_t k = 0; k < a->elements.size(); ++k) {
            const Value& e = a->elements[k];
            if (!e.IsString()) {
                throw SaveRecordError(Indexed(Join(path_, members_[i].name), k),
                                      "expected a string, found " + e.Describe());
            }
            strings.push_back(e.text());
        }
        return strings;
    }

    const Value& Raw(std::size_t i) const { return obj_.values[i]; }
    std::string PathOf(std::size_t i) const { return Join(path_, members_[i].name); }

private:
    const Object& obj_;
    std::span<const MemberDef> members_;
    const std::string& path_;
};

PlayerManagerHouseData ReadHouse(const Value& v, const std::string& path) {
    const Object& obj = ExpectClass(v, SaveRecordCodec::kHouseDataClass, kHouseMembers, path);
    Members m(obj, kHouseMembers, path);
    PlayerManagerHouseData h;
    h.houseId = m.Int32(0);
    h.curFood = m.Int32(1);
    h.maxFood = m.Int32(2);
    h.curNest = m.Int32(3);
    h.completeNest = m.Int32(4);
    h.haveNest = m.Bool(5);
    h.nestDurability = m.Int32(6);
    h.isVisited = m.Bool(7);
    return h;
}

SeasonManagerSeason ReadSeasonEnum(const Value& v, const std::string& path) {
    const Object& obj = ExpectClass(v, SaveRecordCodec::kSeasonEnumClass, kSeasonEnumMembers, path);
    Members m(obj, kSeasonEnumMembers, path);
    const std::int32_t value = m.Int32(0);
    if (value != 0 && value != 1) {
        throw SaveRecordError(Join(path, "value__"),
                              std::to_string(value) + " is not a Season (0 SUMMER, 1 WINTER)");
    }
    return static_cast<SeasonManagerSeason>(value);
}

PlayerManagerSaveData ReadPlayer(const Value& v) {
    const std::string path(SaveRecordCodec::kPlayerSaveDataClass);
    const Object& obj = ExpectClass(v, SaveRecordCodec::kPlayerSaveDataClass, kPlayerMembers, path);
    Members m(obj, kPlayerMembers, path);
    PlayerManagerSaveData r;
    r.curHealth = m.Int32(0);
    r.maxHealth = m.Int32(1);
    r.isDead = m.Bool(2);
    r.curHungry = m.Int32(3);
    r.maxHungry = m.Int32(4);
    r.curSleep = m.Int32(5);
    r.maxSleep = m.Int32(6);
    r.curExp = m.Int32(7);
    r.maxExp = m.Int32(8);
    r.totalExp = m.Int64(9);
    r.level = m.Int32(10);
    r.thirsty = m.Bool(11);
    r.sleeping = m.Bool(12);
    r.lastHouseId = m.Int32(13);
    r.savePosX = m.Single(14);
    r.savePosY = m.Single(15);
    r.savePosZ = m.Single(16);
    r.haveSavePos = m.Bool(17);
    r.haveWife = m.Bool(18);
    r.haveKid = m.Bool(19);
    r.familyHouseId = m.Int32(20);
    if (const Array* homes = m.OptArray(21, BinaryType::Class, PrimitiveType::Null,
                                        SaveRecordCodec::kHouseDataClass)) {
        const std::string housesPath = m.PathOf(21);
        r.houses.emplace();
        r.houses->reserve(homes->elements.size());
        for (std::size_t k = 0; k < homes->elements.size(); ++k) {
            r.houses->push_back(ReadHouse(homes->elements[k], Indexed(housesPath, k)));
        }
    }
    r.totalCornAmount = m.Int32(22);
    r.totalCornForGame = m.Int32(23);
    r.goldCornsState = m.OptBoolArray(24);
    r.curGoldCorns = m.Int32(25);
    r.maxGoldCorns = m.Int32(26);
    r.curQuestId = m.Int32(27);
    r.curQuestProgress = m.Int32(28);
    r.neededQuestProgress = m.Int32(29);
    r.adPause = m.Bool(30);
    r.startPauseSystemTime = m.Int64(31);
    r.timeFromSpawnAd = m.Int32(32);
    r.adPoints = m.Int32(33);
    r.rewardedStartTimer = m.Int64(34);
    r.rewardedEnable = m.Bool(35);
    r.curViewDistance = m.Single(36);
    r.curLanguage = m.Int32(37);
    r.curGraphic = m.Int32(38);
    r.curUIScale = m.Single(39);
    r.curSound = m.Single(40);
    r.curSkinSelected = m.Int32(41);
    r.productState = m.OptBoolArray(42);
    r.productName = m.OptStringArray(43);
    return r;
}

ItemManagerSaveDataClass ReadItems(const Value& v, const std::string& path) {
    const Object& obj = ExpectClass(v, SaveRecordCodec::kItemManagerClass, kItemsMembers, path);
    Members m(obj, kItemsMembers, path);
    ItemManagerSaveDataClass r;
    r.isItemExists = m.OptBoolArray(0);
    r.isIceCornPicked = m.OptBoolArray(1);
    r.curDigged = m.Int32(2);
    return r;
}

ChildManagerSaveDataClass ReadChild(const Value& v, const std::string& path) {
    const Object& obj = ExpectClass(v, SaveRecordCodec::kChildManagerClass, kChildMembers, path);
    Members m(obj, kChildMembers, path);
    ChildManagerSaveDataClass r;
    r.childStage = m.Int32(0);
    r.curScale = m.Single(1);
    r.curStageProgressValue = m.Single(2);
    return r;
}

SeasonManagerSaveDataClass ReadSeason(const Value& v, const std::string& path) {
    const Object& obj = ExpectClass(v, SaveRecordCodec::kSeasonManagerClass, kSeasonMembers, path);
    Members m(obj, kSeasonMembers, path);
    SeasonManagerSaveDataClass r;
    r.curSeason = ReadSeasonEnum(m.Raw(0), m.PathOf(0));
    r.nextSeason = ReadSeasonEnum(m.Raw(1), m.PathOf(1));
    r.curSeason_Cooldown_Mins = m.Single(2);
    return r;
}

SaveManagerSaveDataClass ReadManagers(const Value& v) {
    const std::string path(SaveRecordCodec::kSaveManagerClass);
    const Object& obj = ExpectClass(v, SaveRecordCodec::kSaveManagerClass, kManagersMembers, path);
    Members m(obj, kManagersMembers, path);
    SaveManagerSaveDataClass r;
    if (!m.Raw(0).IsNull()) r.itemManagerData = ReadItems(m.Raw(0), m.PathOf(0));
    if (!m.Raw(1).IsNull()) r.childManagerData = ReadChild(m.Raw(1), m.PathOf(1));
    if (!m.Raw(2).IsNull()) r.seasonManagerData = ReadSeason(m.Raw(2), m.PathOf(2));
    return r;
}

}  // namespace

// --- Public ---------------------------------------------------------------------------------

std::vector<std::uint8_t> SaveRecordCodec::Encode(const PlayerManagerSaveData& record,
                                                  std::string_view library) {
    std::vector<std::uint8_t> out;
    Encode(record, out, library);
    return out;
}

std::vector<std::uint8_t> SaveRecordCodec::Encode(const SaveManagerSaveDataClass& record,
                                                  std::string_view library) {
    std::vector<std::uint8_t> out;
    Encode(record, out, library);
    return out;
}

void SaveRecordCodec::Encode(const PlayerManagerSaveData& record, std::vector<std::uint8_t>& out,
                             std::string_view library) {
    const std::size_t start = out.size();
    try {
        EncodePlayerDirect(record, ClassesFor(library), out);
    } catch (...) {
        out.resize(start);
        throw;
    }
}

void SaveRecordCodec::Encode(const SaveManagerSaveDataClass& record,
                             std::vector<std::uint8_t>& out, std::string_view library) {
    NrbfWriter::Write(ToTree(record, library), out);
}

PlayerManagerSaveData SaveRecordCodec::DecodePlayer(std::span<const std::uint8_t> bytes) {
    if (auto record = DecodePlayerCanonical(bytes)) return std::move(*record);
    return PlayerFromTree(NrbfReader::Read(bytes));
}

std::optional<PlayerManagerSaveData> SaveRecordCodec::DecodeCanonicalPlayer(
    std::span<const std::uint8_t> bytes) {
    return DecodePlayerCanonical(bytes);
}

SaveManagerSaveDataClass SaveRecordCodec::DecodeManagers(std::span<const std::uint8_t> bytes) {
    return ManagersFromTree(NrbfReader::Read(bytes));
}

Value SaveRecordCodec::ToTree(const PlayerManagerSaveData& r, std::string_view library) {
    return PlayerTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const PlayerManagerHouseData& r, std::string_view library) {
    return HouseTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const SaveManagerSaveDataClass& r, std::string_view library) {
    return ManagersTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const ItemManagerSaveDataClass& r, std::string_view library) {
    return ItemsTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const ChildManagerSaveDataClass& r, std::string_view library) {
    return ChildTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(const SeasonManagerSaveDataClass& r, std::string_view library) {
    return SeasonTree(r, ClassesFor(library));
}
Value SaveRecordCodec::ToTree(SeasonManagerSeason s, std::string_view library) {
    return SeasonEnumTree(s, ClassesFor(library));
}

PlayerManagerSaveData SaveRecordCodec::PlayerFromTree(const Value& tree) { return ReadPlayer(tree); }
PlayerManagerHouseData SaveRecordCodec::HouseFromTree(const Value& tree) {
    return ReadHouse(tree, std::string(kHouseDataClass));
}
SaveManagerSaveDataClass SaveRecordCodec::ManagersFromTree(const Value& tree) {
    return ReadManagers(tree);
}
ItemManagerSaveDataClass SaveRecordCodec::ItemsFromTree(const Value& tree) {
    return ReadItems(tree, std::string(kItemManagerClass));
}
ChildManagerSaveDataClass SaveRecordCodec::ChildFromTree(const Value& tree) {
    return ReadChild(tree, std::string(kChildManagerClass));
}
SeasonManagerSaveDataClass SaveRecordCodec::SeasonFromTree(const Value& tree) {
    return ReadSeason(tree, std::string(kSeasonManagerClass));
}
SeasonManagerSeason SaveRecordCodec::SeasonEnumFromTree(const Value& tree) {
    return ReadSeasonEnum(tree, std::string(kSeasonEnumClass));
}
