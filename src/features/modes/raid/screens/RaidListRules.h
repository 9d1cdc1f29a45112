// The rules of the room list, the applicant list and the room detail menu that need no widgets:
// which rooms of a list reply are shown, the assist chances line, the applicants' order under a
// sort, the sort's label, the members' average combat power and the hint of an application without
// assist chances.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/model/SortType.h"

namespace Orvex::Message {
class GroupRoomInfo;
class SeveralGroupRoomInfoMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class UserData;
}

namespace Orvex::Raid {

struct RaidListRules {
    static constexpr std::int32_t kRoomTitleText = 10894;  // series, level, parameter, count, max
    static constexpr std::int32_t kRecommendText = 10905;  // team, average combat power
    static constexpr std::int32_t kFewAssistsText = 10906;
    static constexpr std::int32_t kNoAssistsText = 10907;
    static constexpr std::int32_t kNoReplyText = 10908;
    static constexpr std::int32_t kAlreadyInRoomText = 10910;
    static constexpr std::int32_t kAppliedText = 10911;
    static constexpr std::int32_t kDailyAssists = 10;
    // The join refusal of a player who already has a room, as the server writes it.
    static constexpr const char* kAlreadyInRoom = "已有队伍";

    // "{0}/3" with the chances, never below 0.
    static std::string AssistLine(std::int32_t chances);
    // The rooms a list reply shows, in the order received: not the player's own room, not empty and
    // of a raid this client has a row for (others logged and left out).
    static std::vector<Message::GroupRoomInfo> ListedRooms(
        const Message::SeveralGroupRoomInfoMsg& reply, std::uint32_t ownRoomId);

    // Text 10894 of a listed room: series name, level, unlock parameter, players and capacity;
    // empty for a raid without a row. With `colour`, text `textId` with the colour tag first.
    static std::string RoomTitle(const Message::GroupRoomInfo& room);
    static std::string RoomTitle(const Message::GroupRoomInfo& room, std::int32_t textId,
                                 const std::string& colour);
    // May the player enter the room's raid (MenuBaseExtensions.IsAvaliable).
    static bool Enterable(const Message::GroupRoomInfo& room);

    using Applicant = std::shared_ptr<Data::UserData>;
    using Cache = std::map<std::uint32_t, Applicant>;
    // The applied ids whose summaries are not cached yet, in application order.
    static std::vector<std::uint64_t> MissingApplicants(const Message::GroupRoomInfo& room,
                                                        const Cache& cached);
    // The cached applicants, latest application first; any sort but ID orders them by the sort key
    // descending, equal keys keeping that order.
    static std::vector<Applicant> SortApplicants(const Message::GroupRoomInfo& room,
                                                 const Cache& cached, Data::SortType type);
    // The text id of a sort's label.
    static std::int32_t SortTypeText(Data::SortType type);

    // (members' combat power + the captain's) / (members + 1).
    static float AverageCombat(std::int64_t captain, const std::vector<std::int64_t>& members);
    // The hint an application without assist chances shows first.
    static std::int32_t ApplyHintText(std::int32_t dailyAssists) {
        return dailyAssists < kDailyAssists ? kFewAssistsText : kNoAssistsText;
    }
};

}  // namespace Orvex::Raid
