// The met player in the main battle of the running local server, with the battle's own encounter
// hold: a check fetches another character of the server, which stands by as an idle follower of
// the hero with its name tag over the HUD; the HUD's encounter button opens its card, whose
// invitation grants the met player's items once and lets it fight along with the hero's buffs.
#include <gtest/gtest.h>

#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/EncounterMsg.pb.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/MainBattleServerFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerTeamMember.h"
#include "data/core/ConfigsExtensions.h"
#include "data/hero/BuffData.h"
#include "data/modes/ModeLimitSources.h"
#include "data/progression/SystemUnlockType.h"
#include "data/social/EncounterTable.h"
#include "features/social/encounters/EncounterBattle.h"
#include "features/social/encounters/EncounterFeature.h"
#include "features/social/encounters/EncounterManager.h"
#include "features/social/encounters/EncounterRequests.h"
#include "features/social/encounters/SimpleRoleInfoLogic.h"
#include "devserver/state/DevCharacterRecord.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiBounds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"
#include "state/local/LocalData.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupSeams.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Data::Test {
namespace {

constexpr const char* kMarkedName = "[ff0000]Met[-]";

class EncounterInMainBattle : public MainBattleServerFixture {
protected:
    void SetUp() override {
        MainBattleServerFixture::SetUp();
        tables.LoadSample<Config::EncounterTable>();
        Config::ModeLimitSources::Install();
        BattleHud::RegisterTemplates();
        BattleMenuLogic::Install();
        auto* root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1560);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        platform::GameObject::Create("UIManager", root)->AddComponent<UI::UIManager>();
        auto* groupRoot = platform::GameObject::Create("BattleMenuGroupRoot", root);
        platform::GameObject::Create("BattleMenuGroup", root)
            ->AddComponent<UI::BattleMenuUIGroupManager>()
            ->GroupRoot = groupRoot->GetTransform();

        TestSupport::LocalServerSession other(server);
        const auto created = other.SignInAndCreate("met", R"({"Name":"Met","Gender":false})");
        ASSERT_TRUE(created.success()) << created.message();
        metId = static_cast<std::uint32_t>(std::stoul(created.message()));
        // A name with markup, as another server's rules may let through.
        CharacterDataProto met;
        met.ParseFromString(server.State().FindCharacter(metId)->Data);
        met.set_name(kMarkedName);
        server.State().SetCharacterData(metId, met.SerializeAsString());

        Encounters::EncounterFeature::Install();
        initial.set_systemunlock(initial.systemunlock() |
                                 static_cast<std::int64_t>(Config::SystemUnlockType::Encounter));
    }
    void TearDown() override {
        Encounters::EncounterFeature::Manager()->Clear();
        MainBattleServerFixture::TearDown();
        UI::MenuSeams::Reset();
        UI::MenuRoles::Reset();
        UI::PopupSeams::Reset();
    }

    // The sample character on floor 1, its battle started by the main battle's own entry, which
    // starts the encounter checks.
    void BeginThroughTheEntry() {
        auto record = initial;
        record.set_level(1);
        record.set_floor(1);
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        UserData::Instance().InitWithProto(record);
        *UserData::Instance().AllBuff() = {{105, 1e6f}, {100, 50}, {102, 1}, {103, 1}};
        manager->StartGameUlmarch(nullptr, false);
        ASSERT_TRUE(StepUntil(
            [&] { return manager->isGameStart() && manager->CurrentMode() == GameMode::Ulmarch; },
            30 * 20));
    }

    // From floor 1 (a guide floor, where nobody is met) past its boss to floor 2, where the first
    // check meets the other character.
    void MeetOnFloorTwo() {
        LocalData::Instance().SetLastEncounterTime(0);
        BeginThroughTheEntry();
        ASSERT_NE(manager->ControllPlayer(), nullptr);
        Step();
        EXPECT_TRUE(Hold().IsGuideFloor());
        BeatTheFloorBoss();
        EXPECT_EQ(Encounters().State(), EncounterManager::EncounterState::None);
        EXPECT_FALSE(Hold().IsGuideFloor());
        ASSERT_TRUE(StepUntil(
            [] { return Encounters().State() != EncounterManager::EncounterState::None; }, 30 * 6))
            << "the first check on floor 2 meets the other player";
        ASSERT_EQ(Encounters().State(), EncounterManager::EncounterState::StandBy);
        ASSERT_NE(Encounters().EncounterData(), nullptr);
        EXPECT_EQ(Encounters().EncounterData()->id(), metId);
        ASSERT_NE(Hold().EncounterPlayer(), nullptr);
    }
    // The current floor's kills counted at once and its boss fought until the next floor stands.
    void BeatTheFloorBoss() {
        const std::int32_t floor = manager->CurrentFloor();
        monsters->KillMonsterCount.SetValue(
            Config::StageTable::Instance()->GetStageByFloor(floor).killingrequirement());
        ASSERT_TRUE(manager->FightWithBoss(nullptr));
        ASSERT_TRUE(StepUntil(
            [&] { return manager->CurrentFloor() == floor + 1 && !manager->IsInNextFloor(); },
            30 * 600));
    }
    // Frames until the met player's character is gone, at most `seconds` of game time.
    bool GoneWithin(float seconds) {
        return StepUntil([] { return !Hold().HasEncounterPlayer(); },
                         static_cast<int>(seconds * 30) + 1);
    }

    static EncounterManager& Encounters() { return *Encounters::EncounterFeature::Manager(); }
    static EncounterBattle& Hold() { return dynamic_cast<EncounterBattle&>(Encounters().Battle()); }

    // Gold, coin and diamonds are held in the record's own fields, other items in its list.
    std::int64_t HeldItems(const CharacterDataProto& record, std::uint32_t id) const {
        return devserver::Holding(record, id);
    }

    std::uint32_t metId = 0;
};

TEST_F(EncounterInMainBattle, AMetPlayerStandsByThenFightsAlongAfterOneInvitation) {
    ASSERT_NO_FATAL_FAILURE(MeetOnFloorTwo());
    Player* hero = manager->ControllPlayer();
    EXPECT_EQ(LocalData::Instance().DailyEncounterCount(), 1);

    // The follower: the met player's own hero, an idle member of the controlled hero's team.
    Player* met = Hold().EncounterPlayer();
    ASSERT_NE(met, nullptr);
    ASSERT_NE(met->person(), nullptr);
    auto* member = met->GetComponent<PlayerTeamMember>();
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->Captain.Get(), hero);
    EXPECT_TRUE(member->ForceIdle);
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto gap = met->GetTransform()->Position() - hero->GetTransform()->Position();
            return gap.Magnitude() <= PlayerTeamMember::ATTACH_DISTANCE;
        },
        30 * 10))
        << "it keeps beside the hero";
    ASSERT_NE(Hold().Tag(), nullptr);
    EXPECT_TRUE(Hold().Tag()->ActiveSelf());
    auto* name = Hold().Tag()->GetComponentInChildren<platform::ui::UiLabel>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text(), UI::NewUIText::EscapeMarkup(kMarkedName));

    // The HUD's encounter button opens the card of the met player.
    BattleMenuLogic* hud = BattleMenuLogic::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->ShowEncounter(), nullptr);
    ASSERT_NE(hud->ShowEncounter()->BtnEncounter(), nullptr);
    EXPECT_TRUE(hud->ShowEncounter()->Holder()->ActiveSelf());
    platform::ui::UiEventListener::Get(hud->ShowEncounter()->BtnEncounter())->OnClick();
    Encounters::SimpleRoleInfoLogic* card = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            card = dynamic_cast<Encounters::SimpleRoleInfoLogic*>(
                UI::BattleMenuUIGroupManager::Instance()->getMenu(
                    Encounters::SimpleRoleInfoLogic::MenuName));
            return card != nullptr && card->_simpleUser != nullptr;
        },
        30 * 2));
    EXPECT_EQ(card->_simpleUser->id(), metId);
    ASSERT_NE(card->_btnInvite.Get(), nullptr);
    EXPECT_TRUE(card->_btnInvite->IsEnabled());

    // The invitation: the items once, then the fight along with the hero's buffs.
    const CharacterDataProto before = Stored();
    auto invited = card->InviteAsync();
    ASSERT_TRUE(StepUntil([&] { return invited.IsCompleted(); }, 30 * 2));
    ASSERT_EQ(Encounters().State(), EncounterManager::EncounterState::Battle);
    const CharacterDataProto after = Stored();
    std::uint32_t granted = 0;
    std::vector<std::uint32_t> ids{Config::ConfigsExtensions::GOLD_ID,
                                   Config::ConfigsExtensions::COIN_ID,
                                   Config::ConfigsExtensions::DIAMOND_ID};
    for (const auto& item : after.items())
        ids.push_back(item.id());
    for (std::uint32_t id : ids) {
        if (HeldItems(after, id) > HeldItems(before, id))
            granted = id;
    }
    ASSERT_NE(granted, 0u) << "the invitation grants an item";
    EXPECT_EQ(UserData::Instance().GetItemCount(granted), HeldItems(after, granted));
    for (std::uint32_t id : BuffData::ALL_BUFF_ID)
        EXPECT_FLOAT_EQ(met->person()->PersonAttr()->BuffValue(id),
                        hero->person()->PersonAttr()->BuffValue(id))
            << "buff " << id;

    // A second invitation of the same player is refused here and at the server.
    EXPECT_FALSE(Encounters().CanInvite());
    auto again = Encounters::InviteEncounterAysnc(*rest);
    ASSERT_TRUE(StepUntil([&] { return again.IsCompleted(); }, 30 * 2));
    EXPECT_FALSE(again.Result().success());
    EXPECT_EQ(HeldItems(Stored(), granted), HeldItems(after, granted));
    EXPECT_EQ(UI::BattleMenuUIGroupManager::Instance()->getMenu(
                  Encounters::SimpleRoleInfoLogic::MenuName),
              nullptr)
        << "the card closed on the invitation";
    Step();
    EXPECT_EQ(met->GetComponent<PlayerTeamMember>(), nullptr) << "no longer an idle follower";
    EXPECT_FALSE(met->IsTeamMember);

    // The floor boss ends the fight along: the character walks off and is gone 3 s later.
    monsters->KillMonsterCount.SetValue(
        Config::StageTable::Instance()->GetStageByFloor(2).killingrequirement());
    ASSERT_TRUE(manager->FightWithBoss(nullptr));
    EXPECT_EQ(Encounters().State(), EncounterManager::EncounterState::None);
    EXPECT_EQ(Encounters().EncounterData(), nullptr);
    EXPECT_FALSE(Hold().Tag()->ActiveSelf());
    EXPECT_FALSE(hud->ShowEncounter()->Holder()->ActiveSelf());
    EXPECT_TRUE(Hold().HasEncounterPlayer());
    EXPECT_TRUE(GoneWithin(EncounterManager::DestroyDelay + 0.2f));
}

TEST_F(EncounterInMainBattle, TheNameTagStaysOnTheScreenBetweenTheHudColumns) {
    // The phone's upright screen the HUD is laid out for.
    const platform::Resolution display = platform::Screen::CurrentResolution();
    const float dpi = platform::Screen::Dpi();
    platform::Screen::SetDisplay({720, 1560, 60}, dpi);
    struct Restore {
        platform::Resolution display;
        float dpi;
        ~Restore() { platform::Screen::SetDisplay(display, dpi); }
    } restore{display, dpi};
    ASSERT_NO_FATAL_FAILURE(MeetOnFloorTwo());
    Player* met = Hold().EncounterPlayer();
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    platform::Transform* hud = BattleMenuLogic::Instance()->GetTransform();
    const float half = static_cast<float>(platform::Screen::Width()) / 2;
    const float edge = half - EncounterBattle::SideColumn;
    const float middle = static_cast<float>(platform::Screen::Height()) / 2;
    // The met player at either edge of the view and in its middle: its tag is shown, and what it
    // draws lies between the side columns.
    for (const float x : {8.0f, static_cast<float>(platform::Screen::Width()) - 8, half}) {
        const platform::Vector3 seen = camera->WorldToScreenPoint(met->GetTransform()->Position());
        met->GetTransform()->SetPosition(camera->ScreenToWorldPoint({x, middle, seen.z}));
        Step();
        platform::GameObject* tag = Hold().Tag()->GetTransform()->GetChild(0)->GetGameObject();
        ASSERT_TRUE(tag->ActiveInHierarchy()) << x;
        const auto box = platform::ui::UiBounds::Calculate(hud, tag->GetTransform()->Find("di"));
        EXPECT_GE(box.Min.x, -edge - 0.5f) << x;
        EXPECT_LE(box.Max.x, edge + 0.5f) << x;
        // The holder and the tag's box keep following the player: only the drawn part slides.
        EXPECT_NEAR(Hold().Tag()->GetTransform()->LocalPosition().x, x - half, 4) << x;
        if (x == half) {
            EXPECT_EQ(tag->GetTransform()->Find("di")->LocalPosition(), platform::Vector3::Zero())
                << "in the middle the tag is drawn as laid out";
        }
    }
}

TEST_F(EncounterInMainBattle, AFloorBossSendsTheStandingByPlayerAwayUntilItIsBeaten) {
    ASSERT_NO_FATAL_FAILURE(MeetOnFloorTwo());
    Player* met = Hold().EncounterPlayer();
    Person* hero = manager->ControllPlayer()->person();

    monsters->KillMonsterCount.SetValue(
        Config::StageTable::Instance()->GetStageByFloor(2).killingrequirement());
    ASSERT_TRUE(manager->FightWithBoss(nullptr));
    ASSERT_TRUE(StepUntil([] { return Hold().BossExists(); }, 30 * 10));
    EXPECT_EQ(Encounters().State(), EncounterManager::EncounterState::StandBy);
    EXPECT_FALSE(Hold().Tag()->ActiveSelf());
    EXPECT_FALSE(Encounters().CanInvite());
    // Its hits on the boss do nothing; on anyone else they are unchanged.
    Person* boss = monsters->Boss()->person();
    ASSERT_TRUE(Hold().HasEncounterPlayer());
    EXPECT_EQ(met->person()->OnChangeNormalDamage.Invoke(10.0f, boss), 0.0f);
    EXPECT_EQ(met->person()->OnChangeSkillDamage.Invoke(10.0f, boss), 0.0f);
    EXPECT_EQ(met->person()->OnChangeNormalDamage.Invoke(10.0f, hero), 10.0f);
    EXPECT_TRUE(GoneWithin(EncounterManager::DestroyDelay + 0.2f));

    // Floor 3: the next check brings the same player back beside the hero.
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentFloor() == 3 && !manager->IsInNextFloor(); },
                          30 * 600));
    ASSERT_TRUE(StepUntil([] { return Hold().HasEncounterPlayer(); },
                          static_cast<int>(EncounterManager::CheckSeconds * 30) + 30));
    EXPECT_EQ(Encounters().State(), EncounterManager::EncounterState::StandBy);
    EXPECT_EQ(Encounters().EncounterData()->id(), metId);
    EXPECT_TRUE(Hold().Tag()->ActiveSelf());
    EXPECT_TRUE(Encounters().CanInvite());
    EXPECT_EQ(LocalData::Instance().DailyEncounterCount(), 1) << "the same appearance";

    // 300 s after its first appearance it leaves for good.
    ASSERT_TRUE(
        StepUntil([] { return Encounters().State() == EncounterManager::EncounterState::None; },
                  static_cast<int>(EncounterManager::MAX_APPEAR_TIME * 30)));
    EXPECT_TRUE(GoneWithin(EncounterManager::DestroyDelay + 0.2f));
}

}  // namespace
}  // namespace Orvex::Data::Test
