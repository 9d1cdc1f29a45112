/*
 * Applies guild replies to the player's store, passing member fetches to the screens and supporter
 * records to the social sink, so both sinks store supporters alike.
 */
#include "state/sinks/UserDataGuildSink.h"

#include "state/model/UserDataIncludes.h"
#include "state/sinks/UserDataSocialSink.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data {

void UserDataGuildSink::RequestMembers(const std::vector<std::uint32_t>& ids) {
    StateTargets::Current().RequestGuildMembers(ids);
}

void UserDataGuildSink::RemovedFromGuild(std::uint32_t kickMsg) {
    UserData& user = UserData::Instance();
    // Clearing comes first so that it cannot wipe the notice written next. Without a guild record
    // no notice is stored, yet ShowKickMsg still runs.
    user.ClearGuildData();
    if (const auto& guild = user.GuildData()->Value())
        guild->KickMsg()->SetValue(kickMsg);
    user.ShowKickMsg();
}

void UserDataGuildSink::SetGuildMissionSupporters(const std::array<std::uint32_t, 3>& slots) {
    // The array counts from 0 and the player's slots from 1, so slots[0] goes to slot 1 and
    // slots[2] to slot 3.
    for (int n = 0; n < 3; ++n)
        UserData::Instance().GuildMissionSupporter(n + 1)->SetValue(
            slots[static_cast<std::size_t>(n)]);
}

void UserDataGuildSink::ApplySupporter(const SupporterProto& supporter) {
    UserDataSocialSink().ApplySupporter(supporter);
}

}  // namespace Orvex::Data
