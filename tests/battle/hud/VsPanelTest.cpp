// The boss VS panel on a test HUD root: the layouts with and without counter-skill words, the
// countered and open words, the restraint effects over the element icons, the sequence's length
// and a word look-up that fails.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/flow/FlowFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowVSPanel.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/Skill.h"
#include "framework/FlintExtensions.h"
#include "framework/IGrayLook.h"
#include "framework/ITranslationProvider.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Data::Test {
namespace {

using Element = Config::ElementType;
using BossMonster = Orvex::Data::Monster;

// Stands in for the grey look and remembers which objects are grey at the moment. Greying twice
// leaves one entry and ungreying an object that is not grey does nothing. The pointers serve as
// keys and are not dereferenced.
class GreyRecorder final : public Flint::IGrayLook {
public:
    void EnableGray(platform::GameObject& object) override { grey.insert(&object); }
    void DisableGray(platform::GameObject& object) override { grey.erase(&object); }
    std::set<platform::GameObject*> grey;
};

// Makes term look-ups throw while look-ups by id still answer with the number as text, so a
// failure comes from a skill word's term and not from other texts.
class FailingTerms final : public Flint::ITranslationProvider {
public:
    std::string GetTransResultById(std::int32_t id) override { return std::to_string(id); }
    std::string GetTermTranslation(std::string_view) override {
        throw std::runtime_error("no language source");
    }
};

// Fixture with one panel and one hero per test. Bosses are built on demand with chosen skills and
// element. The panel switches itself off when its sequence ends, so a test activates it again
// before the next Show.
class VsPanelTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        BattleHud::RegisterTemplates();
        hud = platform::GameObject::Create("BattleMenu");
        HudLook::SetPlaneObject(hud);
        auto prefab = platform::Resources::Load<platform::Prefab>(BattleHud::VSPanelRes);
        panel = prefab->Instantiate(hud)->GetComponent<UIShowVSPanel>();
        // Installed before any Show, so that greying done by the panel lands in the recorder.
        Flint::FlintExtensions::SetGrayLook(&greys);
        auto model = Model();
        model->Name()->SetValue(std::string("[ff0000]Ayla[-]"));  // a name with markup
        hero = Hero(model);
    }
    void TearDown() override {
        // Both were given as plain pointers. The recorder goes with the fixture and a failing
        // provider with its test body, so the static slots are emptied before anything else is
        // torn down.
        Flint::FlintExtensions::SetGrayLook(nullptr);
        Flint::FlintExtensions::SetTranslationProvider(nullptr);
        FlowFixture::TearDown();
    }

    // A boss of the sample skill rows `skills`, of `element`.
    BossMonster* Boss(const std::vector<std::uint32_t>& skills, Element element = Element::Fire) {
        auto list = std::make_shared<SkillList>();
        for (std::uint32_t id : skills) {
            auto entry = std::make_shared<PersonSkillData>();
            entry->ID = id;
            entry->level = 1;
            list->Add(entry);
        }
        const std::vector<BuffData> buffs{{105, 1000}, {100, 1}, {102, 1}, {103, 1}};
        // The object's name is what the panel prints as the boss name.
        auto* object = platform::GameObject::Create("Stone Giant");
        auto* person = object->AddComponent<Person>();
        person->Init(&buffs, list, Level(1), 1, 0, 0, 0, 0, element, MonsterRacial::None);
        return object->AddComponent<BossMonster>();
    }
    void GiveHero(std::uint32_t skillId) {
        PersonSkill* skills = hero->person()->personSkill();
        // Uses the current count as the slot index, which appends the skill at level 1. The new
        // skill is then found at SkillCount() - 1.
        skills->OnSkillChange(skillId, 1, skills->SkillCount(), std::nullopt);
    }
    // The seconds from Show until the panel has hidden itself (at most 10).
    float Play(BossMonster* boss) {
        // A finished play leaves the panel inactive, so it is switched on again for the next one.
        // The 10 s limit stops the loop if the panel never clears IsShowing.
        panel->GetGameObject()->SetActive(true);
        const float start = platform::Time::time();
        panel->Show(hero, boss);
        while (panel->IsShowing && platform::Time::time() - start < 10)
            Step();
        return platform::Time::time() - start;
    }
    // Steps whole frames, so the wait can end up to a frame late. The checks below keep a margin
    // around the sequence's times for that.
    void Wait(float seconds) {
        const float end = platform::Time::time() + seconds;
        while (platform::Time::time() < end)
            Step();
    }
    // Counts direct children named like an instance of the template, with "(Clone)" added to its
    // name. Deeper descendants are not counted.
    static int Copies(const platform::GameObject* under, const std::string& templ) {
        int n = 0;
        for (auto* child : under->GetTransform()->Children())
            n += child->GetGameObject()->Name() == templ + "(Clone)" ? 1 : 0;
        return n;
    }

    platform::GameObject* hud = nullptr;
    UIShowVSPanel* panel = nullptr;
    Player* hero = nullptr;
    GreyRecorder greys;
};

// Three plays on one panel: a boss without skills (first layout), a boss with an open word (second
// layout), and the same boss after the hero has learned the counter.
TEST_F(VsPanelTest, WordsChooseTheLayoutAndTheHerosCounterGreysTheirWord) {
    BossMonster* plain = Boss({});
    panel->GetGameObject()->SetActive(true);
    panel->Show(hero, plain);
    EXPECT_TRUE(panel->IsShowing);
    EXPECT_TRUE(panel->Boss1Holder()->ActiveSelf());
    EXPECT_FALSE(panel->Boss2Holder()->ActiveSelf());
    EXPECT_EQ(panel->BossName(1)->Text(), "Stone Giant");
    EXPECT_EQ(panel->BossElement(1)->SpriteName(), "Fire");
    EXPECT_EQ(panel->PlayerName()->Text(), UI::NewUIText::EscapeMarkup("[ff0000]Ayla[-]"));
    // Outlasts a play without effects, which takes 3 s, so the next Show starts on a finished
    // panel.
    Wait(3.1f);

    BossMonster* warded = Boss({2014, 1001});
    // Confirms that the boss really holds its first skill, so that a missing word below cannot
    // come from a skill that was not loaded.
    ASSERT_NE(warded->person()->personSkill()->SkillAt(0), nullptr);
    const auto open = UIShowVSPanel::GetMonsterExskillName(warded, hero->person());
    ASSERT_TRUE(open.has_value());
    // The boss has 2014 and 1001. Just 2014 yields a word, so one entry comes back.
    ASSERT_EQ(open->size(), 1u) << "only the skills some player skill counters";
    EXPECT_FALSE((*open)[0].Countered);
    EXPECT_EQ((*open)[0].Icon, "skill_2014");

    panel->GetGameObject()->SetActive(true);
    panel->Show(hero, warded);
    EXPECT_FALSE(panel->Boss1Holder()->ActiveSelf());
    EXPECT_TRUE(panel->Boss2Holder()->ActiveSelf());
    EXPECT_EQ(panel->BossName(2)->Text(), "Stone Giant");
    EXPECT_TRUE(panel->WordHolder(0)->ActiveSelf());
    // The word slots that have no entry must be switched off, not left with earlier content.
    for (int i = 1; i < UIShowVSPanel::WordSlots; ++i)
        EXPECT_FALSE(panel->WordHolder(i)->ActiveSelf()) << i;
    EXPECT_EQ(panel->WordText(0)->Text(), (*open)[0].Name);
    EXPECT_EQ(Copies(panel->WordHolder(0), UIShowVSPanel::BuffValid), 1);
    EXPECT_EQ(greys.grey.count(panel->WordHolder(0)), 0u);
    // A play with an effect takes 4.5 s, so 4.6 s passes its end, where the effect copy is
    // removed.
    Wait(4.6f);
    EXPECT_EQ(Copies(panel->WordHolder(0), UIShowVSPanel::BuffValid), 0) << "gone at the finish";

    // This skill counters 2014. The word stays in the list and only its Countered flag turns,
    // which swaps the valid effect for the invalid one and greys the holder.
    GiveHero(10002);
    ASSERT_NE(
        hero->person()->personSkill()->SkillAt(hero->person()->personSkill()->SkillCount() - 1),
        nullptr);
    const auto countered = UIShowVSPanel::GetMonsterExskillName(warded, hero->person());
    ASSERT_TRUE(countered.has_value());
    EXPECT_TRUE((*countered)[0].Countered);
    panel->GetGameObject()->SetActive(true);
    panel->Show(hero, warded);
    EXPECT_EQ(Copies(panel->WordHolder(0), UIShowVSPanel::BuffInvalid), 1);
    EXPECT_EQ(Copies(panel->WordHolder(0), UIShowVSPanel::BuffValid), 0);
    EXPECT_EQ(greys.grey.count(panel->WordHolder(0)), 1u);
}

TEST_F(VsPanelTest, RestraintPutsItsEffectUnderTheRestrainedIcons) {
    // The two elements and the number of big and small effects expected under the boss's icon and
    // the player's icon.
    struct Case {
        Element player, boss;
        int bigBoss, bigPlayer, smallBoss, smallPlayer;
    };
    // Light or Dark against Fire puts a small effect on the boss alone, while Light and Dark mark
    // each other. Wood against Water puts the big one on the boss, and with the sides swapped it
    // moves to the player. Equal elements give nothing.
    const Case cases[] = {
        {Element::Light, Element::Fire, 0, 0, 1, 0}, {Element::Dark, Element::Fire, 0, 0, 1, 0},
        {Element::Light, Element::Dark, 0, 0, 1, 1}, {Element::Dark, Element::Light, 0, 0, 1, 1},
        {Element::Wood, Element::Water, 1, 0, 0, 0}, {Element::Water, Element::Wood, 0, 1, 0, 0},
        {Element::Fire, Element::Fire, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        hero->person()->SetElement(c.player);
        BossMonster* boss = Boss({}, c.boss);
        panel->GetGameObject()->SetActive(true);
        panel->Show(hero, boss);
        // By about 2 s into the play the effects must be in place, and they are still there
        // because such a play runs for 4.5 s.
        Wait(2.05f);
        const auto* bossIcon = panel->BossElement(1)->GetGameObject();
        const auto* playerIcon = panel->PlayerElement()->GetGameObject();
        const std::string at = std::to_string(static_cast<int>(c.player)) + " vs " +
                               std::to_string(static_cast<int>(c.boss));
        EXPECT_EQ(Copies(bossIcon, UIShowVSPanel::SupressBig), c.bigBoss) << at;
        EXPECT_EQ(Copies(playerIcon, UIShowVSPanel::SupressBig), c.bigPlayer) << at;
        EXPECT_EQ(Copies(bossIcon, UIShowVSPanel::SupressSmall), c.smallBoss) << at;
        EXPECT_EQ(Copies(playerIcon, UIShowVSPanel::SupressSmall), c.smallPlayer) << at;
        // Brings the total to just over 5 s, beyond even the longer play, so the panel must be
        // done and its copies removed.
        Wait(3);
        EXPECT_FALSE(panel->IsShowing) << at;
        EXPECT_EQ(Copies(bossIcon, UIShowVSPanel::SupressSmall) +
                      Copies(bossIcon, UIShowVSPanel::SupressBig),
                  0)
            << at;
    }
}

TEST_F(VsPanelTest, ThePlayLastsThreeSecondsOrFourAndAHalfWithAnyEffect) {
    hero->person()->SetElement(Element::Fire);
    const float plain = Play(Boss({}, Element::Fire));
    EXPECT_NEAR(plain, 3.0f, 0.1f);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(panel->GetComponent<platform::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
        UIShowVSPanel::FinishTrigger));
    // Fire against Wood brings in a restraint effect, which is what makes this play longer.
    EXPECT_NEAR(Play(Boss({}, Element::Wood)), 4.5f, 0.1f);
    // Equal elements rule out a restraint effect, so the longer play can come only from the word.
    EXPECT_NEAR(Play(Boss({2014}, Element::Fire)), 4.5f, 0.1f) << "a word counts as an effect";
}

TEST_F(VsPanelTest, AFailedWordLookUpPlaysTheLayoutWithoutWords) {
    BossMonster* warded = Boss({2014});
    FailingTerms failing;
    Flint::FlintExtensions::SetTranslationProvider(&failing);
    EXPECT_FALSE(UIShowVSPanel::GetMonsterExskillName(warded, hero->person()).has_value());
    // Counted before Show, which can look the words up again and log a second error.
    EXPECT_EQ(ErrorsNaming("GetMonsterExskillName:"), 1);
    panel->GetGameObject()->SetActive(true);
    panel->Show(hero, warded);
    // The same skill 2014 chose the second layout when its word could be read. Without a result
    // the panel falls back to the first and still plays.
    EXPECT_TRUE(panel->Boss1Holder()->ActiveSelf());
    EXPECT_FALSE(panel->Boss2Holder()->ActiveSelf());
    // A null boss also gives no value.
    EXPECT_FALSE(UIShowVSPanel::GetMonsterExskillName(nullptr, hero->person()).has_value());
}

}  // namespace
}  // namespace Orvex::Data::Test
