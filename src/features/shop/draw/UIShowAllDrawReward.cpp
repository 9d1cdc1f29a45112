/*
 * Shows all rewards of a draw at once and, when AppManager::IsJapanese holds, offers to share them
 * if a legendary supporter is among them. Init has to run before Play, because it fills the cells
 * and stores the rewards that OfferSharing reads later.
 */
#include "features/shop/draw/UIShowAllDrawReward.h"

#include <algorithm>

#include "Messages/DrawMsg.pb.h"
#include "app/AppManager.h"
#include "data/gear/SupportTable.h"
#include "features/shop/draw/DrawResources.h"
#include "features/shop/draw/DrawRewardBox.h"
#include "features/shop/draw/DrawSeams.h"
#include "framework/ChildRefList.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::Draw {
namespace {

constexpr std::int32_t kLegendary = 5;
constexpr const char* kShareMenu = "ShareMenuJp";

}  // namespace

// Both constructors allocate _allRewards, and the rest of the class dereferences it without a
// check, so it must never be null.
UIShowAllDrawReward::UIShowAllDrawReward() : _allRewards(std::make_unique<Rewards>()) {}
UIShowAllDrawReward::~UIShowAllDrawReward() = default;

UIShowAllDrawReward::UIShowAllDrawReward(const UIShowAllDrawReward& other)
    : ProcedureBase(other),
      _timeBeforeCanClick(other._timeBeforeCanClick),
      _allRewards(std::make_unique<Rewards>(*other._allRewards)) {
    _rewardItems =
        Flint::ChildRefList<DrawRewardBox>::Copy(other._rewardItems, other.GetGameObject());
}

void UIShowAllDrawReward::Init(const Rewards& rewards) {
    *_allRewards = rewards;
    // With 10 cells and 12 rewards only the first 10 are shown, yet all 12 stay in _allRewards and
    // count for sharing. Cells without a reward are hidden.
    const auto shown = std::min<std::size_t>(_rewardItems.size(), rewards.size());
    for (std::size_t i = 0; i < _rewardItems.size(); ++i) {
        DrawRewardBox* cell = _rewardItems[i].Get(GetGameObject());
        if (!cell)
            continue;
        cell->GetGameObject()->SetActive(i < shown);
        if (i < shown)
            cell->SetDescription(rewards.Get(static_cast<int>(i)));
    }
}

// Follows the sequence of ShowUntilTap, with the sharing offer placed between the guard pause and
// the wait for the tap.
platform::Routine UIShowAllDrawReward::Play() {
    platform::WeakRef<UIShowAllDrawReward> self = this;
    GetGameObject()->SetActive(true);
    co_await platform::WaitForSeconds{_timeBeforeCanClick};
    if (!self)
        co_return;
    OfferSharing();
    co_await WaitForTap();
    if (UIShowAllDrawReward* step = self.Get())
        step->GetGameObject()->SetActive(false);
}

void UIShowAllDrawReward::Revert() {
    GetGameObject()->SetActive(false);
}

UIShowAllDrawReward::ShareList UIShowAllDrawReward::Sharing(const Rewards& rewards) {
    const auto table = DrawResources::Loaded<Config::SupportTable>("supporter");
    ShareList list;
    // Ids takes every supporter, repeats included, while Counts takes only the legendary ones.
    // Legendary id 7 drawn twice and a lesser id 9 once give Ids 7, 7, 9 and a Counts entry of 2
    // for id 7.
    auto note = [&](std::uint32_t id) {
        list.Ids.push_back(id);
        if (Config::SupportTable::GetQuality(table->GetSupporterConfigById(id)) == kLegendary)
            ++list.Counts[id];
    };
    for (const Message::DrawRewardMsg& reward : rewards) {
        if (reward.has_supporter())
            note(reward.supporter().id());
        // Tested apart from the field above, so a reward that carries both is noted twice.
        if (reward.has_superfluoussupporter())
            note(reward.superfluoussupporter().id());
    }
    return list;
}

void UIShowAllDrawReward::OfferSharing() const {
    if (!App::AppManager::IsJapanese())
        return;
    ShareList list = Sharing(*_allRewards);
    // Counts decides, not Ids: a draw without a legendary supporter offers nothing.
    if (list.Counts.empty())
        return;
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main)
        return;
    // The callback takes the list over by move, so it does not refer to locals of this method when
    // the menu runs it.
    main->popMenu<UI::MenuBase>(
        kShareMenu,
        [list = std::move(list)](UI::MenuBase* menu) {
            if (const auto& init = DrawSeams::Current().ShareMenuInit)
                init(menu, list.Counts, list.Ids);
            else
                DrawSeams::Skipped("ShareMenuInit");
        },
        true);
}

}  // namespace Orvex::Draw
