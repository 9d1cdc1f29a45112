/*
 * Builds a raid fight from the join reply and then advances it one push at a time. Players holds
 * everyone known to be in the fight, while Shown is a capped list of the others that is filled
 * through Show. Apply reports whether the fight continues, the boss was killed or the fight has to
 * be reset.
 */
#include "data/social/GuildRaidFight.h"

#include <algorithm>

#include "Messages/GuildRaidMsg.pb.h"
#include "data/social/GuildState.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

std::optional<GuildRaidFight> GuildRaidFight::FromJoin(const Message::GuildRaidMsg& reply,
                                                       std::uint32_t ownId) {
    if (!reply.success()) {
        Flint::FlintLog::LogError("GuildRaidManager [InitBattle] Fail : msg =" + reply.message());
        return std::nullopt;
    }
    GuildRaidFight fight;
    fight.BossID = reply.bossid();
    fight.BossDifficulty = reply.bossdifficulty();
    fight.BossHP = reply.bosshp();
    // Set before the loop, because Show compares against it to leave the player out of the list.
    fight.OwnId = ownId;
    for (const SimpleUserData& member : reply.members()) {
        fight.Players.insert_or_assign(member.id(), member);
        fight.Show(member.id());
    }
    return fight;
}

float GuildRaidFight::HitPointsAfter(float hitPoints, float damage) {
    // Subtracting damage stops at 1 hit point: 50 less 80 gives 1, and 50 less 20 gives 30. So
    // damage alone never brings the boss to 0.
    if (damage <= 0.0f || hitPoints <= 1.0f)
        return hitPoints;
    return hitPoints - std::min(damage, hitPoints - 1.0f);
}

bool GuildRaidFight::CarriesHitPoints(const Message::GuildRaidMsg& push) {
    // A boss at 0 hit points reads the same as an unset field, so damage or a last hitter's name
    // also marks the push as a hit.
    return push.bosshp() != 0.0f || push.damage() > 0.0f || !push.lasthitplayername().empty();
}

GuildRaidFight::Outcome GuildRaidFight::Apply(const Message::GuildRaidMsg& push,
                                              GuildState* guild) {
    if (!push.success())
        return Outcome::Reset;
    // A join or a leave alone carries no hit points (the field reads 0): the boss stays as it is.
    Outcome outcome = Outcome::Continues;
    if (CarriesHitPoints(push)) {
        BossHP = push.bosshp();
        if (guild != nullptr)
            guild->SetRaidHp(BossHP);
        // The kill is judged on the pushed value, before the damage is taken off. A push of 100
        // with damage 30 gives the guild 100 and leaves BossHP at 70.
        if (BossHP <= 0.0f)
            outcome = Outcome::Killed;
        BossHP = HitPointsAfter(BossHP, push.damage());
    }
    // The leave is handled first, as it can free a place in Shown for a user who joins in the same
    // push.
    if (push.quiteduser() != 0) {
        Players.erase(push.quiteduser());
        std::erase(Shown, push.quiteduser());
    }
    if (push.has_joineduser()) {
        Players.insert_or_assign(push.joineduser().id(), push.joineduser());
        Show(push.joineduser().id());
    }
    return outcome;
}

void GuildRaidFight::Show(std::uint32_t id) {
    if (id != OwnId && Shown.size() < kShownOthers &&
        std::find(Shown.begin(), Shown.end(), id) == Shown.end())
        Shown.push_back(id);
}

}  // namespace Orvex::Data
