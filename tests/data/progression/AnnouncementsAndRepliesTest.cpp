// Announcement lists with their read flags and red point, top and player notices, the date text;
// what the building, guide and plot replies apply.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/AnnouncementMsg.pb.h"
#include "Messages/BuildingMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/progression/Announcements.h"
#include "data/progression/ProgressionReplies.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceTimeZone.h"

namespace Orvex::Data {
namespace {

// Runs the announcement lists and the reply appliers against in-memory objects and checks what
// they leave behind. The announcement tests build messages with a helper and share one flag store
// across successive calls, so each step starts from the state the previous one saved. The reply
// tests hand a sink to static appliers and then read what the sink recorded, so the order of calls
// inside a test matters there too. Between them they pin which inputs replace state, which leave
// it alone and which only log.
struct MemoryFlags final : IAnnouncementReadFlags {
    Flags flags;
    // Returns a copy, so the code under test can change the stored flags only by calling Save.
    Flags Load() const override { return flags; }
    // Replaces the whole set instead of merging, so a title missing from the saved flags is
    // forgotten.
    void Save(const Flags& f) override { flags = f; }
};

// Keeps the given order and any repeated titles, so that removing duplicates is left to the code
// being tested.
Message::AnnouncementMsg List(std::vector<std::pair<std::string, std::string>> titlesAndBodies) {
    Message::AnnouncementMsg msg;
    for (auto& [title, body] : titlesAndBodies) {
        auto* a = msg.add_announcements();
        a->set_title(title);
        a->set_contents(body);
    }
    return msg;
}

TEST(AnnouncementsTest, ListsKeepTheFirstOfATitleAndFlagsFollowTheTitles) {
    Announcements announcements;
    MemoryFlags flags;
    // The third entry repeats "a" with another body. Two entries must remain, and the body "1"
    // shows that the earlier one won.
    auto first = List({{"a", "1"}, {"b", "2"}, {"a", "3"}});
    announcements.ApplyList(&first, flags);
    ASSERT_EQ(announcements.List().size(), 2u);
    EXPECT_EQ(announcements.List()[0].contents(), "1");
    EXPECT_TRUE(announcements.RedPoint());
    // The saved flags hold one entry per distinct title, and false means unread. Applying the list
    // saves them at once, before anything is marked.
    EXPECT_EQ(flags.flags, (IAnnouncementReadFlags::Flags{{"a", false}, {"b", false}}));

    // Both titles have to be read before the check below, since one unread title is enough to keep
    // the red point on.
    announcements.MarkRead("a", flags);
    announcements.MarkRead("b", flags);
    EXPECT_FALSE(announcements.RedPoint());

    // Only the body of "a" differs here. Flags are keyed by title, so an edited announcement does
    // not become unread again.
    auto changedBody = List({{"a", "new body"}, {"b", "2"}});
    announcements.ApplyList(&changedBody, flags);
    EXPECT_FALSE(announcements.RedPoint());  // the title keeps its flag

    // "a" leaves the list, "b" stays and "c" is new. The saved flags must drop "a", keep true for
    // "b" and add false for "c", which turns the red point back on.
    auto newTitle = List({{"b", "2"}, {"c", "x"}});
    announcements.ApplyList(&newTitle, flags);
    EXPECT_TRUE(announcements.RedPoint());
    EXPECT_EQ(flags.flags, (IAnnouncementReadFlags::Flags{{"b", true}, {"c", false}}));

    // A null list counts as an empty one: the red point goes out and the saved flags are cleared
    // as well.
    announcements.ApplyList(nullptr, flags);
    EXPECT_FALSE(announcements.RedPoint());
    EXPECT_TRUE(flags.flags.empty());
}

TEST(AnnouncementsTest, TopAndPlayerNoticesTakeTheFirstEntryAndEmptyMessagesKeepTheOld) {
    Announcements announcements;
    auto top = List({{"t1", "body"}, {"t2", "other"}});
    announcements.ApplyTop(&top);
    // A message without entries must not wipe the notice already held, so "t1" survives this
    // second call.
    Message::AnnouncementMsg empty;
    announcements.ApplyTop(&empty);
    // ASSERT stops the test here if there is no notice, because the next line dereferences it.
    ASSERT_TRUE(announcements.Top());
    EXPECT_EQ(announcements.Top()->title(), "t1");
    // The player notice is held apart from the top notice: with "t1" already on top, an empty
    // message still leaves this one unset.
    announcements.ApplyPlayerNotice(&empty);
    EXPECT_FALSE(announcements.PlayerNotice());
    announcements.ApplyPlayerNotice(&top);
    EXPECT_EQ(announcements.PlayerNotice()->title(), "t1");
}

TEST(AnnouncementsTest, DatesShowInDeviceLocalTimeShiftedByTheClientClock) {
    // The offset is set through a static call and outlives this test, so it has to be reset at the
    // end. The checks in between are EXPECTs, which do not return early and skip that reset.
    platform::DeviceTimeZone::SetFixedOffset(platform::TimeSpan::FromHours(8).Ticks());
    AnnouncementProto a;
    // An announcement with no date set gives an empty text instead of the epoch's date.
    EXPECT_EQ(Announcements::DateText(a, platform::TimeSpan::Zero()), "");
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    // 23:30 UTC on 31 January is 07:30 on 1 February at +8 hours, so the date changes with the
    // zone. A clock shift of -8 hours cancels the offset and brings 31 January back.
    platform::DateTime(2024, 1, 31, 23, 30, 0, platform::DateTimeKind::Utc)
        .ToTimestamp(seconds, nanos);
    a.mutable_date()->set_seconds(seconds);
    EXPECT_EQ(Announcements::DateText(a, platform::TimeSpan::Zero()), "2024/02/01");
    EXPECT_EQ(Announcements::DateText(a, platform::TimeSpan::FromHours(-8)), "2024/01/31");
    platform::DeviceTimeZone::Reset();
}

// Records what the replies apply.
struct RecordingSink final : IProgressionStateSink {
    // -1 marks a total that was never set, which a real total of 0 could not show.
    std::int64_t gold = -1, coin = -1;
    std::vector<std::pair<std::uint32_t, std::int64_t>> items;
    // One number serves as the count of every item, because the getter and setter below ignore the
    // id. Tests can check how much was taken but not from which item.
    std::int64_t keys = 0;
    std::vector<BuildingProto> buildings;
    std::vector<std::pair<std::uint32_t, bool>> changed;
    std::vector<std::pair<std::uint32_t, std::int32_t>> popped;
    PlotDataProto plot;
    int plotChanges = 0;
    std::vector<std::uint32_t> guides;
    std::vector<std::string> errors;

    void SetGold(std::int64_t total) override { gold = total; }
    void SetCoin(std::int64_t total) override { coin = total; }
    // Appends to the record instead of replacing it, so repeated replies pile up in call order.
    void SetItemCounts(const Items& list) override {
        for (const auto& i : list)
            items.emplace_back(i.id(), i.count());
    }
    std::int64_t GetItemCount(std::uint32_t) const override { return keys; }
    void SetItemCount(std::uint32_t, std::int64_t count) override { keys = count; }
    void SetBuilding(const BuildingProto& b) override { buildings.push_back(b); }
    void OnBuildingChanged(std::uint32_t id, bool started) override {
        changed.emplace_back(id, started);
    }
    void PopReward(std::uint32_t id, std::int32_t count) override {
        popped.emplace_back(id, count);
    }
    // Hands out the record itself, so the appliers edit it in place and the tests read the result
    // straight from the field.
    PlotDataProto& Plot() override { return plot; }
    void OnPlotChanged() override { ++plotChanges; }
    void OnGuideReported(std::uint32_t id) override { guides.push_back(id); }
    void LogError(const std::string& text) override { errors.push_back(text); }
};

TEST(ProgressionRepliesTest, BuildingRepliesApplyTheirFieldsAndRefusalsNothing) {
    RecordingSink sink;
    // One reply is applied under three request kinds, so any difference in the outcome comes from
    // the kind alone.
    auto reply = SchemaCodec::ParseJson<Message::BuildingMsg>(
        R"({"Success":true,"Message":"12","Gold":"500","Coin":"7","TargetBuilding":{"ID":4,"Level":2},
          "Items":[{"ID":100002,"Count":"40"}]})");
    ProgressionReplies::ApplyBuilding(BuildingRequest::FinishUpgrade, reply, sink);
    EXPECT_EQ(sink.gold, -1);  // totals only after an upgrade start
    ProgressionReplies::ApplyBuilding(BuildingRequest::Upgrade, reply, sink);
    EXPECT_EQ(sink.gold, 500);
    EXPECT_EQ(sink.coin, 7);
    // The first pair comes from the finished upgrade and the second from the started one. The flag
    // is true only for the start.
    EXPECT_EQ(sink.changed, (std::vector<std::pair<std::uint32_t, bool>>{{4, false}, {4, true}}));
    // The pop-up takes its item id from the reply's item entry but its amount, 12, from the
    // message text. The entry's own count of 40 is not what pops up.
    ProgressionReplies::ApplyBuilding(BuildingRequest::GetReward, reply, sink);
    EXPECT_EQ(sink.popped, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{100002, 12}}));

    reply.set_message("twelve");
    ProgressionReplies::ApplyBuilding(BuildingRequest::GetReward, reply, sink);
    EXPECT_EQ(sink.popped.size(), 1u);  // no number: no pop-up, logged
    EXPECT_EQ(sink.errors.size(), 1u);

    // Taken just before the refusal, so the check below compares against whatever the earlier
    // replies applied.
    const std::size_t applied = sink.buildings.size();
    reply.set_success(false);
    reply.set_message("建筑正在升级");
    ProgressionReplies::ApplyBuilding(BuildingRequest::Upgrade, reply, sink);
    EXPECT_EQ(sink.buildings.size(), applied);
    // The refusal's message text goes to the log unchanged.
    EXPECT_EQ(sink.errors.back(), "建筑正在升级");
}

TEST(ProgressionRepliesTest, PlotRepliesMoveTheRecordOnlyOnSuccess) {
    RecordingSink sink;
    // Fewer keys than the price of 30 used below, so a plain subtraction would give -5.
    sink.keys = 25;
    sink.plot.add_branchfinished(61);
    Message::CommonMsgWithParam unlock;
    unlock.set_success(true);
    unlock.set_param("62001");
    // The reply's param carries the id of the unlocked branch as text, and it becomes the active
    // branch once parsed.
    EXPECT_TRUE(ProgressionReplies::ApplyPlotUnlock(30, unlock, sink));
    EXPECT_EQ(sink.keys, 0);  // never below 0
    EXPECT_EQ(sink.plot.branchactive(), 62001u);
    // A negative number is no valid id, so the call fails even though the reply says success, and
    // the active branch stays at 62001.
    unlock.set_param("-1");
    EXPECT_FALSE(ProgressionReplies::ApplyPlotUnlock(30, unlock, sink));
    EXPECT_EQ(sink.plot.branchactive(), 62001u);

    // A fresh message has success false by default, so this is the refused case.
    Message::CommonMsg report;
    EXPECT_FALSE(ProgressionReplies::ApplyReportBranchFinished(report, sink));
    EXPECT_FALSE(sink.plot.isbranchsuccess());
    report.set_success(true);
    EXPECT_TRUE(ProgressionReplies::ApplyReportBranchFinished(report, sink));
    EXPECT_TRUE(sink.plot.isbranchsuccess());

    // The first argument is false for a branch claim and true for a main one. The reply's finished
    // list has two entries against the player's one, so 62 is added. The active branch and its
    // success mark are cleared too.
    EXPECT_TRUE(ProgressionReplies::ApplyPlotMarkFinished(
        false, true, R"({"MainActive":9,"BranchActive":0,"BranchFinished":[61,62]})", sink));
    EXPECT_EQ(std::vector<std::uint32_t>(sink.plot.branchfinished().begin(),
                                         sink.plot.branchfinished().end()),
              (std::vector<std::uint32_t>{61, 62}));
    EXPECT_EQ(sink.plot.branchactive(), 0u);
    EXPECT_FALSE(sink.plot.isbranchsuccess());
    EXPECT_EQ(sink.plot.mainactive(), 0u);  // a branch claim leaves the trunk alone
    // A finished list as long as the player's adds nothing, whatever its entries.
    sink.plot.set_branchactive(61002);
    // Both lists have two entries, so 60 and 63 are ignored. The active branch is still taken from
    // the reply and goes from 61002 to 0.
    EXPECT_TRUE(ProgressionReplies::ApplyPlotMarkFinished(
        false, true, R"({"BranchActive":0,"BranchFinished":[60,63]})", sink));
    EXPECT_EQ(std::vector<std::uint32_t>(sink.plot.branchfinished().begin(),
                                         sink.plot.branchfinished().end()),
              (std::vector<std::uint32_t>{61, 62}));
    EXPECT_EQ(sink.plot.branchactive(), 0u);
    // A main claim takes the MainActive that the branch claim above ignored.
    EXPECT_TRUE(ProgressionReplies::ApplyPlotMarkFinished(true, true, R"({"MainActive":9})", sink));
    EXPECT_EQ(sink.plot.mainactive(), 9u);

    // A full copy, compared in serialized form because generated messages have no equality
    // operator. Text that fails to parse must leave every field as it was.
    const PlotDataProto before = sink.plot;
    EXPECT_FALSE(ProgressionReplies::ApplyPlotMarkFinished(true, true, "{not json", sink));
    EXPECT_EQ(sink.plot.SerializeAsString(), before.SerializeAsString());
}

TEST(ProgressionRepliesTest, GuideReportsReachTheSinkOnlyWhenAccepted) {
    RecordingSink sink;
    Message::CommonMsg reply;
    // The reply is still unsuccessful here, so guide 3 must not reach the sink. Only guide 4, sent
    // after success is set, does.
    ProgressionReplies::ApplyGuideFinished(3, reply, sink);
    reply.set_success(true);
    ProgressionReplies::ApplyGuideFinished(4, reply, sink);
    EXPECT_EQ(sink.guides, (std::vector<std::uint32_t>{4}));
}

}  // namespace
}  // namespace Orvex::Data
