// The actor's skill set: slots that cannot be built, slot changes (append, remove, replace, the
// wait for a running use), the cool-down ratios skills copy and receive, the critical streak, the
// animation messages without an active skill, break-down, reset and disposal, and a use whose own
// hit ends the fight.
#include "SkillFixture.h"
#include "battle/actors/BattleMessages.h"

namespace Orvex::Data::Test {
namespace {

class PersonSkillTest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        Config::OneSkill container;
        container.set_skillid(100000);
        container.add_skillcontainer();  // a stage without an active skill is passed over
        container.add_skillcontainer()->set_activeskill(9603);
        Rows({{9601, SkillRow(9600, 3)},
              {9602, SkillRow(9600, 5)},
              {9603, SkillRow(9600, 9)},
              {701, SkillRow(100)},
              {1201, container}});
    }

    // Names of the slots' entries, "-" for an empty slot.
    static std::vector<std::string> Slots(Person& person) {
        std::vector<std::string> slots;
        auto* set = person.personSkill();
        for (int i = 0; i < set->SkillCount(); ++i) {
            auto* skill = Slot(person, i);
            slots.push_back(skill != nullptr ? std::to_string(skill->data->ID) : "-");
        }
        return slots;
    }
    void Exit(Person& person) { person.GetGameObject()->SendMessage("AnimMsgSkilExit"); }

    SkillRegistry::TestEntries testClass = TestSkillFor({9600});
};

TEST_F(PersonSkillTest, ASlotThatCannotBeBuiltStaysEmptyAndTheRestIsBuilt) {
    auto& used = Record<MessageParamUseSkillSuccess>();
    auto& failed = Record<MessageParamUseSkillFailed>();
    auto* actor = Actor("Actor", {SkillEntry(701), SkillEntry(555), nullptr, SkillEntry(9601)});
    EXPECT_EQ(Slots(*actor), (std::vector<std::string>{"-", "-", "-", "9601"}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(EndsWith(errors[0], "Skill key Id Error:701,skill Id=100")) << errors[0];
    EXPECT_TRUE(EndsWith(errors[1], "无法找到id为555的技能配置信息")) << errors[1];
    for (int index : {0, 1, 2, 4, -1})
        EXPECT_FALSE(actor->TryUseSkill(index)) << index;
    EXPECT_TRUE(used.empty());
    EXPECT_TRUE(failed.empty());

    // Every set-wide call passes the empty slots over.
    auto* set = actor->personSkill();
    set->AwakeAllSkills();
    set->AddCoolDownRation(0.5f);
    set->ResetAllSkill();
    EXPECT_EQ(set->CurrentCd(0), nullptr);
    EXPECT_FLOAT_EQ(set->CurrentCd(3)->CoolDownRationAdd, 0.5f);
    set->Dispose();
    EXPECT_EQ(set->SkillCount(), 4);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(PersonSkillTest, EntryChangesAppendRemoveAndReplaceSlots) {
    auto& changes = Record<MessageParamChangeShowSkill>();
    auto* actor = Actor("Actor", {SkillEntry(9601)});
    auto* set = actor->personSkill();
    set->OnSkillChange(9602, 1, 5, std::nullopt);  // past the end: appended, no message
    EXPECT_EQ(Slots(*actor), (std::vector<std::string>{"9601", "9602"}));
    EXPECT_TRUE(changes.empty());
    set->OnSkillChange(0, 0, 2, std::nullopt);  // an appended empty entry adds no slot
    EXPECT_EQ(set->AllSkills()->Count(), 3);
    EXPECT_EQ(set->SkillCount(), 2);
    set->OnSkillChange(9601, 1, 2, std::nullopt);  // that entry filled: its slot appears
    EXPECT_EQ(Slots(*actor), (std::vector<std::string>{"9601", "9602", "9601"}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].changeIndex, 2);
    EXPECT_EQ(changes[0].newSkill, set->SkillAt(2));

    set->OnSkillChange(0, 0, 1, std::nullopt);  // removed: the slot stays, empty
    EXPECT_EQ(Slots(*actor), (std::vector<std::string>{"9601", "-", "9601"}));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].newSkill, nullptr);
    set->OnSkillChange(0, 0, 1, std::nullopt);  // empty stays empty, silently
    EXPECT_EQ(changes.size(), 2u);

    // Replaced outside a use: at once, on a full running cool-down of the new row.
    set->OnSkillChange(9602, 2, 0, std::nullopt);
    EXPECT_EQ(Slots(*actor), (std::vector<std::string>{"9602", "-", "9601"}));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].newSkill, set->SkillAt(0));
    auto* cd = set->CurrentCd(0);
    EXPECT_FLOAT_EQ(cd->CD.Value(), 5);
    EXPECT_EQ(cd->CurrentSaveCount.Value(), 0);
    EXPECT_TRUE(cd->isRunningCount());
    EXPECT_EQ(trace.back(), "9602 initproc");
}

TEST_F(PersonSkillTest, ReplacingTheActiveSkillWaitsForItsExitOrTwoSeconds) {
    struct Case {
        bool exits;
        int frames;  // until the slot holds the new skill
    };
    for (const Case& c : {Case{true, 10}, Case{false, 60}}) {
        auto* actor = Actor("Actor", {SkillEntry(9601)});
        auto* set = actor->personSkill();
        ASSERT_TRUE(actor->TryUseSkill(0));
        set->OnSkillChange(9602, 1, 0, std::nullopt);
        int frames = 0;
        while (Slot(*actor, 0)->data->ID == 9601 && frames < 100) {
            Step();
            ++frames;
            if (c.exits && frames == 9)
                Exit(*actor);
        }
        EXPECT_NEAR(frames, c.frames, 1) << c.exits;
        EXPECT_FLOAT_EQ(set->CurrentCd(0)->CD.Value(), 5);
        platform::GameObject::Destroy(actor->GetGameObject());
        Step();
    }

    // A container row waits on the row of its first stage with an active skill.
    auto* actor = Actor("Actor", {SkillEntry(9601)});
    actor->personSkill()->OnSkillChange(1201, 3, 0, std::nullopt);
    const auto& entry = (*actor->personSkill()->AllSkills())[0];
    EXPECT_FLOAT_EQ(entry->InitCD, 9);
    EXPECT_TRUE(entry->ActiveInitCd);
}

TEST_F(PersonSkillTest, SkillsCopyTheSetsRatioWhenMadeAndOnlyAddCoolDownRationReachesThemLater) {
    auto* attr = Attr({{105, 1000}});
    attr->SkillCountDownReduceRation.SetValue(0.5f);
    auto* actor = attr->GetGameObject()->AddComponent<Person>();
    auto list = std::make_shared<SkillList>();
    list->Add(SkillEntry(9601));
    actor->Init(attr, list, false, false, false, 1, Config::ElementType::None);
    auto* set = actor->personSkill();
    EXPECT_FLOAT_EQ(set->CurrentCd(0)->CoolDownRationAdd, 0);  // made before the set followed
    EXPECT_FLOAT_EQ(set->SkillCoolDownRation(), 0.5f);

    set->AddCoolDownRation(0.25f);
    set->OnSkillChange(9602, 1, 1, std::nullopt);
    EXPECT_FLOAT_EQ(set->CurrentCd(0)->CoolDownRationAdd, 0.25f);
    EXPECT_FLOAT_EQ(set->CurrentCd(1)->CoolDownRationAdd, 0.75f);
    attr->SkillCountDownReduceRation.SetValue(1);  // the set follows, its skills do not
    EXPECT_FLOAT_EQ(set->SkillCoolDownRation(), 1.25f);
    EXPECT_FLOAT_EQ(set->CurrentCd(1)->CoolDownRationAdd, 0.75f);
    set->SubCoolDownRation(0.25f);
    EXPECT_FLOAT_EQ(set->CurrentCd(0)->CoolDownRationAdd, 0);
    EXPECT_FLOAT_EQ(set->CurrentCd(1)->CoolDownRationAdd, 0.5f);
    EXPECT_FLOAT_EQ(set->SkillCoolDownRationAdded, 0);
}

TEST_F(PersonSkillTest, TheStreakCountsRawTestsWhateverTheOverrideSays) {
    auto* owner = Actor("Owner", {});
    auto* target = Fighter("Target", {{105, 1000}});
    auto* set = owner->personSkill();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(set->IsCritcal(target, 7));  // no chance at all
        EXPECT_EQ(set->UnCritcalCount(), n + 1);
    }
    std::vector<bool> told;
    set->OnCalcCritcal.Subscribe([&](Person* t, bool raw, std::uint32_t id) {
        told.push_back(raw && t == target && id == 7);
        return true;
    });
    set->OnCalcCritcal.Subscribe([](Person*, bool, std::uint32_t) { return false; });
    owner->PersonAttr()->AllwaysCritcal = true;
    EXPECT_FALSE(set->IsCritcal(target, 7));  // the last handler decides
    EXPECT_EQ(set->UnCritcalCount(), 1);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_FALSE(set->IsCritcal(nullptr, 7));  // no target store: no critical
    EXPECT_EQ(set->UnCritcalCount(), 2);
}

TEST_F(PersonSkillTest, AnimationMessagesWithoutAnActiveSkillAreLoggedAndTheExitStillLeaves) {
    auto* actor = Actor("Hero7", {SkillEntry(9601)});
    std::vector<std::size_t> errorsAtExit;
    actor->OnSkillExit.Subscribe([&] { errorsAtExit.push_back(errors.size()); });
    auto* object = actor->GetGameObject();
    for (const char* message :
         {"AnimMsgSkilingBegine", "AnimMsgPlaySound", "AnimMsgEnableSkillDamage"})
        object->SendMessage(message);
    EXPECT_EQ(actor->state(), Person::PersonState::Idle);  // no events raised
    object->SendMessage("AnimMsgSkilingEnd");              // no skill needed
    EXPECT_EQ(actor->state(), Person::PersonState::SkillPost);
    object->SendMessage("AnimMsgSkilExit");
    EXPECT_EQ(errorsAtExit, std::vector<std::size_t>{3});  // the exit first, then the log
    ASSERT_EQ(errors.size(), 4u);
    for (const auto& line : errors)
        EXPECT_TRUE(EndsWith(line, "activeSkill is NULL,person=Hero7")) << line;
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "9601 exit"), 0);
}

TEST_F(PersonSkillTest, BreakDownResetAndDispose) {
    auto* actor = Actor("Actor", {SkillEntry(9601), SkillEntry(9602)});
    auto* set = actor->personSkill();
    EXPECT_FALSE(set->BreakDown());  // nothing used yet
    ASSERT_TRUE(actor->TryUseSkill(0));
    EXPECT_FALSE(set->BreakDown());  // the skill refuses
    EXPECT_TRUE(actor->isInSkill);
    Slot(*actor, 0)->breakable = true;
    trace.clear();
    EXPECT_TRUE(set->BreakDown());
    EXPECT_FALSE(actor->isInSkill);
    EXPECT_EQ(trace, (std::vector<std::string>{"9601 break", "9601 exit"}));

    ASSERT_TRUE(actor->TryUseSkill(1));
    int exits = 0;
    actor->OnSkillExit.Subscribe([&] { ++exits; });
    trace.clear();
    set->ResetAllSkill();
    EXPECT_FALSE(actor->isInSkill);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"9601 reset", "9602 reset"}));
    EXPECT_TRUE(set->CurrentCd(0)->CanUse());

    set->AutoUseSkills();
    ASSERT_NE(set->AutoUse(), nullptr);
    trace.clear();
    set->Dispose();
    EXPECT_EQ(trace, (std::vector<std::string>{"9601 destroy", "9602 destroy"}));
    EXPECT_EQ(set->SkillCount(), 2);
    EXPECT_EQ(set->SkillAt(0), nullptr);
    EXPECT_EQ(set->AutoUse(), nullptr);
    EXPECT_EQ(gameManager.RunningCoroutineCount(), 0);
    Step();
    EXPECT_TRUE(actor->GetGameObject()->GetComponents<TestSkill>().empty());
}

// A use whose own hit ends the fight (the floor's boss killed, whose floor end resets the skills
// inside the use) leaves no skill running: marked running, the actor would wait frame after frame
// for an exit the reset had stopped, and never use a skill, move or attack again.
TEST_F(PersonSkillTest, AUseWhoseHitEndsTheFightLeavesNoSkillRunning) {
    auto* actor = Actor("Actor", {SkillEntry(9601), SkillEntry(9602)});
    auto* set = actor->personSkill();
    Slot(*actor, 1)->OnUse = [set] { set->ResetAllSkill(); };
    EXPECT_FALSE(actor->TryUseSkill(1));
    EXPECT_FALSE(actor->isInSkill);
    for (int frame = 0; frame < 400; ++frame)
        Step();
    EXPECT_FALSE(actor->isInSkill);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "9601 exit"), 0);
    // The next use is taken, and an ordinary one runs until its exit.
    Slot(*actor, 1)->OnUse = nullptr;
    ASSERT_TRUE(actor->TryUseSkill(0));
    EXPECT_TRUE(actor->isInSkill);
    Exit(*actor);
    EXPECT_FALSE(actor->isInSkill);
}

}  // namespace
}  // namespace Orvex::Data::Test
