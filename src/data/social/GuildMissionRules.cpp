/*
 * Applies guild mission messages and derives what the screen shows from a mission record. The
 * functions keep no state of their own: supporter changes go to the sink, and the mission lives in
 * the caller's optional. The member pointers they return refer into the mission passed in, so they
 * must not be used after it is replaced or reset.
 */
#include "data/social/GuildMissionRules.h"

#include <algorithm>

#include "DataStructs/UserData.pb.h"
#include "Messages/GuildMissionMsg.pb.h"
#include "data/social/IGuildStateSink.h"
#include "data/social/PushBody.h"

namespace Orvex::Data {

bool GuildMissionRules::Apply(const Message::GuildMissionMsg& msg, IGuildStateSink& sink) {
    if (!msg.success())
        return false;
    sink.SetGuildMissionSupporters(
        {msg.guildmissionsupporter1(), msg.guildmissionsupporter2(), msg.guildmissionsupporter3()});
    for (const SupporterProto& s : msg.supporters())
        sink.ApplySupporter(s);
    return true;
}

bool GuildMissionRules::ApplyMissionPush(std::string_view body,
                                         std::optional<GuildMissionProto>& mission) {
    // An empty body is a valid message meaning no mission, so it is caught before the parser and
    // answers true.
    if (body.empty()) {
        mission.reset();
        return true;
    }
    // Parsed into a local first, so the held mission is overwritten only after the whole body has
    // been read.
    auto parsed = ParsePushBody<GuildMissionProto>(body);
    if (!parsed)
        return false;
    mission = std::move(*parsed);
    return true;
}

float GuildMissionRules::TotalProgress(const GuildMissionProto& mission) {
    float total = 0.0f;
    for (const GuildMissionMemberProto& m : mission.members())
        total += m.progress();
    return total;
}

std::vector<const GuildMissionMemberProto*> GuildMissionRules::MembersByProgress(
    const GuildMissionProto& mission) {
    std::vector<const GuildMissionMemberProto*> shown;
    for (const GuildMissionMemberProto& m : mission.members())
        shown.push_back(&m);
    // The stable sort keeps equal members in record order: progress 5, 9, 5 is shown as the
    // second, first and third member.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto* a, const auto* b) { return a->progress() > b->progress(); });
    return shown;
}

const GuildMissionMemberProto* GuildMissionRules::OwnEntry(const GuildMissionProto& mission,
                                                           std::uint32_t playerId) {
    for (const GuildMissionMemberProto& m : mission.members()) {
        if (m.playerid() == playerId)
            return &m;
    }
    return nullptr;
}

}  // namespace Orvex::Data
