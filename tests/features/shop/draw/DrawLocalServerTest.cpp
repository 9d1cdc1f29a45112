// Signed in to the local server, a single draw runs through the circle with no tap: the request
// leaves after the wait, the legendary supporter the pool's pity gives is added, its reveal and its
// first-gain step play and taps end them; a ten-draw's results fill the summary. The server's record
// holds what was spent and the pool's counts, and the store agrees. The summary is kept as a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "DrawFixture.h"
#include "DrawServerFixture.h"
#include "data/shop/DrawRecords.h"
#include "features/shop/draw/DrawCircle.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/shop/draw/DrawRewardBox.h"
#include "features/shop/draw/SupporterFirstGainDraw.h"
#include "features/shop/draw/UIShowAllDrawReward.h"
#include "features/shop/draw/UIShowDrawEffect.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSnapshot.h"
#include "state/records/SupporterData.h"

namespace Orvex::Draw::test {
namespace {

using Data::UserData;
using Message::DrawMsg;

constexpr std::uint32_t kPool = 5;
constexpr std::uint32_t kPityRule = 2;  // supporter 1004 at the pool's third draw

class DrawLocalServerTest : public DrawServerTest {
protected:
    void SetUp() override {
        DrawServerTest::SetUp();
        ResetCancellers();
        DrawSeams::Reset();
        platform::Screen::SetDisplay({720, 1280, 60}, 320.0f);
        platform::ui::UiDriver::SetFrameSeconds(1.0f / 30.0f);
        platform::GameObject* root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1280);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        screen = platform::GameObject::Create("DrawScreen", root);
        screen->AddComponent<platform::ui::UiPanel>();
        Supporters::SupporterCardLayouts::RegisterPictures();
        clips.Use();
        RegisterModel("support_1004");
        circle = DrawLayouts::AddDrawCircle(screen, "Circle");
        legendary = DrawLayouts::AddDrawEffect(screen, "LegendarySupporter", circle, false);
        firstGain = DrawLayouts::AddFirstGain(screen, "FirstGain");
        summary = DrawLayouts::AddAllDrawReward(screen, "Summary");
    }
    void TearDown() override {
        ResetCancellers();
        DrawServerTest::TearDown();
    }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }
    static void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

    // The circle's draw; the reply once it is handed on.
    std::shared_ptr<std::optional<DrawMsg>> Show(DrawOperation operation) {
        auto reply = std::make_shared<std::optional<DrawMsg>>();
        circle->ShowCircle(
            std::move(operation), kPool, [reply](const DrawMsg& m) { *reply = m; },
            [](const Net::RestException& e) { ADD_FAILURE() << e.what(); }, true);
        return reply;
    }
    // What the draw menu does with one result: its reveal, then the first gain of a new supporter.
    static platform::Routine Reveal(UIShowDrawEffect* effect, SupporterFirstGainDraw* first,
                                    DrawMsg reply, std::shared_ptr<bool> ended) {
        const auto& result = reply.rewards(0);
        effect->ShowSupporterDraw(result);
        co_await effect->Play(false);
        first->ShowSupporterDraw(
            Config::SupportTable::Instance()->GetSupporterConfigById(result.supporter().id()));
        co_await first->Play();
        *ended = true;
    }

    DrawClips clips;
    platform::GameObject* screen = nullptr;
    DrawCircle* circle = nullptr;
    UIShowDrawEffect* legendary = nullptr;
    SupporterFirstGainDraw* firstGain = nullptr;
    UIShowAllDrawReward* summary = nullptr;
};

TEST_F(DrawLocalServerTest, ASingleDrawRevealsItsLegendaryAndATenDrawFillsTheSummary) {
    SignInToDraw("91", 2000, [](Data::CharacterDataProto& r) {
        Data::DrawCountProto& pool = *r.add_drawpooldata();
        pool.set_poolid(kPool);
        pool.set_drawcount(9);
        Data::DrawRecords::SetSecurityProgress(pool, kPityRule, 9);
    });
    ASSERT_EQ(UserData::Instance().GetSupporter(1004), nullptr);
    RecordForm("/Draw/Single");

    // No tap: the request leaves once the wait is over.
    auto single = Show(DrawOperations::Single(*rest));
    StepSeconds(DrawLayouts::AutoClickSeconds - 0.2f);
    EXPECT_TRUE(FormOf("/Draw/Single").empty());
    StepSeconds(0.3f);
    ASSERT_TRUE(StepUntil([&] { return single->has_value(); }));
    const DrawMsg& reply = **single;
    ASSERT_EQ(reply.rewards_size(), 1);
    ASSERT_TRUE(reply.rewards(0).has_supporter());
    EXPECT_EQ(reply.rewards(0).supporter().id(), 1004u);
    EXPECT_NE(UserData::Instance().GetSupporter(1004), nullptr);

    // The legendary reveal, cut short by a tap; then the first gain, until a tap after its guard.
    auto revealed = std::make_shared<bool>(false);
    platform::RoutineRunner::Main().StartCoroutine(Reveal(legendary, firstGain, reply, revealed));
    StepSeconds(0.3f);
    EXPECT_EQ(Clips(), std::vector<std::string>{"showdrawing_1"});
    ProcedureBase::Tap();
    EXPECT_FALSE(circle->GetGameObject()->ActiveSelf());
    StepSeconds(DrawLayouts::ShowSeconds + 0.1f);
    EXPECT_TRUE(firstGain->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Clips(), (std::vector<std::string>{"showdrawing_1", "vo_1004_1"}));
    StepSeconds(DrawLayouts::TapGuardSeconds + 0.1f);
    ProcedureBase::Tap();
    Step(2);
    EXPECT_TRUE(*revealed);
    EXPECT_FALSE(firstGain->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Clips(platform::AudioEvent::Stop), std::vector<std::string>{"vo_1004_1"});

    // A ten-draw, the circle tapped: ten cells.
    auto ten = Show(DrawOperations::TenConsecutively(*rest));
    Step(3);
    circle->OnClick();
    ASSERT_TRUE(StepUntil([&] { return ten->has_value(); }));
    ASSERT_EQ((*ten)->rewards_size(), 10);
    summary->Init((*ten)->rewards());
    auto summed = std::make_shared<bool>(false);
    platform::RoutineRunner::Main().StartCoroutine(
        [](UIShowAllDrawReward* step, std::shared_ptr<bool> ended) -> platform::Routine {
            co_await step->Play();
            *ended = true;
        }(summary, summed));
    Step(2);
    int cells = 0;
    for (const auto& cell : summary->_rewardItems)
        cells += cell.Get(summary->GetGameObject())->GetGameObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(cells, 10);

    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    const std::string path = std::string(ULMARCH_UI_SNAPSHOTS) + "/draw-summary.png";
    platform::ui::UiSnapshot::WritePng(path, platform::ui::UiSnapshot::Render());
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    StepSeconds(DrawLayouts::TapGuardSeconds + 0.1f);
    ProcedureBase::Tap();
    Step(2);
    EXPECT_TRUE(*summed);

    // The server kept what was spent and the pool's counts; the store agrees.
    const Data::CharacterDataProto stored = Stored();
    EXPECT_EQ(stored.diamond(), 2000 - 100 - 900);
    EXPECT_EQ(stored.diamondconsume(), UserData::Instance().DiamondConsume()->Value());
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), stored.diamond());
    const Data::DrawCountProto* pool = StoredPool(stored, kPool);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->totaldrawcount(), 1);
    EXPECT_EQ(pool->totaltenconsecutivelydrawcount(), 1);
    EXPECT_EQ(pool->drawcount(), 20);
    EXPECT_EQ(PoolCounts(kPool)->totaldrawcount(), 1);
    EXPECT_EQ(PoolCounts(kPool)->totaltenconsecutivelydrawcount(), 1);
    EXPECT_EQ(UserData::Instance().Supporters()->Count(), stored.supporters_size());
    EXPECT_EQ(DailyDraws(), 11);
}

}  // namespace
}  // namespace Orvex::Draw::test
