// The local server's guilds, kept in SQLite: each guild's record fields, its members in their
// places, join applications, contributions, the running boss fight with its shared boss health,
// its fighters and their damage records, and the guild mission. Players are character ids; pushes
// go to the characters' accounts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf

namespace Orvex::Message {
class GuildRaidChestApplyMsg;
class GuildRaidMsg;
}  // namespace Orvex::Message

namespace devserver {

class DevServer;
class DevState;

struct DevGuilds {
    static constexpr std::uint32_t kCapacity = 20;  // a new guild's member capacity
    static constexpr std::uint32_t kPromotedCapacity = 30;
    static constexpr std::int64_t kApplicationSeconds = 3600;  // an application's life
    static constexpr std::uint32_t kMaxApplicationsPerDay = 20;
    static constexpr float kBossBaseHp = 10000.0f;  // times the difficulty's HPRatio

    // The sample guilds, once, where the server's options ask for them: every reader of the
    // guilds sees them, whichever screen asks first.
    static void SeedSample(DevServer& server);
    // The sample guild of a guild boss run: the sample guilds seeded, the first (by activity) led
    // by the first sample fellow and promoted, its boss fight started by that owner; the character
    // joins it with the day's attempts. A character already in a guild stays where it is.
    static void SeatSampleMember(DevServer& server, std::uint32_t character);

    // The guild's record as the server describes it; nothing for an unknown id.
    static std::optional<Orvex::Data::GuildProto> Record(DevState& state, std::uint32_t guild);
    // The character's guild (0: none).
    static std::uint32_t GuildOf(DevState& state, std::uint32_t player);
    static std::vector<std::uint32_t> Members(DevState& state, std::uint32_t guild);
    static void AddMember(DevState& state, std::uint32_t guild, std::uint32_t player);

    // Rewrites a character's stored record.
    static void ChangeCharacter(
        DevState& state, std::uint32_t player,
        const std::function<void(Orvex::Data::CharacterDataProto&)>& change);

    // Sends the push to the accounts of the given characters.
    static void Push(DevServer& server, const std::vector<std::uint32_t>& players, std::uint8_t cmd,
                     const google::protobuf::MessageLite& body);
    // Push 21 with the guild's record to every member.
    static void PushRecord(DevServer& server, std::uint32_t guild);
    // A character deleted: it leaves its guild and its applications go. An owner's guild passes
    // to its temporary owner, else its first vice owner, else its longest member; a guild left
    // without members dissolves. The members hear the new record.
    static void ForgetCharacter(DevServer& server, std::uint32_t character);

    // The stored level brought to the one the guild's active points reach in the guild level table
    // (at least 1); true when it changed.
    static bool SyncLevel(DevServer& server, std::uint32_t guild);
    // Active points a member earned (a claimed daily task), inside the claim's transaction: the
    // member's total rises in `member` (the caller stores it with the claim), the guild's total and
    // the points it has left to spend in the guild's row, the level follows. Nothing without a
    // guild. The gain to tell once the transaction is stored.
    struct ActiveGain {
        std::uint32_t Guild = 0;  // 0: nothing gained
        bool LevelRose = false;
    };
    static ActiveGain GainActive(DevServer& server, Orvex::Data::CharacterDataProto& member,
                                 std::uint32_t points);
    // The members hear "active,left" by push 33 and, when the level rose, the record by push 21.
    static void TellActive(DevServer& server, const ActiveGain& gain);

    static std::vector<std::uint32_t> Fighters(DevState& state, std::uint32_t guild);
    // Socket command 22 of the account: its character joins its guild's running fight (refused
    // without one); the reply lists the fighters, the others get push 23 with JoinedUser.
    static Orvex::Message::GuildRaidMsg JoinRaid(DevServer& server, std::int64_t account);

    // The raid chest (GuildChestEndpoints.cpp): the count of every reward item of the guild bosses,
    // and the rewards of a fallen boss at its difficulty added to it (the push 196 body).
    static std::map<std::uint32_t, std::int64_t> ChestStock(DevServer& server, std::uint32_t guild);
    static Orvex::Message::GuildRaidChestApplyMsg FillChest(DevServer& server, std::uint32_t guild,
                                                            std::uint32_t bossId,
                                                            std::int32_t difficulty);
};

}  // namespace devserver
