/*
 * Turns treasure rows into times, a weight sum and drop lookups per game system, then draws
 * rewards and drops from them. Prepare fills _rows under each row's address, and RandomReward and
 * DropReward read it through Prepared, so they need the table's own row, not a copy. The random
 * source belongs to the caller, and each draw advances it.
 */
#include "data/activities/TreasureTable.h"

#include <stdexcept>

#include "data/activities/ActivityTimeText.h"
#include "data/idle/RandomSource.h"

namespace Orvex::Config {

namespace {

using Form = ActivityTimeText::Lenient::Form;

// The real-date text first, then the text's own form.
void ReadEnd(std::string_view real, std::string_view text, platform::DateTime& date,
             platform::TimeSpan& span) {
    const auto realRead = ActivityTimeText::ReadLenient(real);
    // Only a date counts in the real-date text; when it reads as a duration or not at all, the
    // other text decides. One of date and span is set at most, and the other keeps its default.
    if (realRead.Read == Form::Date) {
        date = realRead.Date;
        return;
    }
    const auto read = ActivityTimeText::ReadLenient(text);
    if (read.Read == Form::Date)
        date = read.Date;
    else if (read.Read == Form::Duration)
        span = read.Span;
}

}  // namespace

template <class T, class Msg>
const PreparedTreasure& TreasureTableBase<T, Msg>::Prepared(const OneActivityTreasure& row) const {
    // One static object serves every unprepared row, so the returned reference stays valid after
    // the call.
    static const PreparedTreasure unprepared;
    const auto it = _rows.find(&row);
    return it == _rows.end() ? unprepared : it->second;
}

template <class T, class Msg>
void TreasureTableBase<T, Msg>::PrepareRow(const OneActivityTreasure& row) {
    PreparedTreasure& part = _rows[&row];
    // The weights below are added to TotalProb, so without this reset a row prepared twice would
    // carry a doubled sum.
    part = {};
    ReadEnd(row.startrealtime(), row.starttime(), part.StartDateTime, part.StartTimeSpan);
    ReadEnd(row.endrealtime(), row.endtime(), part.EndDateTime, part.EndTimeSpan);
    for (const auto& reward : row.rewards())
        part.TotalProb += reward.prob();
    for (const auto& gain : row.treasuregain())
        part.BoxGain[GainSystemType(gain.id(), true)] = &gain;
    // Key ids 1, 5 and 6 share the Default system and so one slot, where the last such row in the
    // list wins.
    for (const auto& gain : row.keygain())
        part.KeyGain[GainSystemType(gain.id(), false)] = &gain;
}

template <class T, class Msg>
SystemUnlockType TreasureTableBase<T, Msg>::GainSystemType(std::uint32_t id, bool isBox) {
    using S = SystemUnlockType;
    static constexpr S box[] = {S::Ulmarch, S::Tower,  S::MonsterFestival,
                                S::Raid,    S::Search, S::Trial};
    static constexpr S key[] = {S::Default, S::Draw,    S::BlessChest,
                                S::Duel,    S::Default, S::Default};
    if (id < 1 || id > 6)
        return S::Default;
    return isBox ? box[id - 1] : key[id - 1];
}

template <class T, class Msg>
const OneActivityTreasure::RewardInfo& TreasureTableBase<T, Msg>::RandomReward(
    const OneActivityTreasure& row, Data::RandomSource& random) const {
    // With weights 10, 30 and 60, a draw of 35 passes the first row, leaves 25, and 25 is below
    // 30, so the second row is chosen.
    std::int32_t r = random.Next(Prepared(row).TotalProb);
    for (const auto& reward : row.rewards()) {
        if (r < reward.prob())
            return reward;
        r -= reward.prob();
    }
    if (row.rewards().empty())
        throw std::out_of_range(
            "Index was out of range. Must be non-negative and less than the "
            "size of the collection.");
    return row.rewards(0);
}

template <class T, class Msg>
std::uint32_t TreasureTableBase<T, Msg>::DropReward(const OneActivityTreasure& row,
                                                    SystemUnlockType systemType,
                                                    Data::RandomSource& random) const {
    const PreparedTreasure& part = Prepared(row);
    // The box is tried first and a hit ends the call, so one call never yields both. A missed box
    // roll goes on to the key, which gets a draw of its own.
    if (const auto box = part.BoxGain.find(systemType); box != part.BoxGain.end()) {
        if (random.Next(100) < box->second->prob())
            return TREASURE_BOX_ID;
    }
    if (const auto key = part.KeyGain.find(systemType); key != part.KeyGain.end())
        return random.Next(100) < key->second->prob() ? TREASURE_KEY_ID : 0;
    return 0;
}

void ActivityTreasureTable::Prepare() {
    _rows.clear();
    PrepareRow(Config());
}

void ActivitySummerTable::Prepare() {
    _rows.clear();
    for (const auto& e : Contents())
        PrepareRow(e.value());
}

// The member templates are defined in this source file, so these instantiations supply the code
// that other sources link to; a further table built on the base needs its own line here.
template class TreasureTableBase<ActivityTreasureTable, ActivityTreasure>;
template class TreasureTableBase<ActivitySummerTable, ActivitySummer>;

}  // namespace Orvex::Config
