/*
 * Turns room messages and cached player records into the lists, titles and numbers that the raid
 * list screens show. The functions keep no state: they read the messages and cache they are
 * handed, and the raid table for names and levels. An applicant list takes two steps around one
 * cache: MissingApplicants tells which records still have to be fetched, and SortApplicants then
 * orders those that have arrived.
 */
#include "features/modes/raid/screens/RaidListRules.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "Configs/TeamWork.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/TeamWorkTable.h"
#include "data/modes/GroupRoomRules.h"
#include "features/modes/raid/screens/RaidScreenRules.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Raid {

std::string RaidListRules::AssistLine(std::int32_t chances) {
    // A count of -1 reads "0/3".
    return std::to_string(std::max(0, chances)) + "/3";
}

std::vector<Message::GroupRoomInfo> RaidListRules::ListedRooms(
    const Message::SeveralGroupRoomInfoMsg& reply, std::uint32_t ownRoomId) {
    std::vector<Message::GroupRoomInfo> rooms;
    for (const auto& room : reply.rooms()) {
        if (room.id() == ownRoomId || room.players().empty())
            continue;
        // A raid without a row would fail its cell; the look-up logs it.
        if (RaidScreenRules::DifficultyOf(room.mapid()) == nullptr) {
            Flint::FlintLog::LogWarning("room list: room " + std::to_string(room.id()) +
                                        " left out, unknown raid " + std::to_string(room.mapid()));
            continue;
        }
        // Copied out of the reply, so the result stays valid after the message is gone.
        rooms.push_back(room);
    }
    return rooms;
}

namespace {

// The series name, level and unlock parameter of a room's raid; none for a raid without a row.
std::optional<std::tuple<std::string, std::uint32_t, std::uint32_t>> RoomTitleParts(
    const Message::GroupRoomInfo& room) {
    // Both RoomTitle overloads build on this, so a raid without a row, or a table that is not
    // there, gives an empty title in either.
    const Config::DifficultyConfig* difficulty = RaidScreenRules::DifficultyOf(room.mapid());
    const auto table = Config::TeamWorkTable::Instance();
    if (difficulty == nullptr || !table)
        return std::nullopt;
    const std::uint32_t series = table->SeriesId(*difficulty);
    return std::tuple(Config::TeamWorkTable::GetName(table->GetRaidStageConfig(series)),
                      table->RequireLevel(*difficulty), difficulty->unlock().param());
}

}  // namespace

std::string RaidListRules::RoomTitle(const Message::GroupRoomInfo& room) {
    const auto parts = RoomTitleParts(room);
    if (!parts)
        return {};
    const auto& [name, level, param] = *parts;
    return UI::TranslationManager::FormatById(kRoomTitleText, name, level, param,
                                              room.players_size(), room.maxplayer());
}

std::string RaidListRules::RoomTitle(const Message::GroupRoomInfo& room, std::int32_t textId,
                                     const std::string& colour) {
    const auto parts = RoomTitleParts(room);
    if (!parts)
        return {};
    const auto& [name, level, param] = *parts;
    // The colour goes in first and moves every other argument one place on: the series name is the
    // second argument here but the first of text 10894. A text written for one overload therefore
    // does not fit the other.
    return UI::TranslationManager::FormatById(textId, colour, name, level, param,
                                              room.players_size(), room.maxplayer());
}

bool RaidListRules::Enterable(const Message::GroupRoomInfo& room) {
    // Only the status and the raid id are filled in, so a check that came to read another field of
    // the view would need it set here too.
    UI::GroupRoomView view;
    view.Status = static_cast<std::int32_t>(room.status());
    view.MapID = room.mapid();
    return UI::MenuBaseExtensions::IsAvaliable(&view);
}

std::vector<std::uint64_t> RaidListRules::MissingApplicants(const Message::GroupRoomInfo& room,
                                                            const Cache& cached) {
    std::vector<std::uint64_t> ids;
    for (std::uint32_t id : Data::GroupRoomRules::AppliedPlayers(room)) {
        // An entry holding a null record counts as cached here, while SortApplicants skips it:
        // such an id is neither reported missing nor listed.
        if (!cached.contains(id))
            ids.push_back(id);
    }
    return ids;
}

std::vector<RaidListRules::Applicant> RaidListRules::SortApplicants(
    const Message::GroupRoomInfo& room, const Cache& cached, Data::SortType type) {
    std::vector<Applicant> applicants;
    const auto ids = Data::GroupRoomRules::AppliedPlayers(room);
    // Walked backwards to put the latest application first. Applications 5, 9, 7 give 7, 9, 5;
    // with sort keys 30 for 7 and 5 and 50 for 9, the stable sort then gives 9, 7, 5. Under ID the
    // sort is skipped, so that order follows the applications, not the size of the ids.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        const auto found = cached.find(*it);
        if (found != cached.end() && found->second != nullptr)
            applicants.push_back(found->second);
    }
    if (type != Data::SortType::ID) {
        std::stable_sort(applicants.begin(), applicants.end(),
                         [type](const Applicant& a, const Applicant& b) {
                             // Must stay a strict comparison: with >= two equal keys would each
                             // come before the other, which std::stable_sort does not allow.
                             return a->GetSortOrder(type) > b->GetSortOrder(type);
                         });
    }
    return applicants;
}

std::int32_t RaidListRules::SortTypeText(Data::SortType type) {
    // ID has no case of its own and takes the default label, as does any value not named here.
    switch (type) {
        case Data::SortType::Rank:
            return 10463;
        case Data::SortType::CombatPoint:
            return 10897;
        case Data::SortType::Artifact:
            return 10736;
        default:
            return 10237;
    }
}

float RaidListRules::AverageCombat(std::int64_t captain, const std::vector<std::int64_t>& members) {
    // The captain starts the sum and must not be among the members, or he counts twice. Captain
    // 100 with members 200 and 330 gives 630 / 3 = 210; without members the divisor is 1 and the
    // result is the captain's own power.
    std::int64_t sum = captain;
    for (std::int64_t m : members)
        sum += m;
    return static_cast<float>(sum) / static_cast<float>(members.size() + 1);
}

}  // namespace Orvex::Raid
