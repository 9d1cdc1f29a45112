// The result screen's duel panel: after its first second the points cell counts 100 for a won duel
// and 75 for a lost one; the rank label shows an improved rank, the not-up sign anything else. The
// counter reaches its end also with a step that would pass it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/PVPMsg.pb.h"
#include "features/modes/duel/DuelRewardMenu.h"
#include "features/modes/duel/DuelScreenRules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/Subject.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Duel {
namespace {

using platform::GameObject;

// A points cell that records what it was asked to count.
class CountedCell final : public UI::ItemBox {
public:
    CountedCell() = default;
    // Only the base part is copied, so a clone starts with an empty record. Declaring this
    // constructor also removes the implicit default one, which is why that is spelled out above.
    CountedCell(const CountedCell& other) : UI::ItemBox(other) {}
    PLATFORM_CLONABLE(CountedCell)
    platform::Routine SetRewardsDescription(std::uint32_t id, std::int64_t count, float) override {
        // The record is made without any waiting and the duration is ignored, so the test sees
        // what was asked for, not a running count.
        counted.emplace_back(id, count);
        co_return;
    }
    // Item id and count of each call, in call order.
    std::vector<std::pair<std::uint32_t, std::int64_t>> counted;
};

class DuelRewardMenuTest : public ::testing::Test {
protected:
    // Builds by hand a small panel with the three children whose state the tests read. The engine
    // is reset first so that nothing from an earlier test is stepped along.
    void SetUp() override {
        platform::Engine::Instance().Reset();
        panel = GameObject::Create("Duel");
        GameObject* cell = GameObject::Create("Reward0");
        cell->GetTransform()->SetParent(panel->GetTransform());
        // Cell and panel start switched off, so finding them on in the first case proves that
        // showing the result turned them on.
        cell->SetActive(false);
        points = cell->AddComponent<CountedCell>();
        notUp = GameObject::Create("RankNotUp");
        notUp->GetTransform()->SetParent(panel->GetTransform());
        GameObject* up = GameObject::Create("RankUp");
        up->GetTransform()->SetParent(panel->GetTransform());
        rankUp = up->AddComponent<platform::ui::UiLabel>();
        panel->SetActive(false);
    }
    void TearDown() override {
        // The seam is shared state: a function installed by one test would otherwise still be
        // there for the next.
        UI::CardSeams::Reset();
        platform::Engine::Instance().Reset();
    }
    // Advances the engine in steps of 0.1, so Run(1.1f) makes eleven steps, one past the first
    // second.
    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f)
            platform::Engine::Instance().Step(0.1f);
    }
    // Takes the current rank before the previous one; 0 stands for unranked.
    static Message::PVPMsg Result(bool won, std::int32_t current, std::int32_t previous) {
        Message::PVPMsg msg;
        msg.set_success(won);
        msg.set_currentranking(current);
        msg.set_previousrank(previous);
        return msg;
    }

    GameObject* panel = nullptr;
    CountedCell* points = nullptr;
    GameObject* notUp = nullptr;
    platform::ui::UiLabel* rankUp = nullptr;
};

// A smaller rank is better, but 0 is no rank: 12 to 9 and 0 to 5 are improvements, while 9 to 9
// and 7 to 0 are not.
TEST_F(DuelRewardMenuTest, PointsFollowTheOutcomeAndTheRankShowsOnlyWhenItImproved) {
    const struct {
        bool won;
        std::int32_t current, previous;
        std::int64_t points;
        const char* rank;  // null: the not-up sign
    } cases[] = {
        {true, 9, 12, 100, "9"},    {false, 12, 9, 75, nullptr},
        {true, 9, 9, 100, nullptr}, {true, 5, 0, 100, "5"},  // a first place from unranked
        {false, 0, 7, 75, nullptr},                          // fell out of the ranking
    };
    for (const auto& c : cases) {
        // All cases share one cell, so the record of the case before has to go.
        points->counted.clear();
        DuelRewardMenu::Show(panel, Result(c.won, c.current, c.previous));
        EXPECT_TRUE(panel->ActiveSelf());
        // The second case leaves the sign on, so the third also checks that it is hidden again
        // when Show returns.
        EXPECT_FALSE(notUp->ActiveSelf());
        EXPECT_TRUE(points->counted.empty());  // the first second passes before the count
        Run(1.1f);
        EXPECT_TRUE(points->GetGameObject()->ActiveSelf());
        // Comparing the whole list also rules out a second count for the same result.
        EXPECT_EQ(points->counted, (std::vector<std::pair<std::uint32_t, std::int64_t>>{
                                       {DuelScreenRules::kPointsItem, c.points}}))
            << c.current << "<" << c.previous;
        EXPECT_EQ(notUp->ActiveSelf(), c.rank == nullptr) << c.current << "<" << c.previous;
        EXPECT_EQ(rankUp->GetGameObject()->ActiveSelf(), c.rank != nullptr);
        if (c.rank != nullptr) {
            EXPECT_EQ(rankUp->Text(), c.rank);
        }
        // Gives this case another second to run out before the same panel is shown again.
        Run(1.0f);
    }
}

TEST_F(DuelRewardMenuTest, TheInstalledSeamFillsTheResultPanel) {
    // Goes through the installed function pointer instead of calling the menu directly; 4 to 3 is
    // an improvement, so the label must carry the new rank.
    UI::CardSeams::Current().DuelReward = &DuelRewardMenu::Show;
    UI::CardSeams::ShowDuelReward(panel, Result(true, 3, 4));
    Run(1.1f);
    EXPECT_EQ(rankUp->Text(), "3");
}

// From 0 to 5 by 2 the values are 0, 2 and 4; the next would be 6, so 5 is sent instead. Equal
// start and end send one value, not two.
TEST_F(DuelRewardMenuTest, TheCounterEndsOnItsEndEvenWhenTheStepPassesIt) {
    const struct {
        std::int32_t start, end, step;
        std::vector<std::int32_t> sent;
    } cases[] = {
        {0, 3, 1, {0, 1, 2, 3}},
        {0, 5, 2, {0, 2, 4, 5}},
        {4, 4, 1, {4}},
        {0, 3, -1, {3}},  // a step away from end: only the end
    };
    // SetUp left the panel off; it is turned on first so that the coroutines start on an active
    // object.
    panel->SetActive(true);
    auto* host = panel->AddComponent<DuelRewardMenu>();
    for (const auto& c : cases) {
        platform::rx::Subject<std::int32_t> progress;
        std::vector<std::int32_t> sent;
        bool completed = false;
        // The callbacks refer to locals of this loop pass, so the counter has to finish within the
        // Run below.
        progress.Subscribe([&](std::int32_t v) { sent.push_back(v); }, nullptr,
                           [&] { completed = true; });
        host->StartCoroutine(
            DuelRewardMenu::GetCounter(c.start, c.end, progress, true, 0.3f, c.step));
        Run(1.0f);
        EXPECT_EQ(sent, c.sent) << c.start << ".." << c.end << " by " << c.step;
        // Completion is expected in every case, also when the step points away from the end.
        EXPECT_TRUE(completed);
    }
}

}  // namespace
}  // namespace Orvex::Duel
