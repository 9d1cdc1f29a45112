// Post-processing at login: the re-login prompt at the next 05:00 of the server clock, the one-second
// tick's rune research completion (one request per rune) and the bag.
#include <gtest/gtest.h>

#include "data/hero/RuneUnlockTable.h"
#include "state/model/ModelFixture.h"
#include "state/updates/StateTargets.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

using platform::DateTime;
using platform::DateTimeKind;

class Prompts final : public StateTargets {
public:
    void ShowNetConnectionFailed(const std::string& text,
                                 std::function<void()> onConfirm) override {
        shown.push_back(text);
        confirm = std::move(onConfirm);
    }
    void Logout() override { ++logouts; }
    void FinishRuneResearch(std::uint32_t id, std::function<void()> done) override {
        asked.push_back(id);
        reply = std::move(done);
    }
    std::vector<std::string> shown;
    std::function<void()> confirm;
    int logouts = 0;
    std::vector<std::uint32_t> asked;
    std::function<void()> reply;
};

class PostProcessTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        StateTargets::Install(prompts);
    }
    void TearDown() override {
        StateTargets::Install(nullptr);
        ModelFixture::TearDown();
    }
    static void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.1)
            platform::Engine::Instance().Step(0.1f);
    }
    std::shared_ptr<Prompts> prompts = std::make_shared<Prompts>();
};

TEST_F(PostProcessTest, ReloginPromptAtTheNextFiveOClock) {
    Flint::ClientTime::setTime(DateTime(2026, 3, 10, 4, 59, 59, DateTimeKind::Utc));
    UserData& user = UserData::Instance();
    user.UserdataPostProcess();
    Seconds(0.5);
    EXPECT_TRUE(prompts->shown.empty());
    Seconds(1.0);
    ASSERT_EQ(prompts->shown, std::vector<std::string>{"登录信息已失效，请重新登陆"});
    prompts->confirm();
    EXPECT_EQ(prompts->logouts, 1);

    // A second run replaces the first: cleared groups end the old timers.
    prompts->shown.clear();
    Flint::ClientTime::setTime(DateTime(2026, 3, 10, 5, 0, 0, DateTimeKind::Utc));
    user.ClearObservers();
    user.UserdataPostProcess();
    Seconds(3.0);
    EXPECT_TRUE(prompts->shown.empty());  // due at 05:00 of the next day
}

TEST_F(PostProcessTest, DueRuneResearchIsAskedOnceUntilItsReply) {
    TestSupport::TableRows rows;
    rows.Load<Config::RuneUnlockTable>(R"({"Contents":{"1":{"SkillID":1201,"ResearchTime":1}}})");
    UserData& user = UserData::Instance();
    auto rune = std::make_shared<RuneData>();
    rune->SetID(1201);
    rune->SetStartTime(
        DateTime(2026, 3, 10, 10, 0, 0, DateTimeKind::Utc));  // due at 11:00; the clock reads 12:00
    user.Runes()->Add(rune);
    user.ResearchingRune()->SetValue(rune);
    user.UserdataPostProcess();
    Seconds(5.0);
    ASSERT_FALSE(prompts->asked.empty());
    EXPECT_EQ(prompts->asked, std::vector<std::uint32_t>{1201});
    prompts->reply();  // answered, but the research is still there: asked again at the next tick
    Seconds(1.1);
    EXPECT_EQ(prompts->asked.size(), 2u);
    user.ResearchingRune()->SetValue(nullptr);
    prompts->reply();
    Seconds(3.0);
    EXPECT_EQ(prompts->asked.size(), 2u);
}

TEST_F(PostProcessTest, TickOutlivesAFailingStep) {
    UserData& user = UserData::Instance();
    auto rune = std::make_shared<RuneData>();
    rune->SetID(77);  // no rune table: its step fails every tick
    user.ResearchingRune()->SetValue(rune);
    user.InitRedPointSubjects();
    auto build = std::make_shared<ArtifactBuildProto>();
    user.ArtifactBuild()->SetValue(build);
    user.RedPointSubjects().at(RedPointCondition{152})->SetValue(true);
    LogCapture log;
    user.UserdataPostProcess();
    Seconds(3.05);
    EXPECT_FALSE(
        user.RedPointSubjects().at(RedPointCondition{152})->Value());  // the rest of the tick ran
    EXPECT_GE(log.Of(platform::LogType::Error).size(), 2u);            // once per tick
}

TEST_F(PostProcessTest, BagHoldsTheOwnedPiecesNotWorn) {
    UserData& user = UserData::Instance();
    auto worn = std::make_shared<EquipData>();
    worn->SetID(1);
    auto spare = std::make_shared<EquipData>();
    spare->SetID(2);
    user.Equips()->Add(worn);
    user.Equips()->Add(spare);
    user.Equip(1)->SetValue(worn);
    user.BlessChests()->Add(std::make_shared<BlessChestData>());
    user.UserdataPostProcess();
    EXPECT_EQ(user.EquipsInBag(), UserData::EquipList{spare});
    EXPECT_EQ(user.BlessChestCount()->Value(), 1);
    user.Equip(1)->SetValue(nullptr);
    EXPECT_EQ(user.EquipsInBag().size(), 2u);
    user.BlessChests()->Add(std::make_shared<BlessChestData>());
    EXPECT_EQ(user.BlessChestCount()->Value(), 2);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
