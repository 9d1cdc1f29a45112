// A hero with three rune containers of the running local server's rows (500 with 1001, 502 with
// 1011, 505 with 1027), built from its learned skills as the player's are, fights three sample
// goblins on the stepped clock: the rune's fan strikes, the extra charge is spent, the guard
// reflects the goblins' blows. The same seed gives the same trace.
#include <sstream>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/LocalServerBattle.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillCD.h"
#include "battle/team/HeroFixture.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/ISkillData.h"

namespace Orvex::Data::Test {
namespace {

class Learned final : public ISkillData {
public:
    Learned(std::uint32_t id, std::uint32_t rune) : _id(id), _rune(rune) {}
    std::uint32_t GetLevel() const override { return 1; }
    std::uint32_t GetId() const override { return _id; }
    std::uint32_t GetRune() const override { return _rune; }

private:
    std::uint32_t _id, _rune;
};

class HeroRuneFight : public LocalServerBattle, protected HeroTestServices {
protected:
    void SetUp() override {
        LocalServerBattle::SetUp();
        for (const auto& table : Config::ConfigRegistry::All())
            table.ReloadConfigStatic();
    }

    struct Outcome {
        std::string trace;
        int fanHits = 0;           // goblins struck by the strike of 500
        bool chargeSpent = false;  // 502 used twice without waiting
        int reflections = 0;       // real damage dealt back during the guard
        int guardReflections = 0;
    };

    Outcome Fight(std::int32_t seed) {
        BeginSampleFloor(seed);
        Install();
        BattleServices::InstallTryAddEffect(
            [](Person&, std::uint32_t id, const std::vector<std::any>&) { return id != 0; });
        BattleServices::InstallEffects(
            {[](const std::string&) {},
             [this](const std::string& name, platform::Transform*, float, const platform::Vector3&,
                    float) -> platform::GameObject* {
                 log << " look " << name.substr(name.rfind('_') + 1);
                 return nullptr;
             },
             [this](const std::string& name, platform::Transform*, float, float,
                    bool) -> platform::GameObject* {
                 log << " look " << name.substr(name.rfind('_') + 1);
                 return nullptr;
             }});
        log.str({});
        Outcome out;

        auto skills = std::make_shared<SkillList>();
        for (const auto& [id, rune] : {std::pair{500u, 1301u}, {502u, 1311u}, {505u, 1327u}})
            skills->Add(PersonSkillData::MakeSkillData(Learned(id, rune)));
        auto* object = SampleFighters::Create("Client/Characters/Player", {3.5f, 0, -9});
        auto* attr = object->AddComponent<PersonAttribute>();
        const std::vector<BuffData> buffs{{105, 100000}, {100, 40}, {102, 1}, {103, 1.3f}};
        attr->Init(&buffs, Level(1), 0, 0, 0, true, 0, true);
        auto* hero = object->GetOrAddComponent<Person>();
        hero->Init(attr, skills, false, false, false, 1, Config::ElementType::Fire);
        hero->IsPlayer = true;
        hero->personAtk()->Init();
        object->AddComponent<SampleFighterOwner>()->Wire(true);
        duelPlayer = RosterPlayer{};
        duelPlayer.person = hero;
        roster.AllPlayers = {&duelPlayer};
        roster.ControllPlayer = &duelPlayer;

        std::vector<Person*> goblins;
        for (const platform::Vector3 at :
             {platform::Vector3{3.5f, 0, -7.5f}, {2.5f, 0, -8}, {4.5f, 0, -8}}) {
            auto* goblinObject = SampleFighters::Create("Client/Monsters/Goblin_Melee", at);
            auto* goblin = goblinObject->GetComponent<Person>();
            InitMonster(*goblin, 101, Level(1));
            goblin->PersonAttr()->AddBuffValue(105, 1e6f);
            goblin->SetHP(goblin->PersonAttr()->MaxHp);
            goblin->personAtk()->Init();
            goblinObject->AddComponent<SampleFighterOwner>()->Wire(false);
            roster.CurrentMonsters.push_back({goblin, RosterMonster::MonsterType::normal});
            goblins.push_back(goblin);
        }

        bool guarding = false;
        platform::rx::MessageBroker::Default()
            .Receive<PersonAttackArgs>()
            .Subscribe([&](const PersonAttackArgs& a) {
                log << " hit " << a.target()->Name() << " " << static_cast<int>(a.Damage());
                if (a.Type() == DamageType::RealHurt && a.owner() == hero) {
                    ++out.reflections;
                    out.guardReflections += guarding ? 1 : 0;
                }
            })
            .AddTo(subscriptions);
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamSkillEffectFinish>()
            .Subscribe([&](const MessageParamSkillEffectFinish& m) {
                log << " finish " << m.skillId;
                if (m.skillId == 505)
                    guarding = false;
            })
            .AddTo(subscriptions);
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                Step();
                log << "\n@" << platform::Time::frameCount();
            }
        };

        frames(30);
        // The guard first, while the goblins close in.
        guarding = hero->TryUseSkill(2);
        frames(2);
        // The fan strike of the rune (radius 4, 140 degrees) on the goblins in front.
        std::vector<float> before;
        for (auto* g : goblins)
            before.push_back(g->HP());
        if (hero->TryUseSkill(0)) {
            for (const char* m : {"AnimMsgSkilingBegine", "AnimMsgPlaySound",
                                  "AnimMsgEnableSkillDamage", "AnimMsgSkilExit"})
                object->SendMessage(m);
        }
        for (std::size_t i = 0; i < goblins.size(); ++i)
            out.fanHits += goblins[i]->HP() < before[i] ? 1 : 0;
        frames(2);
        // Two blasts back to back (a cast of 1.2 s, then 0.6 s): the second spends the rune's
        // charge.
        const bool first = hero->TryUseSkill(1);
        frames(60);
        const bool second = hero->TryUseSkill(1);
        frames(40);
        out.chargeSpent =
            first && second && hero->personSkill()->CurrentCd(1)->CurrentSaveCount.Value() == 0;
        frames(60);
        out.trace = log.str();
        return out;
    }

    std::ostringstream log;
};

TEST_F(HeroRuneFight, RuneContainersOfTheLocalServerFightGoblins) {
    const Outcome first = Fight(7);
    EXPECT_EQ(first.fanHits, 3);
    EXPECT_TRUE(first.chargeSpent);
    EXPECT_GT(first.guardReflections, 0);
    EXPECT_EQ(first.reflections, first.guardReflections);
    EXPECT_EQ(Fight(7).trace, first.trace);
}

}  // namespace
}  // namespace Orvex::Data::Test
