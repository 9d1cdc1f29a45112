// An actor with three slots (a one-charge and a two-charge test skill, a row without a class) in a
// stepped fight: uses through the actor's gate, the animation messages and the bus messages, the
// charges refilling under the set's cool-down ratio, a slot replaced in the middle of its use and
// the critical streak; the same seed gives the same trace, another seed another.
#include <algorithm>

#include "SkillFixture.h"
#include "battle/actors/BattleMessages.h"

namespace Orvex::Data::Test {
namespace {

class SkillSetBattle : public SkillFixture {
protected:
    struct Outcome {
        std::vector<std::string> trace;  // "@<frame>" before the lines of each frame
        std::vector<int> firstSlotUses;  // frames of the one-charge skill's uses
        bool gapSlotRefused = false;
        bool replacedMidUse = false;
        int replacedAt = -1;       // frame the replacement was asked for
        int replacementMade = -1;  // frame the new skill appeared
        float replacementCd = 0;
        std::int32_t streak = 0;
        int damageSinceCritical = 0;
    };

    template <class M>
    void Note(const std::function<std::string(const M&)>& text) {
        platform::rx::MessageBroker::Default()
            .Receive<M>()
            .Subscribe([this, text](const M& m) { trace.push_back(text(m)); })
            .AddTo(subscriptions);
    }

    Outcome Fight(std::int32_t seed) {
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
        subscriptions.Clear();
        trace.clear();
        BattleServices::BeginBattle(seed);
        Note<MessageParamUseSkillSuccess>(
            [](const auto& m) { return "used slot " + std::to_string(m.skillIndex); });
        Note<MessageParamUseSkillFailed>(
            [](const auto& m) { return "refused slot " + std::to_string(m.skillIndex); });
        Note<MessageParamSkillCritical>([](const auto&) { return std::string("critical"); });
        Note<MessageParamKillCount>(
            [](const auto& m) { return "kills " + std::to_string(m.count); });
        Note<MessageParamChangeShowSkill>(
            [](const auto& m) { return "slot " + std::to_string(m.changeIndex) + " changed"; });

        auto* caster = Actor("Caster", {SkillEntry(9501), SkillEntry(9502), SkillEntry(9503)},
                             {{105, 1000}, {110, 60}, {100, 10}, {102, 1}, {113, 0.4f}});
        std::vector<Person*> targets;
        for (int i = 0; i < 3; ++i)
            targets.push_back(Fighter("T" + std::to_string(i), {{105, 500.0f + 300 * i}}));
        auto* set = caster->personSkill();
        set->AddCoolDownRation(0.5f);

        Outcome out;
        out.gapSlotRefused = !caster->TryUseSkill(2);
        int useFrame = -1;
        int usedSlot = -1;
        const char* moments[] = {"AnimMsgSkilingBegine", "AnimMsgPlaySound",
                                 "AnimMsgEnableSkillDamage", "AnimMsgSkilingEnd",
                                 "AnimMsgSkilExit"};
        for (int frame = 0; frame < 360; ++frame) {
            trace.push_back("@" + std::to_string(frame));
            for (int slot = 0; slot < set->SkillCount(); ++slot) {
                if (auto* skill = Slot(*caster, slot))
                    skill->targets = targets;
            }
            if (!caster->isInSkill) {
                for (int slot : {1, 0}) {
                    auto* cd = set->CurrentCd(slot);
                    if (cd != nullptr && cd->CanUse() && caster->TryUseSkill(slot)) {
                        useFrame = frame;
                        usedSlot = slot;
                        if (slot == 0 && out.replacedAt < 0)
                            out.firstSlotUses.push_back(frame);
                        break;
                    }
                }
            } else {
                const int moment = (frame - useFrame) / 2 - 1;  // every second frame from the 2nd
                if ((frame - useFrame) % 2 == 0 && moment >= 0 && moment < 5)
                    caster->GetGameObject()->SendMessage(moments[moment]);
            }
            if (frame >= 150 && out.replacedAt < 0 && caster->isInSkill && usedSlot == 0) {
                out.replacedAt = frame;
                set->OnSkillChange(9504, 1, 0, std::nullopt);
                out.replacedMidUse = Slot(*caster, 0)->data->ID == 9501;
            }
            Step();
            if (out.replacedAt >= 0 && out.replacementMade < 0 &&
                Slot(*caster, 0)->data->ID == 9504) {
                out.replacementMade = frame;
                out.replacementCd = set->CurrentCd(0)->CD.Value();
            }
        }
        out.streak = set->UnCritcalCount();
        for (const auto& line : trace) {
            if (line.ends_with(" damage critical"))
                out.damageSinceCritical = 0;
            else if (line.ends_with(" damage"))
                ++out.damageSinceCritical;
        }
        out.trace = trace;
        subscriptions.Clear();
        return out;
    }

    SkillRegistry::TestEntries testClass = TestSkillFor({9500});
};

TEST_F(SkillSetBattle, ThreeSlotsFightOnTheSteppedClockAndASeedFixesTheTrace) {
    Rows({{9501, SkillRow(9500, 3)},
          {9502, SkillRow(9500, 4, {1, 2})},
          {9503, SkillRow(7777)},
          {9504, SkillRow(9500, 2)}});
    const Outcome first = Fight(7);
    const auto& t = first.trace;
    auto count = [&](const std::string& line) { return std::count(t.begin(), t.end(), line); };
    EXPECT_TRUE(first.gapSlotRefused);
    EXPECT_EQ(count("refused slot 2"), 0);  // an empty slot says nothing

    // The two-charge skill goes twice before the one-charge skill gets its first turn.
    const auto firstUse = std::find(t.begin(), t.end(), "9501 use");
    ASSERT_NE(firstUse, t.end());
    EXPECT_EQ(std::count(t.begin(), firstUse, std::string("9502 use")), 2);
    // A use runs begin, sound, damage and exit once each, in that order, then the next use.
    const auto used = std::find(firstUse, t.end(), "used slot 0");
    std::vector<std::string> phases;
    for (auto it = used + 1; it != t.end() && phases.size() < 4; ++it) {
        if (it->starts_with("9501 "))
            phases.push_back(it->substr(5, it->find(' ', 5) - 5));
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"begin", "sound", "damage", "exit"}));

    // Its cool-down of 3 s runs at 1.5 times game speed: ready again after 2 s, not 3.
    ASSERT_GE(first.firstSlotUses.size(), 2u);
    EXPECT_GE(first.firstSlotUses[1] - first.firstSlotUses[0], 59);
    EXPECT_LT(first.firstSlotUses[1] - first.firstSlotUses[0], 90);

    // Replaced in the middle of a use: the slot changes at the use's exit, on the new row's full
    // cool-down under the same ratio.
    EXPECT_TRUE(first.replacedMidUse);
    EXPECT_GT(first.replacementMade, first.replacedAt);
    EXPECT_LE(first.replacementMade, first.replacedAt + 12);
    EXPECT_NEAR(first.replacementCd, 2, 0.06f);
    EXPECT_EQ(count("slot 0 changed"), 1);
    EXPECT_GT(count("9504 use"), 0);

    // The streak is one more than the damage moments since the last critical one.
    EXPECT_GT(count("critical"), 0);
    EXPECT_EQ(first.streak, first.damageSinceCritical + 1);

    EXPECT_EQ(Fight(7).trace, first.trace);
    EXPECT_NE(Fight(8).trace, first.trace);
}

}  // namespace
}  // namespace Orvex::Data::Test
