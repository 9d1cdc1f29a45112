// The smithy's artifact building on the local server with the sample gear: the build requests and
// their reply handling, the end time on a wrong device clock, the material step's bounds and gold
// amount, the progress view, the build list, and one smithy session from a build to a held gem
// composition.
#include <gtest/gtest.h>

#include "ArtifactFixture.h"
#include "DataStructs/RankData.pb.h"
#include "Messages/BuildArtifactMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/gear/ArtifactBuildTime.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/BuildArtifactLayouts.h"
#include "features/gear/artifacts/BuildArtifactMenu.h"
#include "features/gear/artifacts/BuildList.h"
#include "features/gear/artifacts/SetBuildMaterial.h"
#include "features/gear/artifacts/SupporterArtifactDetail.h"
#include "features/gear/artifacts/SupporterArtifactLayouts.h"
#include "features/gear/artifacts/ShowBuildProgress.h"
#include "features/gear/equipment/GemCompose.h"
#include "platform/engine/Engine.h"
#include "platform/base/DeviceClock.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/NumberAdjustor.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Artifacts::Test {
namespace {

using Config::SupportArtifactTable;
using Data::ArtifactBuildInfo;
using Data::ArtifactBuildInfoData;
using Message::BuildArtifactMsg;
using platform::DateTime;
using platform::GameObject;
using platform::TimeSpan;

// Tests the smithy from single build requests up to a whole session in its tab, against a local
// server. The requests write their replies into the shared user store, and the tab's material
// step, progress view and build list draw from it; Stored() gives the server's side for
// comparison. SignInAt comes first in the tests that use the store, and OpenTab has to run before
// the view pointers are used. Where a moment or a reply must be exact, SetBuild writes a build
// record into the store and Answer fixes what the server returns.
constexpr std::uint32_t kGold = 100001;
constexpr std::uint32_t kFastBuild = 100091;

// Keeps what the tests share: the changed kind table, a sign-in with chosen gold and smithy, the
// opened tab with its views, and builders for build records and list entries.
class ArtifactBuildTest : public ArtifactFixture {
protected:
    void SetUp() override {
        ArtifactFixture::SetUp();
        // Kind 3002 becomes rank 2: a rank no rarity tab names.
        auto rows =
            Data::SchemaCodec::ParseJson<Config::SupportArtifact>(platform::Files::ReadAllText(
                TestSupport::TableRows::SampleFile(SupportArtifactTable::TableName())));
        // The table's contents are a list of key and value pairs, so the row is found by walking
        // it.
        for (auto& entry : *rows.mutable_contents()) {
            if (entry.key() == 3002)
                entry.mutable_value()->set_rank(2);
        }
        tables.Load<SupportArtifactTable>(rows);
    }
    void TearDown() override {
        // One test fixes the device clock an hour ahead, and without the reset the tests after it
        // would run on that time.
        platform::DeviceClock::Reset();
        ArtifactFixture::TearDown();
    }

    // The sample character with this gold and smithy level (0: no smithy).
    void SignInAt(std::int64_t gold, std::uint32_t smithy,
                  const std::function<void(CharacterDataProto&)>& more = {}) {
        SignIn([&](CharacterDataProto& r) {
            r.set_gold(gold);
            // The four material ids follow one another, so counting from A to D reaches them all.
            for (std::uint32_t m = SupportArtifactTable::MATERIAL_A_ID;
                 m <= SupportArtifactTable::MATERIAL_D_ID; ++m)
                Hold(r, m, 1000);
            Hold(r, kFastBuild, 2);
            auto* buildings = r.mutable_buildings();
            // The sample character may already have a smithy, building 2. The walk goes backwards
            // because a deletion shifts the later entries down, and a forward walk would then skip
            // one.
            for (int i = buildings->size() - 1; i >= 0; --i) {
                if (buildings->Get(i).id() == 2)
                    buildings->DeleteSubrange(i, 1);
            }
            // Level 0 stands for no building at all, not for a building at level 0.
            if (smithy > 0) {
                auto* b = r.add_buildings();
                b->set_id(2);
                b->set_level(smithy);
            }
            // Runs last, so a test's own changes win over the values set above.
            if (more)
                more(r);
        });
    }
    // The order matters: the tab is built under the menu group, initialised and given a frame
    // before its views are looked up. A second call replaces the four pointers, so views of an
    // earlier tab have to be fetched again or left alone.
    BuildArtifactMenu* OpenTab() {
        GameObject* host = GameObject::Create("Smithy", Main->GroupRoot->GetGameObject());
        tab = BuildArtifactLayouts::BuildTab(*host);
        tab->Init();
        Step();
        step = tab->_setMaterial.Get(tab->GetGameObject());
        progress = tab->_buildProgress.Get(tab->GetGameObject());
        list = tab->_buildList.Get(tab->GetGameObject());
        return tab;
    }
    std::vector<std::int64_t> Amounts() const { return step->Amounts(); }
    template <class T>
    T Await(platform::Task<T> task) {
        EXPECT_TRUE(Arrived([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    // A running build record set into the store as its reply would: started `ago` before now.
    static void SetBuild(TimeSpan ago, std::int32_t minutes, bool got = false) {
        auto build = std::make_shared<Data::ArtifactBuildProto>();
        build->set_eid(3001);
        // The start is counted back from the client's server-based time and not from the device
        // clock, so the time left stays right when a test moves the device clock.
        const std::int64_t ticks = (Flint::ClientTime::Now() - ago - DateTime::UnixEpoch()).Ticks();
        build->mutable_starttime()->set_seconds(ticks / TimeSpan::TicksPerSecond);
        // A tick is 100 nanoseconds, so the part below a second is multiplied by 100: 1,234,567
        // ticks become 123,456,700 ns. The remainder is taken first, which keeps the product
        // within 32 bits.
        build->mutable_starttime()->set_nanos(
            static_cast<std::int32_t>(ticks % TimeSpan::TicksPerSecond * 100));
        build->set_buildtime(minutes);
        for (std::int64_t c : {150, 250, 350, 450})
            build->add_cost(c);
        build->set_goldcost(5000);
        build->set_isgot(got);
        // A new record is set each time instead of changing the old one, so an open progress view
        // is told and redraws.
        UserData::Instance().ArtifactBuild()->SetValue(std::move(build));
    }
    // Makes a list entry: id names the entry, eid the kind of artifact, and the cost defaults to
    // the lowest amount of each of the four materials.
    static std::shared_ptr<ArtifactBuildInfo> Entry(std::uint32_t id, std::uint32_t eid,
                                                    std::int32_t finish,
                                                    std::vector<std::int64_t> cost = {100, 100, 100,
                                                                                      100}) {
        auto info = std::make_shared<ArtifactBuildInfo>();
        info->set_id(id);
        info->set_eid(eid);
        info->set_finishtime(finish);
        info->set_name("Smith");
        for (std::int64_t c : cost)
            info->add_cost(c);
        return info;
    }
    // Later requests overwrite earlier ones, so the last body sent to the path remains; it is
    // empty if there was none.
    std::string LastBody(const std::string& path) const {
        std::string body;
        for (const auto& r : server.Requests())
            if (r.Path.find(path) != std::string::npos)
                body = r.Body;
        return body;
    }

    // These four are null until OpenTab sets them, and they point into the tab's object tree,
    // which the fixture class does not delete itself.
    BuildArtifactMenu* tab = nullptr;
    SetBuildMaterial* step = nullptr;
    ShowBuildProgress* progress = nullptr;
    BuildList* list = nullptr;
};

TEST_F(ArtifactBuildTest, BuildSendsTheAmountsInOrderAndTheServerKeepsTheRecord) {
    SignInAt(5000, 5);
    const auto reply = Await(Artifacts::BuildArtifact(*rest, {100, 200, 300, 999}, 0));
    ASSERT_TRUE(reply.success()) << reply.message();
    // The four amounts share one key, so their order is the sole thing that tells the materials
    // apart.
    EXPECT_NE(LastBody("/Tavern/NewBuild")
                  .find("materials=100&materials=200&materials=300&materials=999&gold=0"),
              std::string::npos)
        << LastBody("/Tavern/NewBuild");
    UserData& user = UserData::Instance();
    ASSERT_TRUE(user.ArtifactBuild()->Value());
    // Comparing the serialized bytes covers the whole record, its start time included, so the
    // client must have taken the server's record as it is.
    EXPECT_EQ(user.ArtifactBuild()->Value()->SerializeAsString(),
              Stored().artifactbuild().SerializeAsString());
    EXPECT_EQ(user.GetItemCount(SupportArtifactTable::MATERIAL_D_ID), 1000 - 999);
}

TEST_F(ArtifactBuildTest, FinishAppliesRecordThenArtifactThenCountAndARefusalNothing) {
    SignInAt(5000, 5);
    // A real build comes first so that the store holds a record, which the prepared replies below
    // either leave alone or replace.
    ASSERT_TRUE(Await(Artifacts::BuildArtifact(*rest, {100, 100, 100, 100}, 0)).success());
    UserData& user = UserData::Instance();

    // A refused finish changes nothing.
    BuildArtifactMsg refused;
    refused.set_success(false);
    refused.set_message("no");
    Answer("/Tavern/Finish", refused);
    const auto before = user.ArtifactBuild()->Value();
    EXPECT_FALSE(Await(Artifacts::FinishBuildArtifact(*rest)).success());
    // This compares pointers, so even an equal copy put in place of the record would fail.
    EXPECT_EQ(user.ArtifactBuild()->Value(), before);
    EXPECT_EQ(user.ArtifactBuildCount(), 0);

    // An accepted one: the record first, then the artifact, then the count.
    BuildArtifactMsg accepted;
    accepted.set_success(true);
    *accepted.mutable_artifactbuild() = *before;
    accepted.mutable_artifactbuild()->set_isgot(true);
    // The id 900 is the artifact's own and the eid its kind; the observer below looks for 900 in
    // the store.
    accepted.mutable_supporterartifact()->set_id(900);
    accepted.mutable_supporterartifact()->set_eid(3001);
    accepted.mutable_supporterartifact()->set_level(1);
    Answer("/Tavern/Finish", accepted);
    std::vector<std::string> order;
    // Subscribing delivers the present record at once, and Skip(1) drops it so that the list holds
    // just what the finish causes.
    auto recordSeen = user.ArtifactBuild()->Skip(1).Subscribe([&](const auto& build) {
        order.push_back("record " + std::to_string(build && build->isgot()) + " artifact " +
                        std::to_string(user.GetSupporterArtifact(900) != nullptr));
    });
    auto artifactSeen = user.SupporterArtifacts()->ObserveAdd().Subscribe([&](const auto&) {
        order.push_back("artifact count " + std::to_string(user.ArtifactBuildCount()));
    });
    EXPECT_TRUE(Await(Artifacts::FinishBuildArtifact(*rest)).success());
    // Both observers write to the local list by reference, so they are ended while it still
    // exists.
    recordSeen.Dispose();
    artifactSeen.Dispose();
    // When the record changed, the artifact was not there yet, and when the artifact was added,
    // the count was still 0. Code that watches the record must therefore not expect the artifact
    // to be in the store already.
    EXPECT_EQ(order, (std::vector<std::string>{"record 1 artifact 0", "artifact count 0"}));
    EXPECT_EQ(user.ArtifactBuildCount(), 1);
}

TEST_F(ArtifactBuildTest, TheFirstFinishIsFreeAndAnEarlyLaterOneTakesAFastBuildItem) {
    // Both builds are finished right after they start, so both finishes are early. The first
    // leaves the 2 items as they were, and the second, with one build already counted, takes one.
    SignInAt(5000, 5);
    ASSERT_TRUE(Await(Artifacts::BuildArtifact(*rest, {100, 100, 100, 100}, 0)).success());
    ASSERT_TRUE(Await(Artifacts::FinishBuildArtifact(*rest)).success());
    EXPECT_EQ(Count(Stored(), kFastBuild), 2);
    ASSERT_TRUE(Await(Artifacts::BuildArtifact(*rest, {100, 100, 100, 100}, 0)).success());
    ASSERT_TRUE(Await(Artifacts::FinishBuildArtifact(*rest)).success());
    const CharacterDataProto stored = Stored();
    EXPECT_EQ(Count(stored, kFastBuild), 1);
    EXPECT_EQ(UserData::Instance().GetItemCount(kFastBuild), 1);
    EXPECT_EQ(stored.artifactbuildcount(), 2);
}

TEST_F(ArtifactBuildTest, MarksKeepTheFirstWrapperAndTheServersOwnEntry) {
    SignInAt(5000, 5);
    ASSERT_TRUE(Await(Artifacts::BuildArtifact(*rest, {100, 200, 300, 400}, 0)).success());
    // A build has to be finished before the list has an entry to serve.
    ASSERT_TRUE(Await(Artifacts::FinishBuildArtifact(*rest)).success());
    const auto served = Await(Artifacts::GetArtifactBuildList(*rest));
    ASSERT_EQ(served.buildlistdata_size(), 1);
    UserData& user = UserData::Instance();

    // A forged entry counts for its id only: the server keeps the entry it listed.
    auto forged = std::make_shared<ArtifactBuildInfo>(served.buildlistdata(0));
    forged->set_name("Mallory");
    forged->set_cost(0, 999999);
    ASSERT_TRUE(Await(Artifacts::Mark(*rest, forged)).success());
    ASSERT_EQ(Stored().markedbuildinfos_size(), 1);
    EXPECT_EQ(Stored().markedbuildinfos(0).SerializeAsString(),
              served.buildlistdata(0).SerializeAsString());
    // The wrapper made by the first mark is kept to check that a repeated mark does not replace it
    // in the cache.
    const auto first = user.GetMarkedArtifactBuildInfo(forged->id());
    ASSERT_TRUE(first);

    // Marking it again: the collection holds it twice, the cache its first wrapper.
    ASSERT_TRUE(
        Await(Artifacts::Mark(*rest, std::make_shared<ArtifactBuildInfo>(*forged))).success());
    // The second mark used a new object with the same id, so the cache goes by id while the
    // collection simply grows.
    EXPECT_EQ(user.MarkedBuildInfos()->Count(), 2);
    EXPECT_EQ(user.CachedMarkedBuildInfos().size(), 1u);
    EXPECT_EQ(user.GetMarkedArtifactBuildInfo(forged->id()), first);

    // Unmarking an id without a wrapper removes nothing, also after the server said yes.
    ASSERT_TRUE(Await(Artifacts::Unmark(*rest, forged->id() + 77)).success());
    // The id plus 77 has no wrapper here, so a successful reply must leave both entries in place.
    EXPECT_EQ(user.MarkedBuildInfos()->Count(), 2);
    ASSERT_TRUE(Await(Artifacts::Unmark(*rest, forged->id())).success());
    EXPECT_EQ(Stored().markedbuildinfos_size(), 0);

    // An id the list never served is refused.
    EXPECT_FALSE(Await(Artifacts::Mark(*rest, Entry(4242, 3001, 0))).success());
}

TEST_F(ArtifactBuildTest, TheMarkTextIsTheJsonFormWithLowerCaseNames) {
    // The costs are 64-bit numbers, which the JSON form of protobuf writes as strings, while the
    // 32-bit id, eid and time stay plain numbers.
    const auto info = Entry(7, 3001, 1700000000, {100, 200, 300, 400});
    EXPECT_EQ(Artifacts::MarkInfoText(*info),
              R"({"id":7,"cost":["100","200","300","400"],"eid":3001,"finishTime":1700000000,)"
              R"("name":"Smith"})");
}

TEST_F(ArtifactBuildTest, TheListWrapperFiltersByRankAndSortsByIdAndTime) {
    SignInAt(0, 0);
    ArtifactBuildInfoData rank3(Entry(5, 3001, 100));
    ArtifactBuildInfoData rank2(Entry(6, 3002, 100));
    ArtifactBuildInfoData rank4(Entry(7, 4001, 100));
    EXPECT_FALSE(rank3.IsMatch());  // before the first pass
    // The filter names ranks 3 to 5 and lets 3 through. Kind 3002, moved to rank 2 in SetUp, is
    // not named and so passes, while rank 4 is named and switched off.
    const ArtifactBuildInfoData::QualityFilter rare{{3, true}, {4, false}, {5, false}};
    for (auto* entry : {&rank3, &rank2, &rank4})
        entry->ApplyFilter(rare);
    EXPECT_TRUE(rank3.IsMatch());
    EXPECT_TRUE(rank2.IsMatch());
    EXPECT_FALSE(rank4.IsMatch());
    rank3.ApplyMark(true);
    // The mark takes the entry out of the match although its rank still passes the filter.
    EXPECT_FALSE(rank3.IsMatch());
    // Ordering by rank gives no difference here, while the Special order is the entry's finish
    // time, 100.
    EXPECT_EQ(rank3.GetSortOrder(Data::SortType::Rank), 0);
    EXPECT_EQ(rank3.GetSortOrder(Data::SortType::Special), 100);
    // An id above the signed range keeps its bits and becomes negative: 0x80000001 sorts as
    // -2147483647.
    EXPECT_EQ(ArtifactBuildInfoData(Entry(0x80000001u, 3001, 0)).GetSortOrder(Data::SortType::ID),
              static_cast<std::int32_t>(0x80000001u));
    // Kind 999 has no table row, so the wrapper cannot be made; code that wraps served entries has
    // to expect this.
    EXPECT_THROW(ArtifactBuildInfoData(Entry(8, 999, 0)), std::exception);
}

TEST_F(ArtifactBuildTest, TheEndTimeHoldsOnADeviceClockAnHourAhead) {
    SignInAt(0, 3);
    // 90 minutes begun 80 minutes ago on the server clock: 10 minutes left.
    SetBuild(TimeSpan::FromMinutes(80), 90);
    // By the device clock the build began 140 minutes ago and would be 50 minutes past its end, so
    // an end time checked against that clock would fail here.
    platform::DeviceClock::SetFixedUtcTicks(DateTime::UtcNow().AddHours(1).Ticks());
    const auto& build = *UserData::Instance().ArtifactBuild()->Value();
    EXPECT_FALSE(Data::ArtifactBuildTime::HasEnded(build));
    const double left =
        (Data::ArtifactBuildTime::EndTime(build) - Flint::ClientTime::Now()).TotalMinutes();
    // The tolerance of 0.1 minutes leaves 6 seconds for the time that passes between setting the
    // record and reading it.
    EXPECT_NEAR(left, 10.0, 0.1);
    OpenTab();
    EXPECT_TRUE(progress->Ticking());
    EXPECT_TRUE(progress->_btnFinish.Get(progress->GetGameObject())->GetGameObject()->ActiveSelf());
}

TEST_F(ArtifactBuildTest, TheProgressViewCountsDownAndSwitchesAtTheEnd) {
    SignInAt(0, 3);
    SetBuild(TimeSpan::FromMinutes(30), 90);
    OpenTab();
    // An uncollected record in the store makes the tab open in the building state instead of the
    // material step.
    EXPECT_EQ(tab->State(), BuildArtifactMenu::kStateBuilding);
    const GameObject* root = progress->GetGameObject();
    EXPECT_EQ(Text(progress->_counter.Get(root)), "1:00:00");
    EXPECT_EQ(Text(progress->_finishCost.Get(root)), "0");  // the first build is free
    UserData::Instance().SetArtifactBuildCount(1);
    // Called by hand so that the cost is drawn again from the new count: with one build behind the
    // player, finishing early costs one item.
    progress->ShowProgress();
    EXPECT_EQ(Text(progress->_finishCost.Get(root)), "1");

    SetBuild(TimeSpan::FromMinutes(0), 3000);
    // 3000 minutes are 50 hours; the hours run on past 24 and are not turned into days.
    EXPECT_EQ(Text(progress->_counter.Get(root)), "50:00:00");

    // A build whose end is now shows the collect button and does not tick.
    SetBuild(TimeSpan::FromMinutes(10), 10);
    // Ten minutes begun ten minutes ago leave nothing, and a remaining time of zero already counts
    // as ended.
    EXPECT_TRUE(progress->_btnGet.Get(root)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(progress->_btnFinish.Get(root)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(progress->Ticking());

    // One that ends while the view is open switches its buttons and stops ticking.
    SetBuild(TimeSpan::FromSeconds(58), 1);
    // 58 of the 60 seconds are gone, so the view first ticks; the four seconds stepped below carry
    // it past the end with room to spare.
    EXPECT_TRUE(progress->Ticking());
    EXPECT_TRUE(progress->_btnFinish.Get(root)->GetGameObject()->ActiveSelf());
    StepSeconds(4.0f);
    EXPECT_TRUE(progress->_btnGet.Get(root)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(progress->_btnFinish.Get(root)->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(progress->Ticking());
}

TEST_F(ArtifactBuildTest, MaterialAmountsFollowTheSmithyLevel) {
    struct Case {
        std::uint32_t smithy;
        std::vector<std::int64_t> given, shown;
    };
    // An amount is at least 100, and the cap is 400 at level 3 and 300 at level 2, so 50 becomes
    // 100 and 450 becomes 400. Without a smithy, and at level 6, everything falls to 100. The last
    // case gives three amounts, and the missing fourth becomes 100.
    for (const Case& c : {Case{3, {50, 450, 400, 100}, {100, 400, 400, 100}},
                          Case{0, {150, 250, 999, 100}, {100, 100, 100, 100}},
                          Case{6, {150, 250, 999, 100}, {100, 100, 100, 100}},
                          Case{2, {150, 250, 999}, {150, 250, 300, 100}}}) {
        SignInAt(0, c.smithy);
        OpenTab();
        step->ApplyCost(c.given, 0);
        EXPECT_EQ(Amounts(), c.shown) << "smithy " << c.smithy;
        // The tab and its parent are removed and a frame is stepped before the next case, so two
        // smithy tabs do not stand side by side.
        GameObject::Destroy(tab->GetGameObject()->GetTransform()->Parent()->GetGameObject());
        Step();
    }

    // Raising the smithy from 1 to 2 raises the cap at once.
    SignInAt(0, 1);
    OpenTab();
    step->ApplyCost({300, 300, 300, 300}, 0);
    // Level 1 allows 200, so the 300 asked for is cut.
    EXPECT_EQ(Amounts()[0], 200);
    for (const auto& b : *UserData::Instance().Buildings())
        if (b->ID() == 2)
            b->Level()->SetValue(2);
    // The building's level was changed in the store with the tab still open; the same request now
    // passes uncut because the cap is read again.
    step->ApplyCost({300, 300, 300, 300}, 0);
    EXPECT_EQ(Amounts()[0], 300);
}

TEST_F(ArtifactBuildTest, GoldAmountStaysWithinTheGoldHeldInWholeNumbers) {
    SignInAt(1000, 3);
    OpenTab();
    auto* input = step->_input.Get(step->GetGameObject());
    step->OnNumInput("123");
    EXPECT_EQ(step->Count(), 123);
    step->OnNumInput("5000");
    EXPECT_EQ(step->Count(), 1000);
    // The input is cut to the 1000 held, and the field's text is rewritten to match the count.
    EXPECT_EQ(input->Value(), "1000");
    step->OnNumInput("12a");
    step->OnNumInput("");
    // Text that is not a whole number is ignored as a whole: "12a" does not become 12, and an
    // empty field does not become 0.
    EXPECT_EQ(step->Count(), 1000);

    step->SetCount(0);
    // Multiplying 0 would stay at 0, so the factor itself becomes the amount.
    step->MultiplyGold(100);
    EXPECT_EQ(step->Count(), 100);  // from 0, not checked against the gold held

    UserData& user = UserData::Instance();
    user.Gold()->SetValue(30);
    step->SetCount(5);
    step->MultiplyGold(10);
    // 5 times 10 is 50, which is more than the 30 held, so the result is cut to 30.
    EXPECT_EQ(step->Count(), 30);

    // Single precision would make 16,777,217 into 16,777,216; a product past 64 bits is all gold.
    user.Gold()->SetValue(std::int64_t{1} << 40);
    step->OnNumInput("16777217");
    // The 2^40 gold held lies far above this number and ten times it, so the limit cannot hide a
    // rounding error.
    EXPECT_EQ(step->Count(), 16'777'217);
    step->SetCount(16'777'217);
    step->MultiplyGold(10);
    EXPECT_EQ(step->Count(), 167'772'170);
    step->SetCount(std::int64_t{1} << 62);
    step->MultiplyGold(1000);
    // 2^62 times 1000 does not fit in 64 bits; the result has to be the gold held and not a
    // wrapped, possibly negative number.
    EXPECT_EQ(step->Count(), std::int64_t{1} << 40);
}

TEST_F(ArtifactBuildTest, BuildingWithTooLittleGoldShowsTheShortageAndSendsNothing) {
    // What the price of the missing gold reads.
    tables.LoadSample<Config::ResEarly30Table>();
    tables.LoadSample<Config::ResPerFloorConfigTable>();
    SignInAt(10, 3);
    OpenTab();
    // The amount is set directly, because typed input would be cut down to the 10 gold held and no
    // shortage could arise.
    step->SetCount(5000);
    step->_btnBuild.Get(step->GetGameObject())->OnClick();
    // Looks the bar and its label up anew on each call, since neither has to exist until a message
    // is shown.
    const auto shown = [] {
        UI::FloatingBarMenu* bar = UI::UIPopMenuManager::Instance().FloatingBar();
        const auto* content = bar ? bar->GetGameObject()->Find("Content") : nullptr;
        const auto* label = content ? content->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label && label->Text() == "材料不足";
    };
    // Waits at most 90 frames and stops at the first one with the text, so the check after the
    // loop reads it while it is still up.
    for (int i = 0; i < 90 && !shown(); ++i) {
        Step();
        // Any offer to buy the shortfall is declined.
        if (auto* back = UI::UIManager::CurrentBackButton())
            Click(back);
    }
    EXPECT_EQ(Requests("/Tavern/NewBuild"), 0u);
    EXPECT_TRUE(shown());
}

TEST_F(ArtifactBuildTest, TheListShowsServerEntriesThenMarkedOnesAndCopiesAmounts) {
    SignInAt(0, 2, [](CharacterDataProto& r) {
        // Marked: 20 (listed again) and 30 (gone from the server's list, finished later).
        for (const auto& info : {Entry(20, 3001, 500), Entry(30, 3001, 900)})
            *r.add_markedbuildinfos() = *info;
    });
    Data::ArtifactBuildListProto served;
    // The entries cover one already marked (20), two with equal times (10 and 11), an unknown kind
    // (13) and one with three amounts (14).
    for (const auto& info :
         {Entry(10, 3001, 400), Entry(20, 3001, 500), Entry(11, 3002, 400), Entry(12, 4001, 300),
          Entry(13, 999, 600), Entry(14, 3001, 100, {150, 250, 999})})
        *served.add_buildlistdata() = *info;
    Answer("/Tavern/GetList", served);
    OpenTab();
    // Showing the list makes it ask the server, so the source is filled some frames later.
    list->GetGameObject()->SetActive(true);
    ASSERT_TRUE(Arrived([&] { return !list->Source().empty(); }));
    // The unknown kind 999 is left out; equal times show the higher id first.
    EXPECT_EQ(list->ListedIds(), (std::vector<std::uint32_t>{20, 11, 10, 12, 14, 30}));

    list->_tabFilterRare.Get(list->GetGameObject())->SetActive(true);
    // Only entry 12, of kind 4001, drops out; 11 stays because no rarity tab names its rank, 2.
    EXPECT_EQ(list->ListedIds(), (std::vector<std::uint32_t>{20, 11, 10, 14, 30}));
    list->ReverseMark();
    EXPECT_EQ(list->ListedIds(), (std::vector<std::uint32_t>{20, 30}));
    list->ReverseMark();
    // Leaving the marked view brings back five entries and not six, so the rarity tab is still in
    // force.
    EXPECT_EQ(list->ListedIds().size(), 5u);

    // Copying: the amounts bounded by the smithy, the gold of the player's last build.
    list->ApplyCost({150, 250, 999, 100});
    EXPECT_EQ(Amounts(), (std::vector<std::int64_t>{150, 250, 300, 100}));
    // There has been no build yet, so there is no earlier gold amount to take over.
    EXPECT_EQ(step->Count(), 0);
    EXPECT_FALSE(list->GetGameObject()->ActiveSelf());
    SetBuild(TimeSpan::FromMinutes(10), 5, true);
    list->ApplyCost({100, 100, 100, 100});
    // SetBuild records a gold cost of 5000, and the copy takes it although the player holds no
    // gold, so this step does not check the gold held.
    EXPECT_EQ(step->Count(), 5000);
}

TEST_F(ArtifactBuildTest, TheTabBuildsCountsDownAndCollectsIntoTheDetail) {
    // Puts in place the layouts that the detail menu opened by the finish is built from.
    SupporterArtifactLayouts::Install();
    SignInAt(5000, 5);
    OpenTab();
    EXPECT_EQ(tab->State(), BuildArtifactMenu::kStateMaterial);
    // Smithy level 5 lets 999 through uncut, where the lower levels tried above would stop at 400
    // or less.
    step->ApplyCost({100, 200, 300, 999}, 2000);
    step->_btnBuild.Get(step->GetGameObject())->OnClick();
    UserData& user = UserData::Instance();
    ASSERT_TRUE(Arrived([&] { return user.ArtifactBuild()->Value() != nullptr; }));
    // The record is in the store at this point; one more frame lets the tab change from the
    // material step to the progress view.
    Step();
    EXPECT_EQ(tab->State(), BuildArtifactMenu::kStateBuilding);
    EXPECT_TRUE(progress->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(step->GetGameObject()->ActiveSelf());
    const std::string before = Text(progress->_counter.Get(progress->GetGameObject()));
    // A little over two seconds, so the counter, which shows whole seconds, has to read
    // differently.
    StepSeconds(2.1f);
    EXPECT_NE(Text(progress->_counter.Get(progress->GetGameObject())), before);
    EXPECT_EQ(Stored().artifactbuild().SerializeAsString(),
              user.ArtifactBuild()->Value()->SerializeAsString());

    // The first fast finish needs no item; the artifact shows in its build-success look.
    progress->_btnFinish.Get(progress->GetGameObject())->OnClick();
    ASSERT_TRUE(Arrived([&] { return user.ArtifactBuild()->Value()->isgot(); }));
    // The menu opens some frames after the record is marked as collected, so it has a wait of its
    // own; on failure the last logged error is printed.
    EXPECT_TRUE(Arrived([&] { return Main->getMenu<SupporterArtifactDetailMenu>() != nullptr; }))
        << (Errors.empty() ? std::string() : Errors.back());
    const CharacterDataProto stored = Stored();
    EXPECT_TRUE(stored.artifactbuild().isgot());
    EXPECT_EQ(Count(stored, kFastBuild), 2);
    EXPECT_EQ(user.ArtifactBuildCount(), 1);
    EXPECT_EQ(stored.artifactbuildcount(), 1);
    EXPECT_EQ(tab->State(), BuildArtifactMenu::kStateMaterial);
    // After collecting, the material step comes back filled with the amounts and gold of the build
    // just finished.
    EXPECT_EQ(Amounts(), (std::vector<std::int64_t>{100, 200, 300, 999}));
    EXPECT_EQ(step->Count(), 2000);
}

TEST_F(ArtifactBuildTest, OneSessionBuildsCollectsMarksAndComposesGemsByHolding) {
    constexpr std::uint32_t kGem1 = 102001, kGem2 = 102002, kMelting = 100004;
    SupporterArtifactLayouts::Install();
    // Thirty level-1 gems and the melting material are added on top of the usual smithy stock, so
    // the later gem part can run in the same sign-in.
    SignInAt(5000, 5, [&](CharacterDataProto& r) {
        Hold(r, kGem1, 30);
        Hold(r, kMelting, 5000);
    });
    UserData& user = UserData::Instance();
    OpenTab();
    step->ApplyCost({100, 200, 300, 400}, 2000);
    step->_btnBuild.Get(step->GetGameObject())->OnClick();
    ASSERT_TRUE(Arrived([&] { return user.ArtifactBuild()->Value() != nullptr; }));
    Step();

    // The countdown runs on the stepped clock.
    const std::string before = Text(progress->_counter.Get(progress->GetGameObject()));
    StepSeconds(2.1f);
    EXPECT_NE(Text(progress->_counter.Get(progress->GetGameObject())), before);

    // Collected into the detail in its build-success look.
    progress->_btnFinish.Get(progress->GetGameObject())->OnClick();
    ASSERT_TRUE(Arrived([&] { return user.ArtifactBuild()->Value()->isgot(); }));
    ASSERT_TRUE(Arrived([&] { return Main->getMenu<SupporterArtifactDetailMenu>() != nullptr; }));

    // The build list serves the build; its mark button marks it on the server.
    list->GetGameObject()->SetActive(true);
    ASSERT_TRUE(Arrived([&] { return !list->Source().empty(); }));
    // The source is filled before the rows are drawn, so two frames pass before the boxes are
    // looked up.
    Step(2);
    const auto boxes = list->GetGameObject()->GetComponentsInChildren<ArtifactBuildInfoBox>(false);
    ASSERT_FALSE(boxes.empty());
    boxes.front()->_btnMark.Get(boxes.front()->GetGameObject())->OnClick();
    // The server stores the mark first and the client adds it once the reply is in, hence two
    // waits.
    ASSERT_TRUE(Arrived([&] { return Stored().markedbuildinfos_size() == 1; }));
    ASSERT_TRUE(Arrived([&] { return user.MarkedBuildInfos()->Count() == 1; }));

    // Holding the level-2 row for 1.25 s composes five, settled as one series.
    GameObject* host = GameObject::Create("GemSmithy", Main->GroupRoot->GetGameObject());
    Equipment::GemComposeMenu* gems = Equipment::GemComposeLayouts::BuildGemComposeMenu(*host);
    // The menu is initialised before its page is looked up and opened, and the rows exist after a
    // few frames.
    gems->Init();
    Equipment::GemCompose* page = gems->gemCompose.Get(gems->GetGameObject());
    page->Init(1);
    Step(3);
    Equipment::GemComposeItem* row = nullptr;
    for (Equipment::GemComposeItem* r : page->Rows())
        if (r->Key() == kGem2)
            row = r;
    ASSERT_NE(row, nullptr);
    row->BtnComposePress(true);
    // 1250 steps of a millisecond make 1.25 seconds; steps this fine keep the repeats of the held
    // button apart from the length of a frame.
    for (int f = 0; f < 1250; ++f)
        platform::Engine::Instance().Step(0.001f);
    row->BtnComposePress(false);
    // The five gems are in the client's store right at the release, before the wait for the server
    // below.
    EXPECT_EQ(user.GetItemCount(kGem2), 5);
    // The row may be destroyed while the series is being settled, so it is held weakly and the
    // loops below accept that it is gone.
    platform::WeakRef<Equipment::GemComposeItem> held = row;
    // Waits up to 0.4 seconds for the settling to begin. Without this the next wait could find the
    // row idle and end before the request was sent.
    for (int f = 0; f < 400 && held && !held->Processing(); ++f)
        platform::Engine::Instance().Step(0.001f);
    ASSERT_TRUE(Arrived([&] { return !held || !held->Processing(); }));
    // The stored character is read once no call is outstanding, as it could otherwise lag behind
    // the client's store.
    ASSERT_TRUE(Arrived([&] { return rest->NotReturnRpcCount() == 0; }));

    // What the session changed is what the server stored.
    const CharacterDataProto stored = Stored();
    EXPECT_EQ(Count(stored, kGem2), 5);
    // Each of the five compositions used three level-1 gems, so 15 of the 30 are left.
    EXPECT_EQ(Count(stored, kGem1), 15);
    // Compares both sides for the items the session could have spent or gained, so a client count
    // that ran ahead of the server would show here.
    for (std::uint32_t id : {kGem1, kGem2, kMelting, kFastBuild})
        EXPECT_EQ(user.GetItemCount(id), Count(stored, id)) << id;
    EXPECT_EQ(user.Gold()->Value(), stored.gold());
    EXPECT_EQ(stored.artifactbuild().SerializeAsString(),
              user.ArtifactBuild()->Value()->SerializeAsString());
    ASSERT_EQ(stored.markedbuildinfos_size(), 1);
    // The box clicked was the first one shown, so its mark has to carry the id of the first entry
    // in the list's source.
    EXPECT_EQ(stored.markedbuildinfos(0).id(), list->Source().front()->Data().id());
    EXPECT_EQ(stored.artifactbuildcount(), user.ArtifactBuildCount());
}

}  // namespace
}  // namespace Orvex::Artifacts::Test
