// The six artifact groups as the local server's rows give them: the hero carries each artifact in
// turn in slot 3 at its highest level (container and children from the artifact table, as a
// player's slot is built) on the stepped clock. The same seed gives the same trace.
#include <gtest/gtest.h>

#include <sstream>

#include "ArtifactSkillFixture.h"
#include "battle/skills/common/Skill100000.h"
#include "data/gear/ArtifactTable.h"
#include "data/idle/EffectTable.h"

namespace Orvex::Data::Test {

class ArtifactSkillsLocalRows : public ArtifactSkillFixture {
protected:
    void SetUp() override {
        ArtifactSkillFixture::SetUp();
        RealStatuses();
        tables.LoadSample<Config::EffectTable>();
        tables.LoadSample<Config::SkillTable>();
        tables.LoadSample<Config::ArtifactTable>();
    }

    // The slot entry of artifact `id` at `level`, as the player's is built.
    static std::shared_ptr<PersonSkillData> ArtifactSlot(std::uint32_t id, std::uint32_t level) {
        const auto table = Config::ArtifactTable::Instance();
        const auto& row = table->GetOneArtifactConfig(id);
        auto entry = std::make_shared<PersonSkillData>();
        entry->ID = table->GetContainerSkillIdByLevel(row, level);
        entry->level = 1;
        const auto skills = table->GetAllSkillsByArtifactLevel(row, level);
        entry->childSkills.emplace(skills.begin(), skills.end());
        return entry;
    }
    Person* Carry(std::uint32_t artifact) {
        return Carrier(ArtifactSlot(artifact, 3), "Hero" + std::to_string(artifact));
    }
    void Note(std::ostringstream& log, const std::string& what, const Person& p) {
        log << what << " " << static_cast<int>(p.HP()) << " @" << platform::Time::frameCount()
            << "\n";
    }

    std::string Fight() {
        std::ostringstream log;
        // Held here: the second run follows a fresh set-up of the fixture.
        platform::rx::CompositeDisposable subs;
        std::vector<MessageParamSkillDuration> durations;
        std::vector<MessageParamBeatBack> knocks;
        auto& broker = platform::rx::MessageBroker::Default();
        broker.Receive<MessageParamSkillDuration>()
            .Subscribe([&](const MessageParamSkillDuration& m) { durations.push_back(m); })
            .AddTo(subs);
        broker.Receive<MessageParamBeatBack>()
            .Subscribe([&](const MessageParamBeatBack& m) { knocks.push_back(m); })
            .AddTo(subs);
        auto* ally = Ally({0, 0, 3}, 500);
        auto* enemy = Monster({0, 0, 2});

        // The field heals the weakest ally and strikes the target; a refused use after 1 s ends it.
        auto* hero = Carry(4250);
        hero->personAtk()->SetTargetPerson(enemy);
        EXPECT_TRUE(hero->TryUseSkill(3));
        StepFor(1.5f);
        EXPECT_FALSE(hero->TryUseSkill(3));
        Step();
        EXPECT_EQ(durations.size(), 2u);
        EXPECT_GT(ally->HP(), 500);
        EXPECT_GT(Lost(*enemy), 0);
        EXPECT_TRUE(Cd(*hero).isRunningCount());
        Note(log, "field", *enemy);
        Note(log, "healed", *ally);

        // The combo walks its three stages and ends on its cool-down.
        hero = Carry(4050);
        auto& chain = *dynamic_cast<Skill100000*>(hero->personSkill()->SkillAt(3));
        for (int stage = 0; stage < 3; ++stage) {
            EXPECT_EQ(chain.ActiveIndex(), stage);
            EXPECT_TRUE(hero->TryUseSkill(3)) << stage;
            Animate(*hero);
            Note(log, "combo", *enemy);
        }
        EXPECT_EQ(chain.ActiveIndex(), 0);
        EXPECT_TRUE(Cd(*hero).isRunningCount());

        // The stance ends in a knock-back.
        hero = Carry(4150);
        EXPECT_TRUE(hero->TryUseSkill(3));
        StepFor(5.2f);
        EXPECT_EQ(knocks.size(), 1u);
        Note(log, "knock", *enemy);

        // The burst and the two fan strikes hit the enemy in front.
        for (const std::uint32_t artifact : {4000u, 4100u, 4200u}) {
            hero = Carry(artifact);
            const float before = enemy->HP();
            EXPECT_TRUE(hero->TryUseSkill(3)) << artifact;
            Animate(*hero);
            StepFor(0.2f);
            EXPECT_LT(enemy->HP(), before) << artifact;
            Note(log, std::to_string(artifact), *enemy);
        }
        subs.Dispose();
        return log.str();
    }
};

TEST_F(ArtifactSkillsLocalRows, EachGroupWorksFromTheServerRowsAndOneSeedGivesOneTrace) {
    const std::string first = Fight();
    TearDown();
    SetUp();
    EXPECT_EQ(Fight(), first);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 9);
}

TEST_F(ArtifactSkillsLocalRows, EveryArtifactLevelOfTheGroupsHasItsContainerAndChildren) {
    const auto skills = Config::SkillTable::Instance();
    for (const std::uint32_t artifact : {4000u, 4050u, 4100u, 4150u, 4200u, 4250u}) {
        for (std::uint32_t level = 1; level <= 3; ++level) {
            const auto slot = ArtifactSlot(artifact, level);
            EXPECT_EQ(skills->GetSkillInfoById(slot->ID).skillid(), 100000u);
            for (const auto& [id, childLevel] : *slot->childSkills) {
                const auto& row = skills->GetSkillInfoById(id);
                EXPECT_LE(childLevel, static_cast<std::uint32_t>(row.properties_size())) << id;
            }
        }
    }
}

}  // namespace Orvex::Data::Test
