/*
 * Finds the duel menu's widgets by path, fills its ranking and reward lists, and reacts to tabs
 * and buttons. OnAwake has to run before Init, which works on the references found there. Ranking
 * replies land in _rankingData, which the recycled rows read by rank; a row whose rank is not held
 * asks for a block and is filled once it lands. The reward tab asks for the own rank, turns it
 * into _pvpLevel and marks the matching row of _rewardBoxes. Replies arrive later, so callbacks
 * hold the menu weakly and test it before use.
 */
#include "features/modes/duel/DuelMenuLogic.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Configs/PVPConfig.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/modes/PVPConfigTable.h"
#include "features/modes/duel/DuelRequests.h"
#include "features/modes/duel/DuelScreenRules.h"
#include "features/modes/duel/PVPRewardBox.h"
#include "features/modes/duel/ShowDuelArena.h"
#include "features/progression/hub/PlayMethodMenu.h"
#include "features/shop/blackmarket/BlackMarketMenuLogic.h"
#include "features/social/rankings/RankingBox.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWrapContent.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/UIStyleForOX.h"
#include "ui/localization/UIStyleType.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Duel {
namespace {

using platform::GameObject;
using platform::ui::UiWrapContent;
using Rules = DuelScreenRules;

// Null without a wrap, without a parent or without a scroll view on that parent, so callers test
// the result.
platform::ui::UiScrollView* ScrollOf(UiWrapContent* wrap) {
    platform::Transform* parent = wrap != nullptr ? wrap->GetTransform()->Parent() : nullptr;
    return parent != nullptr ? parent->GetGameObject()->GetComponent<platform::ui::UiScrollView>()
                             : nullptr;
}

}  // namespace

void DuelMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    btnReturn = root->Find("btnReturn");
    btnShop = root->Find("btnShop");
    PVPRewardBoxPrefab = root->Find("Templates/PVPRewardBox");
    RewardListContainer = root->Find("Reward/List");
    UIWrap = UI::PartAt<UiWrapContent>(root, "Ranking/Sv/Wrap");
    Self = UI::PartAt<Encounters::RankingBox>(root, "Ranking/Self");
    _arena = UI::PartAt<ShowDuelArena>(root, "Duel");
    // A copied tab keeps neither its button nor its page: both are found here.
    const std::pair<platform::WeakRef<UI::UITab>*, const char*> tabs[] = {
        {&TabDuel, "Duel"}, {&TabReward, "Reward"}, {&TabRanking, "Ranking"}};
    // One name serves both look-ups: "Reward" finds the tab at "Tabs/Reward" and the page at
    // "Reward" that gets attached to it.
    for (auto [tab, page] : tabs) {
        *tab = UI::PartAt<UI::UITab>(root, (std::string("Tabs/") + page).c_str());
        if (UI::UITab* t = tab->Get()) {
            t->TabButton = UI::PartAt<platform::ui::UiButton>(t->GetGameObject(), "Button");
            t->ModifyObject = true;
            t->SetAttachedObject(root->Find(page));
        }
    }
}

// The box map is emptied before InitRewardMenu refills it, and the tabs follow the reward rows
// because the reward listener looks its row up in that map. The ranking's reply may still be under
// way when the base Init is awaited.
platform::Routine DuelMenuLogic::Init() {
    _rewardBoxes.clear();
    InitRanking(false);
    InitRewardMenu();
    InitTabs();
    if (ShowDuelArena* arena = _arena.Get())
        arena->Init(this);
    co_await UI::MenuBase::Init();
}

void DuelMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    // Without this test a null button would match btnReturn whenever that reference is empty, and
    // the menu would close.
    if (btn == nullptr)
        return;
    if (btn == btnReturn.Get()) {
        unpopMe();
    } else if (btn == btnShop.Get()) {
        // The task is handed over as a parameter, which lives in the coroutine's frame. A capture
        // would not do: the lambda is a temporary and is gone after this statement, while the
        // coroutine may still be waiting.
        platform::RoutineRunner::Main().StartCoroutine(
            [](platform::Task<void> shop) -> platform::Routine {
                co_await std::move(shop);
            }(GotoShop()));
    }
}

void DuelMenuLogic::OnMenuFocusChange(bool isCurrentFocus) {
    UI::MenuBase::OnMenuFocusChange(isCurrentFocus);
    if (isCurrentFocus) {
        if (auto* global = UI::GlobalMenuUIGroupManager::Instance())
            if (GameObject* light = global->UILight())
                light->SetActive(true);
    }
    // Losing focus hides the whole menu object, and gaining it shows it again; the light above is
    // only ever switched on here.
    GetGameObject()->SetActive(isCurrentFocus);
}

void DuelMenuLogic::SetScrollEnabled(bool enabled) {
    if (auto* scroll = ScrollOf(UIWrap.Get()))
        scroll->SetEnabled(enabled);
}

// Loads the ranking from its top. Clearing the table ends the life of summaries handed out by Find
// before, and without a client the ranking stays empty.
void DuelMenuLogic::InitRanking(bool resetPosition) {
    _rankingData.clear();
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<DuelMenuLogic> self = this;
    Duel::GetPVPRank(*rest, [self, resetPosition](const Message::TopTwentyMsg& reply) {
        if (!self)
            return;
        DuelMenuLogic& menu = *self;
        menu._totalCount = reply.totalcount();
        // The top block is merged before any row is filled, so the first rows find their ranks
        // held and need no block request.
        Rules::MergeBlock(menu._rankingData, reply.rankingdata(), menu._totalCount);
        UiWrapContent* wrap = menu.UIWrap.Get();
        if (wrap == nullptr)
            return;
        GameObject* list = wrap->GetGameObject();
        const int count = static_cast<int>(menu._rankingData.size());
        // A short list uses the fixed rows without wrapping. With 4 ranks held, rows "5" and "6"
        // are destroyed and rows "1" to "4" are filled; row "3" gets real index -2, which
        // InitializeRankingBox turns back into rank 3.
        if (count < kRows) {
            for (int n = count + 1; n <= kRows; ++n) {
                if (GameObject* row = list->Find(std::to_string(n)))
                    GameObject::DestroyImmediate(row);
            }
            for (int n = 1; n <= count; ++n) {
                if (GameObject* row = list->Find(std::to_string(n)))
                    menu.InitializeRankingBox(row, 0, -(n - 1));
            }
            return;
        }
        // Real indices run downwards from 0, so rank is 1 minus the index. With 250 ranks the
        // range is -249 to 0: index 0 is rank 1 and index -249 is rank 250.
        wrap->MinIndex = 1 - menu._totalCount;
        wrap->MaxIndex = 0;
        wrap->OnInitializeItem = [self](GameObject* row, int wrapIndex, int realIndex) {
            if (self)
                self->InitializeRankingBox(row, wrapIndex, realIndex);
        };
        // The limits and the row handler are set before the component is enabled, so its first
        // pass already works with both.
        wrap->SetEnabled(true);
        // True only through RefreshRanking; the load from Init passes false and leaves the rows
        // where they are.
        if (resetPosition) {
            wrap->SortBasedOnScrollMovement();
            wrap->WrapContent();
        }
    });
}

// Fills one row from the table, or asks for the block with its rank and fills it later. The wrap
// index is not needed, as the rank follows from the real index alone.
void DuelMenuLogic::InitializeRankingBox(GameObject* row, int, int realIndex) {
    auto* box = row != nullptr ? row->GetComponent<Encounters::RankingBox>() : nullptr;
    if (box == nullptr)
        return;
    const std::int32_t rank = 1 - realIndex;
    if (const Data::SimpleUserData* held = _rankingData.Find(static_cast<std::uint32_t>(rank))) {
        box->SetContents(rank, *held);
        return;
    }
    // The client is looked up only when no block source is set: the look-up walks the scene.
    auto* rest = Blocks ? nullptr : Net::OXRestClient::Instance();
    if (rest == nullptr && !Blocks)
        return;
    // Scrolling stops before the request goes out, because a block source may answer at once and
    // its answer switches scrolling on again; the other order would leave the list locked.
    SetScrollEnabled(false);
    platform::WeakRef<DuelMenuLogic> self = this;
    platform::WeakRef<Encounters::RankingBox> shown = box;
    auto onBlock = [self, shown, rank](Block block) {
        if (!self)
            return;
        // Scrolling comes back before the row is tested, so a row destroyed in the meantime cannot
        // keep the list locked. The block is stored in that case too, for other rows to use.
        self->SetScrollEnabled(true);
        Rules::ShareBlock(self->_rankingData, std::move(block), self->_totalCount);
        if (!shown)
            return;
        // A row the list re-used meanwhile is filled for the place it has now.
        UiWrapContent* wrap = self->UIWrap.Get();
        // Example: the row asked for rank 21 and now stands at real index -26, so it shows rank
        // 27. If that rank is not held, the row is left as it is. With the wrap disabled the rows
        // are fixed and the requested rank still applies.
        const std::int32_t now = wrap != nullptr && wrap->Enabled()
                                     ? 1 - wrap->RealIndexOf(shown->GetTransform())
                                     : rank;
        if (const Data::SimpleUserData* held =
                self->_rankingData.Find(static_cast<std::uint32_t>(now)))
            shown->SetContents(now, *held);
    };
    if (Blocks)
        Blocks(Rules::BlockStart(rank), std::move(onBlock));
    else
        Duel::GetTwentyPVPPlayer(
            *rest, Rules::BlockStart(rank),
            [onBlock = std::move(onBlock)](const Message::TwentyPlayerMsg& reply) {
                // The transport keeps its reply: the ranking holds one copy.
                onBlock(std::make_shared<const Message::TwentyPlayerMsg>(reply));
            });
}

// Switches the other two tabs off before the duel tab goes on, so the menu starts on the arena.
void DuelMenuLogic::ResetTab() {
    if (UI::UITab* tab = TabRanking.Get())
        tab->SetActive(false);
    if (UI::UITab* tab = TabReward.Get())
        tab->SetActive(false);
    if (UI::UITab* tab = TabDuel.Get())
        tab->SetState(true, true);
}

void DuelMenuLogic::InitTabs() {
    // Init can run more than once on the same menu, and a second subscription would handle each
    // tab change twice. The reset below runs every time.
    if (!_tabsWatched) {
        _tabsWatched = true;
        platform::WeakRef<DuelMenuLogic> self = this;
        if (UI::UITab* tab = TabRanking.Get()) {
            tab->OnValueChange.Subscribe([self](bool active) {
                if (!self || !active)
                    return;
                // Returns the list to its start on entering the tab, but only for a recycled list;
                // a short one never enables the wrap.
                if (UiWrapContent* wrap = self->UIWrap.Get(); wrap != nullptr && wrap->Enabled())
                    if (auto* scroll = ScrollOf(wrap))
                        scroll->ResetPosition();
                auto& user = Data::UserData::Instance();
                if (Encounters::RankingBox* own = self->Self.Get())
                    own->SetContents(user.PVPRanking(), user.ToSimpleData());
            });
        }
        if (UI::UITab* tab = TabReward.Get()) {
            tab->OnValueChange.Subscribe([self](bool active) {
                if (!self || !active)
                    return;
                // The weak reference is passed as a parameter so that it lives in the coroutine's
                // frame; the listener's own capture is not tied to the wait.
                platform::RoutineRunner::Main().StartCoroutine(
                    [](platform::WeakRef<DuelMenuLogic> menu) -> platform::Routine {
                        platform::Task<std::optional<std::int32_t>> asked =
                            ShowDuelArena::AskSelfRank();
                        const std::optional<std::int32_t> rank = co_await std::move(asked);
                        // Tested after the wait, since the menu may be gone by then. Without an
                        // answer the earlier tier and its mark stay.
                        if (!rank || !menu)
                            co_return;
                        const auto table = Config::PVPConfigTable::Instance();
                        menu->_pvpLevel = table ? table->GetPVPLevel(*rank) : nullptr;
                        menu->RefreshReward();
                    }(self));
            });
        }
    }
    ResetTab();
}

// Takes the old mark away before the early returns, so a player without a tier ends up with no row
// marked.
void DuelMenuLogic::RefreshReward() {
    if (PVPRewardBox* last = _lastBox.Get())
        if (GameObject* bg = last->CurrentBackground.Get())
            bg->SetActive(false);
    _lastBox = nullptr;
    const auto table = Config::PVPConfigTable::Instance();
    if (_pvpLevel == nullptr || !table)
        return;
    const auto it = _rewardBoxes.find(table->Id(*_pvpLevel));
    PVPRewardBox* row = it != _rewardBoxes.end() ? it->second.Get() : nullptr;
    if (row == nullptr)
        return;
    if (GameObject* bg = row->CurrentBackground.Get())
        bg->SetActive(true);
    _lastBox = row;
}

// Builds one row per tier from the hidden template and records it by tier id, the key
// RefreshReward uses to find it.
void DuelMenuLogic::InitRewardMenu() {
    const auto table = Config::PVPConfigTable::Instance();
    GameObject* prefab = PVPRewardBoxPrefab.Get();
    GameObject* container = RewardListContainer.Get();
    if (!table || prefab == nullptr || container == nullptr)
        return;
    // The same clock as the arena's rank row: both show the doubling of one window.
    const bool doubled = Rules::DoubledNow();
    for (const Rules::TierRow& tier : Rules::TierRows(*table)) {
        GameObject* go = GameObject::Instantiate(prefab, container);
        go->SetName("Tier" + std::to_string(tier.Id));
        go->SetActive(true);
        auto* box = go->GetComponent<PVPRewardBox>();
        if (box == nullptr)
            continue;
        // Bind comes before the row's label, medal and background are read below.
        box->Bind();
        _rewardBoxes[tier.Id] = box;
        platform::ui::UiLabel* label = box->RankingLabel.Get();
        if (platform::ui::UiSprite* medal = box->RankingTag.Get()) {
            // A tier without a medal name hides the sprite and gets the title style on its label;
            // one with a medal gets the number style.
            medal->GetGameObject()->SetActive(!tier.Medal.empty());
            if (!tier.Medal.empty())
                medal->SetSpriteName(tier.Medal);
        }
        if (label != nullptr) {
            UI::UIStyleForOX::Instance().ApplyTo(*label, tier.Medal.empty()
                                                             ? UI::UIStyleType::GeneralTitle
                                                             : UI::UIStyleType::NormalButtonNumber);
            label->SetText(table->GetDescription(*tier.Tier));
        }
        box->ShowRewards(Rules::TierRewards(tier.Tier, doubled));
        if (GameObject* bg = box->CurrentBackground.Get())
            bg->SetActive(false);
    }
    // The grid is laid out once, after all rows have been added.
    if (auto* grid = container->GetComponent<platform::ui::UiGrid>())
        grid->Reposition();
}

// Uses no member of the duel menu, so the steps after a wait do not depend on that menu still
// being there.
platform::Task<void> DuelMenuLogic::GotoShop() {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (main == nullptr)
        co_return;
    // A market menu that already exists only needs its tab changed; the way back to the root is
    // skipped.
    if (auto* market = main->getMenu<BlackMarket::BlackMarketMenuLogic>()) {
        market->TabToDuelShop();
        co_return;
    }
    main->OnBackToMainMenuRoot();
    if (auto* playMethod = main->getMenu<Hub::PlayMethodMenuLogic>()) {
        // The market is opened only after the play method menu has finished closing, so the two
        // changes do not overlap.
        platform::Task<bool> closed = playMethod->WaitForUnpop();
        co_await std::move(closed);
    }
    platform::Task<BlackMarket::BlackMarketMenuLogic*> open =
        main->PopMenuAwaitable<BlackMarket::BlackMarketMenuLogic>(
            BlackMarket::BlackMarketMenuLogic::MenuName);
    if (auto* market = co_await std::move(open))
        market->TabToDuelShop();
}

}  // namespace Orvex::Duel
