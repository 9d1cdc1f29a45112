/*
 * Splits one aggregated buff list into the share a hero fights with and the share a supporter
 * fights with. Both conversions walk the input in order, translate special ids through offset
 * tables and sum through AddToBuff, so several source ids can end in one entry. Team buffs reach
 * both shares, whereas ids below 350 reach only the hero and 350 to 399 only supporters. The input
 * is left unchanged.
 */
#include "data/hero/BuffsManagerBase.h"

#include <array>

#include "data/hero/BuffData.h"

namespace Orvex::Data {
namespace {

constexpr std::uint32_t kSupportFirst = 350;
constexpr std::uint32_t kTeamFirst = 400;
constexpr std::uint32_t kTeamEnd = 450;  // team ids run below this; from here all is dropped
constexpr std::uint32_t kHalvedInDuels = 418;

// Rows by id - first.
constexpr std::array<std::uint32_t, 15> kSupportBuff2Calc{101, 112, 106, 104, 113, 116, 201, 202,
                                                          139, 140, 141, 142, 127, 133, 159};
// Rows may repeat a general id: 402 and 418 both count as 106, and 406 and 419 both as 203.
constexpr std::array<std::uint32_t, 20> kTeamBuff2Calc{101, 112, 106, 104, 113, 116, 203,
                                                       204, 139, 140, 141, 142, 127, 133,
                                                       159, 160, 163, 164, 106, 203};

template <std::size_t N>
std::uint32_t Row(const std::array<std::uint32_t, N>& rows, std::uint32_t first, std::uint32_t id) {
    // The first test keeps the unsigned subtraction from wrapping, the second bounds the index.
    // With 20 team rows, 419 reads the last one and 420 gives 0.
    return id >= first && id - first < N ? rows[id - first] : 0;
}

// A team buff under its general id; one without a row is dropped.
void AddTeamBuff(std::vector<BuffData>& result, const BuffData& buff, bool isDuel) {
    const std::uint32_t general = BuffsManagerBase::TeamBuff2Calc(buff.ID);
    if (general == 0)
        return;
    // The halving depends on the source id, so it has to be decided before the id is translated.
    // In a duel, 402 at 0.2 and 418 at 0.2 add up to 0.3 under 106.
    const float value = buff.ID == kHalvedInDuels && isDuel ? buff.value * 0.5f : buff.value;
    BuffsManagerBase::AddToBuff(result, general, value);
}

}  // namespace

std::uint32_t BuffsManagerBase::SupportBuff2Calc(std::uint32_t id) {
    return Row(kSupportBuff2Calc, kSupportFirst, id);
}

std::uint32_t BuffsManagerBase::TeamBuff2Calc(std::uint32_t id) {
    return Row(kTeamBuff2Calc, kTeamFirst, id);
}

void BuffsManagerBase::AddToBuff(std::vector<BuffData>& buffs, std::uint32_t newId,
                                 float newValue) {
    // The first match takes the sum, so a list built only through this method holds each id once,
    // in order of first appearance.
    for (BuffData& buff : buffs) {
        if (buff.ID == newId) {
            buff = BuffData(newId, buff.value + newValue);
            return;
        }
    }
    buffs.emplace_back(newId, newValue);
}

void BuffsManagerBase::Convert(const Config::BattlePointRules::BuffDictionary& buffs,
                               std::vector<BuffData>& all) {
    all.clear();
    all.reserve(buffs.size());
    for (const auto& [id, value] : buffs)
        all.emplace_back(id, value);
}

std::vector<BuffData> BuffsManagerBase::ConvertToPlayerBuff(const std::vector<BuffData>& oldBuff,
                                                            bool isPVPMode) {
    std::vector<BuffData> result;
    result.reserve(oldBuff.size());
    for (const BuffData& buff : oldBuff) {
        if (buff.ID < kSupportFirst)
            AddToBuff(result, buff.ID, buff.value);
        else if (buff.ID >= kTeamFirst && buff.ID < kTeamEnd)
            AddTeamBuff(result, buff, isPVPMode);
    }
    return result;
}

std::vector<BuffData> BuffsManagerBase::ConvertToSupportBuff(const std::vector<BuffData>& oldBuff,
                                                             bool isPVP) {
    std::vector<BuffData> result;
    for (const BuffData& buff : oldBuff) {
        if (buff.ID >= kSupportFirst && buff.ID < kTeamFirst) {
            // A result of 0 means the id has no row, as for 365, and the buff is dropped instead
            // of being added under id 0.
            if (const std::uint32_t general = SupportBuff2Calc(buff.ID))
                AddToBuff(result, general, buff.value);
        } else if (buff.ID >= kTeamFirst && buff.ID < kTeamEnd) {
            AddTeamBuff(result, buff, isPVP);
        }
    }
    return result;
}

}  // namespace Orvex::Data
