// The sample gear, and the requests that hand out characters: a player's summary by id and the
// development request that gives the caller's character the sample gear.
#include "devserver/state/PlayerRecords.h"
#include "devserver/state/SampleCharacter.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/core/CharacterData.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/DevRequest.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevState.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace devserver {

using Orvex::Data::CharacterDataProto;
using Orvex::Data::SimpleUserData;
using Orvex::Message::CommonMsg;

namespace {

// One tower box of each kind, offering three entries each, and a rune box whose offer the server
// draws on its first opening.
void AddSampleTowerBoxes(Orvex::Data::TowerCharacterDataProto& t) {
    auto* weapon = t.add_towerboxes();
    weapon->set_id(1);
    weapon->set_rewardtype(1);
    auto* skill = t.add_towerboxes();
    skill->set_id(2);
    skill->set_rewardtype(2);
    auto* supporter = t.add_towerboxes();
    supporter->set_id(3);
    supporter->set_rewardtype(4);
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto* artifact = weapon->add_artifacts();
        artifact->set_id(i == 0 ? 2 : i == 1 ? 3 : 7);
        artifact->set_level(1);
        auto* offered = skill->add_skills();
        offered->set_id(501 + i);
        offered->set_level(1);
        auto* hero = supporter->add_supporters();
        hero->set_id(1003 + i);
        hero->set_level(1);
        hero->set_skilllevel(1);
    }
    auto* rune = t.add_towerboxes();
    rune->set_id(4);
    rune->set_rewardtype(3);
    for (std::uint32_t id : {1202u, 1305u, 1306u})
        rune->add_runes(id);
    auto* undefined = t.add_towerboxes();
    undefined->set_id(5);
    undefined->set_rewardtype(3);
    undefined->set_undefined(true);
}

// The tower character: rank 3, artifact 1, a rune skill, two supporters, a passive skill and its
// boxes.
void AddSampleTower(Orvex::Data::TowerCharacterDataProto& t) {
    t.Clear();
    t.set_id(1);
    t.set_currentlevel(3);
    t.set_exp(250);  // where rank 3 begins: the rank grows from here with the climb
    t.set_floor(1);
    t.set_bestfloor(8);
    t.mutable_artifact()->set_id(1);
    t.mutable_artifact()->set_level(2);
    t.mutable_skill1()->set_id(1);
    t.mutable_skill1()->set_level(1);
    t.mutable_skill1()->set_rune(1201);
    t.mutable_supporter1()->set_id(1001);
    t.mutable_supporter2()->set_id(1002);
    auto* passive = t.add_passiveskills();
    passive->set_id(1);
    passive->set_level(1);
    AddSampleTowerBoxes(t);
}

// Whether a record of the list has that id (the record's progress is kept).
template <class List>
bool Holds(const List& list, std::uint32_t id) {
    for (const auto& entry : list)
        if (entry.id() == id)
            return true;
    return false;
}

// Two supporters in the team and one assisting the hero, at their first levels.
void GiveFellowLineUp(CharacterDataProto& r) {
    for (const std::uint32_t id : {1003u, 1005u, 1006u}) {
        auto* supporter = r.add_supporters();
        supporter->set_id(id);
        supporter->set_level(2);
        supporter->set_skilllevel(1);
    }
    r.set_supporter1(1003);
    r.set_supporter2(1005);
    r.set_assistsupporter0(1006);
}

}  // namespace

void AddSampleFellow(DevState& state, std::int32_t serverId) {
    // Three, so the duel arena's three opponent slots are all filled.
    static constexpr std::pair<const char*, const char*> kFellows[] = {
        {"sample-fellow", "林间旅人"},
        {"sample-fellow-2", "林间旅人2"},
        {"sample-fellow-3", "林间旅人3"}};
    for (const auto& [accountName, name] : kFellows) {
        const std::uint32_t account = state.FindOrCreateAccount(accountName, "local");
        const auto held = state.Characters(account);
        if (std::any_of(held.begin(), held.end(),
                        [serverId](const auto& c) { return c.ServerId == serverId; }))
            continue;
        state.Transaction([&] {
            const std::uint32_t id = state.AddCharacter(account, serverId, name);
            Orvex::Data::CharacterData character;
            character.Record().set_id(id);
            character.CreateSimple();
            character.Record().set_name(name);
            // The third comes with a line-up, as a player met in the arena does: its detail shows
            // its team and its assister. The first two fight alone (the duels played against them).
            if (std::string_view(accountName) == "sample-fellow-3")
                GiveFellowLineUp(character.Record());
            state.SetCharacterData(id, character.Record().SerializeAsString());
        });
    }
}

void AddSampleGear(CharacterDataProto& r) {
    // Diamonds enough to found a guild (the guild boss line) and to buy the attempts of the boss
    // fight, the solo raid and the trial that a new day's character lacks.
    r.set_diamond(std::max<std::int64_t>(r.diamond(), 300));
    // Stored hunts for the hunter menu.
    r.set_vitalityhp(std::max(r.vitalityhp(), 3));
    r.clear_supporters();
    r.clear_supporterartifacts();
    r.clear_godwords();
    r.clear_skills();
    r.clear_runes();
    r.clear_artifacts();
    r.clear_equips();
    r.clear_battleconfig();
    auto* first = r.add_supporters();
    first->set_id(1001);
    // Above level 3 its passive (5002) is open at any rank: the card shows it and the battle
    // runs it. The sample's ranks stop at 10, short of the 120 level 3 asks.
    first->set_level(4);
    first->set_exp(120);
    first->set_skilllevel(1);
    // A Warrior of its rank wears only pieces of EquipRank 1 made for the slot, Warrior or General:
    // 31 (Warrior, slot 1), 34 (General, slot 2, with its skill), 32 (Warrior, slot 3) and 33
    // (General, slot 4).
    first->set_supporterartifact(31);
    first->set_supporterartifact2(34);
    first->set_supporterartifact3(32);
    first->set_supporterartifact4(33);
    first->set_godwordid(5);
    // Six talents on each fielded supporter, so the battle after login shows them at work.
    for (std::uint32_t talent : {10570u, 10580u, 10590u, 10610u, 10640u, 10740u})
        first->add_passiveskills(talent);
    auto* second = r.add_supporters();
    // Fielded in slot 3: above level 3 its passive (5002) runs as well.
    second->set_id(1002);
    second->set_level(4);
    second->set_exp(450);
    second->set_skilllevel(1);
    // 41 (a General piece of slot 2) worn by 1002; 42 a level-1 duplicate of 31's kind; 43 (a
    // Warrior piece of slot 2) needs rank 5; 44 is a Mage piece of slot 2.
    second->set_supporterartifact2(41);
    // Its fire talents, so all three fielded supporters announce theirs in battle.
    for (std::uint32_t talent : {10580u, 10620u, 10640u, 10660u, 10700u, 10720u})
        second->add_passiveskills(talent);
    // A ranged supporter with an active and a passive of its own (6130, 6131), fielded in slot 2.
    auto* ranged = r.add_supporters();
    ranged->set_id(1009);
    // At the level its passive slot unlocks.
    ranged->set_level(4);
    ranged->set_skilllevel(1);
    for (std::uint32_t talent : {10600u, 10620u, 10650u, 10680u, 10700u, 10720u})
        ranged->add_passiveskills(talent);
    // The hero's assister: 1061 behind the lines, using its support skill (6051: control immunity
    // on the hero, so a stun arriving meanwhile is refused).
    auto* assister = r.add_supporters();
    assister->set_id(1061);
    assister->set_level(1);
    // Five potions short of rank 3, the cap of its first evolution level: the potions held take it
    // there, and its evolution shows.
    assister->set_exp(50);
    assister->set_skilllevel(1);
    // Spare copies for the tavern's sale, of two epic supporters (whose sale asks first): one of
    // 1009, two of 1061.
    for (auto [id, count] : {std::pair{1009u, 1}, std::pair{1061u, 2}}) {
        auto* spare = r.add_superfluoussupporters();
        spare->set_id(id);
        spare->set_count(count);
    }
    // In the bag, none fitting 1001's slot 2: 51 (Warrior, slot 1) and 55 (General, slot 3) locked,
    // 52 (Assassin, slot 2), 53 (Oracle, slot 3), 54 (Oracle, slot 4) and 56 (rank 5, slot 3).
    for (auto [id, eid, level, locked] :
         {std::tuple{31u, 3101u, 2u, false}, std::tuple{32u, 3108u, 1u, false},
          std::tuple{33u, 3109u, 1u, false}, std::tuple{34u, 3106u, 1u, false},
          std::tuple{41u, 3106u, 1u, false}, std::tuple{42u, 3101u, 1u, false},
          std::tuple{43u, 3107u, 1u, false}, std::tuple{44u, 3103u, 1u, false},
          std::tuple{51u, 3101u, 3u, true}, std::tuple{52u, 3102u, 2u, false},
          std::tuple{53u, 3104u, 1u, false}, std::tuple{54u, 3105u, 4u, false},
          std::tuple{55u, 3002u, 1u, true}, std::tuple{56u, 5002u, 1u, false}}) {
        auto* piece = r.add_supporterartifacts();
        piece->set_id(id);
        piece->set_eid(eid);
        piece->set_level(level);
        piece->set_locked(locked);
    }
    // Every kind held is recorded in the handbook, as the game server does on each gain.
    r.clear_supporterartifacthandbook();
    for (const auto& piece : r.supporterartifacts()) {
        const auto& book = r.supporterartifacthandbook();
        if (std::none_of(book.begin(), book.end(),
                         [&](const auto& entry) { return entry.eid() == piece.eid(); })) {
            auto* entry = r.add_supporterartifacthandbook();
            entry->set_eid(piece.eid());
            entry->set_isget(true);
        }
    }
    auto* word = r.add_godwords();
    word->set_id(5);
    word->set_eid(1);
    word->set_level(2);
    // 501 with its researched rune 1305, 502 without one, 515 with its after-strikes rune 1375.
    for (auto [id, level, rune] :
         {std::tuple{501u, 4u, 1305u}, std::tuple{502u, 2u, 0u}, std::tuple{515u, 4u, 1375u}}) {
        auto* skill = r.add_skills();
        skill->set_id(id);
        skill->set_level(level);
        skill->set_rune(rune);
        if (rune != 0) {
            auto* done = r.add_runes();
            done->set_id(rune);
            done->set_isdone(true);
        }
    }
    // A research begun 9 hours ago; its 8 hours are over, so the first tick completes it.
    auto* research = r.add_runes();
    research->set_id(1201);
    SetTimestamp(research->mutable_starttime(),
                 platform::DateTime::UtcNow() - platform::TimeSpan::FromHours(9));
    r.set_researchingrune(1201);
    // Artifact 7 equipped, and the floor-85 plot artifact 2 still at its first level.
    for (auto [id, level] : {std::pair{7u, 3u}, std::pair{2u, 1u}}) {
        auto* artifact = r.add_artifacts();
        artifact->set_id(id);
        artifact->set_level(level);
    }
    // Piece 11 is worn in slot 1; 12 and the bag pieces of ranks 2 to 4 for slots 1 and 2 wait in
    // the bag, with two more of slot 3: six bag pieces of mixed quality to melt. All dropped at the
    // first promotion level, whose base-attribute row they keep after the hero promotes.
    for (auto [id, eid, level, quality] :
         {std::tuple{11u, 1u, 1u, 1u}, std::tuple{12u, 2u, 1u, 3u}, std::tuple{13u, 101u, 2u, 1u},
          std::tuple{14u, 201u, 1u, 2u}, std::tuple{15u, 102u, 3u, 1u},
          std::tuple{16u, 302u, 1u, 2u}, std::tuple{17u, 3u, 1u, 1u}}) {
        auto* piece = r.add_equips();
        piece->set_id(id);
        piece->set_eid(eid);
        piece->set_level(level);
        piece->set_quality(quality);
        piece->set_droplevel(kSampleGearDropLevel);
    }
    // Fashions 6 (head, not for sale, no buff) and 7 (weapon), none worn, and the hero at level
    // 10 within the rank with the gold of ten refines of slot 1.
    for (std::uint32_t fashion : {6u, 7u}) {
        if (!Holds(r.fashions(), fashion))
            r.add_fashions()->set_id(fashion);
    }
    if (r.currentlevel() < 10)
        r.set_currentlevel(10);
    // On the floor whose recommended combat power this gear gives (past the one whose boss asks
    // for artifact 1), so level suppression adds tens of percent, not hundreds of times.
    r.set_floor(std::max(r.floor(), kSampleFloor));
    // The guides the way up there showed: the first floor's boss (1), its kills done and the boss
    // button (2010, 2011), the tenth floor (2030), and the tower's steps after its opening from the
    // town (2281, 2282; the login that opens the portal's methods marks 2280 read), and the plot
    // book's (12302), whose end opens the book's branches to a player below floor 86; and the
    // blessing chest's (2240), met at floor 10: unread, it asked at the first battle's start over
    // the first battle's own guide and was refused.
    for (std::uint32_t guide : {1u, 2010u, 2011u, 2030u, 2240u, 2281u, 2282u, 12302u}) {
        if (!Holds(r.guides(), guide)) {
            auto* done = r.add_guides();
            done->set_id(guide);
            done->set_state(1);
        }
    }
    // The experience rank 10 begins at, so the next experience gained keeps the rank.
    r.set_exp(std::max(r.exp(), kSampleHeroExp));
    // Red gems of levels 1 and 2 (the gem ids' range): two loose, one of each in a socket.
    constexpr std::uint32_t kRedGem1 = 102001, kRedGem2 = 102002;
    auto* gems = r.add_items();
    gems->set_id(kRedGem1);
    gems->set_count(2);
    // Experience items enough for supporter 1001's next rank, and the Tavern that shows it.
    auto* potions = r.add_items();
    potions->set_id(105002);
    potions->set_count(5);
    // Three battle potions: the main climb's HUD shows its potion only to a player holding one.
    auto* drugs = r.add_items();
    drugs->set_id(100019);
    drugs->set_count(3);
    // The 100 gold a first evolution costs, and the 550 of ten refines at rank 1.
    if (r.gold() < 650)
        r.set_gold(650);
    // The artifact material for a few upgrades, and the Vault whose level caps them.
    auto* material = r.add_items();
    material->set_id(100008);
    material->set_count(100);
    // Raid tickets: a group raid without an attempt left.
    auto* tickets = r.add_items();
    tickets->set_id(106004);
    tickets->set_count(2);
    // Wish tags: the activities' vow draws with one.
    auto* vows = r.add_items();
    vows->set_id(300004);
    vows->set_count(2);
    for (std::uint32_t building : {4u, 6u}) {
        if (!Holds(r.buildings(), building)) {
            auto* added = r.add_buildings();
            added->set_id(building);
            added->set_level(1);
        }
    }
    // The hero line of supporter 1001 at its first step with the step's ten kills done: its reward
    // can be claimed.
    if (!Holds(r.herotasks(), 1001)) {
        auto* line = r.add_herotasks();
        line->set_id(1001);
        line->set_taskid(1001);
        line->set_progress(10);
    }
    // A chest of five face-down cards (gems, a blessing piece, gold, an element and a supporter
    // artifact) and the coins to buy the priced ones.
    r.clear_blesschests();
    auto* chest = r.add_blesschests();
    chest->set_id(7);
    for (auto [card, count] :
         {std::pair{102001u, 2}, std::pair{700011u, 1}, std::pair{100001u, 1000},
          std::pair{103001u, 1}, std::pair{3001u, 1}}) {
        auto* reward = chest->add_rewards();
        reward->set_id(card);
        reward->set_count(count);
    }
    if (r.coin() < 100)
        r.set_coin(100);
    // Limited gift 5 on offer from now on, unbought: the town shows its limited-gift button.
    if (std::none_of(r.limitgifts().begin(), r.limitgifts().end(),
                     [](const auto& gift) { return gift.key() == 5; })) {
        auto* gift = r.add_limitgifts();
        gift->set_key(5);
        SetTimestamp(gift->mutable_unlocktime(), platform::DateTime::UtcNow());
    }
    AddSampleTower(*r.mutable_towerdata());
    r.set_supporter1(1001);
    r.set_supporter2(1009);
    r.set_supporter3(1002);
    r.set_assistsupporter0(1061);
    r.set_skill1(501);
    r.set_skill2(502);
    r.set_skill3(515);
    r.set_artifact(7);
    r.set_equip1(11);
    r.set_gem1(kRedGem1);
    r.set_gem9(kRedGem2);
    r.set_equipsocket(0x101);
    // Loadout 1: supporter 1002 leads with skill 502, two gems and artifact 2; loadout 2: 1001
    // alone.
    auto* attack = r.add_battleconfig();
    attack->set_id(1);
    attack->set_name("进攻");
    attack->set_supporter1(1002);
    attack->set_supporter2(1001);
    attack->set_godwordid2(5);
    attack->set_skill1(502);
    attack->set_skill2(501);
    attack->set_rune2(1305);
    // Artifact 2, not 7: a raid's captain is the hero with one of the captain's artifacts.
    attack->set_artifact(2);
    for (int i = 0; i < 24; ++i)
        attack->add_gems(i < 2 ? kRedGem1 : 0);
    for (int i = 0; i < 4; ++i) {
        attack->add_supporter2artifact(i == 0 ? 31 : 0);
        attack->add_supporter2artifacteid(i == 0 ? 3001 : 0);
        attack->add_supporter2artifactlevel(i == 0 ? 2 : 0);
    }
    auto* guard = r.add_battleconfig();
    guard->set_id(2);
    guard->set_name("防守");
    guard->set_supporter1(1001);
    guard->set_skill1(501);
    guard->set_artifact(7);
    for (int i = 0; i < 24; ++i)
        guard->add_gems(0);
}

namespace {

CharacterDataProto StoredRecord(const DevRequest& request, std::uint32_t id) {
    const auto character = request.State().FindCharacter(id);
    if (!character || character->Data.empty())
        throw DevHttpError(404, "no character " + std::to_string(id));
    CharacterDataProto record;
    if (!record.ParseFromString(character->Data))
        throw DevHttpError(500, "unreadable record");
    return record;
}

// A player's summary with the current setup and the record's own combat power.
SimpleUserData GetBattleData(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("id"));
    StoredRecord(request, id);
    return *PlayerRecords::Summary(request.State(), id);
}

// Gives the caller's character "CID" the sample gear.
CommonMsg SampleCharacter(const DevRequest& request) {
    const DevSession& session = request.RequireSession();
    const auto id = static_cast<std::uint32_t>(request.Int("CID"));
    const auto character = request.State().FindCharacter(id);
    CommonMsg reply;
    if (!character || character->AccountId != session.AccountId) {
        reply.set_message("角色不存在");
        return reply;
    }
    CharacterDataProto record = StoredRecord(request, id);
    AddSampleGear(record);
    request.State().SetCharacterData(id, record.SerializeAsString());
    reply.set_success(true);
    return reply;
}

}  // namespace
}  // namespace devserver

DEVSERVER_ENDPOINT(Game, "CharacterData", "GetBattleData", Orvex::Data::SimpleUserData,
                   devserver::GetBattleData);
DEVSERVER_ENDPOINT(Game, "Dev", "SampleCharacter", Orvex::Message::CommonMsg,
                   devserver::SampleCharacter);
