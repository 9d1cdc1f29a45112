/*
 * Runs the ranking screen: it loads the first page of a list, hands it to the rows, and fetches
 * further pages as recycled rows reach ranks not yet held. Ranks are the keys of the caches, and
 * the wrap's real index maps to them as rank = 1 - index. A load empties its cache and hides the
 * list, then the reply fills the cache, sets up the rows and shows the list again. From then on
 * the wrap calls a handler per row, which goes through FillOrFetch. Replies can arrive after the
 * menu is gone, so callbacks hold weak references and test them first.
 */
#include "features/social/rankings/RankingMenuLogic.h"

#include <functional>
#include <string>
#include <utility>

#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/social/RankingRules.h"
#include "features/social/rankings/RankingBox.h"
#include "features/social/rankings/RankingRequests.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiWrapContent.h"
#include "state/model/UserDataIncludes.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Encounters {
namespace {

using Data::RankingRules;
using platform::GameObject;
using platform::ui::UiWrapContent;

// The scroll view sits on the direct parent of the wrap object. Gives null when the wrap, its
// parent or the component is absent.
platform::ui::UiScrollView* ScrollOf(UiWrapContent* wrap) {
    platform::Transform* parent = wrap != nullptr ? wrap->GetTransform()->Parent() : nullptr;
    return parent != nullptr ? parent->GetGameObject()->GetComponent<platform::ui::UiScrollView>()
                             : nullptr;
}

void SetScrollEnabled(UiWrapContent* wrap, bool enabled) {
    if (auto* scroll = ScrollOf(wrap))
        scroll->SetEnabled(enabled);
}

// The first page onto a list of seven rows: fewer entries fill the rows named 1 to n (the rest go)
// and the list stays still; more make the recycled list cover ranks 1 to `reachable`.
void ShowFirstPage(UiWrapContent* wrap, std::int32_t count, std::int32_t reachable,
                   const UiWrapContent::InitializeItem& fill) {
    // `count` is the number of entries held now, `reachable` the total the server reports; `fill`
    // is called with a row, its place and its real index.
    if (wrap == nullptr)
        return;
    GameObject* list = wrap->GetGameObject();
    // The list's root holds the scroll view that holds the rows, and the empty list's text.
    platform::Transform* view = list->GetTransform()->Parent();
    // Two levels up from the wrap: first the scroll view, then the list root.
    platform::Transform* root = view ? view->Parent() : nullptr;
    if (GameObject* empty = root ? root->GetGameObject()->Find("Empty") : nullptr)
        empty->SetActive(count == 0);
    // With 3 entries, rows 4 to 7 are destroyed and rows 1 to 3 are filled with real indexes 0, -1
    // and -2, which FillOrFetch turns back into ranks 1, 2 and 3. The wrap stays disabled, so no
    // row is recycled to a rank that does not exist.
    if (count < RankingMenuLogic::kRows) {
        for (int n = count + 1; n <= RankingMenuLogic::kRows; ++n) {
            // A row that is already gone, as after an earlier short load, is skipped.
            if (GameObject* row = list->Find(std::to_string(n)))
                GameObject::DestroyImmediate(row);
        }
        for (int n = 1; n <= count; ++n) {
            if (GameObject* row = list->Find(std::to_string(n)))
                fill(row, n - 1, 1 - n);
        }
        return;
    }
    // Indexes fall as ranks rise. With 57 reachable the range is -56 to 0, and index -56 is rank 1
    // + 56 = 57. The larger of the two numbers counts, so a total below what is already held
    // cannot cut off loaded rows.
    wrap->MinIndex = 1 - std::max(reachable, count);
    wrap->MaxIndex = 0;
    // Range and callback must be in place before the wrap is switched on and laid out, because the
    // layout is what hands the rows to `fill`.
    wrap->OnInitializeItem = fill;
    wrap->SetEnabled(true);
    wrap->SortBasedOnScrollMovement();
    wrap->WrapContent();
}

// Fills a row from the cache, or asks for the page of 20 that holds its rank; while the page loads
// the list cannot be dragged. A row reused meanwhile is filled for the place it has then.
template <class Entry, class Reply>
void FillOrFetch(
    platform::WeakRef<RankingMenuLogic> self,
    std::optional<std::map<std::uint32_t, Entry>> RankingMenuLogic::*cache, UiWrapContent* wrap,
    GameObject* go, int realIndex, void (RankingBox::*show)(std::int32_t, const Entry&),
    const std::function<void(std::int32_t, std::function<void(const Reply&)>)>& fetch) {
    // A row without a box, or a list whose load never started, has nothing to fill.
    auto* box = go != nullptr ? go->GetComponent<RankingBox>() : nullptr;
    if (box == nullptr || !((*self).*cache))
        return;
    // Index 0 is rank 1, index -20 is rank 21.
    const std::int32_t rank = 1 - realIndex;
    const auto& held = *((*self).*cache);
    // The usual path once a page is held: the row is filled at once and no request goes out.
    if (auto it = held.find(static_cast<std::uint32_t>(rank)); it != held.end()) {
        (box->*show)(rank, it->second);
        return;
    }
    // Locked before the request and released in the reply, so the player cannot drag further past
    // the loaded pages meanwhile.
    SetScrollEnabled(wrap, false);
    // The reply comes later, when the menu, the wrap or this row may be destroyed; each is tested
    // on its own.
    platform::WeakRef<UiWrapContent> list = wrap;
    platform::WeakRef<RankingBox> row = box;
    fetch(RankingRules::PageStart(rank), [self, cache, list, row, rank, show](const Reply& reply) {
        // `self` owns the cache, so this test must come before any access to it.
        if (!self || !((*self).*cache))
            return;
        SetScrollEnabled(list.Get(), true);
        auto& merged = *((*self).*cache);
        // Overwrites ranks already held, so the newest reply wins where pages overlap.
        for (const auto& e : reply.rankingdata())
            merged.insert_or_assign(e.key(), e.value());
        // The page is kept even if the row is gone; the next row that reaches these ranks finds it
        // in the cache.
        if (!row)
            return;
        // If the row asked for rank 21 but now has real index -27, it shows rank 28. Using the
        // rank it asked for would put the wrong player or guild in that place. When the rank is
        // not in the cache, the row keeps what it shows.
        const std::int32_t now = list ? 1 - list->RealIndexOf(row->GetTransform()) : rank;
        if (auto it = merged.find(static_cast<std::uint32_t>(now)); it != merged.end())
            (row.Get()->*show)(now, it->second);
    });
}

}  // namespace

// The paths must match the names given by BuildMenu and BuildList. A part that is not found stays
// null, and the later code tests for that.
void RankingMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    _tabFPRank = UI::PartAt<UI::UITab>(root, "Tabs/FP");
    _tabCPRank = UI::PartAt<UI::UITab>(root, "Tabs/CP");
    _tabGuildRank = UI::PartAt<UI::UITab>(root, "Tabs/Guild");
    _FPRank = root->Find("FP/FPRank");
    _CPRank = root->Find("CP/CPRank");
    _guildRank = root->Find("Guild/GuildRank");
    _FPWrap = UI::PartAt<UiWrapContent>(root, "FP/FPRank/Sv/Wrap");
    _CPWrap = UI::PartAt<UiWrapContent>(root, "CP/CPRank/Sv/Wrap");
    _guildWrap = UI::PartAt<UiWrapContent>(root, "Guild/GuildRank/Sv/Wrap");
    btnReturn = root->Find("btnReturn");
    _FPSelfBox = UI::PartAt<RankingBox>(root, "FP/FPRank/Self");
    _CPSelfBox = UI::PartAt<RankingBox>(root, "CP/CPRank/Self");
    // A copied tab keeps neither its button nor its page: both are found here.
    for (auto [tab, page] : {std::pair{_tabFPRank, "FP"}, std::pair{_tabCPRank, "CP"},
                             std::pair{_tabGuildRank, "Guild"}}) {
        if (tab == nullptr)
            continue;
        // Sets again what AddTab set, this time with the button and page of this copy of the menu.
        tab->TabButton = UI::PartAt<platform::ui::UiButton>(tab->GetGameObject(), "Button");
        tab->ModifyObject = true;
        tab->SetAttachedObject(root->Find(page));
    }
}

platform::Routine RankingMenuLogic::Init() {
    // Starts the first load without waiting for its reply; the base opening goes on while the list
    // is still hidden.
    InitTabs();
    co_await UI::MenuBase::Init();
}

void RankingMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    // The null test matters when the return button was not found: otherwise a null click would
    // equal the null field and close the menu.
    if (btn != nullptr && btn == btnReturn)
        unpopMe();
}

void RankingMenuLogic::InitTabs() {
    // Init can run again on the same object. The flag keeps a second opening from subscribing the
    // tabs twice.
    if (!_tabsWatched) {
        _tabsWatched = true;
        platform::WeakRef<RankingMenuLogic> self = this;
        const auto watch = [self](UI::UITab* tab, void (RankingMenuLogic::*load)(),
                                  bool (*loaded)(const RankingMenuLogic&)) {
            if (tab == nullptr)
                return;
            // `loaded` asks whether the cache exists, not whether it has entries. The cache is
            // created when a load starts, so selecting the tab again during the load sends no
            // second request.
            tab->OnValueChange.Subscribe([self, load, loaded](bool selected) {
                if (self && selected && !loaded(*self))
                    (self.Get()->*load)();
            });
        };
        watch(_tabFPRank, &RankingMenuLogic::InitFPRank,
              [](const RankingMenuLogic& m) { return m._cachedFPRank.has_value(); });
        watch(_tabCPRank, &RankingMenuLogic::InitCPRank,
              [](const RankingMenuLogic& m) { return m._cachedCPRank.has_value(); });
        watch(_tabGuildRank, &RankingMenuLogic::InitGuildRank,
              [](const RankingMenuLogic& m) { return m._cachedGuildRank.has_value(); });
    }
    // Called directly rather than through the tab, so the floor list is fetched anew even when an
    // earlier opening left a cache.
    InitFPRank();
}

namespace {

// The first page of a player list: the rows, the own row, then the list is shown.
void LoadPlayers(
    platform::WeakRef<RankingMenuLogic> self,
    std::optional<std::map<std::uint32_t, Data::SimpleUserData>> RankingMenuLogic::*cache,
    GameObject* root, UiWrapContent* wrap, RankingBox* selfBox,
    void (RankingMenuLogic::*handler)(GameObject*, int, int),
    void (*first)(Net::OXRestClient&, RankingCallback<Message::TopTwentyMsg>)) {
    // Shared by the floor and combat lists, which differ in cache, widgets, row handler and
    // request. Replacing the cache also drops ranks from an earlier load, which could otherwise
    // mix with the new ones.
    auto* rest = Net::OXRestClient::Instance();
    if (root != nullptr)
        root->SetActive(false);
    (*self).*cache = std::map<std::uint32_t, Data::SimpleUserData>{};
    if (rest == nullptr)
        return;
    platform::WeakRef<GameObject> shown = root;
    platform::WeakRef<UiWrapContent> list = wrap;
    platform::WeakRef<RankingBox> own = selfBox;
    first(*rest, [self, cache, shown, list, own, handler](const Message::TopTwentyMsg& reply) {
        if (!self || !((*self).*cache))
            return;
        auto& held = *((*self).*cache);
        for (const auto& e : reply.rankingdata())
            held.insert_or_assign(e.key(), e.value());
        // The wrap keeps this callback long after the reply has been handled, so it carries its
        // own weak reference and captures nothing of `reply`.
        const UiWrapContent::InitializeItem fill = [self, handler](GameObject* go, int wrapIndex,
                                                                   int realIndex) {
            if (self)
                (self.Get()->*handler)(go, wrapIndex, realIndex);
        };
        // Counts the cache rather than the reply's entries, so a rank sent twice counts once.
        ShowFirstPage(list.Get(), static_cast<std::int32_t>(held.size()), reply.totalcount(), fill);
        // The reply brings just the rank; name, level and the rest come from the player's local
        // data. Rank 0 shows as unranked.
        if (own)
            own->SetContents(reply.selfrank(), Data::UserData::Instance().ToSimpleData());
        if (shown)
            shown->SetActive(true);
    });
}

}  // namespace

void RankingMenuLogic::InitFPRank() {
    LoadPlayers(this, &RankingMenuLogic::_cachedFPRank, _FPRank, _FPWrap, _FPSelfBox,
                &RankingMenuLogic::InitializeFloorRankingBox, &GetFloorRank);
}

void RankingMenuLogic::InitCPRank() {
    LoadPlayers(this, &RankingMenuLogic::_cachedCPRank, _CPRank, _CPWrap, _CPSelfBox,
                &RankingMenuLogic::InitializeCombatRankingBox, &GetCombatRank);
}

// Same course as LoadPlayers, but with guild entries and no own row. The first page uses the same
// request as later ones, with start 1.
void RankingMenuLogic::InitGuildRank() {
    auto* rest = Net::OXRestClient::Instance();
    if (_guildRank != nullptr)
        _guildRank->SetActive(false);
    _cachedGuildRank = std::map<std::uint32_t, Data::GuildProto>{};
    if (rest == nullptr)
        return;
    platform::WeakRef<RankingMenuLogic> self = this;
    Encounters::GetGuildRank(*rest, 1, [self](const Message::TwentyGuildMsg& reply) {
        if (!self || !self->_cachedGuildRank)
            return;
        for (const auto& e : reply.rankingdata())
            self->_cachedGuildRank->insert_or_assign(e.key(), e.value());
        const UiWrapContent::InitializeItem fill = [self](GameObject* go, int wrapIndex,
                                                          int realIndex) {
            if (self)
                self->InitializeGuildRankingBox(go, wrapIndex, realIndex);
        };
        ShowFirstPage(self->_guildWrap, static_cast<std::int32_t>(self->_cachedGuildRank->size()),
                      reply.totalcount(), fill);
        if (self->_guildRank != nullptr)
            self->_guildRank->SetActive(true);
    });
}

// The wrap index is not used: the real index alone gives the rank. The same holds for the combat
// and guild handlers.
void RankingMenuLogic::InitializeFloorRankingBox(GameObject* go, int, int realIndex) {
    FillOrFetch<Data::SimpleUserData, Message::TwentyPlayerMsg>(
        this, &RankingMenuLogic::_cachedFPRank, _FPWrap, go, realIndex, &RankingBox::SetContents,
        [](std::int32_t start, std::function<void(const Message::TwentyPlayerMsg&)> done) {
            if (auto* rest = Net::OXRestClient::Instance())
                Encounters::GetTwentyFPlayer(*rest, start, std::move(done));
        });
}

void RankingMenuLogic::InitializeCombatRankingBox(GameObject* go, int, int realIndex) {
    FillOrFetch<Data::SimpleUserData, Message::TwentyPlayerMsg>(
        this, &RankingMenuLogic::_cachedCPRank, _CPWrap, go, realIndex, &RankingBox::SetContents,
        [](std::int32_t start, std::function<void(const Message::TwentyPlayerMsg&)> done) {
            if (auto* rest = Net::OXRestClient::Instance())
                Encounters::GetTwentyCPlayer(*rest, start, std::move(done));
        });
}

// Guild rows are drawn by SetGuildContents and take their pages from the request that also loads
// the first one.
void RankingMenuLogic::InitializeGuildRankingBox(GameObject* go, int, int realIndex) {
    FillOrFetch<Data::GuildProto, Message::TwentyGuildMsg>(
        this, &RankingMenuLogic::_cachedGuildRank, _guildWrap, go, realIndex,
        &RankingBox::SetGuildContents,
        [](std::int32_t start, std::function<void(const Message::TwentyGuildMsg&)> done) {
            if (auto* rest = Net::OXRestClient::Instance())
                Encounters::GetGuildRank(*rest, start, std::move(done));
        });
}

}  // namespace Orvex::Encounters
