// The boxes a climb wins, asked of ulmarch-devserver run alone: each has an id of its own among the
// character's boxes, a kind and the offers of that kind, so its box menu opens on them and the
// opening the kind names takes one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "../app/run/ClientProcess.h"
#include "ServerProcess.h"
#include "support/LocalServerCalls.h"

namespace devserver {
namespace {

using Orvex::TestSupport::LocalServerCalls;

class TowerBoxesTest : public Orvex::App::test::RunFolderTest {
protected:
    TowerBoxesTest() : RunFolderTest("ulmarch-tower-boxes-") {}
};

// The offers' list and the opening of each kind, with the slot field the opening needs.
struct Kind {
    const char* offers;
    const char* path;
    const char* slotField;
};
const Kind* KindOf(int rewardType) {
    static const Kind kinds[] = {
        {"Artifacts", "/UlmarchGame/Tower/OpenArtifactBox", nullptr},
        {"Skills", "/UlmarchGame/Tower/OpenSkillBox", "skillIndex"},
        {"Runes", "/UlmarchGame/Tower/OpenRuneBox", nullptr},
        {"Supporters", "/UlmarchGame/Tower/OpenSupporterBox", "supporterIndex"},
    };
    return rewardType >= 1 && rewardType <= 4 ? &kinds[rewardType - 1] : nullptr;
}

TEST_F(TowerBoxesTest, EachFloorClimbedLeavesABoxOfItsOwnIdAndKindThatOpens) {
    TempFolder folder;
    ServerProcess server(folder, {"--port", "0", "--socket-port", "0", "--state", ":memory:"});
    ASSERT_TRUE(server.WaitFor("stop with")) << server.Err();
    LocalServerCalls player = LocalServerCalls::AtPort(server.HttpPort());
    ASSERT_NE(player.SignInWithNewCharacter("tower-boxes-1", "Tob"), 0u);
    ASSERT_NE(player.PostText("/UlmarchGame/Tower/Login", {}).find("\"Success\":true"),
              std::string::npos);

    std::set<unsigned> ids;
    nlohmann::json boxes = nlohmann::json::array();
    // Two reports, so ids stay apart across replies as well as within one.
    for (const char* report : {R"({"Battles":[{"Win":true},{"Win":true},{"Win":true}]})",
                               R"({"Battles":[{"Win":true},{"Win":true}]})"}) {
        const nlohmann::json reply = nlohmann::json::parse(
            player.PostText("/UlmarchGame/Tower/Sync",
                            {{"report", report}, {"battleRecord", ""}, {"battleRecordVs", ""}}));
        ASSERT_TRUE(reply.value("Success", false)) << reply.dump();
        for (const auto& box : reply.value("TowerBoxes", nlohmann::json::array())) {
            boxes.push_back(box);
            EXPECT_TRUE(ids.insert(box.value("Id", 0u)).second) << box.dump();
        }
    }
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(ids.count(0u), 0u);

    for (const auto& box : boxes) {
        SCOPED_TRACE(box.dump());
        const Kind* kind = KindOf(box.value("RewardType", 0));
        ASSERT_NE(kind, nullptr);
        const std::string id = std::to_string(box.value("Id", 0u));
        if (std::string(kind->offers) == "Runes") {
            // A rune box waits for its definition; the chest table has no rune pool.
            EXPECT_TRUE(box.value("Undefined", false));
            const nlohmann::json defined = nlohmann::json::parse(
                player.PostText("/UlmarchGame/Tower/DefineTowerBox", {{"boxId", id}}));
            EXPECT_FALSE(defined.value("Runes", nlohmann::json::array()).empty()) << defined.dump();
        } else {
            // Three offers, fewer only where the band's group holds fewer.
            const auto offers = box.value(kind->offers, nlohmann::json::array());
            EXPECT_FALSE(offers.empty());
            EXPECT_LE(offers.size(), 3u);
            for (const auto& offer : offers)
                EXPECT_NE(offer.value("ID", 0u), 0u);
        }

        httplib::Params fields{{"boxId", id}, {"boxIndex", "0"}};
        if (kind->slotField != nullptr)
            fields.emplace(kind->slotField, "0");
        const nlohmann::json opened = nlohmann::json::parse(player.PostText(kind->path, fields));
        EXPECT_TRUE(opened.value("Success", false)) << opened.dump();
    }
    const nlohmann::json login =
        nlohmann::json::parse(player.PostText("/UlmarchGame/Tower/Login", {}));
    EXPECT_FALSE(login["Character"].contains("TowerBoxes")) << login.dump();
    EXPECT_EQ(server.Out().find("-> 500"), std::string::npos) << server.Out();
    EXPECT_EQ(server.Terminate(), 0);
}

}  // namespace
}  // namespace devserver
