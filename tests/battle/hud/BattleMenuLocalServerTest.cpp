// The battle HUD menu as the battle start opens it over the main battle of the running local
// server's tables (seed 7), with only the HUD's own installer run: its progress panel fills the
// kill bar, offers the boss, comes back on the next floor, and the hero's head bar hides during the
// floor change; a fast battle through its button opens the payout screen and counts its buff down.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/flow/MainBattleServerFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowHp.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/idle/OfflineRewardMenu.h"
#include "battle/hud/FailTipMenu.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/flow/BattleEventLog.h"
#include "data/hero/FailurePanelTable.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/hud/UIShowPopUpContent.h"
#include "battle/hud/UIShowSkill.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/EngineLog.h"
#include "platform/rx/MessageBroker.h"
#include "battle/team/Player.h"
#include "platform/ui/UiButton.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/PopupMenus.h"
#include "ui/text/NewUIText.h"
#include "ui/popups/WhetherMenu.h"
#include "data/modes/ModeLimitSources.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiRoot.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Data::Test {
namespace {

class BattleMenuLocalServerTest : public MainBattleServerFixture {
protected:
    void SetUp() override {
        MainBattleServerFixture::SetUp();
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
    }
    void TearDown() override {
        MainBattleServerFixture::TearDown();
        UI::MenuSeams::Reset();
        UI::MenuRoles::Reset();
        UI::PopupSeams::Reset();
    }
    static bool On(const platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
};

TEST_F(BattleMenuLocalServerTest, TheOpenHudsPanelFollowsTheClimbAcrossAFloor) {
    MainBattleServerFixture::Begin();
    BattleMenuLogic* hud = BattleMenuLogic::Instance();
    ASSERT_NE(hud, nullptr) << "the battle start opened the HUD";
    UIShowKillProgress* panel = hud->ShowKillProgress();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(hud->ShowDrug(), nullptr);
    ASSERT_NE(hud->ShowEncounter(), nullptr);
    EXPECT_FALSE(On(hud->ShowHunterPanel()->GetGameObject()));
    Step();
    EXPECT_TRUE(On(panel->Holder()));
    EXPECT_TRUE(On(panel->FloorGroup()));
    EXPECT_EQ(hud->Title(), panel->Title()) << "the floor title sits in the panel's floor group";
    UIShowHp* heroBar = hud->PlayerHp();
    ASSERT_NE(heroBar, nullptr);
    EXPECT_EQ(heroBar->BoundTarget(), manager->ControllPlayer()->person());
    EXPECT_FALSE(heroBar->Hide());

    ASSERT_TRUE(StepUntil([&] { return On(panel->BtnBoss()); }, 30 * 600));
    EXPECT_FALSE(On(panel->Holder()));

    // A rage marker left over goes with the battle flow's call.
    panel->BossRage()->SetActive(true);
    manager->DisableBossRage();
    EXPECT_FALSE(On(panel->BossRage()));

    platform::ui::UiEventListener::Get(panel->BtnBoss())->OnClick();
    bool barHidden = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            barHidden = barHidden || heroBar->Hide();
            return manager->CurrentFloor() == 2 && !manager->IsInNextFloor();
        },
        30 * 600));
    EXPECT_TRUE(barHidden) << "the head bar hides while the hero changes floor";
    EXPECT_FALSE(heroBar->Hide());
    Step();
    EXPECT_TRUE(On(panel->Holder())) << "floor 2's kill bar";
    EXPECT_FALSE(On(panel->BossHolder()));
    EXPECT_FLOAT_EQ(panel->Progress()->Value(), 0.0f);
}

// The first fast battle is free under its own title; its payout screen opens, the hero gets buff
// 101 for five minutes and the countdown starts at 05:00. A second one within the five minutes is
// paid, extends the same countdown by 300 s (one timer: a second later it is one second lower)
// and the hero's buff with it. Used up, a click only says so and asks nothing.
TEST_F(BattleMenuLocalServerTest, FastBattlesOpenThePayoutAndShareOneBuffCountdown) {
    UI::PopupMenus::RegisterAll();
    OfflineRewardMenu::Register();
    tables.LoadSample<Config::VipTable>();
    tables.LoadSample<Config::TicketConfigTable>();
    initial.set_diamond(500);
    MainBattleServerFixture::Begin();
    BattleMenuLogic* hud = BattleMenuLogic::Instance();
    ASSERT_NE(hud, nullptr);
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    auto& user = UserData::Instance();
    ASSERT_EQ(user.TotalFastBattleCount()->Value(), 0);
    user.SetMonthCardCutOff(Flint::ClientTime::Now().AddDays(10));
    hud->OnDailyFastBattleCountChange(0);
    auto press = [&] {
        hud->BtnFastBattle()->GetComponent<platform::ui::UiButton>()->OnClick();
        Step();
        return group->getMenu<UI::WhetherMenu>();
    };
    auto payout = [&] {
        return StepUntil([&] { return group->getMenu<OfflineRewardMenu>() != nullptr; }, 300);
    };
    auto timer = [&] { return hud->FastBattleTimer()->Text(); };
    auto tr = [](std::int32_t id) { return UI::TranslationManager::GetTransResultById(id); };

    UI::WhetherMenu* dialog = press();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->Title->Text().find(tr(BattleMenuLogic::FirstFastBattleTitleText)),
              std::string::npos)
        << dialog->Title->Text();
    EXPECT_EQ(dialog->btnCenterText->Text(), tr(10870)) << "the first one is free";
    platform::ui::UiEventListener::Get(dialog->btnCenter)->OnClick();
    ASSERT_TRUE(payout());
    EXPECT_EQ(user.TotalFastBattleCount()->Value(), 1);
    EXPECT_EQ(Stored().diamond(), 500);
    PersonAttribute* attr = manager->ControllPlayer()->person()->PersonAttr();
    EXPECT_NEAR(attr->BuffTimeLeft(BattleMenuLogic::FastBattleBuffId), 300, 1);
    EXPECT_TRUE(On(hud->FastBattleBuffGo()));
    EXPECT_EQ(timer(), "05:00");
    group->getMenu<OfflineRewardMenu>()->unpopMe(false);

    // 50 s later the countdown reads 04:10; the second fast battle adds 300 s to what is left.
    for (int i = 0; i < 30 * 50; ++i)
        Step();
    EXPECT_EQ(timer(), "04:10");
    const std::int32_t before = hud->FastBattleBuffTime();
    ASSERT_FALSE(hud->IsFastBattleMax()) << "the month card allows a second one";
    dialog = press();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->btnCenterText->Text(), tr(10870)) << "the second one has a price";
    platform::ui::UiEventListener::Get(dialog->btnCenter)->OnClick();
    ASSERT_TRUE(payout());
    EXPECT_LT(Stored().diamond(), 500);
    EXPECT_EQ(user.TotalFastBattleCount()->Value(), 2);
    const std::int32_t extended = hud->FastBattleBuffTime();
    EXPECT_GE(extended, before + 300 - 1);
    EXPECT_LE(extended, before + 300);
    for (int i = 0; i < 31; ++i)
        Step();
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:%02d", extended / 60, extended % 60);
    EXPECT_EQ(timer(), expected);
    EXPECT_EQ(hud->FastBattleBuffTime(), extended - 1) << "one countdown";
    EXPECT_GT(attr->BuffTimeLeft(BattleMenuLogic::FastBattleBuffId), 500);

    // Used up: the floating bar alone.
    group->getMenu<OfflineRewardMenu>()->unpopMe(false);
    hud->OnDailyFastBattleCountChange(user.GetDailyFastBattleChance());
    ASSERT_TRUE(hud->IsFastBattleMax());
    EXPECT_EQ(hud->FastBattleLabel()->Text(), tr(BattleMenuLogic::FastBattleMaxText));
    auto sent = [&] {
        int n = 0;
        for (const auto& request : server.Requests())
            n += request.Path.find("FastBattle") != std::string::npos ? 1 : 0;
        return n;
    };
    const int before2 = sent();
    EXPECT_EQ(press(), nullptr);
    Step(3);
    EXPECT_EQ(sent(), before2);
}

// A weakened hero killed by the floor boss: the failure tips open on the battle side.
TEST_F(BattleMenuLocalServerTest, AWeakenedHerosDeathAtTheBossOpensTheFailureTips) {
    tables.LoadSample<Config::FailurePanelTable>();
    MainBattleServerFixture::Begin();
    BattleMenuLogic* hud = BattleMenuLogic::Instance();
    ASSERT_NE(hud, nullptr);
    auto& user = UserData::Instance();
    user.TotalFastBattleCount()->SetValue(1);  // past the first-fast-battle guide
    user.CombatPoint()->SetValue(0);           // below the floor's recommended power
    manager->_getBattleRequirement = [](std::int32_t) { return 1000; };
    UIShowKillProgress* panel = hud->ShowKillProgress();
    ASSERT_TRUE(StepUntil([&] { return On(panel->BtnBoss()); }, 30 * 600));
    platform::ui::UiEventListener::Get(panel->BtnBoss())->OnClick();
    auto boss = [] {
        MonsterManager* monsters = MonsterManager::Instance();
        return monsters != nullptr ? monsters->Boss() : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return boss() != nullptr; }, 30 * 60));
    Person* hero = manager->ControllPlayer()->person();
    *UserData::Instance().AllBuff() = {};
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    const bool opened = StepUntil(
        [&] {
            if (hero->HP() > 1)
                hero->SetHP(1);
            return group->getMenu<FailTipMenu>() != nullptr;
        },
        30 * 60);
    ASSERT_TRUE(opened) << "the hero died at the boss without the tips";
    EXPECT_NE(BattleEventLog::Text().find("failtip"), std::string::npos);
}

class BattleMenuFeedbackTest : public BattleMenuLocalServerTest {
protected:
    void SetUp() override {
        BattleMenuLocalServerTest::SetUp();
        MainBattleServerFixture::Begin();
        hud = BattleMenuLogic::Instance();
        ASSERT_NE(hud, nullptr);
        // Before the first hit every pooled object is under its pool.
        for (platform::Transform* pool :
             hud->GetGameObject()->GetTransform()->Find("Caches")->Children())
            for (platform::Transform* member : pool->Children())
                poolOf[member->GetGameObject()] = pool->GetGameObject()->Name();
        hero = manager->ControllPlayer()->person();
        for (Person* person : platform::GameObject::FindObjectsOfType<Person>())
            if (person->IsMonster && person->HP() > 0)
                (monster == nullptr ? monster : other) = person;
        ASSERT_TRUE(ASSERT_MONSTERS());
    }
    bool ASSERT_MONSTERS() {
        for (int i = 0; i < 30 * 20 && other == nullptr; ++i) {
            Step();
            for (Person* person : platform::GameObject::FindObjectsOfType<Person>())
                if (person->IsMonster && person->HP() > 0 && person != monster)
                    (monster == nullptr ? monster : other) = person;
        }
        return monster != nullptr && other != nullptr;
    }
    int Using(const char* cache) { return hud->Cache(cache)->UsingCount(); }
    static void Hit(Person* owner, Person* target, float damage, DamageType type,
                    bool bySupporter = false) {
        platform::rx::MessageBroker::Default().Publish(
            PersonAttackArgs(owner, target, damage, type, bySupporter, 0));
    }
    // The pool of the latest shown number reading `text`, "" for none.
    std::string PoolShowing(const std::string& text) {
        std::string found;
        for (auto* popup : hud->UpHeadContentPanel()
                               ->GetGameObject()
                               ->GetComponentsInChildren<UIShowPopUpContent>())
            if (popup->Label() != nullptr && popup->Label()->Text() == text)
                found = poolOf[popup->GetGameObject()];
        return found;
    }
    std::map<const platform::GameObject*, std::string> poolOf;
    BattleMenuLogic* hud = nullptr;
    Person* hero = nullptr;
    Person* monster = nullptr;
    Person* other = nullptr;
};

// Which pool a hit's number and effect come from, by target, kind, attacker and race.
TEST_F(BattleMenuFeedbackTest, HitsTakeTheirNumberAndEffectByTargetKindAndRace) {
    struct Case {
        const char* what;
        bool onHero;
        bool byHero;
        DamageType type;
        bool racial;
        const char* numbers;
        const char* effect;  // null: none at all
    } cases[] = {
        {"dodge on the hero", true, false, DamageType::KeepOff, false, "DamageKeepOff", nullptr},
        {"hit on the hero", true, false, DamageType::Normal, false, "DamagePlayerCache",
         "DamageEffectPlayer"},
        {"supporter on a monster", false, false, DamageType::Normal, false, "DamageNormalCache",
         nullptr},
        {"hero on a monster", false, true, DamageType::Normal, false, "DamageNormalCache",
         "DamageEffect"},
        {"hero's critical", false, true, DamageType::Critical, false, "DamageCritCache",
         "DamageEffectCritical"},
        {"hero on its racial target", false, true, DamageType::Skill, true, "DamageSkillCache",
         "SpecailDamageEffect"},
        {"immune monster", false, true, DamageType::HitlessMagic, false, "EnemyImmunityCache",
         nullptr},
    };
    const char* effects[] = {"DamageEffect", "DamageSkillEffect", "SpecailDamageEffect",
                             "DamageEffectPlayer", "DamageEffectCritical"};
    float damage = 9001;
    for (const Case& c : cases) {
        monster->Racial = c.racial ? MonsterRacial::Orc : MonsterRacial::None;
        hero->AttackRacial = MonsterRacial::Orc;
        std::map<std::string, int> before;
        for (const char* e : effects)
            before[e] = Using(e);
        damage += 1;
        const int icons = Using(c.numbers);
        Hit(c.byHero ? hero : other, c.onHero ? hero : monster, damage, c.type);
        // Dodges and immunities show an icon, the others their number.
        if (c.type == DamageType::KeepOff || c.type == DamageType::HitlessMagic)
            EXPECT_EQ(Using(c.numbers), icons + 1) << c.what;
        else
            EXPECT_EQ(PoolShowing(std::to_string(static_cast<int>(damage))), c.numbers) << c.what;
        for (const char* e : effects)
            EXPECT_EQ(Using(e) - before[e], c.effect != nullptr && std::string(e) == c.effect)
                << c.what << ": " << e;
    }
    // Whole numbers, nothing for a fraction below one half.
    Hit(hero, monster, 1234.6f, DamageType::Normal);
    EXPECT_EQ(PoolShowing("1235"), "DamageNormalCache");
    const int shown = Using("DamageCritCache");
    Hit(hero, monster, 0.4f, DamageType::Critical);
    EXPECT_EQ(Using("DamageCritCache"), shown + 1);
    EXPECT_EQ(PoolShowing(""), "DamageCritCache");
    // Effects go back after a second.
    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_EQ(Using("DamageEffectPlayer"), 0);
}

// A hidden HUD takes heals and info texts without an error (a pool made there would never start)
// and shows none; shown again, the next heal shows.
TEST_F(BattleMenuFeedbackTest, AHiddenHudShowsNoHealsOrInfoTexts) {
    std::vector<std::string> errors;
    platform::EngineLog::SetSink([&errors](platform::LogType type, const std::string& line) {
        if (type == platform::LogType::Error || type == platform::LogType::Exception)
            errors.push_back(line);
    });
    hud->GetGameObject()->SetActive(false);
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamAddHp{hero, 30});
    MessageParamFloatingInfo info;
    info.owner = hero;
    info.type = MessageParamFloatingInfo::InfoType::AttackMiss;
    broker.Publish(info);
    platform::EngineLog::SetSink({});
    EXPECT_TRUE(errors.empty()) << errors.front();
    hud->GetGameObject()->SetActive(true);
    broker.Publish(MessageParamAddHp{hero, 30});
    EXPECT_EQ(Using("PlayerHpAddCache"), 1);
}

// With the bag-full question up no hit numbers and no gold effect; heals and info texts still show.
TEST_F(BattleMenuFeedbackTest, TheBagFullQuestionStopsHitNumbersButNotHeals) {
    hud->FullEquipHintGo()->GetTransform()->Find("Hint")->GetGameObject()->SetActive(true);
    const int hits = Using("DamageNormalCache");
    const int heals = Using("PlayerHpAddCache");
    const int infos = Using("FloatingInfoCache");
    const int gold = Using("GlodGetEffectCache");
    Hit(hero, monster, 50, DamageType::Normal);
    platform::rx::MessageBroker::Default().Publish(MessageParamGlodFlyFinish{monster});
    platform::rx::MessageBroker::Default().Publish(MessageParamAddHp{hero, 30});
    MessageParamFloatingInfo info;
    info.owner = hero;
    info.type = MessageParamFloatingInfo::InfoType::AttackMiss;
    platform::rx::MessageBroker::Default().Publish(info);
    EXPECT_EQ(Using("DamageNormalCache"), hits);
    EXPECT_EQ(Using("GlodGetEffectCache"), gold);
    EXPECT_EQ(Using("PlayerHpAddCache"), heals + 1);
    EXPECT_EQ(Using("FloatingInfoCache"), infos + 1);

    // Without it, one gold effect at a time.
    hud->FullEquipHintGo()->GetTransform()->Find("Hint")->GetGameObject()->SetActive(false);
    platform::rx::MessageBroker::Default().Publish(MessageParamGlodFlyFinish{monster});
    platform::rx::MessageBroker::Default().Publish(MessageParamGlodFlyFinish{monster});
    EXPECT_EQ(Using("GlodGetEffectCache"), gold + 1);
}

// Head bars: the enemy bar hides on any Monster hide; a fighter has one cloned bar, a second show
// refreshes it (a show without a name and level hides its name line), its hide destroys it; a hidden and shown again HUD shows one number per hit.
TEST_F(BattleMenuFeedbackTest, HeadBarsOnePerFighterAndOneNumberPerHitAfterAHide) {
    using HpType = MessageParamShowPersonHpUpHead::HpType;
    auto& broker = platform::rx::MessageBroker::Default();
    auto bar = [&](bool show, Person* target, HpType type, const char* name = nullptr) {
        MessageParamShowPersonHpUpHead e;
        e.isShow = show;
        e.target = target;
        e.hpType = type;
        if (name != nullptr)
            e.info = ShowHpPersonInfo{name, 3};
        broker.Publish(e);
    };
    bar(true, monster, HpType::Monster);
    EXPECT_TRUE(On(hud->MonsterHp()->GetGameObject()));
    EXPECT_EQ(hud->MonsterHp()->BoundTarget(), monster);
    bar(false, other, HpType::Monster);
    EXPECT_FALSE(On(hud->MonsterHp()->GetGameObject())) << "hidden whoever it showed";

    const auto bars = [&] {
        return hud->GetGameObject()->GetTransform()->Find("HpPanel")->ChildCount();
    };
    const int start = bars();
    bar(true, other, HpType::Elite, "[ff0000]Rival");
    platform::GameObject* clone = hud->HeadBarOf(other);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetComponent<UIShowHp>()->BoundTarget(), other);
    EXPECT_EQ(bars(), start + 1);
    ASSERT_NE(clone->GetComponent<UIShowHp>()->PersonName(), nullptr);
    EXPECT_EQ(clone->GetComponent<UIShowHp>()->PersonName()->Text(),
              UI::NewUIText::EscapeMarkup("[ff0000]Rival"))
        << "another player's name is shown as text";
    EXPECT_TRUE(On(clone->GetComponent<UIShowHp>()->PersonNameHolder()));
    bar(true, other, HpType::Elite);
    EXPECT_EQ(hud->HeadBarOf(other), clone) << "refreshed, not a second bar";
    EXPECT_EQ(bars(), start + 1);
    EXPECT_FALSE(On(clone->GetComponent<UIShowHp>()->PersonNameHolder()))
        << "a bar without a name and level has no name line";
    bar(false, other, HpType::Elite);
    EXPECT_EQ(hud->HeadBarOf(other), nullptr);
    Step();
    EXPECT_EQ(bars(), start);

    hud->GetGameObject()->SetActive(false);
    hud->GetGameObject()->SetActive(true);
    const int numbers = Using("DamageNormalCache");
    Hit(other, monster, 10, DamageType::Normal);
    EXPECT_EQ(Using("DamageNormalCache"), numbers + 1);
}

// The level-up banner shows the new level for 2 s; the cast bar takes the cast and hides with its
// end.
TEST_F(BattleMenuFeedbackTest, LevelUpBannerAndCastBar) {
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamOnPlayerLevelUp{7});
    Step();
    platform::GameObject* banner = hud->LevelUpEffect();
    ASSERT_TRUE(On(banner));
    EXPECT_EQ(banner->GetTransform()
                  ->Find("txtlv")
                  ->GetGameObject()
                  ->GetComponent<platform::ui::UiLabel>()
                  ->Text(),
              "7");
    for (int i = 0; i < 30 * 2 + 3; ++i)
        Step();
    EXPECT_FALSE(On(banner));

    MessageParamShowSkillCast cast;
    cast.target = monster;
    cast.IsShow = true;
    cast.SkillName = "Roar";
    broker.Publish(cast);
    EXPECT_EQ(hud->SkillCastingBar()->SkillName()->Text(), "Roar");
    hud->SkillCastingBar()->GetGameObject()->SetActive(true);
    cast.IsShow = false;
    broker.Publish(cast);
    EXPECT_FALSE(On(hud->SkillCastingBar()->GetGameObject()));
}

// After a warm-up minute of the main battle, two more minutes of hits make no object under the HUD.
TEST_F(BattleMenuFeedbackTest, AWarmBattleMakesNoHudObjects) {
    const auto objects = [&] {
        return hud->GetGameObject()->GetComponentsInChildren<platform::Transform>(true).size();
    };
    int hits = 0;
    auto counting = platform::rx::MessageBroker::Default().Receive<PersonAttackArgs>().Subscribe(
        [&](const PersonAttackArgs&) { ++hits; });
    StepUntil([] { return false; }, 30 * 60);
    const std::size_t warm = objects();
    const int warmHits = hits;
    StepUntil([] { return false; }, 30 * 120);
    EXPECT_GT(hits - warmHits, 100) << "the battle went on hitting";
    EXPECT_EQ(objects(), warm);
    counting.Dispose();
}

}  // namespace
}  // namespace Orvex::Data::Test
