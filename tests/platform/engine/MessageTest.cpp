/*
 * Drives components by operation name, either at once through messages sent along the object tree
 * or later through delayed calls on game time. The test components append to a list when called,
 * so order and count can be compared exactly. Names resolve through the table that a component's
 * Operations returns, and a derived table starts as a copy of its base's.
 */
#include <stdexcept>

#include "EngineFixture.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform::test {
namespace {

class MessageTest : public EngineFixture {};

// A skill-like component answering animation messages and delayed calls by name.
struct Skill : Behaviour {
    std::vector<std::string> heard;
    void Begin() { heard.push_back("begin"); }
    void PlaySound(std::string name) { heard.push_back("sound " + name); }
    void Fail() { throw std::runtime_error("handler failed"); }
    void CancelSpeed() { heard.push_back("cancel speed"); }

    const OperationTable* Operations() const override {
        // Built on the first call and shared by all instances after that. It has to start from the
        // base table, or the base's operations would no longer be found.
        static const OperationTable table = OperationTable(Behaviour::Operations())
                                                .Add("AnimMsgSkilingBegine", &Skill::Begin)
                                                .Add("AnimMsgPlaySound", &Skill::PlaySound)
                                                .Add("Fail", &Skill::Fail)
                                                .Add("CancelSpeed", &Skill::CancelSpeed);
        return &table;
    }
};

// Inherits its base's operations; an own one of the same name replaces the base's.
struct BossSkill : Skill {
    void Roar() { heard.push_back("roar"); }
    void BossBegin() { heard.push_back("boss begin"); }
    const OperationTable* Operations() const override {
        static const OperationTable table = OperationTable(Skill::Operations())
                                                .Add("Roar", &BossSkill::Roar)
                                                .Add("AnimMsgSkilingBegine", &BossSkill::BossBegin);
        return &table;
    }
};

TEST_F(MessageTest, MessagesReachEveryAnsweringComponentAndAreDroppedWhenNobodyAnswers) {
    GameObject* actor = GameObject::Create("actor");
    GameObject* model = GameObject::Create("model", actor);
    auto* top = actor->AddComponent<BossSkill>();
    auto* low = model->AddComponent<Skill>();

    model->SendMessage("AnimMsgPlaySound", std::string("hit"));
    model->SendMessage("AnimMsgSlowDown");  // unanswered: nothing happens
    model->SendMessage("AnimMsgPlay");      // a prefix of an operation is no match
    // Goes from the model up to its parent: low hears "begin", then top answers the same name with
    // its replacement, "boss begin".
    model->SendMessageUpwards("AnimMsgSkilingBegine");
    actor->BroadcastMessage("Roar");
    actor->SendMessage("Fail");
    model->SendMessage("AnimMsgPlaySound", 42);  // wrong argument type: logged

    EXPECT_EQ(low->heard, (std::vector<std::string>{"sound hit", "begin"}));
    EXPECT_EQ(top->heard, (std::vector<std::string>{"boss begin", "roar"}));
    // One from the handler that throws, one from the 42 given where a string is expected. Neither
    // stops the messages that follow.
    EXPECT_EQ(Exceptions.size(), 2u);

    // An inactive object hears nothing, so low stays at two entries.
    model->SetActive(false);
    model->SendMessage("AnimMsgSkilingBegine");
    EXPECT_EQ(low->heard.size(), 2u);
}

TEST_F(MessageTest, InvokeRunsOnGameTimeSurvivesStoppedRoutinesAndCancelsByName) {
    auto* skill = GameObject::Create("s")->AddComponent<Skill>();
    skill->Invoke("CancelSpeed", 0.5f);
    skill->Invoke("AnimMsgSkilingBegine", 0.25f);
    skill->StartCoroutine([]() -> Routine { co_await NextFrame{}; }());
    skill->StopAllCoroutines();
    EXPECT_TRUE(skill->IsInvoking("CancelSpeed"));

    // 0.2 s have passed, short of the 0.25 s call. The five steps at time scale 0 add nothing, and
    // the next step reaches 0.3 s: past 0.25, still before 0.5.
    Steps(2, 0.1f);
    EXPECT_TRUE(skill->heard.empty());
    Time::SetTimeScale(0);
    Steps(5, 0.1f);
    EXPECT_TRUE(skill->heard.empty());
    Time::SetTimeScale(1);
    Step(0.1f);
    EXPECT_EQ(skill->heard, (std::vector<std::string>{"begin"}));

    skill->CancelInvoke("CancelSpeed");
    EXPECT_FALSE(skill->IsInvoking("CancelSpeed"));
    // Carries game time to 0.8 s, well past the cancelled 0.5 s call.
    Steps(5, 0.1f);
    EXPECT_EQ(skill->heard.size(), 1u);

    // An unknown name is logged once and leaves nothing pending, even with no delay.
    skill->Invoke("NoSuchOperation", 0);
    EXPECT_FALSE(skill->IsInvoking());
    EXPECT_EQ(Logged.size(), 1u);
}

TEST_F(MessageTest, InvokeRepeatingUntilCancelledAndDroppedWithItsBehaviour) {
    auto* skill = GameObject::Create("s")->AddComponent<Skill>();
    skill->InvokeRepeating("AnimMsgSkilingBegine", 0.1f, 0.1f);
    // Calls fall due at 0.1, 0.2 and 0.3 s, so three steps give three.
    Steps(3, 0.1f);
    EXPECT_EQ(skill->heard.size(), 3u);
    skill->CancelInvoke();
    Steps(2, 0.1f);
    EXPECT_EQ(skill->heard.size(), 3u);

    skill->Invoke("AnimMsgSkilingBegine", 0.1f);
    GameObject::DestroyImmediate(skill->GetGameObject());
    Steps(2, 0.1f);  // nothing to call; nothing fails
    EXPECT_TRUE(Exceptions.empty());
}

}  // namespace
}  // namespace platform::test
