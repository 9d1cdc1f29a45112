// The raid modes on a started battle with recording raid managers: the generators walk the entry
// list (group sizes, melee and ranged places, a short spawn point, the start index, the final boss
// as the only end), the processes build the raid team (members and their places, the captain,
// resumed HP, heals, the boss entrance) and lose when the last hero dies.
#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BattleTargetFakes.h"
#include "Configs/ResourceRaid.pb.h"
#include "Configs/TeamWork.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "Messages/GroupRaidMsg.pb.h"
#include "StartFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/RaidManagers.h"
#include "battle/modes/IGameModeProActivity.h"
#include "battle/modes/IGameModeProRaid.h"
#include "battle/modes/IGameModeProRaidSolo.h"
#include "battle/modes/IMonsterRaid.h"
#include "battle/modes/RaidSpawn.h"
#include "features/modes/raid/SoloRaid.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/PersonSkill.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivityType.h"
#include "data/activities/MainActivityTable.h"
#include "data/gear/BlessTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/modes/ResourceRaidTable.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "data/modes/TeamWorkTable.h"
#include "framework/ClientTime.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/ArtifactData.h"

namespace Orvex::Data::Test {
namespace {

// Runs the raid and activity modes on a started battle and compares what their generators place
// and what their processes report. A test puts the generator, the process and, for raids, a
// recording manager on the battle manager first, and then starts the mode. The recording managers
// hand out a table row and write KillBoss and OnRaidFinish calls into one shared Heard, which the
// test reads afterwards. Many tests go on to call GenerateMonster by hand: a call that places a
// group moves the generator to its next entry and Destroy takes it back to its start, so the order
// of these calls decides what appears.
struct Heard {
    // One element per call: in kills the `last` flag of a boss's death, in finishes whether the
    // raid was won. An empty vector means that no call came.
    std::vector<bool> kills, finishes;
};

// Owns neither the row nor the Heard, so both have to live as long as the battle may call it.
class RecordingSolo final : public RaidManagerSolo {
public:
    RecordingSolo(const Config::DifficultyConfig* row, Heard& heard) : _row(row), _heard(heard) {}
    const Config::DifficultyConfig* DifficultyCfg() const override { return _row; }
    std::uint32_t MapStyleId() const override { return 5; }
    void KillBoss(bool last) override { _heard.kills.push_back(last); }
    platform::Routine OnRaidFinish(bool win) override {
        _heard.finishes.push_back(win);
        // The co_return makes the body a coroutine that can be returned as a Routine; it ends
        // without waiting for a frame.
        co_return;
    }

private:
    const Config::DifficultyConfig* _row;
    Heard& _heard;
};

class RecordingGroup final : public RaidManager {
public:
    RecordingGroup(const Config::DifficultyConfig* row, Heard& heard) : _row(row), _heard(heard) {}
    const std::vector<std::shared_ptr<UserData>>* AllFriends() const override {
        // A raid without members answers null and not an empty list. Otherwise the pointer leads
        // to the public vector itself, so members added later are seen through it.
        return friends.empty() ? nullptr : &friends;
    }
    const Config::DifficultyConfig* DifficultyCfg() const override { return _row; }
    std::int32_t MonsterStartIndex() const override { return startIndex; }
    std::uint32_t MapStyleId() const override { return 5; }
    void KillBoss(bool last) override { _heard.kills.push_back(last); }
    platform::Routine OnRaidFinish(bool win) override {
        _heard.finishes.push_back(win);
        co_return;
    }

    std::vector<std::shared_ptr<UserData>> friends;
    // Entry from which the generator begins, counted from 0. It is set before the generator's
    // first call, or after a Destroy.
    std::int32_t startIndex = 0;

private:
    const Config::DifficultyConfig* _row;
    Heard& _heard;
};

// Difficulty 0: pack [2] (melee 101, ranged 104, rule moveOften), pack [0], pack [5], then the
// boss 105; difficulty 1: pack, boss, pack, boss.
constexpr const char* kRaids = R"({"Contents":{"1":{"Map":5,"MapName":"raid","Degree":[
  {"MonsterRank":3,"BossRank":5,"ExtraSkill":[],"Monsters":[
   {"GroupId":1,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[2],"RangedMonsterAI":[3]},
   {"GroupId":2,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[0],"RangedMonsterAI":[3]},
   {"GroupId":3,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[5],"RangedMonsterAI":[3]},
   {"GroupId":4,"BossId":105}]},
  {"MonsterRank":3,"BossRank":5,"ExtraSkill":[],"Monsters":[
   {"GroupId":1,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[2],"RangedMonsterAI":[0]},
   {"GroupId":2,"BossId":105},
   {"GroupId":3,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[3],"RangedMonsterAI":[0]},
   {"GroupId":4,"BossId":105}]}
 ]}}})";

// Both tables are loaded from the same text, so a solo and a group raid of the same difficulty
// index walk the same entries.
class RaidModesTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        // The fights run to their bosses on one seed: on a random one an unlucky run found no
        // boss within the ten minutes.
        manager->RandomDebug = true;
        manager->DebugSeed = 7;
        solos = tables.Load<Config::TeamWorkSoloTable>(kRaids);
        groups = tables.Load<Config::TeamWorkTable>(kRaids);
    }

    // A spawn point with `places` children in the start room.
    platform::Transform* Holder(const std::string& name, int places) {
        auto* holder = platform::GameObject::Create(name);
        // The children are the places, 1 apart on x and all at z 2. Their number caps a pack: a
        // holder with three children seats three monsters of a pack of five.
        for (int i = 0; i < places; ++i) {
            auto* place = platform::GameObject::Create(name + std::to_string(i), holder);
            place->GetTransform()->SetPosition({static_cast<float>(i), 0, 2});
        }
        return holder->GetTransform();
    }

    // The solo raid's pair on the field with the difficulty `index`, its start room emptied.
    void StartSolo(int index, bool realProcess) {
        // kRaids has a single raid, number 1, and `index` picks one of its two Degree rows: 0 is
        // three packs and a boss, 1 is pack, boss, pack, boss.
        manager->RaidManagerSolo = std::make_shared<RecordingSolo>(
            &Config::TeamWorkSoloTable::GetMonsterConfigByDifficulty(solos->GetRaidStageConfig(1),
                                                                     index),
            heard);
        soloGenerator = std::make_shared<IMonsterRaidSolo>();
        manager->_iMonsterRaidSolo = soloGenerator;
        // The real process brings the raid's own team, healing and defeat rules. The TraceProcess
        // stands in when a test is about the generator alone.
        if (realProcess)
            manager->_iModeRaidSolo = std::make_shared<IGameModeProRaidSolo>();
        else
            manager->_iModeRaidSolo = std::make_shared<TraceProcess>("solo", false);
        // The battle starts with this generator already in place, so a test that counts from the
        // first entry calls Destroy and KillAllMonster afterwards.
        Start(GameMode::RaidSolo);
    }

    // A start on another map, run to its end.
    void StartOn(GameMode mode, const std::string& map) {
        auto routine = manager->StartGame(mode, map, nullptr, {});
        auto running = manager->StartCoroutine(std::move(routine));
        for (int frame = 0; frame < 300 && running.IsRunning(); ++frame)
            Step();
        // The 300 frames bound the wait at about 10 s. A failed ASSERT leaves only this helper,
        // and the calling test goes on after it.
        ASSERT_FALSE(running.IsRunning());
    }

    std::vector<Data::Monster*> Placed() const { return monsters->CurrentMonsters(); }

    std::shared_ptr<const Config::TeamWorkSoloTable> solos;
    std::shared_ptr<const Config::TeamWorkTable> groups;
    // The same object as the manager's _iMonsterRaidSolo, so calls from a test and calls from the
    // battle advance one shared position.
    std::shared_ptr<IMonsterRaidSolo> soloGenerator;
    Heard heard;
};

TEST_F(RaidModesTest, EntriesPlaceTheirGroupsInOrderAndOnlyTheFinalBossEndsTheRaid) {
    StartSolo(0, false);
    // Back to the first entry, so the names and group ids below count from 0. Monsters already on
    // the field are a separate matter and are removed by the next line.
    soloGenerator->Destroy();
    monsters->KillAllMonster();
    Room* room = maps->StartRoom();
    auto* seven = Holder("Seven", 7);
    auto* three = Holder("Three", 3);

    struct Case {
        platform::Transform* at;
        int placed, melee;
        bool shortLogged;
    };
    int group = 0;
    // MonsterGroup says how many of a pack's five places are melee. 2 gives two melee and three
    // ranged, 0 gives five ranged, and 5 gives five melee, of which the three-point holder takes
    // three and logs the shortage.
    for (const Case c :
         {Case{seven, 5, 2, false}, Case{seven, 5, 0, false}, Case{three, 3, 3, true}}) {
        // Emptied for each pack, so that the shortage message counted below belongs to this pack
        // alone.
        errors.clear();
        ASSERT_TRUE(soloGenerator->GenerateMonster(room, c.at, 1)) << group;
        const auto placed = Placed();
        ASSERT_EQ(static_cast<int>(placed.size()), c.placed) << group;
        int melee = 0;
        for (int k = 0; k < c.placed; ++k) {
            Data::Monster* m = placed[static_cast<std::size_t>(k)];
            // Names join the entry's index and the place, both from 0: the fourth monster of the
            // second pack is "1-3". GroupId() is that same index, 1, while the table's GroupId for
            // the pack is 2.
            EXPECT_EQ(m->GetGameObject()->Name(), std::to_string(group) + "-" + std::to_string(k));
            EXPECT_EQ(m->GroupId(), group);
            EXPECT_EQ(m->type, Data::Monster::MonsterType::normal);
            // The move rule tells the two kinds apart: a melee monster has `near`, a ranged one
            // has the rule from RangedMonsterAI, which is 3 in all three packs.
            if (m->moveRule == Data::Monster::MoveRule::near)
                ++melee;
            else
                EXPECT_EQ(m->moveRule, Data::Monster::MoveRule::moveOften);
            // The first places are the melee ones.
            EXPECT_EQ(m->moveRule == Data::Monster::MoveRule::near, k < c.melee)
                << group << "/" << k;
        }
        EXPECT_EQ(melee, c.melee) << group;
        EXPECT_EQ(ErrorsNaming("is less than 5"), c.shortLogged ? 1 : 0) << group;
        // A normal monster's death never reaches the manager.
        soloGenerator->KillMonster(*placed.front());
        EXPECT_TRUE(heard.kills.empty());
        monsters->KillAllMonster();
        ++group;
    }

    // The three packs have used entries 0 to 2, so this call reaches the boss entry and the boss
    // carries group id 3.
    ASSERT_TRUE(soloGenerator->GenerateMonster(room, seven, 1));
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->type, Data::Monster::MonsterType::boss);
    EXPECT_EQ(boss->GroupId(), 3);
    soloGenerator->KillMonster(*boss);
    // The flag is true because no entry follows this boss.
    EXPECT_EQ(heard.kills, std::vector<bool>{true});
    monsters->KillAllMonster();
    // All four entries are used, so a further call returns false and leaves the field empty.
    EXPECT_FALSE(soloGenerator->GenerateMonster(room, seven, 1));
    EXPECT_TRUE(Placed().empty());
    EXPECT_FALSE(soloGenerator->GenerateMonster(room, nullptr, 1));
    // The errors were last cleared before the third pack, so this count covers both refused calls
    // above: together they log the message once.
    EXPECT_EQ(ErrorsNaming("GenerateMonster fail at room:"), 1);
}

TEST_F(RaidModesTest, AGroupOnlyNeedsThePoolsItFillsAndBothDrawLists) {
    StartSolo(0, false);
    monsters->KillAllMonster();
    auto* five = Holder("Five", 5);
    struct Case {
        std::vector<std::uint32_t> melee, ranged, group, rules;
        bool placed;
    };
    // Each row meets a holder of five places. With MonsterGroup 2 the pack needs two melee and
    // three ranged monsters, so both pools must hold an id; 5 leaves no ranged place and 0 no
    // melee place, and the pool of the unused side may then be empty.
    const std::vector<Case> cases{
        {{101}, {104}, {}, {3}, false},  // no MonsterGroup
        {{101}, {104}, {2}, {}, false},  // no RangedMonsterAI
        {{}, {104}, {2}, {3}, false},    // melee places without a melee pool
        {{101}, {}, {0}, {3}, false},    // ranged places without a ranged pool
        {{101}, {}, {5}, {3}, true},     // only melee places: no ranged pool needed
        {{}, {104}, {0}, {3}, true},     // only ranged places
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Config::MonsterInfo entry;
        entry.mutable_meleemonsterpool()->Add(c.melee.begin(), c.melee.end());
        entry.mutable_rangedmonsterpool()->Add(c.ranged.begin(), c.ranged.end());
        entry.mutable_monstergroup()->Add(c.group.begin(), c.group.end());
        entry.mutable_rangedmonsterai()->Add(c.rules.begin(), c.rules.end());
        errors.clear();
        // PlaceGroup is called directly, without a generator, so no entry position carries over
        // from row to row. A refused group must place nobody, not just the half whose pool is
        // filled.
        EXPECT_EQ(RaidSpawn::PlaceGroup(entry, *five, 1, 0, {1, 1, nullptr}), c.placed) << i;
        EXPECT_EQ(Placed().size(), c.placed ? 5u : 0u) << i;
        EXPECT_EQ(ErrorsNaming("monster entry"), c.placed ? 0 : 1) << i;
        monsters->KillAllMonster();
    }
}

TEST_F(RaidModesTest, AResumedGroupRaidStartsAtItsIndexAndAnIndexPastTheEntriesPlacesNothing) {
    auto group = std::make_shared<RecordingGroup>(
        &Config::TeamWorkTable::GetMonsterConfigByDifficulty(groups->GetRaidStageConfig(1), 0),
        heard);
    StartSolo(0, false);
    monsters->KillAllMonster();
    // The generator takes its row and start index from manager->RaidManager, so the group has to
    // be there before the first GenerateMonster. The running battle is still the solo raid and
    // merely lends its field.
    manager->RaidManager = group;
    IMonsterRaid generator;
    auto* seven = Holder("Seven", 7);
    group->startIndex = 3;  // the boss entry first; its group id still starts at 0
    ASSERT_TRUE(generator.GenerateMonster(maps->StartRoom(), seven, 1));
    ASSERT_NE(monsters->Boss(), nullptr);
    EXPECT_EQ(monsters->Boss()->GroupId(), 0);
    generator.KillMonster(*monsters->Boss());
    EXPECT_EQ(heard.kills, std::vector<bool>{true});

    generator.Destroy();
    monsters->KillAllMonster();
    // After the Destroy above the start index counts again. The entries are 0 to 3, so 4 is one
    // past the last, and the message names the count of 4.
    group->startIndex = 4;
    errors.clear();
    EXPECT_FALSE(generator.GenerateMonster(maps->StartRoom(), seven, 1));
    EXPECT_TRUE(Placed().empty());
    EXPECT_EQ(ErrorsNaming("past its 4 entries"), 1);
}

TEST_F(RaidModesTest, TheCaptainComesFromTheBestTierThenThePlayerThenCombatPower) {
    // Each hero gets a model of its own, so that ids and weapons do not mix. The artifact is both
    // added to the owned ones and equipped, and its id is what the rows below vary.
    const auto heroWith = [&](std::uint32_t artifact, std::uint32_t id) {
        auto model = OtherModel();
        model->ID()->SetValue(id);
        auto weapon = std::make_shared<ArtifactData>();
        weapon->SetID(artifact);
        weapon->Level()->SetValue(1);
        model->Artifacts()->Add(weapon);
        model->Artifact()->SetValue(weapon);
        return Hero(model, {}, false);  // the choice reads the records only
    };
    struct Case {
        std::vector<std::uint32_t> members;
        std::uint32_t player;
        int captain;  // index among the members, -1 for the player's hero
        bool logged;
    };
    // The rows follow the order of choice. A member with 6 goes before one with 2 and the player's
    // 1000; a player with 5 leads a member with 1; a player with 4 stands behind members with 1
    // and 2, and the first of them leads; with 7, 8 and 9 nobody qualifies, so the error is logged
    // and the player's hero leads.
    for (const Case& c : {Case{{2, 6}, 1000, 1, false}, Case{{1}, 5, -1, false},
                          Case{{1, 2}, 4, 0, false}, Case{{7, 8}, 9, -1, true}}) {
        std::vector<Player*> pool;
        for (std::size_t i = 0; i < c.members.size(); ++i)
            pool.push_back(heroWith(c.members[i], 50 + static_cast<std::uint32_t>(i)));
        Player* player = heroWith(c.player, 42);
        // The player goes in last, so a member's index in the row is also its index in the pool.
        pool.push_back(player);
        errors.clear();
        Player* want = c.captain < 0 ? player : pool[static_cast<std::size_t>(c.captain)];
        EXPECT_EQ(IGameModeProRaid::ChooseCaptain(pool, player), want) << c.player;
        EXPECT_EQ(ErrorsNaming("no one has weapon!"), c.logged ? 1 : 0) << c.player;
    }

    // {1, 2} with the player on 4: the member with the higher combat power leads.
    tables.LoadSample<Config::BlessTable>();
    tables.LoadSample<Config::HeroUpgradeTable>();
    Player* weak = heroWith(1, 50);
    Player* strong = heroWith(2, 51);
    for (Player* member : {weak, strong}) {
        member->InitData->Level()->SetValue(1);
        member->InitData->CurrentLevel()->SetValue(1);
    }
    // The second member is made the stronger one, so a choice that simply took the first member of
    // the best tier would fail here.
    strong->InitData->CurrentLevel()->SetValue(10);
    // Checks the premise first: if the level did not raise combat power, the choice below would
    // prove nothing.
    ASSERT_GT(Config::BattlePointRules::CalculateBattlePoint(*strong->InitData, nullptr),
              Config::BattlePointRules::CalculateBattlePoint(*weak->InitData, nullptr));
    Player* player = heroWith(4, 42);
    EXPECT_EQ(IGameModeProRaid::ChooseCaptain({weak, strong, player}, player), strong);
}

TEST_F(RaidModesTest, TheGroupRaidTeamStandsFollowsResumesAndLosesWithItsLastHero) {
    auto group = std::make_shared<RecordingGroup>(
        &Config::TeamWorkTable::GetMonsterConfigByDifficulty(groups->GetRaidStageConfig(1), 0),
        heard);
    // Five members are offered so that the limit of three shows, and all carry the same artifact,
    // so the tier cannot decide between them.
    for (std::uint32_t i = 0; i < 5; ++i) {
        auto model = OtherModel();
        model->ID()->SetValue(60 + i);
        auto weapon = std::make_shared<ArtifactData>();
        weapon->SetID(1);
        model->Artifacts()->Add(weapon);
        model->Artifact()->SetValue(weapon);
        group->friends.push_back(model);
    }
    manager->RaidManager = group;
    manager->_iModeRaid = std::make_shared<IGameModeProRaid>();
    manager->_iMonsterRaid = std::make_shared<IMonsterRaid>();
    // The room's last fight left the player at 0 HP and the first member above any cap.
    auto room = std::make_shared<GroupRoomData>();
    // HP is looked up by player id in the room's battle info: 42 is the player and 60 the first
    // member. The other members have no entry.
    auto* last = room->Info.add_battleinfos();
    for (const auto& [id, hp] : {std::pair{42u, 0.0f}, std::pair{60u, 1e9f}}) {
        auto* entry = last->add_playerinfos();
        entry->mutable_playerinfo()->set_id(id);
        entry->mutable_playerinfo()->set_hp(hp);
    }
    // The room must be in place before Start, because the team and its resumed HP are built during
    // the start.
    UserData::Instance().GroupRoom() = room;
    Start(GameMode::Raid);

    // Three of the five members, the first on the start room's one point, the others to its left.
    ASSERT_EQ(manager->FriendPlayers.size(), 3u);
    ASSERT_EQ(manager->AllPlayers.size(), 4u);
    // The members come first in AllPlayers and the player's own hero last.
    EXPECT_EQ(manager->AllPlayers.back(), manager->ControllPlayer());
    Room* start = maps->StartRoom();
    const auto side = start->SpawnPosPlayer()->Position();
    ASSERT_EQ(start->SpawnPosPlayer()->ChildCount(), 1);
    for (std::size_t i = 0; i < 3; ++i) {
        Player* mate = manager->FriendPlayers[i];
        EXPECT_EQ(mate->GetGameObject()->Name(), "FriendPlayer" + std::to_string(i));
        EXPECT_FALSE(mate->UseMutilSupport);
        EXPECT_FALSE(mate->autoRestoreHp);
        if (i > 0) {
            const auto at = mate->GetTransform()->Position();
            // With i of 1 and 2 the offset i + 1 puts the second member 2 to the left of the point
            // and the third 3. The first member is left out of this check because it takes the
            // point itself.
            EXPECT_NEAR(at.x, side.x - static_cast<float>(i + 1), 1e-3f) << i;
            EXPECT_NEAR(at.z, side.z, 1e-3f) << i;
        }
    }
    Player* hero = manager->ControllPlayer();
    // False for the hero and the members alike in a group raid; the solo and resource raid tests
    // expect true for the hero.
    EXPECT_FALSE(hero->UseMutilSupport);
    // The members share the best tier and their combat power: the first of them leads.
    EXPECT_TRUE(hero->IsTeamMember);
    // False marks the captain and true those who follow, so the player's own hero is a follower
    // here.
    EXPECT_FALSE(manager->FriendPlayers[0]->IsTeamMember);
    EXPECT_TRUE(manager->FriendPlayers[1]->IsTeamMember);
    // Resumed: a quarter of full HP, truncated, on top of 0; a record above the cap gives MaxHp.
    const float full = hero->person()->PersonAttr()->MaxHp;
    // For example, a MaxHp of 1001 would give 250.25, which is cut to 250.
    EXPECT_FLOAT_EQ(hero->person()->HP(), std::trunc(0.25f * full));
    Person* first = manager->FriendPlayers[0]->person();
    EXPECT_FLOAT_EQ(first->HP(), first->PersonAttr()->MaxHp);

    // The player's hero dies: the skill buttons locked, the camera on the first living member.
    int locks = 0;
    platform::rx::CompositeDisposable subs;
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamLockSkill>()
        .Subscribe([&](const MessageParamLockSkill& m) { locks += m.lockState ? 1 : 0; })
        .AddTo(subs);
    auto* process = manager->_iModeRaid.get();
    // The death flag is set before onPlayerDie, since the process decides by who is still alive:
    // whom the camera follows, who leads next, and whether the raid is lost.
    hero->person()->SetIsDie(true);
    process->onPlayerDie(*hero);
    // This one death sends four lock messages. The same count of 4 at the end shows that the
    // members' deaths add none.
    EXPECT_EQ(locks, 4);
    EXPECT_EQ(manager->GhostPlayer, manager->FriendPlayers[0]);
    ASSERT_NE(Camera(), nullptr);
    EXPECT_EQ(Camera()->Target(), manager->FriendPlayers[0]->GetTransform());
    EXPECT_TRUE(heard.finishes.empty());

    // The captain dies while others live: the next member leads, no lock, no defeat.
    Player* captain = manager->FriendPlayers[0];
    captain->person()->SetIsDie(true);
    process->onPlayerDie(*captain);
    EXPECT_FALSE(manager->FriendPlayers[1]->IsTeamMember);
    EXPECT_TRUE(heard.finishes.empty());
    // The last living hero dies: the raid is lost.
    for (std::size_t i = 1; i < 3; ++i) {
        manager->FriendPlayers[i]->person()->SetIsDie(true);
        process->onPlayerDie(*manager->FriendPlayers[i]);
    }
    // The defeat is reported through a routine, so the battle gets a frame before the result is
    // read.
    Step();
    EXPECT_EQ(locks, 4);
    // Exactly one element: the deaths before the last one reported nothing, and the defeat was
    // reported once.
    EXPECT_EQ(heard.finishes, std::vector<bool>{false});

    // The raid again: only the new team stands.
    Start(GameMode::Raid);
    EXPECT_EQ(manager->FriendPlayers.size(), 3u);
    EXPECT_EQ(manager->AllPlayers.size(), 4u);
}

TEST_F(RaidModesTest, TheSoloRaidBringsEveryFriendHealsOnClearedRoomsAndLosesWithTheHero) {
    StartSolo(0, true);
    Player* hero = manager->ControllPlayer();
    EXPECT_TRUE(hero->UseMutilSupport);
    EXPECT_FALSE(hero->autoRestoreHp);
    // The team is the hero alone in this setup, so its death leaves nobody to carry on.
    ASSERT_EQ(manager->AllPlayers, std::vector<Player*>{hero});

    // The room cleared: a quarter of full HP over 1.5 s, with the recover effect.
    Person* person = hero->person();
    const float full = person->PersonAttr()->MaxHp;
    monsters->KillAllMonster();
    // From 1 HP a quarter of the maximum fits below the cap, so the whole heal can be measured.
    person->SetHP(1);
    played.clear();
    // The message is published by hand, after the HP is set and `played` is emptied, so nothing
    // but this heal and its effect is counted.
    platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
    // 60 frames are 2 s, which is past the end of the 1.5 s heal.
    Steps(60);
    EXPECT_NEAR(person->HP(), 1 + 0.25f * full, 1.0f);
    EXPECT_EQ(std::count(played.begin(), played.end(), "Client/Characters/recoverEffect"), 1);

    // The hero dies before the boss: the boss cannot be hit and the raid is lost.
    soloGenerator->Destroy();
    // Three calls use up the three packs, entries 0 to 2, with one monster each on a holder of one
    // place. The boss is the fourth entry and would not come any earlier.
    ASSERT_TRUE(soloGenerator->GenerateMonster(maps->StartRoom(), Holder("One", 1), 1));
    ASSERT_TRUE(soloGenerator->GenerateMonster(maps->StartRoom(), Holder("One", 1), 1));
    ASSERT_TRUE(soloGenerator->GenerateMonster(maps->StartRoom(), Holder("One", 1), 1));
    monsters->KillAllMonster();
    ASSERT_TRUE(soloGenerator->GenerateMonster(maps->StartRoom(), Holder("One", 1), 1));
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    person->SetIsDie(true);
    manager->_iModeRaidSolo->onPlayerDie(*hero);
    // Only the bit of value 4 is tested, so the mask may hold other bits as well.
    EXPECT_NE(boss->person()->HitLessMask & 4, 0);
    EXPECT_EQ(heard.finishes, std::vector<bool>{false});
}

// Hands out a ResourceRaidEntry where the other recorders give a difficulty row, and adds an
// activity type that a test can set.
class RecordingResource final : public ResourceRaidManager {
public:
    RecordingResource(const Config::ResourceRaidEntry* entry, Heard& heard)
        : _entry(entry), _heard(heard) {}
    const Config::ResourceRaidEntry* RaidEntry() const override { return _entry; }
    std::int32_t ActivityType() const override { return type; }
    std::uint32_t MapStyleId() const override { return 1; }
    void KillBoss(bool last) override { _heard.kills.push_back(last); }
    platform::Routine OnRaidFinish(bool win) override {
        _heard.finishes.push_back(win);
        co_return;
    }

    // Stays 0 except in the festival story test, which sets it before the start.
    std::int32_t type = 0;

private:
    const Config::ResourceRaidEntry* _entry;
    Heard& _heard;
};

// The battle runs on its own until the raid manager hears the last boss (at most ten minutes).
bool FoughtToTheLastBoss(const Heard& heard) {
    // 30 * 600 frames of 1/30 s are 600 s of battle time. Only the newest kill's flag is read, so
    // a boss with another one still to come lets the loop go on.
    for (int frame = 0; frame < 30 * 600; ++frame) {
        if (!heard.kills.empty() && heard.kills.back())
            return true;
        platform::Engine::Instance().Step(1.0f / 30);
    }
    return false;
}

TEST_F(RaidModesTest, TheResourceRaidSuppressesByItsEntryAndReachesItsLastBoss) {
    tables.LoadSample<Config::ActivityConfigTable>();
    const auto raids = tables.LoadSample<Config::ResourceRaidTable>();
    const auto* entry =
        raids->GetRaidEntry(*raids->GetRaidConfig(1), Config::ResourceRaidType::Physics, 0);
    ASSERT_NE(entry, nullptr);
    // The combat points 500 and 5000 used below lie on either side of this value, so it is checked
    // before they are relied on.
    ASSERT_EQ(entry->battlepoint(), 1000);
    manager->ResourceRaidManager = std::make_shared<RecordingResource>(entry, heard);
    manager->_iModeResourceRaid = std::make_shared<IGameModeProResourceRaid>();
    manager->_iMonsterResourceRaid = std::make_shared<IMonsterResourceRaid>();
    UserData::Instance().CombatPoint()->SetValue(500);
    Start(GameMode::ResourceRaid);
    EXPECT_TRUE(manager->ControllPlayer()->UseMutilSupport);
    // Below the entry's 1000 the monsters are strengthened; a gain past it turns that round.
    EXPECT_GT(manager->ReactiveMonsterBuffAdd.Value(), 0.0f);
    UserData::Instance().CombatPoint()->SetValue(5000);
    // No restart and no frame lies between the new combat power and this check, so the value has
    // to follow CombatPoint at once.
    EXPECT_LT(manager->ReactiveMonsterBuffAdd.Value(), 0.0f);

    ASSERT_TRUE(FoughtToTheLastBoss(heard)) << BattleEventLog::Text();
    EXPECT_EQ(heard.kills, std::vector<bool>{true});
    // At this moment the win has reached the manager as KillBoss(true) alone; OnRaidFinish has not
    // been called.
    EXPECT_TRUE(heard.finishes.empty());
}

TEST_F(RaidModesTest, ASoloRaidCodeWithoutARowStartsNoBattle) {
    // The real factory is used here, so that the code is looked up in the loaded table.
    RaidManagerSeams::Current().MakeSolo = &Raid::SoloRaid::Make;
    // kRaids holds raid 1 with two Degree rows and nothing else, so neither code leads to a row.
    for (const std::int32_t code : {Config::TeamWorkSoloTable::GetCode(9, 2, 0),
                                    Config::TeamWorkSoloTable::GetCode(1, 3, 0)}) {
        errors.clear();
        manager->StartGameRaidSolo(static_cast<std::uint32_t>(code), 0, {});
        Steps(5);
        EXPECT_EQ(ErrorsNaming("solo raid " + std::to_string(code)), 1) << code;
        // The refusal leaves nothing half set: no solo manager and no mode.
        EXPECT_EQ(manager->RaidManagerSolo, nullptr);
        EXPECT_EQ(manager->CurrentMode(), GameMode::None);
    }
    // The seams are shared beyond this test, so the factory must not stay in them. The loop holds
    // only EXPECT checks, and a failed one still lets this line run.
    RaidManagerSeams::Reset();
}

TEST_F(RaidModesTest, AResourceRaidMonsterCarriesItsOwnEntrysExtraSkills) {
    tables.LoadSample<Config::ActivityConfigTable>();
    const auto raids = tables.Load<Config::ResourceRaidTable>(R"({"Contents":{"1":{"RaidType":[
      {"MapId":1,"Type":0,"Difficulty":0,"MonsterRank":1,"BossRank":3,"BattlePoint":1000,
       "Monsters":[
        {"GroupId":1,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[2],
         "RangedMonsterAI":[0],"ExtraSkill":[]},
        {"GroupId":2,"BossId":105,"ExtraSkill":[5001]}]}]}}})");
    manager->ResourceRaidManager = std::make_shared<RecordingResource>(
        raids->GetRaidEntry(*raids->GetRaidConfig(1), Config::ResourceRaidType::Physics, 0), heard);
    manager->_iModeResourceRaid = std::make_shared<TraceProcess>("resource", false);
    auto generator = std::make_shared<IMonsterResourceRaid>();
    manager->_iMonsterResourceRaid = generator;
    Start(GameMode::ResourceRaid);
    // The start may already have used the pack entry; this brings the generator back to it, so the
    // first call below places the pack and the second the boss.
    generator->Destroy();
    monsters->KillAllMonster();
    // Counts how often 5001 appears instead of asking whether it does, so a skill added twice
    // would show as 2.
    const auto skills = [](Data::Monster& m) {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : *m.person()->personSkill()->AllSkills())
            ids.push_back(entry->ID);
        return std::count(ids.begin(), ids.end(), 5001u);
    };
    ASSERT_TRUE(generator->GenerateMonster(maps->StartRoom(), Holder("Five", 5), 1));
    ASSERT_FALSE(Placed().empty());
    // 5001 stands only in the boss entry and the pack's own list is empty, so 0 shows that a
    // monster takes no skills from another entry.
    EXPECT_EQ(skills(*Placed().front()), 0);
    monsters->KillAllMonster();
    ASSERT_TRUE(generator->GenerateMonster(maps->StartRoom(), Holder("Five", 5), 1));
    ASSERT_NE(monsters->Boss(), nullptr);
    EXPECT_EQ(skills(*monsters->Boss()), 1);
}

TEST_F(RaidModesTest, TheFestivalsCurrentStoryIsShownOncePerDevice) {
    ModelTest::PersistentFolder folder("raid_story");
    tables.LoadSample<Config::ActivityConfigTable>();
    const auto raids = tables.LoadSample<Config::ResourceRaidTable>();
    auto raid = std::make_shared<RecordingResource>(
        raids->GetRaidEntry(*raids->GetRaidConfig(1), Config::ResourceRaidType::Physics, 0), heard);
    raid->type = static_cast<std::int32_t>(Config::ActivityType::Peachblossom);
    manager->ResourceRaidManager = raid;
    manager->_iModeResourceRaid = std::make_shared<IGameModeProResourceRaid>();
    manager->_iMonsterResourceRaid = std::make_shared<IMonsterResourceRaid>();
    // Static state that outlives the test, hence the reset at its end.
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now();
    std::vector<std::uint32_t> shown;
    // Notes the id and ends at once, so the start is not held up by a dialog.
    Guides().showStoryDialog = [&](std::uint32_t id) -> platform::Routine {
        shown.push_back(id);
        co_return;
    };
    Start(GameMode::ResourceRaid);
    Start(GameMode::ResourceRaid);
    // Two starts, one element: the first marks the story under the text key "501", and the second
    // finds the mark and shows nothing.
    EXPECT_EQ(shown, std::vector<std::uint32_t>{501});
    EXPECT_TRUE(LocalData::Instance().ActivityStory().at("501"));
    Flint::ClientTime::ServerOpenTime = {};
}

TEST_F(RaidModesTest, AGroupRaidOfThreeMembersFightsToItsLastBoss) {
    // Difficulty 1 has a boss in the middle and one at the end, so the two kills must arrive as
    // false and then true.
    auto group = std::make_shared<RecordingGroup>(
        &Config::TeamWorkTable::GetMonsterConfigByDifficulty(groups->GetRaidStageConfig(1), 1),
        heard);
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto model = OtherModel();
        model->ID()->SetValue(70 + i);
        group->friends.push_back(model);
    }
    manager->RaidManager = group;
    manager->_iModeRaid = std::make_shared<IGameModeProRaid>();
    manager->_iMonsterRaid = std::make_shared<IMonsterRaid>();
    StartOn(GameMode::Raid, "Map_Raid");
    ASSERT_EQ(manager->FriendPlayers.size(), 3u);
    // The start room's two points hold the first two members.
    const auto points = maps->StartRoom()->SpawnPosPlayer()->Children();
    ASSERT_EQ(points.size(), 2u);
    // The second member stands on the second point; the third has no point of its own in this room
    // and is not checked.
    EXPECT_NEAR(manager->FriendPlayers[1]->GetTransform()->Position().x, points[1]->Position().x,
                1e-3f);
    ASSERT_TRUE(FoughtToTheLastBoss(heard)) << BattleEventLog::Text();
    EXPECT_EQ(heard.kills, (std::vector<bool>{false, true}));
}

// Challenge 0: pack, boss, boss (the forest's three rooms); 1: pack, pack, boss, pack, boss;
// 2: pack, boss, pack.
constexpr const char* kChallenges = R"({"Contents":{"1":{"Ticket":5,"Raid":[
  {"Map":1,"MonsterLv":1,"Monster":[
   {"GroupId":1,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[2],"RangedMonsterAI":[3],"Rank":1},
   {"GroupId":2,"BossId":105,"Rank":1},{"GroupId":3,"BossId":105,"Rank":1}]},
  {"Map":1,"MonsterLv":1,"Monster":[
   {"GroupId":1,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[2],"RangedMonsterAI":[3],"Rank":1},
   {"GroupId":2,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[2],"RangedMonsterAI":[3],"Rank":1},
   {"GroupId":3,"BossId":105,"Rank":1},
   {"GroupId":4,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[2],"RangedMonsterAI":[3],"Rank":1},
   {"GroupId":5,"BossId":105,"Rank":1}]},
  {"Map":1,"MonsterLv":1,"Monster":[
   {"GroupId":1,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[2],"RangedMonsterAI":[3],"Rank":1},
   {"GroupId":2,"BossId":105,"Rank":1},
   {"GroupId":3,"MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[2],"RangedMonsterAI":[3],"Rank":1}]}]}}})";

// Adds the activity pair to the raid fixture. Results arrive through OnModeFinished and not from a
// raid manager, so `finished` is read here and `heard` plays no part.
class ActivityModeTest : public RaidModesTest {
protected:
    void StartActivity(int index) {
        tables.Load<Config::MainActivityTable>(kChallenges);
        process = std::make_shared<IGameModeProActivity>();
        generator = std::make_shared<IMonsterActivity>();
        manager->_iModeActivity = process;
        manager->_iMonsterActivity = generator;
        // The index goes to the process, the generator and the manager separately. The three have
        // to agree, or they would work from different challenges.
        process->SetActivityIndex(index);
        generator->SetActivityIndex(index);
        manager->_activityIndex = index;
        // Registered before the start, so that an early end is not missed; results of other modes
        // are passed over.
        OnModeFinished([this](GameMode mode, bool won) {
            if (mode == GameMode::Activity)
                finished.push_back(won);
        });
        Start(GameMode::Activity);
    }

    std::shared_ptr<IGameModeProActivity> process;
    std::shared_ptr<IMonsterActivity> generator;
    std::vector<bool> finished;
};

TEST_F(ActivityModeTest, TheFirstBossOpensTheNextRoomAtOnceAndTheLastOneWins) {
    StartActivity(0);
    ASSERT_EQ(generator->GenerateRooms.size(), 1u);  // the start room's pack
    const auto rooms = maps->CurrentMap()->AllRooms();
    ASSERT_EQ(rooms.size(), 3u);
    monsters->KillAllMonster();
    ASSERT_TRUE(generator->GenerateMonster(rooms[1], Holder("Four", 4), 1));
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    generator->KillMonster(*boss);
    // The field is cleared after the boss's death is reported, so a boss found after the steps can
    // only be the one of the next room.
    monsters->KillAllMonster();
    Steps(10);
    // One room from the start, one from the call above and one opened by the first boss's death
    // make three.
    ASSERT_EQ(generator->GenerateRooms.size(), 3u);  // the third room filled without entering it
    ASSERT_NE(monsters->Boss(), nullptr);
    EXPECT_NE(monsters->Boss(), boss);
    EXPECT_TRUE(finished.empty());
    // No room past the map's count.
    errors.clear();
    EXPECT_FALSE(generator->GenerateMonster(rooms[0], Holder("Five", 5), 1));
    EXPECT_EQ(ErrorsNaming("imonsterActivity GenerateMonster fail now = 3,all room count=3"), 1);
    generator->KillMonster(*monsters->Boss());
    // 200 frames are about 6.7 s, which leaves the win time to arrive after the last boss's death.
    Steps(200);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_TRUE(Logged("activity won"));
}

TEST_F(ActivityModeTest, AChallengeLongerThanItsMapIsNamedAndAHeroDeathUnderABossLoses) {
    // The stop the hero's enemies get at its death (a status this fixture does not build).
    BattleServices::InstallTryAddEffect(
        [](Person&, std::uint32_t, const std::vector<std::any>&) { return true; });
    StartActivity(1);
    // The mismatch is logged once and the battle starts all the same, as the calls below show.
    EXPECT_EQ(ErrorsNaming("activity challenge 1 lists 5 rooms, its map has 3"), 1);
    // Four places for a pack of five: four monsters and the error.
    monsters->KillAllMonster();
    errors.clear();
    const auto rooms = maps->CurrentMap()->AllRooms();
    ASSERT_TRUE(generator->GenerateMonster(rooms[1], Holder("Four", 4), 1));
    // Two melee places and two of the three ranged ones are filled; the fifth monster has no place
    // and is dropped.
    EXPECT_EQ(Placed().size(), 4u);
    EXPECT_EQ(ErrorsNaming("is less than 5"), 1);
    monsters->KillAllMonster();
    // The start used entry 0 and the call for rooms[1] entry 1, so this one reaches entry 2, the
    // first boss of challenge 1.
    ASSERT_TRUE(generator->GenerateMonster(rooms[2], Holder("Four", 4), 1));
    Data::Monster* boss = monsters->Boss();
    ASSERT_NE(boss, nullptr);
    Player* hero = manager->ControllPlayer();
    hero->person()->SetIsDie(true);
    process->onPlayerDie(*hero);
    EXPECT_NE(boss->person()->HitLessMask & 4, 0);
    Steps(200);
    // One element, false: the loss is reported once, although the boss still stands.
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_TRUE(Logged("activity lost"));
}

// Two rows, the first one's window over: the stage and its map are the open row's, as the raid
// menu lists them; with no window open the first row is read.
TEST_F(ActivityModeTest, TheStageAndItsMapComeFromTheRowOpenNow) {
    tables.Load<Config::MainActivityTable>(R"({"Contents":{
      "1":{"StartTime":"2020-01-01 00:00:00","EndTime":"2020-02-01 00:00:00","Raid":[
       {"Map":5,"Monster":[{"GroupId":1,"BossId":105,"Rank":1}]}]},
      "2":{"StartTime":"2020-03-01 00:00:00","EndTime":"2099-12-31 23:59:59","Raid":[
       {"Map":1,"Monster":[{"GroupId":1,"BossId":105,"Rank":1}]}]}}})");
    // No StartActivity runs in this test, so the index that MapStyleOf needs is set on the manager
    // by hand.
    manager->_activityIndex = 0;
    const platform::DateTime before = Flint::ClientTime::Now();
    // June 2030 lies in the second row's window and gives map 1. 15 January 2020 lies in the first
    // row's and gives map 5. 15 February 2020 falls between the two windows, so the first row is
    // read and gives map 5 again.
    const struct {
        platform::DateTime now;
        std::uint32_t map;
        const char* scene;
    } cases[] = {
        {platform::DateTime(2030, 6, 1, 12, 0, 0, platform::DateTimeKind::Utc), 1, "Map_Forest"},
        {platform::DateTime(2020, 1, 15, 0, 0, 0, platform::DateTimeKind::Utc), 5, "Map_Raid"},
        {platform::DateTime(2020, 2, 15, 0, 0, 0, platform::DateTimeKind::Utc), 5, "Map_Raid"}};
    for (const auto& c : cases) {
        Flint::ClientTime::setTime(c.now);
        // The row is chosen by the clock at the moment of the call, so moving the time is enough
        // and the table is not loaded again.
        const auto* stage = IGameModeProActivity::Challenge(0);
        ASSERT_NE(stage, nullptr) << c.now.ToString("yyyy-MM-dd");
        EXPECT_EQ(stage->map(), c.map) << c.now.ToString("yyyy-MM-dd");
        const auto* style = manager->MapStyleOf(GameMode::Activity);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->scene(), c.scene) << c.now.ToString("yyyy-MM-dd");
    }
    Flint::ClientTime::setTime(before);
}

TEST_F(ActivityModeTest, AChallengeEndingWithAPackIsNamedAndNeverWon) {
    StartActivity(2);
    EXPECT_EQ(ErrorsNaming("activity challenge 2 ends with no boss room"), 1);
    const auto rooms = maps->CurrentMap()->AllRooms();
    monsters->KillAllMonster();
    ASSERT_TRUE(generator->GenerateMonster(rooms[1], Holder("Four", 4), 1));
    ASSERT_NE(monsters->Boss(), nullptr);
    generator->KillMonster(*monsters->Boss());
    Steps(10);
    // The boss's death opens the third room even though it holds a pack, so the battle runs on
    // with no boss left to win it.
    EXPECT_EQ(generator->GenerateRooms.size(), 3u);
    Steps(200);
    // Only wins are counted. The hero may still fall to the pack during these frames, and a loss
    // would not go against the rule tested here.
    EXPECT_EQ(std::count(finished.begin(), finished.end(), true), 0);
}

}  // namespace
}  // namespace Orvex::Data::Test
