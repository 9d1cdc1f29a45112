/*
 * Carries the player state's guild entries to the one held guild record, fetched afresh through
 * GuildReplies::Current on each use, and passes the state's own guild calls on as requests. The
 * readers give a neutral answer when no guild is held. Of the pushes, only UpdateGuildInfo can put
 * a record in place; the others that write to the held guild change nothing without one. Requests
 * need a running request client and are dropped without it. Install must run before the player
 * state can reach these methods.
 */
#include "features/social/guild/records/GuildRequests.h"
#include "features/social/guild/records/GuildTargets.h"

#include <memory>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "features/social/guild/records/GuildInfoFetch.h"
#include "features/social/guild/records/GuildReplies.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildData.h"
#include "state/records/GuildInfo.h"
#include "state/updates/StateTargets.h"
#include "ui/widgets/RaidBox.h"

namespace Orvex::Guild {
namespace {

// For pushes that mean nothing without a held guild; `push` only names the message in the warning.
// The caller still has to test the result, as null comes back after the log.
std::shared_ptr<Data::GuildInfo> Held(const char* push) {
    auto guild = GuildReplies::Current();
    if (!guild)
        Flint::FlintLog::LogWarning(std::string("公会: ") + push +
                                    " without a held guild, ignored");
    return guild;
}

// The player's own guild data, separate from the held guild and possibly null.
std::shared_ptr<Data::GuildData> Membership() {
    return Data::UserData::Instance().GuildData()->Value();
}

}  // namespace

bool GuildTargets::HasCurrentGuild() {
    return GuildReplies::Current() != nullptr;
}
// 0 stands for no held guild.
std::uint32_t GuildTargets::CurrentGuildId() {
    const auto guild = GuildReplies::Current();
    return guild ? guild->ID()->Value() : 0;
}
std::string GuildTargets::CurrentGuildName() {
    const auto guild = GuildReplies::Current();
    return guild ? guild->Name()->Value() : std::string();
}
bool GuildTargets::CurrentGuildHasRaid() {
    const auto guild = GuildReplies::Current();
    return guild && guild->Raid()->Value() != nullptr;
}
void GuildTargets::ClearCurrentGuild() {
    GuildReplies::SetCurrent(nullptr);
}
// Push 21: Update on the held guild, else a new one built from the record.
void GuildTargets::UpdateGuildInfo(const Data::GuildProto& proto) {
    // Updating in place keeps the object others may already share; a new one would leave them on
    // the old record.
    if (const auto guild = GuildReplies::Current()) {
        guild->Update(proto);
        return;
    }
    GuildReplies::SetCurrent(std::make_shared<Data::GuildInfo>(proto));
}
void GuildTargets::SetGuildActive(std::uint32_t active, std::uint32_t leftActive) {
    if (const auto guild = GuildReplies::Current()) {
        guild->Active()->SetValue(active);
        guild->LeftActive()->SetValue(leftActive);
    }
}
void GuildTargets::SetGuildName(const std::string& name) {
    if (const auto guild = GuildReplies::Current())
        guild->Name()->SetValue(name);
}
void GuildTargets::RemoveGuildMembers(const std::vector<std::uint32_t>& ids) {
    if (const auto guild = Held("push 32")) {
        // A removed id leaves the vice list too, so GuildViceOwners cannot go on naming it.
        for (std::uint32_t id : ids) {
            guild->Members()->Remove(id);
            guild->ViceOwner()->Remove(id);
        }
    }
    // Outside the check, so it runs even when the push was ignored for want of a guild.
    GuildReplies::EnableRefresh();
}
std::vector<std::uint32_t> GuildTargets::GuildViceOwners() {
    const auto guild = GuildReplies::Current();
    if (!guild)
        return {};
    return {guild->ViceOwner()->begin(), guild->ViceOwner()->end()};
}
void GuildTargets::SetGuildViceOwners(const std::vector<std::uint32_t>& ids) {
    const auto guild = Held("push 191");
    if (!guild)
        return;
    // Changes only the differences. With 5, 7, 9 held and ids 7, 11, the first loop removes 9 and
    // 5, the second adds 11, and 7 is never touched.
    auto& vice = *guild->ViceOwner();
    // Runs from the end because RemoveAt moves later entries down; going forward would skip the
    // one after each removal.
    for (int i = vice.Count() - 1; i >= 0; --i) {
        if (std::find(ids.begin(), ids.end(), vice[i]) == ids.end())
            vice.RemoveAt(i);
    }
    for (std::uint32_t id : ids) {
        if (!vice.Contains(id))
            vice.Add(id);
    }
}
void GuildTargets::SetGuildOwner(std::uint32_t owner) {
    if (const auto guild = Held("push 192"))
        guild->Owner()->SetValue(owner);
}
void GuildTargets::SetGuildTempOwner(std::uint32_t owner, std::uint32_t tempOwner) {
    if (const auto guild = Held("push 199")) {
        guild->Owner()->SetValue(owner);
        guild->TempOwner()->SetValue(tempOwner);
    }
}
void GuildTargets::GuildPromote(const Data::GuildRaidChestProto& proto) {
    const auto guild = Held("push 193");
    if (!guild)
        return;
    // A key that occurs twice keeps its last value.
    std::map<std::uint32_t, std::int64_t> contri;
    for (const auto& entry : proto.rewards())
        contri[entry.key()] = entry.value();
    guild->Promote(proto.id() == 1, contri);
}
void GuildTargets::GuildChestPush(std::uint8_t command,
                                  const Message::GuildRaidChestApplyMsg& msg) {
    GuildReplies::ApplyChestPush(command, msg);
}
// Needs no held guild, as the result is kept in the player's own guild data; without that data it
// is dropped.
void GuildTargets::MarkGuildApplicationProcessed(std::uint32_t guildId, std::int32_t result) {
    if (const auto own = Membership())
        own->MarkProcessed(guildId, result);
}
void GuildTargets::RequestGuildMembers(const std::vector<std::uint32_t>& ids) {
    if (auto* client = Net::OXRestClient::Instance())
        Guild::GetSomeGuildMember(*client, ids, {});
}
// `onSuccess` runs only after an accepted reply. With no client or a refusal it is never called,
// so a caller must not wait for it.
void GuildTargets::KickoutGuildMsgConfirm(std::function<void()> onSuccess) {
    auto* client = Net::OXRestClient::Instance();
    if (!client)
        return;
    Guild::KickoutGuildMsgConfirm(*client,
                                  [onSuccess = std::move(onSuccess)](const Message::CommonMsg& r) {
                                      if (r.success() && onSuccess)
                                          onSuccess();
                                  });
}
void GuildTargets::GuildHeartBeat() {
    if (auto* client = Net::OXRestClient::Instance())
        Guild::GuildHeartBeat(*client);
}
void GuildTargets::GetGuildInfo(std::function<void(bool ok)> done) {
    GuildInfoFetch::Fetch(std::move(done));
}

void GuildTargets::Install() {
    Data::StateTargets::InstallGuild(std::make_shared<GuildTargets>());
    InstallGuildRewardSeam();
    // A god word's guild-boss source opens only for a promoted guild (the push SyncGuildPromote
    // sets the flag on the held guild).
    UI::RaidBox::GuildPromoted = [] {
        // Looked up on each call, so a guild joined or left after Install counts; with none held
        // the answer is false.
        const auto guild = GuildReplies::Current();
        return guild && guild->IsPromoted()->Value();
    };
}

}  // namespace Orvex::Guild
