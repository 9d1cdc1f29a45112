// The sample character's skills at work in the running battle: ten minutes of game time on seed 7
// casts the hero's three skills and the artifact's, the monsters' and the supporters' skills, each
// use a "skill cast" line of the event log, with no skill of any actor left without its class and
// no look missing (the battle in front, its HUD shows every status and skill icon); a second fresh
// folder writes the same log.
// Ten minutes: a monster's first skill comes 4 s after it wakes and the first floors' monsters
// fall before under the hero's smart idle, and the hero's first slot is its last choice (the others
// on cool-down, an enemy in reach); both are chance events of the timeline, which the first floor's
// guides shift (the boss waits until they are read, and its story pauses the battle).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "ClientProcess.h"

namespace Orvex::App::test {
namespace {

namespace fs = std::filesystem;

class SkillRunTest : public RunFolderTest {
protected:
    SkillRunTest() : RunFolderTest("ulmarch-skills-") {}

    struct Run {
        std::string out, err, log;
    };
    Run Fight(const std::string& name) {
        const fs::path log = Dir / (name + ".log");
        // The hero casts by smart idle, whose switch --unlock 34 opens and the run taps on. The run
        // ends before the promotion near the tenth minute, which ends the battle the log is of.
        ClientProcess client({"--auto-login", "--sample-gear", "--unlock", "34", "--fast",
                              "--frames", "15900", "--seed", "7", "--battle-log", log.string(),
                              "--data-dir", (Dir / name).string()});
        EXPECT_EQ(client.Finish(600), 0) << client.Err.substr(0, 4000);
        return {client.Out, client.Err, ReadFile(log)};
    }
    // Actor and skill id of every "skill cast" line, by slot.
    struct Cast {
        std::string actor;
        int slot;
        std::uint32_t id;
    };
    static std::vector<Cast> Casts(const std::string& log) {
        static const std::regex line(R"(skill cast (\S+) slot (-?\d+) id (\d+))");
        std::vector<Cast> casts;
        for (auto it = std::sregex_iterator(log.begin(), log.end(), line);
             it != std::sregex_iterator(); ++it)
            casts.push_back(
                {(*it)[1], std::stoi((*it)[2]), static_cast<std::uint32_t>(std::stoul((*it)[3]))});
        return casts;
    }
};

TEST_F(SkillRunTest, TenMinutesCastEveryKindOfSkillWithoutMissingClassesTheSameOnEveryRun) {
    const Run first = Fight("first");
    const auto casts = Casts(first.log);
    const auto cast = [&](auto match) { return std::any_of(casts.begin(), casts.end(), match); };
    // The hero's slots: 501 with its rune, 502, 515 with its rune and the artifact's 4000.
    struct Slot {
        int slot;
        std::uint32_t id;
    };
    for (const Slot s : {Slot{0, 501}, Slot{1, 502}, Slot{2, 515}, Slot{3, 4000}})
        EXPECT_TRUE(cast([&](const Cast& c) {
            return c.actor.rfind("Player", 0) == 0 && c.slot == s.slot && c.id == s.id;
        })) << "hero slot "
            << s.slot << "\n"
            << first.log.substr(0, 3000);
    EXPECT_TRUE(cast([](const Cast& c) { return c.id >= 3000 && c.id < 4000; }))
        << "no monster cast";
    EXPECT_TRUE(cast([](const Cast& c) { return c.actor == "support_1001" && c.id == 5007; }))
        << "no aura pulse of supporter 1001";

    // No actor of the sample world is given a skill without its class, and every look its skills
    // show is there, their HUD icons as well.
    for (const std::string& text : {first.out, first.err}) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            for (const char* fault :
                 {"Skill key Id Error:", "资源加载失败", "no effect named:", "HUD: no sprite"})
                EXPECT_EQ(line.find(fault), std::string::npos) << line;
        }
    }

    // The promotion slot casts row 601, which names the shield class 507 with a cool-down of 10 s
    // (not row 507's 18 s): each use takes 10 s, or 7 s under the artifact status's 30 % cut.
    static const std::regex promotion(
        R"(skill cast Player\S* slot 4 id 507 row (\d+) (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+))");
    int uses = 0;
    for (auto it = std::sregex_iterator(first.log.begin(), first.log.end(), promotion);
         it != std::sregex_iterator(); ++it, ++uses) {
        EXPECT_EQ((*it)[1], "601") << it->str();
        EXPECT_TRUE((*it)[2] == "10.000" || (*it)[2] == "7.000") << it->str();
    }
    EXPECT_GT(uses, 0) << "no cast of the promotion slot";

    const Run second = Fight("second");
    EXPECT_TRUE(second.log == first.log) << "the logs differ";
}

}  // namespace
}  // namespace Orvex::App::test
