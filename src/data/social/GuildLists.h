// The guild lists the guild screens read: the member cache of the current guild, the applicant
// list and the suggested guilds, kept from the replies of "/Guild/GetMembers", "GetSomeMember",
// "GetApplicants", "GetSuggested" and "Search" and from the player's own accept, decline and
// activity. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Messages/GuildMsg.pb.h"

namespace Orvex::Data {

class GuildLists {
public:
    static constexpr const char* kMembersFailedText = "获取公会成员失败";  // hint 10230

    const std::map<std::uint32_t, Message::GuildMemberMsg>& Members() const { return _members; }
    const std::vector<Message::GuildMemberMsg>& Applicants() const { return _applicants; }
    const std::vector<GuildProto>& Suggested() const { return _suggested; }

    // "/Guild/GetMembers": a reply with members replaces the cache; an empty one keeps it and
    // answers false (the screen shows kMembersFailedText).
    bool ApplyMembers(const Message::GuildMsg& reply);
    // "/Guild/GetSomeMember": each entry in under its id, replacing an older one.
    void ApplySomeMembers(const Message::GuildMsg& reply);
    // "/Guild/GetApplicants": entries whose id the list lacks, appended; the next "start".
    void ApplyApplicants(const Message::GuildMsg& reply);
    std::int32_t NextApplicantStart() const {
        return static_cast<std::int32_t>(_applicants.size());
    }
    // Accepted applicants move into the member cache; a declined one leaves; declining all empties.
    void Accepted(const std::vector<std::uint32_t>& ids);
    void Declined(std::uint32_t id);
    void DeclinedAll() { _applicants.clear(); }
    // "/Guild/GetSuggested": guilds whose id the list lacks, appended; "/Guild/Search": the found
    // guild in place of one with its id, else appended.
    void ApplySuggested(const Message::GuildMsg& reply);
    void ApplySearch(const GuildProto& found);
    // The player's own guild activity after a daily task: written into the own member entry.
    void SetOwnActive(std::uint32_t playerId, std::uint32_t active);

    // Shown member order: the leader first, then by ATK (or Active), highest first, ties by id.
    std::vector<const Message::GuildMemberMsg*> ByStrength(std::uint32_t owner) const;
    std::vector<const Message::GuildMemberMsg*> ByActivity(std::uint32_t owner) const;

private:
    std::map<std::uint32_t, Message::GuildMemberMsg> _members;
    std::vector<Message::GuildMemberMsg> _applicants;
    std::vector<GuildProto> _suggested;
};

}  // namespace Orvex::Data
