// Admission: the combine rule's table, refusal, replacement and joining by reject type, the
// control shield, parents, the freeze key, dead actors, the clearing at reuse, and bad input
// refused whole with one error.
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>

#include "StatusFixture.h"
#include "battle/statuses/AllStatusTable.h"
#include "battle/statuses/Status1.h"
#include "battle/statuses/Status104.h"
#include "battle/statuses/StatusDuration.h"
#include "battle/team/AutoMoveHero.h"

namespace Orvex::Data::Test {
namespace {

using RT = StatusData::RejectType;

// A timed status registered under a free id that records the hooks admission calls on it.
class HookRecorder final : public StatusDuration {
public:
    // The recorder is admitted with an empty parameter list in these tests, so its time is fixed
    // at 5 here instead of being read from param.
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override {
        SetDuration(5);
        StatusDuration::Init(std::move(cfg), owner, param);
    }
    // Receives the parameters of the newcomer that was turned away. The list is copied, so a test
    // can still unpack it after admission has returned.
    void RejectOther(const std::vector<std::any>& param) override { rejected.push_back(param); }
    void ReplacedByOther(StatusBase* other) override { replacedBy.push_back(other); }
    std::vector<std::vector<std::any>> rejected;
    // Plain pointers that own nothing. They serve for comparing identity while the newcomer is
    // still listed on the actor.
    std::vector<StatusBase*> replacedBy;
};

// Admission takes a row key, while Ids() reports the status ID that the row maps to. Several keys
// may share one ID, so a test that must tell 201 from 202 looks at the status's key, because both
// show up as 104.
class StatusAdmissionTest : public StatusFixture {
protected:
    void SetUp() override {
        StatusFixture::SetUp();
        // The leading columns are key, status ID, Type, reject type, priority and parent ID. Row
        // 201 therefore makes a status of ID 104 with Type 60, reject type 1 (PriorityType) and
        // priority 1, and row 241 makes ID 120 under parent 119.
        StatusRows({
            // PriorityType, one Type, priorities 1, 1, 5, 0.
            {201, 104, 60, 1, 1},
            {202, 104, 60, 1, 1},
            {203, 119, 60, 1, 5},
            {204, 120, 60, 1, 0},
            // PriorityNo: same ID replaces, another joins.
            {104, 104, 61, 3},
            {119, 119, 62, 3},
            // PriorityAll at priority 5, twice; the recorder at 5.
            {210, 113, 70, 2, 5},
            {211, 116, 71, 2, 5},
            {212, 901, 72, 2, 5},
            // A reject type outside 1-3.
            {220, 117, 0, 0},
            // The control shield and a control of Type 21.
            {500, 500, 80, 3},
            {231, 118, 21, 3},
            // Children of 119; a row naming itself; one naming nothing; one without a class.
            {241, 120, 90, 3, 0, 119},
            {250, 116, 91, 3, 0, 116},
            {251, 117, 92, 3, 0, 999},
            {260, 777, 93, 3},
            {1000, 1, 0, 3, 0, 0, 0, ""},
            {114, 114, 94, 3},
        });
    }
    // Builds the usual pair of amount, then seconds. Both are typed as float because admission
    // checks the exact type held by the std::any: a bare 0.1 would be a double and be refused, as
    // the bad input test shows.
    static std::vector<std::any> Timed(float amount, float duration = 5) {
        return {std::any(amount), std::any(duration)};
    }
    // As a member it is built before SetUp runs and lives as long as the fixture object, so row
    // 212 finds a class for ID 901 during the whole test.
    AllStatusTable::ScopedEntry recorder{901, &AllStatusTable::MakeOf<HookRecorder>};
};

TEST(AllStatusTableTest, EachIdMakesTheClassOfItsNumber) {
    // The vectors are compared whole, order included. A newly registered class has to be added
    // here in its place, and to the list below as well if it does not derive from StatusDuration.
    const std::vector<std::uint32_t> ids{
        1,    100,  101,  102,  103,  104,  105,  106,  107,  108,  109,  110,  111,  112,  113,
        114,  115,  116,  117,  118,  119,  120,  121,  150,  200,  300,  301,  400,  401,  402,
        500,  600,  601,  602,  603,  604,  605,  1900, 2000, 2001, 2002, 2003, 2100, 2101, 2102,
        2103, 2104, 2105, 2106, 2200, 2201, 2202, 2203, 2204, 2205, 2206, 2207, 2300, 2401, 2402,
        2403, 2404, 2405, 2406, 2407, 2500, 2600, 2700, 2800, 2900, 2910};
    // The classes without the base countdown.
    const std::vector<std::uint32_t> untimed{1,   102, 107, 111, 114,  150,
                                             200, 400, 401, 402, 2300, 2402};
    EXPECT_EQ(AllStatusTable::Ids(), ids);
    for (std::uint32_t id : ids) {
        const auto status = AllStatusTable::Find(id)();
        // The text of a typeid name is up to the compiler and is usually decorated, so the class
        // name is searched for inside it rather than compared whole.
        const std::string name = typeid(*status).name();
        EXPECT_NE(name.find("Status" + std::to_string(id)), std::string::npos) << id << ' ' << name;
        const bool timed = dynamic_cast<StatusDuration*>(status.get()) != nullptr;
        // This checks both directions. 102 is in the untimed list, so its cast must fail; 103 is
        // not, so it must derive from StatusDuration, directly or through another class.
        EXPECT_EQ(timed, std::find(untimed.begin(), untimed.end(), id) == untimed.end()) << id;
    }
    // 2208 lies just past the registered 2207. An unknown id gives a null maker, which a caller
    // has to test for before calling it.
    EXPECT_EQ(AllStatusTable::Find(2208), nullptr);
}

// Here a stands for the status already present and b for the newcomer. CombineTwo returns nothing
// that is used here; its verdict is written into combineResult of both arguments, where true means
// that this side may be present afterwards.
TEST_F(StatusAdmissionTest, CombineTwoFollowsItsNineRows) {
    struct Case {
        RT a;
        RT b;
        std::uint32_t bId;              // a's ID is 1
        std::int32_t bType, bPriority;  // a's are 1 and 5
        bool aStays, bEnters;
    };
    // The paired rows fix the boundary at equal priority: against a's 5, a PriorityAll newcomer
    // with 5 replaces it and one with 4 is refused. Priority counts between two PriorityAll
    // statuses, or between two PriorityType statuses of the same Type. Elsewhere it is ignored, so
    // a PriorityNo newcomer with 9 still fails against PriorityAll with 5.
    const Case cases[] = {
        {RT::PriorityNo, RT::PriorityAll, 2, 2, 0, false, true},
        {RT::PriorityNo, RT::PriorityType, 1, 2, 0, false, true},
        {RT::PriorityNo, RT::PriorityType, 2, 1, 9, true, true},
        {RT::PriorityAll, RT::PriorityAll, 2, 2, 5, false, true},
        {RT::PriorityAll, RT::PriorityAll, 2, 2, 4, true, false},
        {RT::PriorityAll, RT::PriorityNo, 2, 1, 9, true, false},
        {RT::PriorityType, RT::PriorityAll, 2, 2, 0, false, true},
        {RT::PriorityType, RT::PriorityType, 2, 1, 5, false, true},
        {RT::PriorityType, RT::PriorityType, 2, 1, 4, true, false},
        {RT::PriorityType, RT::PriorityType, 2, 2, 9, true, true},
        {RT::PriorityType, RT::PriorityNo, 2, 1, 9, true, true},
    };
    for (const auto& c : cases) {
        StatusData a(1, 1, static_cast<std::int32_t>(c.a), 5);
        StatusData b(c.bId, c.bType, static_cast<std::int32_t>(c.b), c.bPriority);
        StatusData::CombineTwo(a, b);
        EXPECT_EQ(a.combineResult, c.aStays) << int(c.a) << ' ' << int(c.b) << ' ' << c.bPriority;
        EXPECT_EQ(b.combineResult, c.bEnters) << int(c.a) << ' ' << int(c.b) << ' ' << c.bPriority;
    }
    // Any other reject type first: both flags stay as they were.
    for (bool before : {false, true}) {
        // Reject type 0 on the first side gives no verdict. Starting once from false and once from
        // true tells flags left alone from flags set to a fixed value.
        StatusData a(1, 1, 0, 5), b(2, 1, 1, 9);
        a.combineResult = b.combineResult = before;
        StatusData::CombineTwo(a, b);
        EXPECT_EQ(a.combineResult, before);
        EXPECT_EQ(b.combineResult, before);
    }
}

// Rows 201 to 204 share Type 60 and PriorityType, so at most one of them can be present and
// priority decides which.
TEST_F(StatusAdmissionTest, PriorityTypeEqualReplacesAHigherOneRefuses) {
    auto* a = Actor("A", {{101, 0.5f}});
    ASSERT_TRUE(a->TryAddEffect(201, Timed(0.1f)));
    // With nothing to be compared against, the newcomer's flag is left false although it was
    // admitted. The flag is therefore no sign of whether a status is listed.
    EXPECT_TRUE(a->AllStatus()[0]->statusData().combineResult == false);  // admitted alone
    ASSERT_TRUE(a->TryAddEffect(202, Timed(0.3f)));
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{104}));
    EXPECT_EQ(a->AllStatus()[0]->key, 202u);
    // The base 0.5 plus the new 0.3. Had the replaced status kept its 0.1, this would read 0.9.
    EXPECT_FLOAT_EQ(Buff(a, 101), 0.8f);
    // The message names ID, priority and Type but not the row key, so both sides read 104 here
    // although 202 took the place of 201.
    EXPECT_TRUE(
        Logged("status id 104-Priority1-tyepe60 replaced by  new status id 104-Priority1-type60"));

    ASSERT_TRUE(a->TryAddEffect(203, Timed(0.1f)));  // higher priority replaces too
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{119}));
    EXPECT_FLOAT_EQ(Buff(a, 101), 0.5f);
    // Priority 0 against 5 is refused, and the refusal leaves no trace: the list still holds 119
    // and buff 116 stays at 0.
    EXPECT_FALSE(a->TryAddEffect(204, Timed(0.1f)));
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{119}));
    EXPECT_FLOAT_EQ(Buff(a, 116), 0);
    EXPECT_TRUE(
        Logged("Can Not Add New Status, because status id 119-Priority5-type60 reject  new "
               "status id 120-Priority0-type60"));
    EXPECT_EQ(events.back(), "status refuse A key 204 ID 120");
}

TEST_F(StatusAdmissionTest, PriorityNoSameIdReplacesAfreshOtherIdJoins) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.1f, 1)));
    Steps(20);
    // At 30 steps to the second, the first status would have ended at step 30. Its replacement
    // starts at step 20 and runs to about step 50, so both statuses are still there at step 40 and
    // gone by step 55.
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.2f, 1)));  // a new second from now
    ASSERT_TRUE(a->TryAddEffect(119, Timed(0.1f, 1)));
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{104, 119}));
    // 0.2 and not 0.3, because the replaced status took its 0.1 back. An equal ID replaces here;
    // it does not stack.
    EXPECT_FLOAT_EQ(Buff(a, 101), 0.2f);
    Steps(20);
    EXPECT_EQ(a->StatusCount(), 2u);
    Steps(15);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_NEAR(Buff(a, 101), 0, 1e-6);  // float sums leave a trace
}

TEST_F(StatusAdmissionTest, PriorityAllShutsOutAndReplaces) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(212, {}));
    auto* recorder = First<HookRecorder>(a);
    const std::vector<std::any> refused = Timed(0.4f);
    // Row 201 is PriorityType, and a PriorityAll status shuts that out whatever its priority. The
    // one already present is told through RejectOther and gets the newcomer's own parameters.
    EXPECT_FALSE(a->TryAddEffect(201, refused));
    ASSERT_EQ(recorder->rejected.size(), 1u);
    EXPECT_FLOAT_EQ(std::any_cast<float>(recorder->rejected[0][0]), 0.4f);
    EXPECT_FLOAT_EQ(Buff(a, 101), 0);

    // A PriorityAll newcomer of equal priority replaces it; and every other kind besides.
    a->AllStatus()[0]->Destroy();
    // 201 and 104 are put in first so that 212 has two other reject types to clear. Then 210 meets
    // 212 at the equal priority 5 and replaces it, which leaves 113 alone and buff 101 back at 0.
    ASSERT_TRUE(a->TryAddEffect(201, Timed(0.1f)));
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.1f)));
    ASSERT_TRUE(a->TryAddEffect(212, {}));
    ASSERT_TRUE(a->TryAddEffect(210, Timed(0.1f)));
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{113}));
    EXPECT_FLOAT_EQ(Buff(a, 101), 0);
    EXPECT_EQ(First<HookRecorder>(a), nullptr);
}

TEST_F(StatusAdmissionTest, TheNewcomersReplacementHooksRunBeforeTheOldEnds) {
    auto* a = Actor("A");
    ASSERT_TRUE(a->TryAddEffect(212, {}));
    // This copy of the owning pointer keeps the replaced status alive after it leaves the actor's
    // list. Without it, the recorder could not be read below.
    auto kept = a->AllStatus()[0];
    auto* recorder = dynamic_cast<HookRecorder*>(kept.get());
    ASSERT_TRUE(a->TryAddEffect(211, Timed(0.1f)));
    ASSERT_EQ(recorder->replacedBy.size(), 1u);
    EXPECT_EQ(recorder->replacedBy[0], a->AllStatus()[0].get());
    EXPECT_TRUE(recorder->IsDestroyed());
    // Order matters to listeners: the replace event and the end event both carry the old status's
    // key 212, and the newcomer's admit event comes last.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "status admit A key 212 ID 901", "status replace A key 212 ID 901",
                          "status end A key 212 ID 901", "status admit A key 211 ID 116"}));
}

TEST_F(StatusAdmissionTest, OddRejectTypesAndTheControlShield) {
    auto* a = Actor("A");
    // A first comparison with reject type 0 leaves the newcomer's flag false: refused.
    ASSERT_TRUE(a->TryAddEffect(220, Timed(0.1f)));
    EXPECT_FALSE(a->TryAddEffect(104, Timed(0.1f)));
    // The status of reject type 0 would refuse what follows too, so it has to go before the shield
    // is tried.
    a->RemoveAllStatus();

    // Type 21 under the shield: accepted by the rule, refused after it.
    ASSERT_TRUE(a->TryAddEffect(500, {std::any(5.0f)}));
    // Both rows are PriorityNo with different IDs, so the combine rule lets them stand together.
    // The refusal comes from the separate check on Type 21, which is why it has its own message.
    EXPECT_FALSE(a->TryAddEffect(231, Timed(0.1f)));
    EXPECT_TRUE(Logged("ID=118,name=s231 can not added when status 500 exist!"));
    EXPECT_FLOAT_EQ(Buff(a, 101), 0);
    EXPECT_TRUE(a->TryAddEffect(104, Timed(0.1f)));  // other types pass
}

TEST_F(StatusAdmissionTest, ParentsChildrenAndRowsWithoutAClassOrParent) {
    auto* a = Actor("A");
    EXPECT_FALSE(a->TryAddEffect(241, Timed(0.1f)));  // orphan
    // The parent is looked for among the statuses already listed, before the newcomer joins them,
    // so a row cannot serve as its own parent.
    EXPECT_FALSE(a->TryAddEffect(250, Timed(0.1f)));  // names itself: no such parent yet
    EXPECT_FALSE(a->TryAddEffect(251, Timed(0.1f)));  // names nothing
    EXPECT_FALSE(a->TryAddEffect(260, Timed(0.1f)));
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_TRUE(EndsWith(errors[0], "add status failed,not exist parent status 119"));
    EXPECT_TRUE(EndsWith(errors[1], "add status failed,not exist parent status 116"));
    EXPECT_TRUE(EndsWith(errors[2], "add status failed,not exist parent status 999"));
    EXPECT_TRUE(EndsWith(errors[3], "add status failed,AllStatusTable not contain status Id 777"));
    EXPECT_EQ(a->StatusCount(), 0u);

    ASSERT_TRUE(a->TryAddEffect(119, Timed(0.1f, 1)));
    // The child is given 10 seconds and its parent 1. After 35 steps its own time is far from
    // over, so an empty list shows that the parent's end removed it.
    ASSERT_TRUE(a->TryAddEffect(241, Timed(0.2f, 10)));
    Steps(35);  // the parent's time is up: the child goes with it
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_FLOAT_EQ(Buff(a, 116), 0);
}

TEST_F(StatusAdmissionTest, TheFreezeKeyStopsAttackingUntilLiftedMovementStaysOff) {
    auto* a = Actor("A");
    auto* mover = a->GetGameObject()->AddComponent<AutoMoveHero>();
    mover->ActiveMove(true);
    auto* attack = a->personAtk();
    attack->StartAttack(0);
    // The constant is a row key, which the table above maps to ID 1. The freeze passes through
    // ordinary admission and needs that row to be present.
    ASSERT_TRUE(a->TryAddEffect(StatusBase::STOP_STATUS_ID, {}));
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{1}));
    EXPECT_FALSE(attack->IsStartAttack());
    EXPECT_FALSE(mover->MoveEnabled());
    a->DestroyStatus<Status1>();
    EXPECT_EQ(a->StatusCount(), 0u);
    // Lifting the freeze restarts the attack but does not give movement back. Code that wants the
    // actor to move again has to enable the mover itself.
    EXPECT_TRUE(attack->IsStartAttack());
    EXPECT_FALSE(mover->MoveEnabled());
}

TEST_F(StatusAdmissionTest, ADeadActorTakesStatusesUntilItsNextClearing) {
    auto* a = Actor("A", {{101, 0.5f}});
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.2f)));
    a->Death(nullptr, Person::DeathReason::Normal);
    EXPECT_EQ(a->StatusCount(), 0u);
    EXPECT_FLOAT_EQ(Buff(a, 101), 0.5f);
    // Death clears the list and returns the buff to 0.5, yet it does not close admission: this
    // status is taken and raises the buff to 0.7. ReUse clears again, so it does not carry over
    // into the next life.
    ASSERT_TRUE(a->TryAddEffect(104, Timed(0.2f)));
    EXPECT_EQ(a->StatusCount(), 1u);
    EXPECT_FLOAT_EQ(Buff(a, 101), 0.7f);
    a->ReUse();
    EXPECT_EQ(a->StatusCount(), 0u);
}

TEST_F(StatusAdmissionTest, BadInputIsRefusedWholeWithOneError) {
    auto& shows = Record<MessageParamShowStatus>();
    auto* a = Actor("A", {{101, 0.5f}});
    ASSERT_TRUE(a->TryAddEffect(119, Timed(0.1f)));  // the parent of 241, and a PriorityNo peer
    ASSERT_TRUE(a->TryAddEffect(201, Timed(0.1f)));  // would be replaced by 202
    // Icon messages sent by the two setup statuses are already counted here, so the final
    // comparison sees just those that a refused status would have sent.
    const auto shown = shows.size();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::uint32_t key;
        std::vector<std::any> param;
        const char* error;
    };
    // Parameter positions count from zero. Each row of 202 would replace 201 if its parameters
    // were good, so the checks have to come before the combine rule acts; otherwise a refused
    // newcomer would already have ended 201.
    const Case cases[] = {
        {42, Timed(0.1f), "没有id为42的status配置信息"},
        {202,
         {std::any(0.1), std::any(5.0f)},
         "status key 202 (ID 104) refused: parameter 0: expected float, found double"},
        {202,
         {std::any(0.1f)},
         "status key 202 (ID 104) refused: parameter 1: expected float, "
         "found nothing (1 given)"},
        {202,
         {std::any(nan), std::any(5.0f)},
         "status key 202 (ID 104) refused: parameter 0: expected a finite float, found nan"},
        {241,
         {std::any(1), std::any(5.0f)},
         "status key 241 (ID 120) refused: parameter 0: expected float, found int"},
        {114,
         {std::any(0.1f), std::any(true)},
         "status key 114 (ID 114) refused: parameter 1: expected float, found bool"},
    };
    for (const auto& c : cases) {
        errors.clear();
        EXPECT_FALSE(a->TryAddEffect(c.key, c.param)) << c.error;
        ASSERT_EQ(errors.size(), 1u) << c.error;
        EXPECT_TRUE(EndsWith(errors[0], c.error)) << errors[0];
    }
    // The list keeps the order of admission. Key 201 is still in place, 119 has gained no child
    // from the refused 241, and buff 101 is 0.5 + 0.1 = 0.6.
    EXPECT_EQ(Ids(a), (std::vector<std::uint32_t>{119, 104}));
    EXPECT_EQ(a->AllStatus()[1]->key, 201u);
    EXPECT_TRUE(a->AllStatus()[0]->childStatus.empty());
    EXPECT_FLOAT_EQ(Buff(a, 101), 0.6f);
    EXPECT_FLOAT_EQ(Buff(a, 116), 0);
    EXPECT_FLOAT_EQ(Buff(a, 159), 0);
    // An empty event shows that no refused status left a handler subscribed to it.
    EXPECT_TRUE(a->OnHitEnemySkill.Empty());
    EXPECT_TRUE(a->personAtk()->OnHitEnemyNormal.Empty());
    EXPECT_EQ(shows.size(), shown);
}

}  // namespace
}  // namespace Orvex::Data::Test
