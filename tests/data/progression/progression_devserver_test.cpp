// Buildings, guides, the branch plot and announcements against the running local server: a signed-in
// player upgrades a building and collects its production, finishes a guide step and a branch task,
// and receives an announcement push whose read flag then lives in the store.
#include <gtest/gtest.h>
#include <httplib.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/AnnouncementMsg.pb.h"
#include "Messages/BuildingMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "../../support/TableRows.h"
#include "data/core/CharacterData.h"
#include "data/progression/Announcements.h"
#include "data/progression/BuildingProtoView.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/ProgressionReplies.h"
#include "devserver/DevServer.h"
#include "../../support/LocalServerCalls.h"
#include "devserver/progression/DevAnnouncements.h"
#include "net/Integrity.h"
#include "net/OXTCPManager.h"
#include "net/RPCCmd.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/sdk/GuestCredentials.h"

namespace Orvex::Data {
namespace {

using Orvex::Message::BuildingMsg;
using Orvex::Message::BuyItemMsg;
using Orvex::Message::CenterAuthMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::CommonMsgWithParam;
using Orvex::Message::LoginMsg;
using Orvex::Message::SuperMarketGiftMsg;
using Orvex::Net::OXTCPManager;

// The player's records as the replies leave them.
struct RecordSink final : IProgressionStateSink {
    RecordSink() { character.InitCache(); }
    CharacterData character;
    std::vector<std::string> errors;
    std::vector<std::pair<std::uint32_t, std::int32_t>> popped;
    std::vector<std::uint32_t> guides;

    void SetGold(std::int64_t total) override { character.Record().set_gold(total); }
    void SetCoin(std::int64_t total) override { character.Record().set_coin(total); }
    std::int64_t GetItemCount(std::uint32_t id) const override {
        return character.GetItemCount(id);
    }
    void SetItemCount(std::uint32_t id, std::int64_t count) override {
        character.AddItem(id, count - GetItemCount(id));
    }
    void SetBuilding(const BuildingProto& b) override { *character.AddBuilding(b.id()) = b; }
    void OnBuildingChanged(std::uint32_t, bool) override {}
    void PopReward(std::uint32_t id, std::int32_t count) override {
        popped.emplace_back(id, count);
    }
    PlotDataProto& Plot() override { return *character.Record().mutable_plotdata(); }
    void OnPlotChanged() override {}
    void OnGuideReported(std::uint32_t id) override { guides.push_back(id); }
    void LogError(const std::string& text) override { errors.push_back(text); }
};

struct ProgressionMemoryFlags final : IAnnouncementReadFlags {
    Flags flags;
    Flags Load() const override { return flags; }
    void Save(const Flags& f) override { flags = f; }
};

std::int64_t ItemCount(const CharacterDataProto& record, std::uint32_t id) {
    for (const auto& item : record.items()) {
        if (item.id() == id)
            return item.count();
    }
    return 0;
}

class ProgressionFromLocalServer : public TestSupport::LocalServerTest {
protected:
    BuildingMsg BuildingCall(const std::string& op, BuildingRequest request) {
        const auto reply = Post<BuildingMsg>("/UlmarchGame/Building/" + op, {{"buildingId", "3"}});
        ProgressionReplies::ApplyBuilding(request, reply, sink);
        return reply;
    }

    RecordSink sink;
};

TEST_F(ProgressionFromLocalServer, BuildingsGuidesBranchesAndAnnouncementsMoveTheStoredRecord) {
    const auto auth =
        Post<CenterAuthMsg>("/UlmarchCenter/ChannelBase/Auth2",
                            {{"uid", "31"},
                             {"token", platform::sdk::GuestCredentials::Token(
                                           platform::sdk::GuestCredentials::DefaultKey, "31")},
                             {"channelId", "1"},
                             {"channelName", "local"},
                             {"deviceid", "d"},
                             {"prefix", "local"}});
    ASSERT_TRUE(auth.success());
    token = auth.token();
    const auto created = Post<LoginMsg>(
        "/UlmarchGame/Login/Create",
        {{"deviceid", "d"}, {"channel", "local"}, {"param", R"({"Name":"Bo","Gender":true})"}});
    ASSERT_TRUE(created.success()) << created.message();

    // The castle's first upgrade costs 400 of item 100001 (gold): refused while the player has none.
    EXPECT_FALSE(BuildingCall("Upgrade", BuildingRequest::Upgrade).success());
    EXPECT_EQ(sink.errors.back(), "道具不足");
    const auto record = [&] {
        const auto c = server.State().Characters(server.State().LookupToken(token)->AccountId);
        CharacterDataProto r;
        r.ParseFromString(c.at(0).Data);
        return r;
    };
    {
        CharacterDataProto r = record();
        r.set_gold(1000);
        r.set_coin(100);
        r.mutable_items()->Add()->set_id(100008);
        r.mutable_items(r.items_size() - 1)->set_count(15);
        server.State().SetCharacterData(static_cast<std::uint32_t>(r.id()), r.SerializeAsString());
    }
    const auto upgrade = BuildingCall("Upgrade", BuildingRequest::Upgrade);
    ASSERT_TRUE(upgrade.success()) << upgrade.message();
    EXPECT_EQ(upgrade.gold(), 600);
    EXPECT_TRUE(upgrade.targetbuilding().has_startupgradetime());
    ASSERT_TRUE(BuildingCall("FinishUpgrade", BuildingRequest::FinishUpgrade)
                    .success());  // early, for 30 coins per started half hour
    EXPECT_EQ(record().buildings(0).level(), 2u);
    EXPECT_EQ(record().coin(), 70);
    EXPECT_FALSE(sink.character.GetBuildingById(3)->has_startupgradetime());

    // Production since the building's first record: pretend it was collected two hours ago.
    {
        CharacterDataProto r = record();
        const auto twoHoursAgo = platform::DateTime::UtcNow() - platform::TimeSpan::FromHours(2);
        std::int64_t seconds = 0;
        std::int32_t nanos = 0;
        twoHoursAgo.ToTimestamp(seconds, nanos);
        // Its nanoseconds too: the seconds alone kept the stored fraction, up to a second later than
        // two hours ago, and a quick request then found 239.
        r.mutable_buildings(0)->mutable_lastrewardtime()->set_seconds(seconds);
        r.mutable_buildings(0)->mutable_lastrewardtime()->set_nanos(nanos);
        r.mutable_buildings(0)->clear_endupgradetime();
        server.State().SetCharacterData(static_cast<std::uint32_t>(r.id()), r.SerializeAsString());
    }
    const auto reward = BuildingCall("GetReward", BuildingRequest::GetReward);
    ASSERT_TRUE(reward.success()) << reward.message();
    ASSERT_EQ(sink.popped.size(), 1u);
    EXPECT_EQ(sink.popped[0].first, 100001u);
    EXPECT_EQ(sink.popped[0].second, 240);  // level 2: 120 an hour, storage 1000
    EXPECT_EQ(record().gold(), 600 + 240);  // item 100001 is the gold total
    EXPECT_FALSE(
        BuildingCall("GetReward", BuildingRequest::GetReward).success());  // nothing waits now

    // A guide step started and finished.
    EXPECT_TRUE(Post<CommonMsg>("/UlmarchGame/Guide/AddUnfinishedGuide", {{"id", "1"}}).success());
    ProgressionReplies::ApplyGuideFinished(
        1, Post<CommonMsg>("/UlmarchGame/Guide/MarkFinished", {{"id", "1"}}), sink);
    EXPECT_EQ(sink.guides, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(record().guides(0).state(), 1u);

    // The first branch costs 10 keys; its task is then won.
    ASSERT_TRUE(ProgressionReplies::ApplyPlotUnlock(
        10, Post<CommonMsgWithParam>("/UlmarchGame/Plot/Unlock", {{"id", "61001"}}), sink));
    ASSERT_TRUE(ProgressionReplies::ApplyReportBranchFinished(
        Post<CommonMsg>("/UlmarchGame/Plot/ReportBranchFinished", {{"id", "61001"}}), sink));
    EXPECT_TRUE(record().plotdata().isbranchsuccess());
    EXPECT_EQ(record().plotdata().branchactive(), 61001u);
    EXPECT_EQ(ItemCount(record(), 100008), 5);
    EXPECT_TRUE(sink.Plot().isbranchsuccess());

    // The claim of the won task makes the next one of its branch active; a second claim of a task
    // not won is refused and changes nothing.
    const auto claim = [&](std::uint32_t id) {
        return Post<SuperMarketGiftMsg>("/UlmarchGame/Plot/MarkFinished",
                                        {{"id", std::to_string(id)}, {"trunk", "False"}});
    };
    const auto claimed = claim(61001);
    ASSERT_TRUE(ProgressionReplies::ApplyPlotMarkFinished(false, claimed.success(),
                                                          claimed.message(), sink));
    EXPECT_EQ(sink.Plot().branchactive(), 61002u);
    EXPECT_EQ(record().plotdata().branchactive(), 61002u);
    EXPECT_FALSE(record().plotdata().isbranchsuccess());
    EXPECT_EQ(claim(61002).message(), "支线任务未完成");
    EXPECT_EQ(record().plotdata().branchactive(), 61002u);

    // The item report: refused for a task that collects nothing; for the item task (found at its
    // 100 % chance) the reply lists the item's new total.
    const auto notItem = Post<BuyItemMsg>("/UlmarchGame/Plot/ReportBranchGetItem", {});
    EXPECT_FALSE(notItem.success());
    EXPECT_EQ(notItem.message(), "当前支线不是收集任务");
    {
        CharacterDataProto r = record();
        r.mutable_plotdata()->set_branchactive(62001);
        server.State().SetCharacterData(static_cast<std::uint32_t>(r.id()), r.SerializeAsString());
    }
    for (std::int64_t held = 1; held <= 2; ++held) {
        const auto found = Post<BuyItemMsg>("/UlmarchGame/Plot/ReportBranchGetItem", {});
        ASSERT_TRUE(found.success()) << found.message();
        ASSERT_EQ(found.items_size(), 1);
        EXPECT_EQ(found.items(0).id(), 300001u);
        EXPECT_EQ(found.items(0).count(), held);
        EXPECT_EQ(ItemCount(record(), 300001), held);
    }
    // The last task of its branch claimed: none active, the branch listed finished.
    ASSERT_TRUE(
        Post<CommonMsg>("/UlmarchGame/Plot/ReportBranchFinished", {{"id", "62001"}}).success());
    // Its claim uses up the collected items (listed at 0 and stored so), then grants the chapter's
    // reward, 5 coins.
    const std::int64_t coins = record().coin();
    const auto lastClaim = claim(62001);
    ASSERT_TRUE(lastClaim.success()) << lastClaim.message();
    ASSERT_EQ(lastClaim.items_size(), 2);
    EXPECT_EQ(lastClaim.items(0).id(), 300001u);
    EXPECT_EQ(lastClaim.items(0).count(), 0);
    EXPECT_EQ(lastClaim.items(1).id(), 100002u);
    EXPECT_EQ(lastClaim.items(1).count(), coins + 5);
    EXPECT_EQ(record().coin(), coins + 5);
    EXPECT_EQ(ItemCount(record(), 300001), 0);
    const auto done = record().plotdata();
    EXPECT_EQ(done.branchactive(), 0u);
    EXPECT_EQ(
        std::vector<std::uint32_t>(done.branchfinished().begin(), done.branchfinished().end()),
        std::vector<std::uint32_t>{62});

    // The plot book opens a branch by its start id: the branch's first task becomes active for the
    // second branch's 20 keys; a branch without tasks is refused and takes nothing.
    {
        CharacterDataProto r = record();
        for (auto& item : *r.mutable_items()) {
            if (item.id() == 100008)
                item.set_count(30);
        }
        server.State().SetCharacterData(static_cast<std::uint32_t>(r.id()), r.SerializeAsString());
    }
    const auto none = Post<CommonMsgWithParam>("/UlmarchGame/Plot/Unlock", {{"id", "63000"}});
    EXPECT_FALSE(none.success());
    EXPECT_EQ(none.message(), "无法找到id为63000的支线任务");
    EXPECT_EQ(ItemCount(record(), 100008), 30);
    const auto opened = Post<CommonMsgWithParam>("/UlmarchGame/Plot/Unlock", {{"id", "60000"}});
    ASSERT_TRUE(opened.success()) << opened.message();
    EXPECT_EQ(opened.param(), "60001");
    EXPECT_EQ(record().plotdata().branchactive(), 60001u);
    EXPECT_EQ(ItemCount(record(), 100008), 10);

    // An announcement pushed over the socket; its flag is stored unread, then read.
    auto* manager = platform::GameObject::Create("TCP")->AddComponent<OXTCPManager>();
    manager->Init("127.0.0.1", server.SocketPort(), "127.0.0.1");
    OXTCPManager::Token = token;
    bool authenticated = false;
    manager->OneTimeAuthenticatedObservable()
        .Subscribe([&](bool) { authenticated = true; })
        .AddTo(subscriptions);
    Announcements announcements;
    ProgressionMemoryFlags flags;
    int lists = 0;
    manager->PushCommandObservable()
        .Subscribe([&](const OXTCPManager::PushCommand& push) {
            if (push.Cmd != static_cast<std::uint8_t>(Net::RPCCmd::SendAnnouncement))
                return;
            Message::AnnouncementMsg msg;
            msg.ParseFromArray(push.Body ? push.Body->data() : nullptr,
                               push.Body ? static_cast<int>(push.Body->size()) : 0);
            announcements.ApplyList(&msg, flags);
            ++lists;
        })
        .AddTo(subscriptions);
    manager->StartClient();
    ASSERT_TRUE(StepUntil([&] { return authenticated; }));
    AnnouncementProto news;
    news.set_title("维护公告");
    news.set_contents("今晚维护");
    EXPECT_EQ(devserver::DevAnnouncements::Publish(server, devserver::AnnouncementKind::List, news),
              1u);
    ASSERT_TRUE(StepUntil([&] { return lists == 1; }));
    EXPECT_TRUE(announcements.RedPoint());
    EXPECT_EQ(flags.flags, (IAnnouncementReadFlags::Flags{{"维护公告", false}}));
    announcements.MarkRead("维护公告", flags);
    EXPECT_FALSE(announcements.RedPoint());

    // Asking for the list again answers the stored one, and the read flag stays.
    std::shared_ptr<Message::AnnouncementMsg> asked;
    manager->RPC<Message::AnnouncementMsg>(Net::RPCCmd::GetAnnouncement)
        .Subscribe([&](std::shared_ptr<Message::AnnouncementMsg> m) { asked = m; })
        .AddTo(subscriptions);
    ASSERT_TRUE(StepUntil([&] { return asked != nullptr; }));
    announcements.ApplyList(asked.get(), flags);
    EXPECT_FALSE(announcements.RedPoint());
    EXPECT_EQ(flags.flags, (IAnnouncementReadFlags::Flags{{"维护公告", true}}));
}

}  // namespace
}  // namespace Orvex::Data
