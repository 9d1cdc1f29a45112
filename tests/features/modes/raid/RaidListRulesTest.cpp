// What the room list, the applicant list and the room detail menu work out without widgets: the
// rooms a list reply shows, the assist line, the applicants' order under each sort, the sort labels,
// the average combat power and the hint of an application without assist chances.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Messages/GroupRaidMsg.pb.h"
#include "data/modes/TeamWorkTable.h"
#include "features/modes/raid/screens/RaidListRules.h"
#include "state/model/UserDataIncludes.h"
#include "support/TableRows.h"

namespace Orvex::Raid {
namespace {

using Rules = RaidListRules;
using Data::SortType;

constexpr std::int32_t kKnownRaid = 65536 + 3 * 256 + 1;  // series 1, level 3, hard

Message::GroupRoomInfo ListedRoom(std::uint32_t id, int players, std::int32_t map = kKnownRaid) {
    Message::GroupRoomInfo room;
    room.set_id(id);
    room.set_mapid(map);
    for (int i = 0; i < players; ++i) {
        auto* entry = room.add_players();
        entry->set_key(id * 10 + static_cast<std::uint32_t>(i));
        entry->mutable_value()->set_id(entry->key());
    }
    return room;
}

std::shared_ptr<Data::UserData> Applicant(std::uint32_t id, std::uint32_t combat,
                                          std::uint32_t artifact = 0) {
    auto user = std::make_shared<Data::UserData>();
    user->ID()->SetValue(id);
    user->CombatPoint()->SetValue(combat);
    if (artifact != 0) {
        auto held = std::make_shared<Data::ArtifactData>();
        held->SetID(artifact);
        user->Artifact()->SetValue(held);
    }
    return user;
}

std::vector<std::uint32_t> Ids(const std::vector<Rules::Applicant>& applicants) {
    std::vector<std::uint32_t> ids;
    for (const auto& a : applicants)
        ids.push_back(a->ID()->Value());
    return ids;
}

TEST(RaidListRulesTest, AListReplyShowsOtherNonEmptyRoomsOfKnownRaidsInOrder) {
    TestSupport::TableRows rows;
    rows.LoadSample<Config::TeamWorkTable>();
    Message::SeveralGroupRoomInfoMsg reply;
    *reply.add_rooms() = ListedRoom(5, 2);
    *reply.add_rooms() = ListedRoom(7, 1);                        // the player's own
    *reply.add_rooms() = ListedRoom(8, 0);                        // nobody in it
    *reply.add_rooms() = ListedRoom(9, 1, 99 * 65536 + 3 * 256);  // a raid without a row
    *reply.add_rooms() = ListedRoom(3, 1);
    std::vector<std::uint32_t> shown;
    for (const auto& room : Rules::ListedRooms(reply, 7))
        shown.push_back(room.id());
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{5, 3}));
    EXPECT_EQ(Rules::RoomTitle(ListedRoom(9, 1, 99 * 65536 + 3 * 256)), "");
    auto full = ListedRoom(5, 2);
    full.set_maxplayer(4);
    // The series, its required promotion level and rank, then the room's fill.
    EXPECT_EQ(Rules::RoomTitle(full), "raid_1（R.3）-  6级  2/4");
}

TEST(RaidListRulesTest, TheAssistLineNeverShowsLessThanNone) {
    EXPECT_EQ(Rules::AssistLine(-1), "0/3");
    EXPECT_EQ(Rules::AssistLine(2), "2/3");
}

TEST(RaidListRulesTest, ApplicantsComeLatestFirstAndSortsKeepThatOrderOnTies) {
    Message::GroupRoomInfo room;
    for (std::uint64_t id : {1, 2, 3, 4})
        room.add_appliedplayers(id | (std::uint64_t{7} << 32));  // the high bits are dropped
    // Applicant 4 never arrived: not listed. 1 and 3 tie on combat power.
    const Rules::Cache cached = {
        {1, Applicant(1, 500, 5)}, {2, Applicant(2, 900)}, {3, Applicant(3, 500, 3)}};
    EXPECT_EQ(Rules::MissingApplicants(room, cached), (std::vector<std::uint64_t>{4}));
    EXPECT_EQ(Ids(Rules::SortApplicants(room, cached, SortType::ID)),
              (std::vector<std::uint32_t>{3, 2, 1}));
    EXPECT_EQ(Ids(Rules::SortApplicants(room, cached, SortType::CombatPoint)),
              (std::vector<std::uint32_t>{2, 3, 1}));
    // Artifact 3 scores 6, artifact 5 scores 1, none 0.
    EXPECT_EQ(Ids(Rules::SortApplicants(room, cached, SortType::Artifact)),
              (std::vector<std::uint32_t>{3, 1, 2}));
}

TEST(RaidListRulesTest, SortLabelsAverageCombatAndTheApplyHint) {
    const struct {
        SortType type;
        std::int32_t text;
    } labels[] = {{SortType::Rank, 10463},
                  {SortType::CombatPoint, 10897},
                  {SortType::Artifact, 10736},
                  {SortType::ID, 10237},
                  {SortType::Quality, 10237}};
    for (const auto& c : labels)
        EXPECT_EQ(Rules::SortTypeText(c.type), c.text) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(Rules::AverageCombat(1234, {}), 1234.0f);
    EXPECT_FLOAT_EQ(Rules::AverageCombat(1000, {2000, 3000}), 2000.0f);
    EXPECT_EQ(Rules::ApplyHintText(9), Rules::kFewAssistsText);
    EXPECT_EQ(Rules::ApplyHintText(10), Rules::kNoAssistsText);
}

}  // namespace
}  // namespace Orvex::Raid
