/*
 * Computes what idle play earns from the character's rank and floor. The two battle-report
 * builders and the offline builder work alike: they gather the gold and experience buffs, scale
 * the base rates by minutes or kills, and draw equipment for the room left in the bag. The boss
 * builder applies no buffs and adds fixed items. The character is only read; each result is
 * returned as a new reward. Draws consume the random source in sequence, so adding, dropping or
 * reordering one changes the later results from the same source.
 */
#include "data/idle/OnHookCalculater.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "Messages/OnHookMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/EquipDropConfigTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/SmeltTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "framework/FlintLog.h"
#include "platform/base/IntMath.h"
#include "platform/base/Math.h"
#include "platform/base/NumberFormat.h"

namespace Orvex::Data {
namespace {

using Config::EquipDropConfigTable;
using Config::EquipDropInfo;
using Config::OneFloorEquipDrop;
using platform::IntMath;

constexpr std::uint32_t GoldBuffId = 301;
constexpr std::uint32_t ExpBuffId = 300;
// Boss equipment templates of floors 1 to 8 at rank 1.
constexpr std::array<std::uint32_t, 8> EarlyBossEquips{1, 3, 8, 2, 4, 7, 5, 6};

// The shared pointer keeps the table alive while its rows are in use. Hold it in a local when a
// row reference must outlast the statement, as GenerateEquips does with drops.
template <class T>
std::shared_ptr<const T> Table() {
    std::shared_ptr<const T> table = T::Instance();
    if (!table)
        throw std::runtime_error("配置为null");
    return table;
}

std::uint32_t RankOf(const ICharacterData& cData) {
    return cData.GetLevel()[0];
}
std::uint32_t FloorOf(const ICharacterData& cData) {
    return static_cast<std::uint32_t>(cData.GetDungeonProgress());
}

// A bag holding more than its capacity has room 0, not a negative number: capacity 60 with 63
// pieces gives 0.
std::int32_t Room(const ICharacterData& cData) {
    const std::int64_t room =
        std::int64_t{OnHookCalculater::GetMaxEquipCount(cData)} - cData.GetEquipCountInBag();
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, room));
}

// Truncation toward zero of a float product (saturated; the products of real rows are far inside).
std::int64_t Trunc64(float value) {
    return IntMath::SaturateToInt64(value);
}
std::uint32_t TruncU32(float value) {
    return IntMath::SaturateToUInt32(value);
}

// 1 + buff 300, added in float and widened; exactly 1 without the buff.
double ExpFactor(const OnHookCalculater::BuffMap& buffs) {
    auto it = buffs.find(ExpBuffId);
    return it == buffs.end() ? 1.0 : static_cast<double>(1.0f + it->second);
}

// Negative idle time (a clock set back, an end before the start) counts as none rather than as a
// negative reward; the diagnostic line stays.
float Counted(float minutes) {
    // NaN fails this comparison too, so it is logged and counted as 0 like a negative time.
    if (minutes >= 0)
        return minutes;
    Flint::FlintLog::LogError("reward error, coefficient: " +
                              platform::NumberFormat::Format(minutes));
    return 0;
}

// Minutes from start to the report's end (local time), narrowed to float.
float ReportMinutes(const Message::OneBattleMsg& msg, platform::DateTime start) {
    // An unset EndTime would read as second 0 of the epoch and pass for a negative time, so it is
    // refused here instead of quietly giving no reward.
    if (!msg.has_endtime())
        throw std::invalid_argument("the battle report has no EndTime");
    // The start is in local time, so the end must be converted before the subtraction, or the zone
    // offset would be counted as idle time.
    const platform::DateTime end =
        platform::DateTime::FromTimestamp(msg.endtime().seconds(), msg.endtime().nanos())
            .ToLocalTime();
    return Counted(static_cast<float>((end - start).TotalMinutes()));
}

const OneFloorEquipDrop& BandOf(const EquipDropConfigTable& drops, std::uint32_t level,
                                std::uint32_t floor) {
    const OneFloorEquipDrop* band = drops.GetEquipDropConfigByLevelAndFloor(level, floor);
    // The table answers null for an unknown band; throwing here lets callers use the reference
    // without a check of their own.
    if (band == nullptr) {
        throw std::runtime_error("no equipment drop band for level " + std::to_string(level) +
                                 " floor " + std::to_string(floor));
    }
    return *band;
}

// The draw count as a 32-bit integer: NaN and values outside the range give int.MinValue, as the
// original's conversion does, so they make no draws.
std::int32_t DrawCount(double rounded) {
    // Casting a double outside this range to a 32-bit integer is undefined in C++, so the test has
    // to come first. NaN fails both comparisons.
    if (rounded >= -2147483648.0 && rounded < 2147483648.0)
        return static_cast<std::int32_t>(rounded);
    return INT32_MIN;
}

EquipProto MakeEquip(std::uint32_t eid, std::uint32_t level, std::uint32_t quality,
                     std::uint32_t dropLevel) {
    EquipProto equip;
    equip.set_eid(eid);
    equip.set_level(level);
    equip.set_quality(quality);
    equip.set_droplevel(dropLevel);
    return equip;
}

}  // namespace

std::int32_t OnHookCalculater::GetMaxEquipCount(const ICharacterData& cData) {
    const std::int64_t vip = cData.GetVipLevel();
    const std::int64_t expansions = std::int64_t{10} * cData.GetBagExpansion();
    // With 2 expansions, VIP 3 has 50 + 20 = 70 places and VIP 4 has 100 - 25 + 20 = 95. At VIP 3
    // the second formula would also give 50 before expansions, so the two join without a drop.
    const std::int64_t capacity =
        vip < 4 ? DEFAULT_MAX_EQUIP_COUNT + expansions : 25 * vip - 25 + expansions;
    return static_cast<std::int32_t>(capacity);
}

float OnHookCalculater::GetBaseGoldReward(const ICharacterData& cData) {
    // Both tables are fetched before the rank is looked at, so either one missing fails the call,
    // whichever the rank needs.
    auto early = Table<Config::ResEarly30Table>();
    auto perFloor = Table<Config::ResPerFloorConfigTable>();
    const std::uint32_t rank = RankOf(cData);
    if (rank == 1)
        return static_cast<float>(early->GetRewardByFloor(FloorOf(cData)).gold());
    return static_cast<float>(
        perFloor->GetRewardConfigByLevelAndFloor(rank, FloorOf(cData)).gold());
}

double OnHookCalculater::GetBaseExpReward(const ICharacterData& cData) {
    const std::uint32_t rank = RankOf(cData);
    // Unlike the gold rate, this loads just the table it reads. The temporary pointer lives to the
    // end of the statement, after exp() has been read.
    if (rank == 1)
        return Table<Config::ResEarly30Table>()->GetRewardByFloor(FloorOf(cData)).exp();
    return Table<Config::ResPerFloorConfigTable>()
        ->GetRewardConfigByLevelAndFloor(rank, FloorOf(cData))
        .exp();
}

float OnHookCalculater::GetGoldBuff(const BuffMap* buffs, AutoSellFlags autoSellSetting) {
    // The gains add up and do not multiply: auto-selling qualities 1 and 3 with gains 0.1 and 0.2,
    // plus a gold buff of 0.5, gives 1.8.
    float m = 1;
    std::shared_ptr<const Config::SmeltTable> smelt;
    for (std::size_t i = 0; i < autoSellSetting.size(); ++i) {
        if (!autoSellSetting[i])
            continue;
        // Loaded at the first set flag, so a call with no auto-sold quality works without the
        // smelt table.
        if (!smelt)
            smelt = Table<Config::SmeltTable>();
        m += smelt->GetGoldGainByRank(static_cast<std::uint32_t>(i + 1));
    }
    // A null map counts as no buffs.
    if (buffs != nullptr) {
        if (auto it = buffs->find(GoldBuffId); it != buffs->end())
            m += it->second;
    }
    return m;
}

std::vector<EquipProto> OnHookCalculater::GenerateEquips(std::uint32_t level, std::uint32_t floor,
                                                         float totalTime,
                                                         AutoSellFlags autoSellSetting,
                                                         std::int32_t maxCount,
                                                         RandomSource& random) {
    std::vector<EquipProto> equips;
    // The very first floor drops nothing; returning here also means that it needs no drop band and
    // consumes no random numbers.
    if (level == 1 && floor == 1)
        return equips;
    auto drops = Table<EquipDropConfigTable>();
    const OneFloorEquipDrop& band = BandOf(*drops, level, floor);
    // Halves round to the even count: 5 minutes at interval 2 is 2.5 and gives 2 draws, 7 minutes
    // is 3.5 and gives 4. An interval of 0 gives infinity or NaN, which DrawCount turns into no
    // draws.
    const std::int32_t n =
        DrawCount(platform::Math::Round(static_cast<double>(totalTime / band.interval())));
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        // Every draw happens, also once the bag is full; a draw without an entry, with a quality the
        // flags do not cover, or failing otherwise yields nothing.
        const EquipDropInfo* entry = drops->RandomMonsterEquip(band, random);
        if (entry == nullptr)
            continue;
        try {
            EquipProto equip = InfoToProto(entry, level, random);
            const std::uint32_t quality = equip.quality();
            // Must precede the index below: quality is unsigned, so 0 - 1 would wrap. An empty
            // flag list covers no quality, so with it every piece is dropped.
            if (quality == 0 || quality > autoSellSetting.size())
                continue;
            // An auto-sold piece does not raise kept, so it takes no bag room. Its worth is not
            // paid here but through the gold factor of GetGoldBuff, which depends on the flags and
            // not on what was drawn.
            if (kept < maxCount && !autoSellSetting[quality - 1]) {
                equips.push_back(std::move(equip));
                ++kept;
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogWarning(std::string("idle equipment draw skipped: ") + e.what());
        }
    }
    return equips;
}

EquipProto OnHookCalculater::InfoToProto(const EquipDropInfo* info, std::uint32_t dropLevel,
                                         RandomSource& random) {
    if (info == nullptr)
        throw std::runtime_error("未找到掉落信息");
    auto equipTable = Table<Config::EquipTable>();
    std::uint32_t eid;
    if (const Config::OneEquip* t = equipTable->RandomEquipByRank(info->quality(), random)) {
        eid = equipTable->ID(*t);
    } else {
        // No template matched the quality, so the first stored one stands in; the piece still
        // takes its quality and level from the drop entry.
        if (equipTable->Contents().empty())
            throw std::runtime_error("Sequence contains no elements");
        eid = equipTable->Contents().EntryAt(0).key();
    }
    return MakeEquip(eid, info->equiplv(), info->quality(), dropLevel);
}

EquipProto OnHookCalculater::GenerateBossEquip(std::uint32_t level, std::uint32_t floor,
                                               RandomSource& random) {
    // These floors have a fixed piece and use no random number: floor 3 gives template 8. Floor 0
    // fails the range test, which keeps the index valid, and goes on to the drop bands with floor
    // 9 and above.
    if (level == 1 && floor >= 1 && floor <= EarlyBossEquips.size())
        return MakeEquip(EarlyBossEquips[floor - 1], 1, 1, 1);
    auto drops = Table<EquipDropConfigTable>();
    return InfoToProto(drops->RandomBossEquip(BandOf(*drops, level, floor), random), level, random);
}

void OnHookCalculater::GenerateUselessEquips(std::vector<EquipProto>& resultEquips,
                                             RandomSource& random) {
    // The upper bound of Next is exclusive, so 9 gives templates up to 8.
    for (int i = 0; i < 6; ++i)
        resultEquips.push_back(MakeEquip(static_cast<std::uint32_t>(random.Next(1, 9)), 1, 1, 1));
}

OnHookReward OnHookCalculater::GetOnHookRewardInBattle(const ICharacterData& cData,
                                                       platform::DateTime start,
                                                       const Message::OneBattleMsg& msg,
                                                       RandomSource& random) {
    const BuffMap buffs = GoldExpBuffs(cData);
    const float minutes = ReportMinutes(msg, start);
    // The span points into the message's own field without copying it, so the flags are valid only
    // while msg lives.
    const AutoSellFlags flags(msg.autosellsetting().data(),
                              static_cast<std::size_t>(msg.autosellsetting().size()));
    const float g = GetBaseGoldReward(cData);
    OnHookReward reward;
    // The timed gold is rounded up by itself before the streak bonus, which takes no gold buff, is
    // added. With 1.5 minutes, base 5, factor 1 and a streak worth 3, that is 7.5 up to 8, plus
    // 15, so 23.
    reward.gold = IntMath::WrapAdd(Trunc64(std::ceil(minutes * g * GetGoldBuff(&buffs, flags))),
                                   SuccessiveKillBonus(msg.successivekill(), g));
    // Experience takes buff 300 alone and is not rounded; the auto-sell flags have no effect on
    // it.
    reward.exp = static_cast<double>(minutes) * GetBaseExpReward(cData) * ExpFactor(buffs);
    reward.equips =
        GenerateEquips(RankOf(cData), FloorOf(cData), minutes, flags, Room(cData), random);
    // The fraction is cut off: 2 minutes give 3.33 and so 3.
    reward.supporterExp = TruncU32(minutes * SupporterExpPerMinute);
    return reward;
}

OnHookReward OnHookCalculater::GetOnHookRewardInEarlyBattle(const ICharacterData& cData,
                                                            platform::DateTime start,
                                                            const Message::OneBattleMsg& msg,
                                                            RandomSource& random) {
    const BuffMap buffs = GoldExpBuffs(cData);
    const float minutes = ReportMinutes(msg, start);
    const float g = GetBaseGoldReward(cData);
    OnHookReward reward;
    // The base rate at rank 1 is per monster, so the kill count stands where the other builders
    // use minutes; the minutes serve the equipment draws alone. Supporter experience is not set on
    // this path.
    reward.gold = IntMath::WrapAdd(Trunc64(std::ceil(g * static_cast<float>(msg.monstercount()) *
                                                     GetGoldBuff(&buffs, DefaultAutosell))),
                                   SuccessiveKillBonus(msg.successivekill(), g));
    reward.exp =
        GetBaseExpReward(cData) * static_cast<double>(msg.monstercount()) * ExpFactor(buffs);
    // The report's own auto-sell setting is not read. DefaultAutosell holds five unset flags
    // rather than being empty, because GenerateEquips drops any quality that the flags do not
    // cover.
    reward.equips = GenerateEquips(RankOf(cData), FloorOf(cData), minutes, DefaultAutosell,
                                   Room(cData), random);
    return reward;
}

OnHookReward OnHookCalculater::GetOnHoodReward(const ICharacterData& cData,
                                               AutoSellFlags autoSellSetting,
                                               std::optional<platform::TimeSpan> offlineTime,
                                               RandomSource& random) {
    const BuffMap buffs = GoldExpBuffs(cData);
    // Only an absent time takes the default; a given time of zero stays zero.
    const platform::TimeSpan duration =
        offlineTime.value_or(platform::TimeSpan::FromSeconds(BACKGROUND_ONHOOK_REWARD_INTERVAL));
    // The cap comes first, then the check for negative time: 2000 minutes count as 1440, and -5
    // passes the minimum and becomes 0.
    const float m = Counted(std::min(static_cast<float>(duration.TotalMinutes()),
                                     static_cast<float>(MAX_OFFLINE_MINUTE)));
    const float g = GetBaseGoldReward(cData);
    OnHookReward reward;
    reward.gold = Trunc64(std::ceil(m * g * GetGoldBuff(&buffs, autoSellSetting)));
    reward.exp = static_cast<double>(m) * GetBaseExpReward(cData) * ExpFactor(buffs);
    reward.equips =
        GenerateEquips(RankOf(cData), FloorOf(cData), m, autoSellSetting, Room(cData), random);
    reward.supporterExp = TruncU32(m * SupporterExpPerMinute);
    // The minutes cannot be negative here, so negative gold would come from the rate or the gold
    // factor. It is logged and still returned unchanged.
    if (reward.gold < 0)
        Flint::FlintLog::LogError("reward error, coefficient: " +
                                  platform::NumberFormat::Format(m));
    return reward;
}

OnHookReward OnHookCalculater::GetBossReward(const ICharacterData& cData, RandomSource& random) {
    const std::uint32_t rank = RankOf(cData);
    const std::uint32_t floor = FloorOf(cData);
    OnHookReward reward;
    // Rank 1 reads a boss amount stored for the floor. Other ranks get six minutes of base gold,
    // without buffs and cut off instead of rounded up: a rate of 12 gives 72.
    reward.gold = rank == 1 ? Table<Config::ResEarly30Table>()->GetRewardByFloor(floor).bossgold()
                            : Trunc64(GetBaseGoldReward(cData) * 6.0f);
    ItemProto material;
    material.set_id(Config::ConfigsExtensions::ARTIFACT_MATERIAL_ID);
    material.set_count(20);
    ItemProto yuntie;
    yuntie.set_id(Config::ConfigsExtensions::YUNTIE_ID);
    yuntie.set_count(10);
    reward.items = std::vector<ItemProto>{material, yuntie};
    // Bag room is not consulted for boss equipment, unlike the idle draws.
    reward.equips = std::vector<EquipProto>{GenerateBossEquip(rank, floor, random)};
    // The list must be set before this point, since it is dereferenced to append to. This floor
    // then yields 7 pieces, the boss piece first.
    if (rank == 1 && floor == 9)
        GenerateUselessEquips(*reward.equips, random);
    return reward;
}

OnHookCalculater::BuffMap OnHookCalculater::GoldExpBuffs(const ICharacterData& cData) {
    BuffMap buffs;
    Config::BattlePointRules::GetGoldExpBuffs(cData, &buffs);
    return buffs;
}

std::int64_t OnHookCalculater::SuccessiveKillBonus(std::int32_t successiveKill, float baseGold) {
    const std::int64_t count =
        Table<Config::SuccessiveKillingConfigTable>()->GetRewardBySuccessiveKillingCount(
            successiveKill);
    // The table's answer counts units of the base rate: monsters' worth of gold at rank 1,
    // minutes' worth at other ranks. An answer of 3 at a rate of 12.5 gives 37.5, cut to 37.
    return Trunc64(static_cast<float>(count) * baseGold);
}

}  // namespace Orvex::Data
