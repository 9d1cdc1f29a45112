/*
 * Decides whether a character meets an unlock condition and builds the text that describes it.
 * MeasureOf maps the condition id to a Measure, which holds either a finished answer or a measured
 * and a required value. CanUnlock looks up the row, asks for the Measure, reports the two numbers
 * and lets Compare apply the row's relation. A fall-back test is run only when Compare has no
 * answer. Describe serves both description methods and reads the item and supporter tables for the
 * two ids whose text needs them.
 */
#include "data/progression/UnlockConditionsTable.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "data/core/ICharacterData.h"
#include "data/core/ItemTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "platform/base/OverflowException.h"
#include "platform/base/StringFormat.h"

namespace Orvex::Config {

namespace {

using Data::ICharacterData;
using Data::UnlockParam;

// The parameter's decimal text read as an unsigned 32-bit number; other values are a number error
// naming the condition.
std::uint32_t ParamU32(const UnlockParam& param, std::uint32_t unlockId) {
    // An absent parameter reads as 0, so callers that must tell the two apart test the optional
    // first.
    const std::int64_t v = param.value_or(0);
    // Checked before the cast, which would otherwise turn -1 into 4294967295.
    if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) {
        throw platform::OverflowException(
            "Value was either too large or too small for a UInt32. (unlock condition " +
            std::to_string(unlockId) + ", parameter " + std::to_string(v) + ")");
    }
    return static_cast<std::uint32_t>(v);
}

template <class Values, class Pred>
std::int64_t CountIf(const Values& values, Pred pred) {
    return static_cast<std::int64_t>(std::count_if(values.begin(), values.end(), pred));
}

// An empty list of needles gives true, so a library level without skills or runes passes this
// test.
template <class Needles, class Hay>
bool AllAmong(const Needles& needles, const Hay& hay) {
    return std::all_of(needles.begin(), needles.end(),
                       [&](auto id) { return std::find(hay.begin(), hay.end(), id) != hay.end(); });
}

// What one condition id measures: either a decided answer, or a measured and a required value for
// the row's relation (with a comparer or a fall-back test where the id has one).
struct Measure {
    // When set, CanUnlock returns it as it is and never looks at the row's relation.
    std::optional<bool> Direct;
    std::uint32_t DirectCurrent = 0, DirectTotal = 0;
    // Signed and wide so that a value below zero can mean "nothing to compare"; CanUnlock treats
    // that as unmet under every relation.
    std::int64_t Measured = 0;
    UnlockParam Required;  // absent counts as 0
    // Makes CanUnlock answer unmet with 0 of 0 when the caller gave no parameter, for conditions
    // whose required value is fixed and would otherwise be shown.
    bool NeedsParam = false;
    UnlockConditionsTable::Comparer Comparer;
    std::function<bool()> FallBack;

    static Measure Decided(bool result, std::uint32_t current, std::uint32_t total) {
        Measure m;
        m.Direct = result;
        m.DirectCurrent = current;
        m.DirectTotal = total;
        return m;
    }
    static Measure Against(std::int64_t measured, UnlockParam required, bool needsParam = false) {
        Measure m;
        m.Measured = measured;
        m.Required = required;
        m.NeedsParam = needsParam;
        return m;
    }
    // The pair 0 against 1 is what a row with relation 1 to 5 is judged by: relation 1 gives true,
    // relation 4 gives false, and the test does not run. The test decides only for rows with
    // another relation.
    static Measure WithFallBack(std::function<bool()> test) {
        Measure m = Against(0, 1);
        m.FallBack = std::move(test);
        return m;
    }
};

// Sets known to false for a slot past the end of SpIds; the 0 returned then is a filler the caller
// has to replace.
std::int64_t SupporterValue(std::uint32_t slot,
                            const std::function<std::int32_t(std::uint32_t)>& read, bool& known) {
    known = slot < UnlockConditionsTable::SpIds.size();
    return known ? read(UnlockConditionsTable::SpIds[slot]) : 0;
}

// The id ranges are tried first and the single ids after them; the ranges do not overlap each
// other or the switch cases. The parameter is converted only where a condition uses it as a
// number, so an out-of-range one throws there and not for ids that ignore it. Some results hold
// lambdas that refer to the character, so a Measure must not outlive it.
Measure MeasureOf(const ICharacterData& c, std::uint32_t id, const UnlockParam& param) {
    const auto p = [&] { return ParamU32(param, id); };
    // The id itself encodes the goal: 1020 gives stage 2 and sub-level 0, 1023 gives stage 3 and
    // sub-level 3. The parameter is not used.
    if (id >= 1020 && id <= 1027) {
        const std::uint32_t stage = (id - 1016) / 2, sub = id % 4;
        const auto level = c.GetLevel();
        if (level[0] < stage)
            return Measure::Decided(false, level[0], stage);
        // Within the goal's stage the reported numbers switch from stages to sub-levels; beyond it
        // the sub-level no longer matters.
        if (level[0] == stage)
            return Measure::Decided(level[1] >= sub, level[1], sub);
        return Measure::Decided(true, level[0], stage);
    }
    // The id sets the lowest level that counts, from 2 for 1111 to 5 for 1114; the parameter is
    // how many supporters must have it.
    if (id >= 1111 && id <= 1114) {
        const std::int32_t least = static_cast<std::int32_t>(id) - 1109;
        return Measure::Against(
            CountIf(c.GetSupportersLevel(),
                    [&](auto v) { return static_cast<std::int64_t>(v) >= least; }),
            param);
    }
    // Conditions 1130 to 1138 stand for bless ids 1 to 9. A character past the id has it complete,
    // one before it has none, and only the current one is counted piece by piece.
    if (id >= 1130 && id <= 1138) {
        const std::uint32_t n = id - 1129, bless = c.GetCurrentBlessID();
        if (bless > n)
            return Measure::Decided(true, 8, 8);
        if (bless < n)
            return Measure::Decided(false, 0, 8);
        const auto suits = BlessSuitConfigTable::Instance();
        const auto items = ItemTable::Instance();
        std::int64_t matching = 0;
        for (std::uint32_t item : c.GetBlessSuits()) {
            // Zero entries are skipped before any table look-up. A piece counts only when its suit
            // is the current one and its item rank is exactly 4.
            if (item != 0 && suits->GetBlessSuitEntry(item).suit() == n &&
                items->GetItemById(item).rank() == 4)
                ++matching;
        }
        Measure m = Measure::Against(matching, 8);
        // Takes the place of the row's relation, so eight matching pieces meet the condition
        // whatever the row says.
        m.Comparer = [](std::uint32_t source, std::uint32_t target) { return source >= target; };
        return m;
    }
    // Met for every character that gets this far; CanUnlock still requires the row to exist.
    if (id >= 1180 && id <= 1183)
        return Measure::Decided(true, 1, 1);
    if (id >= 1200 && id <= 1209) {
        // Ids 1200 to 1209 ask for boss fights 1 to 10; any progress other than 0 counts.
        const bool fought = c.GetBossFightProgress(id - 1199) != 0;
        return Measure::Decided(fought, fought ? 1 : 0, 1);
    }
    // BuildingIds is filled by Prepare and is not in ascending order: 1300 reads building 3 and
    // 1304 reads building 1.
    if (id >= 1300 && id <= 1305)
        return Measure::Against(
            c.GetBuildingLevelByID(UnlockConditionsTable::BuildingIds[id - 1300]), param);
    // Library levels 1 to 3 are checked against the character's skills, and the next three ids
    // check levels 4 to 6 against the runes.
    if (id >= 1400 && id <= 1402) {
        return Measure::WithFallBack([&c, id] {
            return AllAmong(SkillUnlockTable::Instance()->GetSkillsOfLibraryLevel(id - 1399),
                            c.GetSkills());
        });
    }
    if (id >= 1403 && id <= 1405) {
        return Measure::WithFallBack([&c, id] {
            return AllAmong(RuneUnlockTable::Instance()->GetRunesOfLibraryLevel(id - 1399),
                            c.GetRunes());
        });
    }
    // Three id blocks of sixteen share one body and differ only in the getter. For example, 1703
    // is slot 3 of the second block and reads the intimacy of supporter SpIds[3].
    for (auto [first, read] :
         {std::pair<std::uint32_t, std::int32_t (ICharacterData::*)(std::uint32_t) const>{
              1500, &ICharacterData::GetSupporterLevelById},
          {1700, &ICharacterData::GetSupporterIntimacyById},
          {1900, &ICharacterData::GetSupporterRankById}}) {
        if (id >= first && id <= first + 15) {
            bool known = false;
            const std::int64_t v = SupporterValue(
                id - first, [&](std::uint32_t s) { return (c.*read)(s); }, known);
            // A supporter slot nobody configured measures as not owned.
            return Measure::Against(known ? v : -1, param);
        }
    }
    // Ids 2100 to 2103 stand for stages 1 to 4. The rank is compared with the parameter only
    // inside that stage; a later stage is met at once and an earlier one is unmet.
    if (id >= 2100 && id <= 2103) {
        const std::uint32_t n = id - 2099, stage = c.GetLevel()[0];
        if (stage > n)
            return Measure::Decided(true, 0, 0);
        if (stage < n)
            return Measure::Decided(false, stage, n);
        return Measure::Against(c.GetRank(), param);
    }
    switch (id) {
        case 1000:
            return Measure::Against(c.GetRank(), param);
        case 1010:
            return Measure::Against(c.GetLevel()[0], param);
        // The parameter is the lowest level that counts. The answer needs exactly eight such
        // pieces and skips the row's relation, so seven give unmet with 7 of 8.
        case 1080: {
            if (!param)
                return Measure::Decided(false, 0, 0);
            const std::uint32_t least = p();
            const auto n =
                CountIf(c.GetAllEquipUpgradeLevels(), [&](auto v) { return v >= least; });
            return Measure::Decided(n == 8, static_cast<std::uint32_t>(n), 8);
        }
        // The parameter selects the gem level and the required count is fixed at 4; 2005 and 2014
        // work the same way with 6 and 10. Without a parameter the getter is not called.
        case 1090:
            return param ? Measure::Against(c.GetGemCountByLevel(p()), 4, true)
                         : Measure::Against(0, 4, true);
        // Here the parameter is a lowest level, not a count: one artifact at or above it is the
        // required value. Condition 1150 does the same with three skills.
        case 1100: {
            if (!param)
                return Measure::Against(0, 1, true);
            const std::uint32_t least = p();
            return Measure::Against(
                CountIf(c.GetArtifactLevels(), [&](auto v) { return v >= least; }), 1, true);
        }
        case 1110:
            return Measure::Against(c.GetSupporterCount(), param);
        case 1150: {
            if (!param)
                return Measure::Against(0, 3, true);
            const std::uint32_t least = p();
            return Measure::Against(
                CountIf(c.GetAllSkillsLevel(), [&](auto v) { return v >= least; }), 3, true);
        }
        case 1160:
            return Measure::Against(c.GetDungeonProgress(), param);
        case 1161:
            // Widened before subtracting, so progress 0 gives -1 and ends as unmet instead of
            // wrapping round.
            return Measure::Against(static_cast<std::int64_t>(c.GetDungeonProgress()) - 1, param);
        case 1170:
            return Measure::Against(c.GetPVPWin(), param);
        case 2000:
            // The parameter names what is tested rather than a required value, so a missing one
            // fails. It is converted only if the fall-back runs.
            return Measure::WithFallBack(
                [&c, param, id] { return param && c.IsGuideFinished(ParamU32(param, id)); });
        case 2001:
            return Measure::WithFallBack(
                [&c, param, id] { return param && c.IsBranchFinished(ParamU32(param, id)); });
        case 2002:
            return Measure::Against(static_cast<std::int64_t>(c.GetArtifactLevels().size()), param);
        case 2003:
            // The bound is strict: an artifact at level 10 does not count, one at 11 does.
            // Condition 2018 does the same with 20.
            return Measure::Against(CountIf(c.GetArtifactLevels(), [](auto v) { return v > 10; }),
                                    param);
        case 2004:
            return Measure::Against(c.GetMeltCount(), param);
        case 2005:
            return param ? Measure::Against(c.GetGemCountByLevel(p()), 6, true)
                         : Measure::Against(0, 6, true);
        case 2006:
            return Measure::Against(c.GetRaidCount(), param);
        case 2007:
            return Measure::Against(c.GetBlackMarketBuyCount(), param);
        case 2009:
            return Measure::Against(c.GetFastBattleCount(), param);
        case 2010:
            return Measure::Against(c.GetMissionCount(), param);
        case 2011:
            return Measure::Against(c.GetEncounterCount(), param);
        // The upper 16 bits hold the trial number, and the trial counts only once the lower 16
        // bits reach 0x200. So 0x00030200 measures 3 and 0x000301FF measures 2, while progress 0
        // measures -1 and is unmet.
        case 2012: {
            const std::int32_t progress = c.GetTrialProgress();
            std::int64_t trial = progress >> 16;
            if (progress < static_cast<std::int32_t>(
                               (static_cast<std::uint32_t>(progress) & 0xFFFF0000u) | 0x200u))
                --trial;
            return Measure::Against(trial, param, true);
        }
        case 2013:
            return Measure::Against(c.GetSeniorSupporterCount(), param);
        case 2014:
            return param ? Measure::Against(c.GetGemCountByLevel(p()), 10, true)
                         : Measure::Against(0, 10, true);
        case 2015:
            return Measure::Against(c.GetDuelWinCount(), param);
        case 2016:
            return Measure::Against(static_cast<std::int64_t>(c.GetRunes().size()), param);
        case 2017: {
            // The rank to reach depends on the character, so the same supporters can give a
            // different count once that maximum changes.
            const std::uint32_t maxRank = SupportUpgradeTable::Instance()->GetMaxRankByUser(c);
            return Measure::Against(
                CountIf(c.GetSupportersRank(), [&](auto v) { return v >= maxRank; }), param);
        }
        case 2018:
            return Measure::Against(CountIf(c.GetArtifactLevels(), [](auto v) { return v > 20; }),
                                    param);
        case 2110: {
            const bool has = c.HaveBlessSuit();
            return Measure::Decided(has, has ? 1 : 0, 1);
        }
        case 2120:
            return Measure::WithFallBack([&c] { return c.GetArtifact(1) != nullptr; });
        case 2121:
            return Measure::WithFallBack([&c] { return c.GetArtifact(2) != nullptr; });
        case 3000:
            return Measure::WithFallBack([&c, param, id] {
                // A level above 0 is what counts as owning the supporter named by the parameter.
                return param && c.GetSupporterLevelById(ParamU32(param, id)) > 0;
            });
        case 3001:
            return Measure::WithFallBack(
                [&c, param, id] { return param && c.GetItemCount(ParamU32(param, id)) > 0; });
        // An id with a row but no rule here is judged as 0 against 1: met under relations 1 and 2,
        // unmet under 3 to 5 and under any other relation.
        default:
            return Measure::Against(0, 1);
    }
}

}  // namespace

// A comparer wins over the relation, even an unknown one. The empty result is not a "no": it tells
// CanUnlock to try the fall-back test.
std::optional<bool> UnlockConditionsTable::Compare(std::uint32_t relation, std::uint32_t source,
                                                   std::uint32_t target, const Comparer& comparer) {
    if (comparer)
        return comparer(source, target);
    switch (relation) {
        case 1:
            return source < target;
        case 2:
            return source <= target;
        case 3:
            return source == target;
        case 4:
            return source >= target;
        case 5:
            return source > target;
        default:
            return std::nullopt;
    }
}

bool UnlockConditionsTable::CanUnlock(const Data::ICharacterData& characterData,
                                      std::uint32_t unlockId, std::uint32_t& current,
                                      std::uint32_t& total, Data::UnlockParam param) const {
    // Id 0 means no condition; it is met without needing a row.
    if (unlockId == 0) {
        current = total = 0;
        return true;
    }
    // Looked up before measuring, so an id without a row throws even when its answer would not
    // depend on the relation.
    const OneUnlockCondition& row = Row(unlockId);
    const Measure m = MeasureOf(characterData, unlockId, param);
    if (m.Direct) {
        current = m.DirectCurrent;
        total = m.DirectTotal;
        return *m.Direct;
    }
    if (m.NeedsParam && !param) {
        current = total = 0;
        return false;
    }
    // Without a required value the total is 0, so condition 1000 with no parameter and relation 4
    // is met by any rank from 0 up. This line also throws when the parameter does not fit 32 bits.
    total = m.Required ? ParamU32(m.Required, unlockId) : 0;
    // Has to come before the cast below, where -1 would become the largest value and pass "at
    // least" relations.
    if (m.Measured < 0) {
        // Nothing below zero has an unsigned form: an unowned supporter, no trial yet, floor 0.
        current = 0;
        return false;
    }
    // Larger values are capped rather than cut off: 5000000000 compares as 4294967295.
    current = static_cast<std::uint32_t>(
        std::min<std::int64_t>(m.Measured, std::numeric_limits<std::uint32_t>::max()));
    if (const std::optional<bool> verdict = Compare(row.relation(), current, total, m.Comparer))
        return *verdict;
    // The fall-back changes only the answer; current and total stay 0 and 1 even when it succeeds.
    return m.FallBack ? m.FallBack() : false;
}

bool UnlockConditionsTable::CanUnlock(const Data::ICharacterData& characterData,
                                      std::uint32_t unlockId, Data::UnlockParam param) const {
    std::uint32_t current = 0, total = 0;
    return CanUnlock(characterData, unlockId, current, total, param);
}

// Without a parameter the row's text comes back with its placeholder unfilled, for 3000 and 3001
// too. With one, a value outside the unsigned 32-bit range throws before any text is built.
std::string UnlockConditionsTable::Describe(std::uint32_t unlockId, Data::UnlockParam param,
                                            bool translate) const {
    const OneUnlockCondition& row = Row(unlockId);
    const auto text = [&](const std::string& key) { return translate ? GetTranslation(key) : key; };
    if (!param)
        return text(row.description());
    const std::uint32_t p = ParamU32(param, unlockId);
    if (unlockId == 3001) {
        const auto items = ItemTable::Instance();
        if (!items)
            throw std::logic_error("the item table Item is not loaded");
        // The row's own description is not used here, and the item text is translated whatever the
        // translate flag says.
        return items->GetTranslation(items->GetItemById(p).from());
    }
    if (unlockId == 3000) {
        const auto supporters = SupportTable::Instance();
        if (!supporters)
            throw std::logic_error("the supporter table Support is not loaded");
        // The supporter's name goes into the row's text in place of the id; other conditions
        // insert the number itself.
        return platform::SafeFormat(text(row.description()),
                                    supporters->GetName(supporters->GetSupporterConfigById(p)));
    }
    return platform::SafeFormat(text(row.description()), std::to_string(p));
}

std::string UnlockConditionsTable::GetUnlockDescription(std::uint32_t unlockId,
                                                        Data::UnlockParam param) const {
    return Describe(unlockId, param, true);
}

// Leaves the row's description as its key, but the parameter is still filled in.
std::string UnlockConditionsTable::GetUnlockDescriptionWithoutTranslation(
    std::uint32_t unlockId, Data::UnlockParam param) const {
    return Describe(unlockId, param, false);
}

}  // namespace Orvex::Config
