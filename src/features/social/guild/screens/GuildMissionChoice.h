// The choice rules of the guild mission panel (AssignGuildMission): which supporter cards may be
// picked, how a pick, a second pick and one-key change the choice, the progress shown before and
// after the player's entry, and when the mission period ends. The panel's widgets show what this
// answers. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/DateTime.h"

namespace Orvex::Guild {

class GuildMissionChoice {
public:
    static constexpr std::int32_t kNothingChosenText = 10912;  // "请先选择英雄！"

    // One supporter card: what the order and the preview need.
    struct Candidate {
        std::uint32_t Id = 0;
        bool InMission = false;
        float Contribution = 0;  // OneGuildMission.Calculate of the mission row
        std::int64_t Exp = 0;
    };
    struct Shown {
        float Own = 0;    // "{0:F1}%" of the player's part
        float Total = 0;  // "{0:F1}%" of the guild's total
        float Bar = 0;    // total over full progress
    };

    // Free supporters first, then the highest contribution, then the most experience; stable.
    static std::vector<Candidate> Order(std::vector<Candidate> supporters);
    // The end of the mission period: the next 00:00, 12:00 or 19:00 for a promoted guild, else the
    // next 12:00.
    static platform::DateTime PeriodEnd(platform::DateTime now, bool promoted);

    // A new card list (in Order) for this many empty slots; the choice empties. With an entry in
    // the current mission the choice is closed.
    void Reset(std::vector<Candidate> cards, int emptySlots, bool hasOwnEntry);

    const std::vector<Candidate>& Cards() const { return _cards; }
    int EmptySlots() const { return _emptySlots; }
    // No empty slot: the notice replaces the slot cards and every card is locked.
    bool ShowsNoEmptySlot() const { return _emptySlots == 0; }
    // Confirm and one-key work only before the player has an entry.
    bool CanArrange() const { return !_hasOwnEntry; }
    bool Locked(std::size_t card) const;
    bool Selected(std::size_t card) const;
    // The chosen cards, in choice order.
    const std::vector<std::size_t>& Chosen() const { return _chosen; }
    std::vector<std::uint32_t> ChosenIds() const;

    // A press on a card: a chosen one leaves; a free one joins while slots are left, else it takes
    // the first place of the choice (which drops the first chosen card). Locked cards ignore it.
    void Press(std::size_t card);
    void Clear() { _chosen.clear(); }
    // The best free supporters, as many as there are empty slots.
    void OneKey();

    // Own and total progress: the entry's own part when the player has one, else the choice's
    // preview added to the guild's total.
    Shown Progress(float guildTotal, float fullProgress, std::optional<float> ownEntry) const;

private:
    std::vector<Candidate> _cards;
    std::vector<std::size_t> _chosen;
    int _emptySlots = 0;
    bool _hasOwnEntry = false;
};

}  // namespace Orvex::Guild
