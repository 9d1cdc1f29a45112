// The list sorter beside a grid: the chain of keys, the batching of re-layout requests into one sort
// at the grid's next update, the catch-up of a hidden list, and the filter hand-over.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGrid.h"
#include "ui/widgets/ISortable.h"
#include "ui/widgets/SorterAndFilter.h"

namespace Orvex::UI::test {
namespace {

using Data::SortType;

// A cell with a fixed key per sort type.
class KeyedCell : public Flint::FlintBehaviour, public ISortable {
public:
    KeyedCell() = default;
    KeyedCell(const KeyedCell&) = default;
    PLATFORM_CLONABLE(KeyedCell)
    std::int32_t GetSortOrder(SortType type) const override {
        const auto it = keys.find(type);
        // A missing key reads as 0, so a cell without the type ties with cells whose key is 0.
        return it == keys.end() ? 0 : it->second;
    }
    void SetMainSortType(SortType type) override { main = type; }
    std::map<SortType, std::int32_t> keys;
    SortType main = SortType::Special;
};

class SorterAndFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        list = platform::GameObject::Create("List");
        // The grid sits under the list that carries the sorter, so deactivating the list hides
        // both at once.
        grid = platform::GameObject::Create("Grid", list)->AddComponent<platform::ui::UiGrid>();
        grid->SetCellSize(10, 10);
        // Each layout of the grid raises the counter, which is how the tests tell one sort from
        // several.
        grid->OnReposition.Subscribe([this] { ++layouts; });
        sorter = list->AddComponent<SorterAndFilter>();
        sorter->_targetGrid.Set(grid);
    }
    void TearDown() override { platform::Engine::Instance().Reset(); }

    KeyedCell* Cell(const std::string& name, std::int32_t special, std::int32_t rank) {
        auto* cell =
            platform::GameObject::Create(name, grid->GetGameObject())->AddComponent<KeyedCell>();
        cell->keys = {{SortType::Special, special}, {SortType::Rank, rank}};
        return cell;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (platform::Transform* t : grid->GetChildList())
            names.push_back(t->GetGameObject()->Name());
        return names;
    }
    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }

    platform::GameObject* list = nullptr;
    platform::ui::UiGrid* grid = nullptr;
    SorterAndFilter* sorter = nullptr;
    int layouts = 0;
};

TEST_F(SorterAndFilterTest, TheChainOrdersLargestFirstKeyByKey) {
    Cell("a", 0, 5);
    Cell("b", 1, 1);
    Cell("c", 0, 9);
    platform::GameObject::Create("plain", grid->GetGameObject());  // no keys: equal to all
    // b leads on Special, 1 against 0, though its Rank is the lowest. a and c tie on Special, so
    // Rank decides and 9 goes before 5.
    sorter->SetSortType({SortType::Special, SortType::Rank});
    Step(2);
    const auto order = Order();
    EXPECT_EQ(order[0], "b");
    // The plain object ties with both cells, so its place is not fixed; only c before a is
    // checked, not their exact positions.
    EXPECT_LT(std::find(order.begin(), order.end(), "c"),
              std::find(order.begin(), order.end(), "a"));
    auto* x = grid->GetTransform()->Find("a");
    EXPECT_EQ(sorter->CustomSort(x, grid->GetTransform()->Find("plain")), 0);
    // Special gives 0 - 0, so Rank answers with 9 - 5 = 4; a positive result puts the first
    // argument after the second.
    EXPECT_EQ(sorter->CustomSort(x, grid->GetTransform()->Find("c")), 4);  // b - a on Rank
    // Keys across the whole 32-bit range: the difference keeps its sign.
    Cell("low", 0, std::numeric_limits<std::int32_t>::min());
    // Against the lowest value the difference is 4294967295, which would wrap to -1 in a 32-bit
    // integer and turn the order round.
    Cell("high", 0, std::numeric_limits<std::int32_t>::max());
    EXPECT_GT(
        sorter->CustomSort(grid->GetTransform()->Find("low"), grid->GetTransform()->Find("high")),
        0);
}

TEST_F(SorterAndFilterTest, RequestsOfOneFrameCostOneSortAndAHiddenListCatchesUpWhenShown) {
    Cell("a", 0, 1);
    Cell("b", 0, 2);
    sorter->SetSortType({SortType::Rank});
    Step(3);  // the start and the frame-later request have settled
    layouts = 0;
    // The counter was zeroed once the first layouts were done, so these fifty requests alone
    // account for the one layout expected.
    for (int i = 0; i < 50; ++i)
        sorter->MarkDirty();
    Step();
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "a"}));

    list->SetActive(false);
    // The key is a plain map entry, so changing it tells the sorter nothing; the MarkDirty calls
    // below do. a now has 7 against b's 2.
    grid->GetTransform()
        ->Find("a")
        ->GetGameObject()
        ->GetComponent<KeyedCell>()
        ->keys[SortType::Rank] = 7;
    for (int i = 0; i < 5; ++i)
        sorter->MarkDirty();
    Step(2);
    EXPECT_EQ(layouts, 1);  // nothing while hidden
    // The request stays pending while hidden; once the list is shown, all five cost a single
    // layout, from 1 to 2.
    EXPECT_TRUE(sorter->Dirty());
    list->SetActive(true);
    Step(2);
    EXPECT_EQ(layouts, 2);
    EXPECT_FALSE(sorter->Dirty());
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SorterAndFilterTest, AConfirmedFilterReachesTheListenersAndLaysOutAgainAFrameLater) {
    Step(2);
    int heard = 0;
    // Counts only when quality 5 arrives as false; at() throws if the entry is missing.
    sorter->OnSetFilter.Subscribe([&](const auto& quality, const auto&, const auto&, const auto&) {
        heard += quality.at(5) ? 0 : 1;
    });
    layouts = 0;
    sorter->SetFilterType({{5, false}}, {}, {}, {});
    // Checked before any step: the listeners run inside SetFilterType itself, while the layouts
    // come with the next two frames.
    EXPECT_EQ(heard, 1);
    Step();
    EXPECT_EQ(layouts, 1);
    Step();
    EXPECT_EQ(layouts, 2);  // after the cells have shown or hidden themselves
}

}  // namespace
}  // namespace Orvex::UI::test
