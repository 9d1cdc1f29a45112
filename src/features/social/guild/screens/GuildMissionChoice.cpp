/*
 * Keeps the player's picks as indexes into one ordered card list and answers from them what is
 * locked, chosen and previewed. Reset stores the list as given, so it must already be sorted by
 * Order: OneKey counts on the free cards leading. Press and OneKey change the picks; ChosenIds and
 * Progress read them back through the same indexes.
 */
#include "features/social/guild/screens/GuildMissionChoice.h"

#include <algorithm>
#include <utility>

#include "data/core/DateHelper.h"

namespace Orvex::Guild {

std::vector<GuildMissionChoice::Candidate> GuildMissionChoice::Order(
    std::vector<Candidate> supporters) {
    std::stable_sort(supporters.begin(), supporters.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (a.InMission != b.InMission)
                             return !a.InMission;
                         if (a.Contribution != b.Contribution)
                             return a.Contribution > b.Contribution;
                         return a.Exp > b.Exp;
                     });
    return supporters;
}

platform::DateTime GuildMissionChoice::PeriodEnd(platform::DateTime now, bool promoted) {
    if (promoted)
        return Data::DateHelper::GetNextTargetTime(now, {0, 12, 19});
    return Data::DateHelper::GetNextTargetTime(now, {12});
}

void GuildMissionChoice::Reset(std::vector<Candidate> cards, int emptySlots, bool hasOwnEntry) {
    _cards = std::move(cards);
    // Old picks index the replaced list, so they must go with it.
    _chosen.clear();
    _emptySlots = std::max(emptySlots, 0);
    _hasOwnEntry = hasOwnEntry;
}

bool GuildMissionChoice::Locked(std::size_t card) const {
    if (card >= _cards.size() || _hasOwnEntry || _emptySlots == 0)
        return true;
    return _cards[card].InMission;
}

bool GuildMissionChoice::Selected(std::size_t card) const {
    return std::find(_chosen.begin(), _chosen.end(), card) != _chosen.end();
}

std::vector<std::uint32_t> GuildMissionChoice::ChosenIds() const {
    std::vector<std::uint32_t> ids;
    // Indexes stay in range: Press adds one only after Locked has checked it.
    for (std::size_t card : _chosen)
        ids.push_back(_cards[card].Id);
    return ids;
}

void GuildMissionChoice::Press(std::size_t card) {
    if (Locked(card))
        return;
    if (const auto it = std::find(_chosen.begin(), _chosen.end(), card); it != _chosen.end()) {
        _chosen.erase(it);
        return;
    }
    if (static_cast<int>(_chosen.size()) < _emptySlots) {
        _chosen.push_back(card);
        return;
    }
    // With three slots and 0, 1, 2 chosen, pressing 4 gives 4, 1, 2.
    _chosen.front() = card;
}

void GuildMissionChoice::OneKey() {
    // Press toggles, so a card still chosen would be dropped below.
    Clear();
    const auto free = static_cast<int>(std::count_if(
        _cards.begin(), _cards.end(), [](const Candidate& c) { return !c.InMission; }));
    // Three slots but two free cards give 2: cards 0 and 1 are pressed.
    const auto n = static_cast<std::size_t>(std::min(_emptySlots, free));
    for (std::size_t card = 0; card < std::min(n, _cards.size()); ++card)
        Press(card);
}

GuildMissionChoice::Shown GuildMissionChoice::Progress(float guildTotal, float fullProgress,
                                                       std::optional<float> ownEntry) const {
    Shown shown;
    shown.Total = guildTotal;
    if (ownEntry) {
        shown.Own = *ownEntry;
    } else {
        // Picks worth 5 and 3 on a guild total of 40 show 8 and 48.
        for (std::size_t card : _chosen)
            shown.Own += _cards[card].Contribution;
        shown.Total += shown.Own;
    }
    // A full progress of zero gives an empty bar instead of a division by zero.
    shown.Bar = fullProgress > 0 ? shown.Total / fullProgress : 0;
    return shown;
}

}  // namespace Orvex::Guild
