// Filling the player model from the character record by member name, and the converter by name.
#include <gtest/gtest.h>

#include "platform/base/DeviceClock.h"
#include "platform/base/DeviceTimeZone.h"
#include "state/model/ModelFixture.h"
#include "state/tower/TowerRecords.h"
#include "state/updates/Proto2Local.h"

namespace Orvex::Data::ModelTest {
namespace {

class FillTest : public ModelFixture {};

CharacterDataProto Record() {
    CharacterDataProto r;
    r.set_id(42);
    r.set_name("Ann");
    r.set_level(3);
    r.set_gold(900);
    // The digit inside the member name becomes the slot number in the model: this flag is read
    // back as IsDiamondCharged(3), blesssuit8 as BlessSuit(8) and upgrade2 as Upgrade(2).
    r.set_isdiamond3charged(true);
    r.set_blesssuit8(701108);
    r.set_upgrade2(5);
    auto* skill = r.add_skills();
    skill->set_id(501);
    skill->set_level(4);
    skill->set_rune(3);
    r.set_skill1(501);
    r.set_skill2(999);  // not learned
    auto* piece = r.add_equips();
    piece->set_id(11);
    piece->set_eid(2);
    r.set_equip1(11);
    r.set_equip3(77);    // not owned
    r.set_artifact(55);  // not owned
    auto* s = r.add_supporters();
    s->set_id(1001);
    s->set_exp(250);
    // References nest: this id points into the record's own supporterartifacts list and godwordid
    // into godwords, so the supporter resolves only when those entries are added too.
    s->set_supporterartifact(31);
    s->set_godwordid(5);
    auto* a = r.add_supporterartifacts();
    a->set_id(31);
    a->set_eid(3001);
    auto* w = r.add_godwords();
    w->set_id(5);
    w->set_eid(1);
    // Slot 1 gets no id, which is why the test expects Supporter(1) to be null while Supporter(2)
    // resolves.
    r.set_supporter2(1001);
    r.add_fashions()->set_id(3);
    r.set_fashion1(3);
    r.set_fashion2(4);  // not owned
    r.add_sevendayscarnivalrewardget(2);
    r.add_sevendayscarnivalrewardget(5);
    auto* mission = r.mutable_missions()->add_missions();
    mission->set_key(8);
    mission->mutable_value()->set_missionflag(2);
    auto* contents = r.mutable_bossfightdata()->add_contents();
    contents->set_key(6);
    contents->set_value(2);
    auto* activity = r.add_activitydatas();
    activity->set_id(7);
    auto* reward = activity->add_activities()->add_rewards();
    reward->set_val(4);
    reward->set_canrewardget(true);
    auto* today = r.mutable_bigactivitydata()->add_istodaygetdatas();
    today->set_key("TreasureBox");
    today->set_value(true);
    return r;
}

TEST_F(FillTest, RecordFillsTheModelAndResolvesEquippedIds) {
    UserData& user = UserData::Instance();
    // Taken before the fill, so the later comparisons can tell an object filled in place from one
    // that was replaced.
    const auto boss = user.BossFightData();
    user.Items()->Add(
        std::make_shared<ItemData>());  // a refreshed record replaces a list, never appends
    // Must be alive before InitWithProto, because the names of the unmatched members are read from
    // the lines logged during the fill.
    LogCapture log;
    user.InitWithProto(Record());

    EXPECT_EQ(user.ID()->Value(), 42u);
    EXPECT_EQ(user.Name()->Value(), "Ann");
    EXPECT_EQ(user.Gold()->Value(), 900);
    EXPECT_TRUE(user.IsDiamondCharged(3)->Value());
    EXPECT_EQ(user.BlessSuit(8)->Value(), 701108u);
    EXPECT_EQ(user.Upgrade(2)->Value(), 5u);
    EXPECT_EQ(user.Items()->Count(), 0);
    EXPECT_EQ(user.Skill(1)->Value()->Rune()->Value(), 3u);
    EXPECT_FALSE(user.Skill(2)->Value());
    EXPECT_EQ(user.Equip(1)->Value()->EID(), 2u);
    ASSERT_TRUE(user.Equip(3)->Value());  // an empty piece, not in Equips
    EXPECT_EQ(user.Equip(3)->Value()->ID(), 0u);
    EXPECT_EQ(user.Equips()->Count(), 1);
    // An unowned artifact reads neither as null nor as id 0: the record asks for 55, holds no such
    // artifact, and the model answers 1000.
    EXPECT_EQ(user.Artifact()->Value()->ID(), 1000u);
    EXPECT_FALSE(user.Supporter(1)->Value());
    const auto& supporter = user.Supporter(2)->Value();
    ASSERT_TRUE(supporter);
    EXPECT_EQ(supporter->SupporterArtifact()->Value()->EID(), 3001u);
    EXPECT_EQ(supporter->GodWordId()->Value()->Eid(), 1u);
    // The division drops the remainder: 250 / 100 is 2, so the rank is 4 + 2 = 6.
    EXPECT_EQ(supporter->Rank()->Value(), 6u);  // quality 4 + 250 / 100 by the stand-in tables
    EXPECT_EQ(user.Fashion(1)->Value()->ID(), 3u);
    EXPECT_EQ(user.Fashion(2)->Value()->ID(), 0u);
    // A slot without an id stays null, whereas slot 2, given the unowned id 4, holds an object
    // whose ID is 0.
    EXPECT_FALSE(user.Fashion(5)->Value());
    // Stops the test on a wrong size, since the next check indexes element 1.
    ASSERT_EQ(user.SevenDaysCarnivalRewardGetObservable().size(), 2u);
    EXPECT_EQ(user.SevenDaysCarnivalRewardGetObservable()[1]->Value(), 5);
    EXPECT_EQ(user.BossFightData(), boss);  // filled in place
    EXPECT_EQ(user.BossFightData()->Contents()->At(6)->Value(), 2);
    // Record() sets no month card time, tower data or PVP info, so these three checks pin what an
    // absent message leaves behind.
    EXPECT_EQ(user.MonthCardCutOff(), platform::DateTime::MinValue());
    EXPECT_EQ(user.TowerFloor(), 0);
    EXPECT_FALSE(user.PVPInfo());
    ASSERT_EQ(user.Missions()->Count(), 1);
    // At(8) takes the record's map key, while At(0) on the activities takes a position: that
    // activity's id is 7.
    EXPECT_EQ(user.Missions()->At(8)->MissionFlag()->Value(), 2);
    ASSERT_EQ(user.ActivityDatas()->Count(), 1);
    const auto& activity = user.ActivityDatas()->At(0);
    ASSERT_EQ(activity->Activities().size(), 1u);
    const auto& reward = activity->Activities()[0]->Rewards()->At(0);
    EXPECT_EQ(reward->Val()->Value(), 4u);
    EXPECT_TRUE(reward->CanRewardGet()->Value());
    EXPECT_TRUE(user.BigActivityData()->GetIsTodayGet("TreasureBox")->Value()->Value());
    // Counted after the lookup by key, so it also shows that GetIsTodayGet found the record's
    // entry and did not add a second one.
    EXPECT_EQ(user.BigActivityData()->IsTodayGetDatas()->Count(), 1);

    // A name in this list is not necessarily left unfilled: TowerFloor and
    // SevenDaysCarnivalRewardGetObservable are reported here, yet both take values from the record
    // by another route. The comparison is exact and ordered, so adding, renaming or moving such a
    // model member means updating the expected list.
    std::vector<std::string> missing;
    for (const auto& [level, line] : log.lines) {
        const auto at = line.find("无对应属性:");
        // Both find and size count bytes, so the multi-byte marker is skipped whole and the rest
        // of the line is the member name.
        if (at != std::string::npos)
            missing.push_back(line.substr(at + std::string("无对应属性:").size()));
    }
    // The 19 members without a namesake, in the model's declaration order, then its computed ones.
    EXPECT_EQ(missing,
              (std::vector<std::string>{
                  "TowerFloor", "ShowedExp", "ShowedCurrentLevel", "ShowedGold",
                  "DailyTaskTotalActive", "VitalityHPTimeObservable", "BlackMarketGoods",
                  "BlackExpireTime", "SevenDaysCarnivalRewardGetObservable", "PersonAttr",
                  "EquipEvolves", "BlessSuits", "TempArtifact", "CanSmartOnHook", "SimpleData",
                  "UnFinishedGuides", "FinishedGuides", "HaveReachedGoldLevel", "Data"}));

    // A record without its boss-fight message drops the record (the subscriptions then make a new,
    // empty one); tower data sets the tower floor.
    CharacterDataProto next = Record();
    next.clear_bossfightdata();
    next.mutable_towerdata()->set_floor(12);
    user.Clear();
    user.InitWithProto(next);
    ASSERT_TRUE(user.BossFightData());
    EXPECT_NE(user.BossFightData(), boss);
    // Key 6 came from the first record, so its absence shows that the new object took nothing over
    // from the old one.
    EXPECT_FALSE(user.BossFightData()->Contents()->ContainsKey(6));
    EXPECT_EQ(user.TowerFloor(), 12);
}

TEST_F(FillTest, ServerTimesKeepTheirInstantWhateverTheDeviceClock) {
    // In ticks of 100 ns: 3,600 s times 10,000,000 ticks.
    constexpr std::int64_t hour = 36'000'000'000;
    platform::DeviceTimeZone::SetFixedOffset(2 * hour);
    // The device clock runs 30 s behind the server.
    platform::DeviceClock::SetFixedUtcTicks(platform::DateTime(2026, 3, 10, 9, 59, 30).Ticks());
    // Local 12:00 at the +2 h offset is 10:00 UTC, against the device's 09:59:30.
    Flint::ClientTime::setTime(
        platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Local));
    CharacterDataProto r = Record();
    // 12:00 UTC is 14:00 in the fixed zone, which is the hour checked below.
    r.mutable_monthcardcutoff()->set_seconds(
        platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc).ToUnixTimeSeconds());
    UserData user;
    user.InitWithProto(r);
    // In the device's zone, as the login's time: the device clock's 30 s error does not move it.
    EXPECT_EQ(user.MonthCardCutOff().Hour(), 14);
    // Had the 30 s difference been applied, the time would read 14:00:30 or 13:59:30, and the
    // minute or second check would fail.
    EXPECT_EQ(user.MonthCardCutOff().Minute(), 0);
    EXPECT_EQ(user.MonthCardCutOff().Second(), 0);
    // The fixed clock and zone are static state that would leak into later tests. The checks above
    // are EXPECTs, which do not return on failure, so the resets still run.
    platform::DeviceClock::Reset();
    platform::DeviceTimeZone::Reset();
}

TEST_F(FillTest, ConverterByName) {
    SkillProto skill;
    skill.set_id(7);
    skill.set_level(3);
    // The pointer form makes a new object and answers null for null; the reference form further
    // down fills the object it is given and returns that same object.
    auto made = Proto2Local<SkillData>(&skill);
    EXPECT_EQ(made->ID(), 7u);
    EXPECT_EQ(made->Level()->Value(), 3u);
    EXPECT_EQ(Proto2Local<SkillData>(nullptr), nullptr);
    SkillData existing;
    EXPECT_EQ(&Proto2Local(skill, existing), &existing);
    EXPECT_EQ(existing.Level()->Value(), 3u);

    // A plain list of a refreshed record is replaced, not appended to.
    TowerBoxProto box;
    box.add_runes(5);
    box.add_runes(6);
    TowerBoxData held;
    Proto2Local(box, held);
    // The second fill is the point of the check: appending would leave {5, 6, 5, 6}.
    Proto2Local(box, held);
    EXPECT_EQ(held.Runes(), (std::vector<std::uint32_t>{5, 6}));

    SupporterProto proto;
    proto.add_passiveskills(4);
    SupporterData supporter;
    // A stale entry that the fill has to drop; appending would leave {1, 4} and a count of 2.
    supporter.PassiveSkills()->Add(1);
    Proto2Local(proto, supporter);
    EXPECT_EQ(supporter.PassiveSkills()->Count(),
              1);  // a reactive collection is cleared and refilled
    EXPECT_EQ((*supporter.PassiveSkills())[0], 4u);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
