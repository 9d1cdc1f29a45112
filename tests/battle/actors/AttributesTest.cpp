// The attribute table of a fighter: filling, re-initialisation keeping additions, the defaults,
// the derived values and their part-C scales, timed buffs and the control and cool-down tests.
#include <cmath>
#include <limits>

#include "BattleFixture.h"

namespace Orvex::Data::Test {
namespace {

using Attributes = BattleFixture;

// Without a list entry a monster gets attack speed, attack, coefficient and life from defaults,
// and each one is logged with the fighter's name. The order of the log lines is part of the check.
TEST_F(Attributes, EmptyMonsterListGetsTheFourDefaultsInOrder) {
    auto* attr = Attr({}, 1, true, "Goblin");
    // Stops the test if the count is wrong, because the lines below index the log directly.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_TRUE(EndsWith(errors[0], "Goblin 未配置buff[ id = 103 攻击速度],已使用默认值 1"));
    EXPECT_TRUE(EndsWith(errors[1], "Goblin 未配置buff [ id = 100 攻击力]已使用默认值 10"));
    EXPECT_TRUE(EndsWith(errors[2], "Goblin 未配置buff[ id = 102 攻击系数]已使用默认值 1"));
    EXPECT_TRUE(EndsWith(errors[3], "Goblin 未配置buff[ id = 105 生命值]已使用默认值 50"));
    EXPECT_FLOAT_EQ(attr->MaxHp, 50);
    EXPECT_FLOAT_EQ(attr->AttackValue, 10);
    // A critical hit is worth twice the attack value here, 2 × 10.
    EXPECT_FLOAT_EQ(attr->AttackValueCritcal, 20);
    EXPECT_FLOAT_EQ(attr->AttackSpeed.Value(), 1);
    EXPECT_FLOAT_EQ(attr->MoveSpeed, 9);
    // The defaults are additions: the base parts stay 0.
    EXPECT_FLOAT_EQ(attr->BaseValue(100), 0);
}

// Each entry is a base part from the list plus additions made later. Init overwrites the base and
// leaves the additions, so a status survives a re-initialisation.
TEST_F(Attributes, InitReplacesOnlyTheBasePart) {
    auto* attr = Attr({{100, 10}});
    attr->AddBuffValue(100, 5);  // a status
    EXPECT_FLOAT_EQ(attr->BuffValue(100), 15);
    const std::vector<BuffData> next{{100, 12}};
    attr->Init(&next, Level(1), 0.2f, 0, 0, false, 0, false);
    // The new base 12 plus the kept addition 5 makes 17; the old base 10 is gone.
    EXPECT_FLOAT_EQ(attr->BuffValue(100), 17);
    attr->Init(&next, Level(1), 0.2f, 0, 0, false, 0, false);
    // The third argument of Init lands in entry 1. It is set and not added, so a second Init with
    // 0.2 still gives 0.2 and not 0.4.
    EXPECT_FLOAT_EQ(attr->BuffValue(1), 0.2f);
    // No list: the base parts stay.
    attr->Init(nullptr, Level(1), 0.2f, 0, 0, false, 0, false);
    EXPECT_FLOAT_EQ(attr->BuffValue(100), 17);
}

TEST_F(Attributes, ListsSkipUnknownIdsLetTheLaterDuplicateWinAndRefuseNonFiniteValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto* attr = Attr(
        {{400, 7}, {110, 3}, {110, 5}, {112, nan}, {113, std::numeric_limits<float>::infinity()}},
        1, false, "Hero");
    // Of 3 and 5 for the same id the later one stays; they are not summed to 8.
    EXPECT_FLOAT_EQ(attr->BaseValue(110), 5);
    EXPECT_FLOAT_EQ(attr->BuffValue(110), 5);
    EXPECT_FLOAT_EQ(attr->BuffValue(112), 0);
    EXPECT_FLOAT_EQ(attr->BuffValue(113), 0);
    // Only the two non-finite values are logged. The unknown id 400 and the duplicate pass
    // silently, and no defaults are reported because this is not a monster.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Hero: buff 112"), std::string::npos);
    EXPECT_NE(errors[1].find("Hero: buff 113"), std::string::npos);
    EXPECT_FALSE(PersonAttribute::HasEntry(400));
    // An unknown id is skipped in a list, but reading it directly throws.
    EXPECT_THROW(attr->BuffValue(400), std::out_of_range);
    try {
        attr->BuffValue(143);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("143"), std::string::npos);
    }
}

TEST_F(Attributes, ADefaultStaysOnTopOfALaterListedValue) {
    auto* attr = Attr({}, 1, true);
    const std::vector<BuffData> listed{{103, 2}, {100, 10}, {102, 1}, {105, 50}};
    attr->Init(&listed, Level(1), 0, 0, 0, false, 0, true);
    // The first Init found no entry 103 and added the default 1. The listed 2 becomes the base
    // under it, giving 3, because an addition is not withdrawn when a real value arrives.
    EXPECT_FLOAT_EQ(attr->BuffValue(103), 3);
}

TEST_F(Attributes, DisposeThenInitSubscribesOnceAndFollowsTheNewTable) {
    auto* attr = Attr({{105, 100}});
    int maxHpRuns = 0;
    attr->ReactiveMaxHp.Subscribe([&](float) { ++maxHpRuns; }).AddTo(subscriptions);
    // Clears the table and silences its rules, but leaves the derived values as they were until
    // the next Init.
    attr->Dispose();
    EXPECT_FALSE(attr->IsSubscribed());
    EXPECT_FLOAT_EQ(attr->BuffValue(105), 0);
    EXPECT_FLOAT_EQ(attr->MaxHp, 100);  // derived values keep their last values
    const std::vector<BuffData> next{{105, 300}};
    attr->Init(&next, Level(1), 0, 0, 0, false, 0, false);
    EXPECT_FLOAT_EQ(attr->MaxHp, 300);
    // Subscribing and the Init above have already raised the counter, so it is cleared to count
    // the next write alone.
    maxHpRuns = 0;
    // If Init had subscribed the rules a second time, this write would run them twice. The value
    // follows the new table: 300 × (1 + 1) = 600.
    attr->AddBuffValue(106, 1);  // one write, one rule run
    EXPECT_EQ(maxHpRuns, 1);
    EXPECT_FLOAT_EQ(attr->MaxHp, 600);
}

// A pooled actor keeps its table's subscriptions: between Dispose and the next Init its rules stay
// quiet, and that Init derives every value as a fresh table of the same list does, also from
// entries written while they were quiet.
TEST_F(Attributes, AReusedTableDerivesWhatAFreshOneDoes) {
    const std::vector<BuffData> first{{105, 80}, {100, 30}, {102, 2}, {103, 1.5f}, {128, 0.3f}};
    const std::vector<BuffData> next{{105, 50},   {106, 0.2f}, {100, 12},   {102, 1}, {103, 1},
                                     {116, 0.5f}, {110, 20},   {112, 0.5f}, {152, 5}, {108, 0.1f}};
    auto* reused = Attr(first, 3);
    reused->Dispose();
    const float maxHp = reused->MaxHp;
    reused->AddBuffValue(105, 10);
    EXPECT_FLOAT_EQ(reused->MaxHp, maxHp);  // no rule ran
    // Takes the probe value back out, so that both tables enter the loop below with the same
    // additions.
    reused->AddBuffValue(105, -10);
    auto* fresh = platform::GameObject::Create("Fresh")->AddComponent<PersonAttribute>();
    // Written to both tables before Init, while no rule listens. Init has to derive from these
    // additions as well as from the list, or a value such as life would miss the 7 of entry 4.
    const std::pair<std::uint32_t, float> quietWrites[] = {
        {128, 0.2f}, {4, 7}, {157, 0.1f}, {200, 300}, {142, 3}, {159, 0.25f}, {160, 0.5f}};
    for (auto* table : {reused, fresh}) {
        for (const auto& [id, value] : quietWrites)
            table->AddBuffValue(id, value);
        table->Init(&next, Level(2), 0.1f, 0, 0, false, 0, true);
    }
    // Getters paired with names, so that a mismatch is reported under the name of the derived
    // value. A new derived value needs a row here to be compared.
    const std::pair<const char*, float (*)(const PersonAttribute&)> derived[] = {
        {"MaxHp", [](const PersonAttribute& a) { return a.MaxHp; }},
        {"ReactiveMaxHp", [](const PersonAttribute& a) { return a.ReactiveMaxHp.Value(); }},
        {"AttackValue", [](const PersonAttribute& a) { return a.AttackValue; }},
        {"AttackValueCritcal", [](const PersonAttribute& a) { return a.AttackValueCritcal; }},
        {"AttackValueSkill", [](const PersonAttribute& a) { return a.AttackValueSkill; }},
        {"AttackSpeed", [](const PersonAttribute& a) { return a.AttackSpeed.Value(); }},
        {"SkillAttackValuePartC",
         [](const PersonAttribute& a) { return a.SkillAttackValuePartC.Value(); }},
        {"MoveSpeed", [](const PersonAttribute& a) { return a.MoveSpeed; }},
        {"HpStealRatio", [](const PersonAttribute& a) { return a.HpStealRatio; }},
        {"AttackValuePartC", [](const PersonAttribute& a) { return a.AttackValuePartC.Value(); }},
        {"AttackValueSkillCritcal",
         [](const PersonAttribute& a) { return a.AttackValueSkillCritcal; }},
        {"SkillCountDownReduceRation",
         [](const PersonAttribute& a) { return a.SkillCountDownReduceRation.Value(); }},
    };
    for (const auto& [name, value] : derived) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(value(*reused), value(*fresh));
    }
    // A fixed number guards against both tables being wrong alike: 50 × (1 + 0.2) × (1 + 0.1) + 7
    // = 73, with 0.1 from Init and 7 from the quiet write.
    EXPECT_FLOAT_EQ(reused->MaxHp, 73);
    // One write, one run of its rule, as on the fresh table.
    int runs = 0;
    reused->ReactiveMaxHp.Subscribe([&](float) { ++runs; }).AddTo(subscriptions);
    // Subscribing delivers the current value at once, so the counter is cleared again before the
    // write.
    runs = 0;
    reused->AddBuffValue(106, 1);
    EXPECT_EQ(runs, 1);
}

// An entry's property is made when first asked for: it must show what the table wrote before, hand
// a late subscriber the current value, drive the rules when an outsider writes it, and stay the
// same live property through a pooled actor's Dispose and next Init.
TEST_F(Attributes, AnEntryAskedForLateShowsAndDrivesTheTable) {
    auto* attr = Attr({{105, 50}, {100, 10}, {102, 1}});
    const float hp = attr->MaxHp;
    attr->AddBuffValue(106, 1);  // written before anyone asked for 106
    // Entry 106 is a share added to life, so 1 doubles it, even though nobody has asked for its
    // property yet.
    EXPECT_FLOAT_EQ(attr->MaxHp, 2 * hp);
    const PersonAttribute& constAttr = *attr;
    // Read through a const reference, the late-made property must already show the earlier write.
    EXPECT_FLOAT_EQ(constAttr.Buff(106).Value(), 1);
    std::vector<float> heard;
    attr->Buff(106).Subscribe([&](float v) { heard.push_back(v); }).AddTo(subscriptions);
    EXPECT_EQ(heard, std::vector<float>{1});  // the current value at once

    // The reference is kept across Dispose and Init below, to check that it does not go stale.
    auto& entry = attr->Buff(105);
    entry.SetValue(100);  // an outsider's write runs the rule
    // Life is now 100 × (1 + 1), four times the first value of 50 × 1.
    EXPECT_FLOAT_EQ(attr->MaxHp, 4 * hp);
    EXPECT_FLOAT_EQ(attr->BuffValue(105), 100);
    attr->AddBuffValue(106, 1);
    // Entry 106 has risen to 2, so life is 100 × (1 + 2), six times the first value.
    EXPECT_FLOAT_EQ(attr->MaxHp, 6 * hp);
    EXPECT_EQ(heard, (std::vector<float>{1, 2}));

    attr->Dispose();
    // Dispose sets the entry to 0 and the subscriber hears it; its subscription stays in place.
    EXPECT_EQ(heard, (std::vector<float>{1, 2, 0}));
    const std::vector<BuffData> next{{105, 50}, {106, 1}, {100, 10}, {102, 1}};
    attr->Init(&next, Level(1), 0, 0, 0, false, 0, false);
    // The same object at the same address, so holders of the reference need not ask again after a
    // reuse.
    EXPECT_EQ(&attr->Buff(105), &entry);
    EXPECT_EQ(heard, (std::vector<float>{1, 2, 0, 1}));
    EXPECT_FLOAT_EQ(attr->MaxHp, 2 * hp);
    entry.SetValue(25);
    // The old reference still drives the rules: 25 × (1 + 1) is the first life value again.
    EXPECT_FLOAT_EQ(attr->MaxHp, hp);
}

TEST_F(Attributes, CopyFromOtherAttrCopiesTheTableOnly) {
    auto* source = Attr({{100, 40}});
    source->AddBuffValue(100, 2);
    source->HitRate = 0.5f;
    auto* copy = Attr({});
    copy->CopyFromOtherAttr(*source);
    // Base 40 and addition 2 are copied as separate parts, so a later Init on the copy would
    // replace only the 40.
    EXPECT_FLOAT_EQ(copy->BuffValue(100), 42);
    EXPECT_FLOAT_EQ(copy->BaseValue(100), 40);
    // HitRate is a plain field outside the table, so the copy keeps its own 1 and not the source's
    // 0.5.
    EXPECT_FLOAT_EQ(copy->HitRate, 1);
    EXPECT_FLOAT_EQ(copy->AttackValue, source->AttackValue);
}

TEST_F(Attributes, AttackSpeedFollowsTheRatingAndTheLevelCube) {
    struct Case {
        std::uint32_t level;
        float rating;
        float x;
    };
    // The share is rating / (rating + 1500 × level³). At level 2 that is 1500 / (1500 + 12000),
    // and at level 200 the product is 1.2e10, which does not fit in 32 bits. Level 0 with rating 0
    // would divide 0 by 0 and must give 0.
    const Case cases[] = {
        {1, 0, 0}, {1, 1500, 0.5f}, {2, 1500, 1500.0f / 13500.0f}, {200, 1.2e10f, 0.5f}, {0, 0, 0}};
    for (const auto& c : cases) {
        auto* attr = Attr({{103, 1}, {200, c.rating}}, c.level);
        EXPECT_FLOAT_EQ(attr->SkillCountDownReduceRation.Value(), c.x) << c.level;
        EXPECT_FLOAT_EQ(attr->AttackSpeed.Value(), 1 + c.x) << c.level;
    }
    // The level observable drives the rule too.
    auto& level = Level(1);
    auto* attr = platform::GameObject::Create("L")->AddComponent<PersonAttribute>();
    const std::vector<BuffData> buffs{{103, 1}, {200, 1500}};
    attr->Init(&buffs, level, 0, 0, 0, false, 0, false);
    // Only the observable changes and Init is not called again, so the table must be listening to
    // the very object it was given.
    level.SetValue(2);
    EXPECT_EQ(attr->Level(), 2u);
    EXPECT_FLOAT_EQ(attr->SkillCountDownReduceRation.Value(), 1500.0f / 13500.0f);
}

TEST_F(Attributes, DerivedValuesFollowTheirRules) {
    auto* hp = Attr({{105, 50}, {106, 0.2f}, {155, 0.5f}, {151, 10}, {1, 0.1f}, {4, 100}});
    // Traced: 50 × 1.2 × 1.5 = 90, plus 10 is 100, times 1.1 is 110, plus the flat 100 of entry 4
    // is 210. Entry 4 comes last and is not scaled.
    EXPECT_FLOAT_EQ(hp->MaxHp, 210);

    auto* negative = Attr({{105, -10}});
    // A life total below zero is replaced by 100 in both the field and the observable, and the bad
    // value is logged once.
    EXPECT_FLOAT_EQ(negative->MaxHp, 100);
    EXPECT_FLOAT_EQ(negative->ReactiveMaxHp.Value(), 100);
    EXPECT_EQ(std::count(engineErrors.begin(), engineErrors.end(), "MaxHp =-10"), 1);

    auto* noCoefficient = Attr({{100, 10}});
    // Entry 102 is the coefficient; without it the attack of 10 counts for nothing and the result
    // is 1 rather than 0, with the critical value at twice that.
    EXPECT_FLOAT_EQ(noCoefficient->AttackValue, 1);
    EXPECT_FLOAT_EQ(noCoefficient->AttackValueCritcal, 2);

    auto* skill =
        Attr({{110, 20}, {112, 0.5f}, {160, 0.5f}, {152, 5}, {102, 1}, {127, 0.1f}, {126, 0.2f}});
    // Entries 112 and 160 are summed before they scale: 20 × (1 + 0.5 + 0.5) = 40. Multiplied one
    // after the other they would give 45.
    EXPECT_FLOAT_EQ(skill->SkillAttackValuePartC.Value(), 40);
    // The flat 5 of entry 152 is added before the last scale, whose shares are summed too: (40 +
    // 5) × (1 + 0.1 + 0.2) = 58.5.
    EXPECT_FLOAT_EQ(skill->AttackValueSkill, 58.5f);

    auto* misc = Attr({{128, 0.1f}});
    // The base speed is 9, and entry 128 adds its share: 9 × 1.1.
    EXPECT_FLOAT_EQ(misc->MoveSpeed, 9.9f);
    misc->AddBuffValue(108, 0.05f);
    EXPECT_FLOAT_EQ(misc->HpStealRatio, 0.05f);
}

TEST_F(Attributes, PartCScaleSurvivesRecomputeAndItsSubRemovesExactlyIt) {
    auto* attr = Attr({{100, 100}, {102, 1}});
    const float plainC = attr->AttackValuePartC.Value();
    const float plainValue = attr->AttackValue;
    attr->AddRationForAttackPartC(0.5f);
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), 1.5f * plainC);
    attr->SubRationForAttackPartC(0.5f);
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), plainC);
    EXPECT_FLOAT_EQ(attr->AttackValue, plainValue);

    // A change of entry 100 between them: the scale stays on the recomputed part, the Sub takes
    // exactly it back.
    attr->AddRationForAttackPartC(0.5f);
    attr->AddBuffValue(100, 100);
    // The scale applies to the new attack, 200 × 1.5 = 300. A bonus fixed when it was added would
    // be 50 and give only 250.
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), 300);
    EXPECT_FLOAT_EQ(attr->AttackValue, 300);
    attr->SubRationForAttackPartC(0.5f);
    EXPECT_FLOAT_EQ(attr->AttackValuePartC.Value(), 200);
    EXPECT_FLOAT_EQ(attr->AttackValue, 200);

    auto* skill = Attr({{110, 20}, {102, 1}});
    skill->AddRationForSkillAttackPartC(0.5f);
    skill->AddBuffValue(110, 20);
    // The skill part follows the same rule: (20 + 20) × 1.5 = 60, and 40 once the scale is taken
    // off.
    EXPECT_FLOAT_EQ(skill->SkillAttackValuePartC.Value(), 60);
    skill->SubRationForSkillAttackPartC(0.5f);
    EXPECT_FLOAT_EQ(skill->SkillAttackValuePartC.Value(), 40);
}

TEST_F(Attributes, TimedBuffRunsOnGameTimeAndIsExtendedNotStacked) {
    // Frames of a quarter second: a longer frame would be capped at the engine's longest step.
    auto seconds = [](int s) { Steps(4 * s, 0.25f); };
    auto* attr = Attr({{101, 0.2f}});
    attr->AddBuffForTime(101, 300, 0.1f);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 0.3f);
    seconds(299);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 0.3f);
    attr->AddBuffForTime(101, 300, 0.5f);  // extends by 300 s, keeps 0.1
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 0.3f);
    seconds(299);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 0.3f);
    // The two calls end at 300 + 300 = 600 s. 598 s have passed before this wait and 601 s after
    // it, so the end falls inside it.
    seconds(3);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 0.2f);
    EXPECT_LE(attr->BuffTimeLeft(101), 0);

    // Duration 0: added and taken back at once; time scale 0: the clock stands.
    attr->AddBuffForTime(104, 0, 1);
    EXPECT_FLOAT_EQ(attr->BuffValue(104), 0);
    attr->AddBuffForTime(104, 2, 1);
    // The 2 s buff must outlast 100 s of frames here, since its clock counts scaled game time.
    platform::Time::SetTimeScale(0);
    seconds(100);
    EXPECT_FLOAT_EQ(attr->BuffValue(104), 1);
    platform::Time::SetTimeScale(1);
    seconds(3);
    EXPECT_FLOAT_EQ(attr->BuffValue(104), 0);
}

TEST_F(Attributes, DeactivationTakesTheTimedBuffBackAndTheNextOneAppliesAnew) {
    auto* attr = Attr({});
    attr->AddBuffForTime(101, 300, 0.1f);
    attr->GetGameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 0);
    // The remaining time is cleared along with the value. Were some left, the next call would
    // count as an extension and add nothing.
    EXPECT_FLOAT_EQ(attr->BuffTimeLeft(101), 0);
    attr->GetGameObject()->SetActive(true);
    attr->AddBuffForTime(101, 300, 0.1f);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 0.1f);
}

TEST_F(Attributes, DisposeStopsTimedBuffsSoAReusedActorStaysAtZero) {
    auto* attr = Attr({});
    attr->AddBuffForTime(101, 5, 0.1f);
    // Dispose also ends the running buffs. One left alive would later take its 0.1 back from a
    // table already cleared, leaving the reused actor at -0.1.
    attr->Dispose();
    EXPECT_EQ(attr->RunningTimedBuffs(), 0u);
    const std::vector<BuffData> none;
    attr->Init(&none, Level(1), 0, 0, 0, false, 0, false);
    Steps(10, 1.0f);
    EXPECT_FLOAT_EQ(attr->BuffValue(101), 0);
}

TEST_F(Attributes, ControlAndCoolDownTestsDrawOnlyWithAChance) {
    auto* attr = Attr({});
    attr->AntiControlLevel = 5;
    auto& stream = BattleServices::GameRandomStream();
    platform::SystemRandom reference(7);
    // Control must be strictly stronger than the fighter's level: 5 against 5 fails, 6 succeeds.
    EXPECT_FALSE(attr->BeControlled(5));
    EXPECT_TRUE(attr->BeControlled(6));
    EXPECT_FALSE(attr->NotColddown());
    // No draw happened: the stream is still at its start.
    EXPECT_EQ(stream.NextDouble(), reference.NextDouble());

    int resisted = 0;
    attr->AntiControlRation = 1;
    attr->OnTrigAntiControl.Subscribe([&] { ++resisted; });
    // Level 9 would get through, but with a chance of 1 each attempt is resisted and raises the
    // event once.
    EXPECT_FALSE(attr->BeControlled(9));
    EXPECT_FALSE(attr->BeControlled(9));
    EXPECT_EQ(resisted, 2);

    attr->ControlReduceRation = 0.25f;
    // A quarter of the duration is taken off: 4 × (1 - 0.25) = 3.
    EXPECT_FLOAT_EQ(attr->ControllTime(4), 3);

    // The draw must lie strictly below the chance: the float just at or under the draw fails, the
    // next one up succeeds.
    const double draw = platform::SystemRandom(7).NextDouble();
    // Converting to float may round upwards past the draw, so the value is stepped down one float
    // where needed. That leaves two neighbouring floats with the draw between them or equal to the
    // lower one.
    float atOrBelow = static_cast<float>(draw);
    if (static_cast<double>(atOrBelow) > draw)
        atOrBelow = std::nextafter(atOrBelow, 0.0f);
    // Restarts the stream from the seed, so that the next test draws exactly the number computed
    // above; it is repeated before the second try because the first uses that number up.
    BattleServices::BeginBattle(7);
    attr->SkillNotColddownRation = atOrBelow;
    EXPECT_FALSE(attr->NotColddown());
    BattleServices::BeginBattle(7);
    attr->SkillNotColddownRation = std::nextafter(atOrBelow, 1.0f);
    EXPECT_TRUE(attr->NotColddown());
}

}  // namespace
}  // namespace Orvex::Data::Test
