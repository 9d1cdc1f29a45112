/*
 * Runs one page of the friends menu: friends, followed players, fans, the interaction log or the
 * player search. Init fixes the page's type once, the first OnEnable after that starts the build,
 * and InitItems clears the grid and hands over to the builder for the type. The three relation
 * pages feed a wrap list from the user's friend records, while the log and the search clone one
 * cell per entry. Refresh flags and suggestions are shared between layers, so one page can mark
 * another stale and that page's Update acts on it. Replies may outlive the layer, so callbacks
 * hold weak references and test them.
 */
#include "features/social/friends/FriendMenuLayer.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "features/social/friends/FriendButtons.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendMenuItem.h"
#include "features/social/friends/FriendMenuLogic.h"
#include "features/social/friends/FriendRecords.h"
#include "features/social/friends/FriendRequests.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/RedPointCondition.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UIWrapContentExtension.h"
#include "ui/widgets/CaptionLooks.h"

namespace Orvex::Friends {
namespace {

using Data::FriendData;
using Data::FriendInteractionData;
using Data::UserData;
using platform::GameObject;
using UI::TranslationManager;

constexpr std::int32_t kGainText = 10184;         // "获得"
constexpr std::int32_t kFollowText = 10412;       // "关注"
constexpr std::int32_t kFollowedText = 10426;     // "已关注"
constexpr std::int32_t kFollowLimitText = 10436;  // "关注数量已达上限"
constexpr std::int32_t kFriendsText = 10419;      // "你们已经是好友了"
constexpr std::int32_t kAlreadyText = 10441;      // "已经关注过了"
// Counted after trimming. The largest 32-bit id, 4294967295, has exactly ten digits, so no valid
// id written without leading zeros is refused for its length.
constexpr std::size_t kSearchCharacters = 10;

// Cells are only filled for players whose summary is present. Every builder asks this first and
// requests the summaries that are absent.
bool Cached(std::uint32_t id) {
    return FriendRecords::HasSummary(id);
}

// Replaces the handler instead of adding one, so a page that is rebuilt several times still reacts
// once to a click. A null object is ignored, which lets callers pass the result of Find directly.
void OnClick(GameObject* go, std::function<void()> action) {
    if (go != nullptr)
        platform::ui::UiEventListener::Get(go)->onClick.Replace(
            [action = std::move(action)](GameObject*) { action(); });
}

// Strips ASCII blanks from both ends and gives an empty string when nothing else is there. Once a
// first character is found a last one must exist, so the second search needs no check of its own.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Counts UTF-8 characters, not bytes: continuation bytes have the bit pattern 10xxxxxx and are
// skipped. "关注" is six bytes long but counts as 2.
std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Accepts a text only if all of it is a decimal number that fits 32 bits. "12a" stops before the
// end, "-5" does not parse as unsigned, and "4294967296" is out of range, so each of them gives
// nullopt.
std::optional<std::uint32_t> ParseId(const std::string& text) {
    std::uint32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

// Returns the text id of the reason to refuse a search, or nullopt to go on. The checks run in
// sequence and a later one overwrites an earlier one, so the last match decides. A text of blanks
// only passes here, because the first check looks at the untrimmed text; ParseId turns it down
// afterwards.
std::optional<std::int32_t> FriendMenuLayer::CheckSearch(const std::string& text,
                                                         const std::string& own) {
    std::optional<std::int32_t> refusal;
    const std::string trimmed = Trim(text);
    if (text.empty())
        refusal = kEmptyText;
    if (Characters(trimmed) > kSearchCharacters)
        refusal = kBadLengthText;
    if (trimmed == own)
        refusal = kSelfText;
    return refusal;
}

// Collects the records of one relation page in display order. With cachedOnly the result holds
// just the players that can be drawn now; without it, it also holds those whose summary must still
// be fetched. Null records are skipped.
std::vector<std::shared_ptr<FriendData>> FriendMenuLayer::PageRecords(std::int32_t type,
                                                                      bool cachedOnly) {
    std::vector<std::shared_ptr<FriendData>> records;
    for (const auto& f : *UserData::Instance().Friends()) {
        if (!f)
            continue;
        const std::uint32_t r = f->Relation();
        // Friends and followed players are matched by the exact relation value, fans by a bit, so
        // a relation that combines the fans bit with others is still listed among the fans.
        const bool listed = type == FRIENDS     ? r == FriendData::Friend
                            : type == FOLLOWERS ? r == FriendData::Follow
                                                : (r & FriendData::Fans) != 0;
        if (listed && (!cachedOnly || Cached(f->ID())))
            records.push_back(f);
    }
    // Friends go by intimacy, highest first, the other pages by the latest support time. The
    // stable sort keeps records with equal keys in their stored order, so they don't swap places
    // between refreshes.
    if (type == FRIENDS)
        std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return a->Intimacy()->Value() > b->Intimacy()->Value();
        });
    else
        std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return a->LastSupportRaidTime() > b->LastSupportRaidTime();
        });
    return records;
}

// Decides from which index of the full fans list the next batch of summaries should be requested
// while scrolling, or nullopt for no request. Only a move with direction -1 can lead to one.
std::optional<std::int32_t> FriendMenuLayer::NextFansStart(
    const std::vector<std::shared_ptr<FriendData>>& allFans, bool fetching, std::int32_t movedIndex,
    std::int32_t direction) {
    if (direction != -1)
        return std::nullopt;
    const auto size = static_cast<std::int32_t>(allFans.size());
    std::optional<std::int32_t> gap;
    // Probes every kFansStep-th entry only, so the gap is the first probed entry without a summary
    // and not necessarily the first absent one. A gap at 0 gives no request, as the page's initial
    // fetch already starts there.
    for (std::int32_t i = 0; i < size; i += kFansStep) {
        if (!Cached(allFans[static_cast<std::size_t>(i)]->ID())) {
            gap = i;
            break;
        }
    }
    if (!gap || *gap == 0)
        return std::nullopt;
    std::int32_t d = -1;
    // Walks back from the gap over at most nine entries to the nearest cached one, so that the
    // request overlaps what is already loaded. With the gap at 20, 19 absent and 18 cached, d
    // becomes 18; if none of 19 down to 11 is cached, d ends at 11.
    for (std::int32_t j = *gap - 1; j >= 0 && j >= *gap - 9; --j) {
        d = j;
        if (Cached(allFans[static_cast<std::size_t>(j)]->ID()))
            break;
    }
    // Holds the request back while another is running, or while the moved row is still kFansStep
    // or more entries before d. For d = 18 the row's index must be above 18 - kFansStep.
    if (d < 1 || fetching || d - kFansStep >= movedIndex)
        return std::nullopt;
    return d;
}

// Only raises flags; no list is touched here. The Update of each layer concerned picks its flag up
// later, which also covers pages that are hidden at the moment.
void FriendMenuLayer::RefreshFriendsFansList() {
    _isNeedRefreshGrid[FRIENDS] = true;
    _isNeedRefreshGrid[FOLLOWERS] = true;
    _isNeedRefreshGrid[FANS] = true;
}

void FriendMenuLayer::ClearSharedState() {
    _isNeedRefreshGrid.fill(false);
    _suggested.reset();
    LayerIndex = -1;
}

// Looks up the parts of the page by name. Parts may be absent on some pages, so most are tested
// for null before use.
void FriendMenuLayer::Awake() {
    GameObject* root = GetGameObject();
    Sv = UI::PartAt<platform::ui::UiScrollView>(root, "Sv");
    Grid = root->Find("Sv/Grid");
    ItemPref = root->Find("ItemPref");
    RightItemPref = root->Find("RightItemPref");
    GreetingLimit = UI::PartAt<platform::ui::UiLabel>(root, "GreetingLimit");
    NoFriendLabel = UI::PartAt<platform::ui::UiLabel>(root, "NoFriendLabel");
    Input = UI::PartAt<platform::ui::UiInputField>(root, "Input");
    BtnSearch = root->Find("BtnSearch");
    BtnRefresh = root->Find("BtnRefresh");
    // The templates stay hidden and serve only for cloning; AddNewItem activates each copy.
    if (ItemPref != nullptr)
        ItemPref->SetActive(false);
    if (RightItemPref != nullptr)
        RightItemPref->SetActive(false);
    _parent = GetGameObject()->GetComponentInParent<FriendMenuLogic>();
    if (Grid != nullptr)
        _uiWrapContentExtension = Grid->GetComponent<UI::UIWrapContentExtension>();
    if (_uiWrapContentExtension != nullptr && ItemPref != nullptr)
        _uiWrapContentExtension->_pref = ItemPref;
}

void FriendMenuLayer::OnDestroy() {
    // The flag outlives this layer, so a leftover one would make the next layer of the same type
    // refresh without need. The test keeps a layer that was never initialised, with type -1, from
    // indexing outside the array.
    if (_type >= 0)
        _isNeedRefreshGrid[static_cast<std::size_t>(_type)] = false;
    _lifetime.Dispose();
}

// Fixes the type on the first call and sets up the subscriptions the type needs. Later calls can't
// change the type: they only clear the new-fans point and mark the fans list stale if the point
// was lit. The page content itself is built by OnEnable.
void FriendMenuLayer::Init(std::int32_t type) {
    auto& points = UserData::Instance().RedPointSubjects();
    const auto newFans = points.find(Data::RedPointCondition::NewFans);
    const bool hasFlag = newFans != points.end() && newFans->second;
    if (_type != -1) {
        if (_type == FANS && hasFlag && newFans->second->Value()) {
            newFans->second->SetValue(false);
            _isNeedRefreshGrid[FANS] = true;
        }
        return;
    }
    _type = type;
    platform::WeakRef<FriendMenuLayer> self = this;
    if (_type == FANS && hasFlag) {
        // Cleared before subscribing, so a point that was lit before the page opened is not taken
        // for a new fan.
        newFans->second->SetValue(false);
        auto flag = newFans->second;
        _lifetime.Add(flag->Subscribe([self, flag](bool on) {
            if (!self || !on)
                return;
            _isNeedRefreshGrid[FANS] = true;
            // The point is put out at once only while the page is visible. On a hidden page it
            // stays lit until Init is called again. Setting it to false here can't loop, since the
            // handler returns on false.
            if (self->GetGameObject()->ActiveInHierarchy())
                flag->SetValue(false);
        }));
    }
    if (_type == INTERACTIONS) {
        if (auto* grid = Grid != nullptr ? Grid->GetComponent<platform::ui::UiGrid>() : nullptr) {
            auto shown = _sortCache;
            grid->SetSorting(platform::ui::UiGrid::Sorting::Custom);
            // Orders the cells newest first by the time of their entry and puts cells without an
            // entry last. The comparator looks each cell's component up once and then reads the
            // shared map. It holds the map by shared pointer and so doesn't depend on the layer
            // staying alive.
            grid->OnCustomSort = [shown](const platform::Transform* a,
                                         const platform::Transform* b) {
                const auto time = [&shown](const platform::Transform* t) {
                    auto it = shown->find(t);
                    if (it == shown->end()) {
                        auto* cell = t->GetGameObject()->GetComponent<FriendMenuItem>();
                        it = shown->emplace(t, cell ? cell->_interactionData : nullptr).first;
                    }
                    return it->second ? it->second->Time() : platform::DateTime::MinValue();
                };
                return time(a) > time(b);
            };
        }
        // The subscription belongs to _lifetime and ends with the layer. Entries that arrive while
        // the page exists become single cells without a full rebuild.
        _lifetime.Add(
            UserData::Instance().Interactions()->ObserveAdd().Subscribe([self](const auto& added) {
                if (self && added.Value)
                    self->OnInteractionAdded(added.Value);
            }));
    }
}

void FriendMenuLayer::OnEnable() {
    LayerIndex = _type;
    // Builds once in the layer's life. Before Init the type is -1 and nothing happens, so Init has
    // to come before the enabling that should show content.
    if (_activated || _type == -1)
        return;
    _activated = true;
    // Cleared before the build, which reads current data anyway; otherwise Update would refresh
    // the same page a second time.
    _isNeedRefreshGrid[static_cast<std::size_t>(_type)] = false;
    // Drops suggestions left by an earlier layer, so that opening the page asks for new ones.
    _suggested.reset();
    Rebuild();
    WatchGreetings();
}

// Shows what is left of the total: a count of 3 gives GreetingTotal - 3, a slash and
// GreetingTotal. OnEnable calls this once, after its _activated guard, so there is a single
// subscription.
void FriendMenuLayer::WatchGreetings() {
    if (GreetingLimit == nullptr)
        return;
    platform::WeakRef<platform::ui::UiLabel> label = GreetingLimit;
    _lifetime.Add(UserData::Instance().GreetCount()->Subscribe([label](std::int32_t count) {
        if (label)
            label->SetText(std::to_string(FriendMenuLogic::GreetingTotal - count) + "/" +
                           std::to_string(FriendMenuLogic::GreetingTotal));
    }));
}

// Turns a raised flag into a refresh of this page. The log and the search are rebuilt from
// scratch, while the relation pages only tell their wrap list to read its entries again.
void FriendMenuLayer::Update() {
    if (_type == -1 || !_isNeedRefreshGrid[static_cast<std::size_t>(_type)])
        return;
    if (_type == INTERACTIONS || _type == SEARCH) {
        _isNeedRefreshGrid[static_cast<std::size_t>(_type)] = false;
        Rebuild();
        return;
    }
    auto* list = _uiWrapContentExtension;
    // The flag is lowered only when the list can take the change, so a refresh requested while the
    // list is inactive is kept until it is active again.
    if (list != nullptr && list->IsActiveAndEnabled()) {
        _isNeedRefreshGrid[static_cast<std::size_t>(_type)] = false;
        list->OnCountChanged();
    }
}

// Prefers the menu as host of the routine over the layer itself. The routine may then run on after
// the layer is destroyed, which is why InitItems tests self after its waits.
void FriendMenuLayer::Rebuild() {
    platform::RoutineHost* host = _parent != nullptr ? static_cast<platform::RoutineHost*>(_parent)
                                                     : static_cast<platform::RoutineHost*>(this);
    host->StartCoroutine(InitItems());
}

// Clears the grid and builds the page's content, then calls completion if one was given. It isn't
// called when the layer goes away in between.
platform::Routine FriendMenuLayer::InitItems(std::function<void()> completion) {
    platform::WeakRef<FriendMenuLayer> self = this;
    // Rebuilds don't overlap: a second one waits here, frame by frame, until the first has lowered
    // _isIniting. Without this, two builds could fill the same grid with doubled cells.
    while (self && self->_isIniting)
        co_await platform::NextFrame{};
    if (!self)
        co_return;
    self->_isIniting = true;
    // The friends page keeps its scroll position across rebuilds; the others return to the start.
    if (self->_type != FRIENDS && self->Sv != nullptr)
        self->Sv->ResetPosition();
    if (self->Grid != nullptr && self->Grid->GetTransform()->ChildCount() > 0) {
        platform::Transform* grid = self->Grid->GetTransform();
        // Runs from the last child to the first, so that indices still to be visited stay valid,
        // and then gives the destroyed cells a frame to disappear before new ones are added.
        for (int i = grid->ChildCount() - 1; i >= 0; --i)
            GameObject::Destroy(grid->GetChild(i)->GetGameObject());
        co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    self->_itemCache.clear();
    self->_sortCache->clear();  // the destroyed cells' addresses may come back
    switch (self->_type) {
        case INTERACTIONS:
            co_await self->InitIteraction();
            break;
        case SEARCH:
            co_await self->InitAddFriend();
            break;
        default:
            co_await self->InitRelations();
            break;
    }
    if (!self)
        co_return;
    self->_isIniting = false;
    if (completion)
        completion();
}

void FriendMenuLayer::ShowEmpty(bool empty, std::int32_t textId) {
    if (NoFriendLabel == nullptr)
        return;
    NoFriendLabel->SetText(TranslationManager::GetTransResultById(textId));
    NoFriendLabel->GetGameObject()->SetActive(empty);
}

// Connects a cell's events to this layer. They are assigned, not added, so calling it again on the
// same cell doesn't double the handlers.
void FriendMenuLayer::SetUpCell(FriendMenuItem* cell) {
    platform::WeakRef<FriendMenuLayer> self = this;
    cell->BtnGreetingClickedEvent = [self](FriendMenuItem* c) {
        if (self)
            self->Item_BtnGreetingClickedEventHandler(c);
    };
    cell->BtnFollowClickedEvent = [self](FriendMenuItem* c) {
        if (self)
            self->Item_BtnFollowClickedEventHandler(c);
    };
    cell->BtnIconClickedEvent = [self](FriendMenuItem* c) {
        if (self)
            self->Item_BtnIconClickedEventHandler(c);
    };
}

// Builds the friends, followed or fans page. It first fetches summaries if any record lacks one,
// then gives the wrap list its callbacks, and finally makes the list read its entries.
platform::Routine FriendMenuLayer::InitRelations() {
    static constexpr const char* kNames[] = {"InitMyFriends...", "InitMyFollowers...",
                                             "InitMyFans..."};
    platform::WeakRef<FriendMenuLayer> self = this;
    const std::int32_t type = _type;
    // The type indexes the names directly, so their order has to match the values of the page
    // constants. InitItems comes here only for the three relation pages.
    Flint::FlintLog::Log(kNames[type]);
    const auto all = PageRecords(type, false);
    const bool missing =
        std::any_of(all.begin(), all.end(), [](const auto& f) { return !Cached(f->ID()); });
    auto* rest = Net::OXRestClient::Instance();
    if (missing && rest != nullptr) {
        // The flag is shared with the callback because the reply may arrive after this routine has
        // ended, when a local variable would be gone.
        auto done = std::make_shared<bool>(false);
        const auto fetched = [done](const Message::SeveralPlayerMsg&) { *done = true; };
        if (type == FANS)
            Friends::GetAllFansDataSimple(*rest, 0, fetched);
        else
            Friends::GetAllFriendDataSimple(*rest, 0, fetched);
        while (self && !*done)
            co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    auto* list = self->_uiWrapContentExtension;
    if (list == nullptr)
        co_return;
    const std::int32_t emptyText = type == FRIENDS     ? kNoFriendText
                                   : type == FOLLOWERS ? kNoFollowText
                                                       : kNoFanText;
    list->Init(
        [self](GameObject* row) {
            auto* cell = row->GetComponent<FriendMenuItem>();
            if (self && cell != nullptr)
                self->SetUpCell(cell);
        },
        [](GameObject* row, const std::any& entry) {
            auto* cell = row->GetComponent<FriendMenuItem>();
            // The cast needs exactly the type that the entries callback below stores, a shared
            // pointer to FriendData. Anything else would throw bad_any_cast, so both places must
            // change together.
            const auto record = std::any_cast<std::shared_ptr<FriendData>>(entry);
            if (cell == nullptr || !record)
                return;
            if (Cached(record->ID())) {
                cell->Init(record);
                return;
            }
            // A record without a summary is requested on its own and the row is filled on arrival.
            // The weak reference covers a row destroyed in the meantime.
            platform::WeakRef<FriendMenuItem> weak = cell;
            if (auto* r = Net::OXRestClient::Instance())
                Friends::GetOnePlayerSimpleData(*r, record->ID(),
                                                [weak, record](const auto* summary) {
                                                    if (weak && summary != nullptr)
                                                        weak->Init(record);
                                                });
        },
        [self, type] {
            std::vector<std::any> entries;
            if (!self)
                return entries;
            // The full fans list, including players without a summary, is kept beside the shown
            // entries, because NextFansStart looks for gaps that the cached entries can't reveal.
            if (type == FANS)
                self->_allFansData = PageRecords(FANS, false);
            for (const auto& f : PageRecords(type, true))
                entries.emplace_back(f);
            return entries;
        },
        [self, emptyText] {
            if (self)
                self->ShowEmpty(true, emptyText);
        },
        [self, emptyText] {
            if (self)
                self->ShowEmpty(false, emptyText);
        });
    if (type == FANS) {
        self->_fansFetching = false;
        // Loads further fans while the user scrolls. _fansFetching allows one request at a time,
        // and after the reply OnCountChanged makes the list take in the players that now have a
        // summary.
        list->OnItemMoved = [self](platform::Transform*, int index, int direction) {
            if (!self)
                return;
            const auto start =
                NextFansStart(self->_allFansData, self->_fansFetching, index, direction);
            auto* r = Net::OXRestClient::Instance();
            if (!start || r == nullptr)
                return;
            self->_fansFetching = true;
            Friends::GetAllFansDataSimple(*r, *start, [self](const Message::SeveralPlayerMsg&) {
                if (!self)
                    return;
                self->_fansFetching = false;
                if (self->_uiWrapContentExtension != nullptr)
                    self->_uiWrapContentExtension->OnCountChanged();
            });
        };
    }
    // Observed once: later rebuilds reuse the same watch of the record count.
    if (!self->_countWatched) {
        self->_countWatched = true;
        list->Observe(*UserData::Instance().Friends());
    } else {
        list->OnCountChanged();
    }
}

// Clones a cell into the grid, from ItemPref if left is set and else from RightItemPref. Returns
// null, leaving nothing behind, if the summary, the template, the grid or the cell component is
// absent.
FriendMenuItem* FriendMenuLayer::AddNewItem(std::uint32_t id,
                                            const std::function<void(FriendMenuItem*)>& setUp,
                                            bool left) {
    if (!Cached(id))
        return nullptr;
    GameObject* templ = left ? ItemPref : RightItemPref;
    if (templ == nullptr || Grid == nullptr)
        return nullptr;
    GameObject* go = Flint::FlintExtensions::Clone(templ);
    go->SetActive(true);
    auto* cell = go->GetComponent<FriendMenuItem>();
    if (cell == nullptr) {
        GameObject::Destroy(go);
        return nullptr;
    }
    // The layer's handlers go in before setUp, so that setUp can replace them, as the suggestions
    // do with the portrait click. The cell joins the grid only after setUp, so the log's sorting
    // doesn't meet it before it has been given its entry.
    SetUpCell(cell);
    _itemCache.emplace_back(cell);
    if (setUp)
        setUp(cell);
    go->GetTransform()->SetParent(Grid->GetTransform(), false);
    go->GetTransform()->SetLocalScale({1, 1, 1});
    return cell;
}

void FriendMenuLayer::RepositionGrid() {
    if (auto* grid = Grid != nullptr ? Grid->GetComponent<platform::ui::UiGrid>() : nullptr)
        grid->RepositionNow = true;
}

// Entries from the other player use the left template and the user's own the right one. If the
// player's summary is absent, AddNewItem makes no cell.
void FriendMenuLayer::MakeInteractionCell(const std::shared_ptr<FriendInteractionData>& a) {
    AddNewItem(
        a->FriendId(),
        [a](FriendMenuItem* cell) {
            cell->GetGameObject()->SetName(std::to_string(a->FriendId()));
            cell->Init(a);
        },
        !a->FromMe());
}

// Adds one cell for a new log entry. Players without a friend record are ignored, as in the full
// build. If the summary has to be fetched first, the cell appears with the reply, which then needs
// a repositioning of its own.
void FriendMenuLayer::OnInteractionAdded(const std::shared_ptr<FriendInteractionData>& a) {
    UserData& user = UserData::Instance();
    if (!FriendRecords::Find(user, a->FriendId()))
        return;
    if (Cached(a->FriendId())) {
        MakeInteractionCell(a);
    } else if (auto* rest = Net::OXRestClient::Instance()) {
        platform::WeakRef<FriendMenuLayer> self = this;
        Friends::GetOnePlayerSimpleData(*rest, a->FriendId(),
                                        [self, a](const Data::SimpleUserData* d) {
                                            if (self && d != nullptr) {
                                                self->MakeInteractionCell(a);
                                                self->RepositionGrid();
                                            }
                                        });
    }
    RepositionGrid();
}

// Builds the interaction log, newest entry first, from entries whose player has a friend record.
// Absent summaries are fetched before any cell is made.
platform::Routine FriendMenuLayer::InitIteraction() {
    Flint::FlintLog::Log("InitIteraction...");
    platform::WeakRef<FriendMenuLayer> self = this;
    UserData& user = UserData::Instance();
    std::vector<std::shared_ptr<FriendInteractionData>> listed;
    bool missing = false;
    for (const auto& a : *user.Interactions()) {
        if (!a)
            continue;
        missing = missing || !Cached(a->FriendId());
        if (FriendRecords::Find(user, a->FriendId()))
            listed.push_back(a);
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const auto& a, const auto& b) { return a->Time() > b->Time(); });
    auto* rest = Net::OXRestClient::Instance();
    if (missing && rest != nullptr) {
        auto done = std::make_shared<bool>(false);
        Friends::GetAllFriendDataSimple(*rest, 10,
                                        [done](const Message::SeveralPlayerMsg&) { *done = true; });
        while (self && !*done)
            co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    for (const auto& a : listed)
        self->MakeInteractionCell(a);
    self->ShowEmpty(listed.empty(), kNoInteractionText);
    // The new cells get one frame in the grid before their layout is requested.
    co_await platform::NextFrame{};
    if (self)
        self->RepositionGrid();
}

// Fills the search page with suggestions and connects its buttons and the add panel, which is a
// sibling of this layer under the same parent.
platform::Routine FriendMenuLayer::InitAddFriend() {
    Flint::FlintLog::Log("InitAddFriend...");
    platform::WeakRef<FriendMenuLayer> self = this;
    if (_suggested) {
        RefreshSuggested();
    } else if (auto* rest = Net::OXRestClient::Instance()) {
        Friends::GetSuggestedFriends(*rest, [self](const Message::SeveralPlayerMsg& reply) {
            // Stored before self is tested, since the suggestions are shared and stay useful after
            // this layer is gone. An empty reply is stored too and counts as loaded until a reset.
            _suggested.emplace(reply.playersdata().begin(), reply.playersdata().end());
            if (self)
                self->RefreshSuggested();
        });
    }
    OnClick(BtnSearch, [self] {
        if (self)
            self->OnBtnSearchClicked();
    });
    OnClick(BtnRefresh, [self] {
        if (self)
            self->OnBtnRefreshClicked();
    });
    GameObject* add = GetTransform()->Parent() != nullptr
                          ? GetTransform()->Parent()->GetGameObject()->Find("add")
                          : nullptr;
    if (add != nullptr) {
        platform::WeakRef<GameObject> panel = add;
        OnClick(add->Find("btnClose"), [panel] {
            if (panel)
                panel->SetActive(false);
        });
        OnClick(add->Find("btnAdd"), [self] {
            if (self)
                self->OnBtnFollowClicked();
        });
    }
    co_await platform::NextFrame{};
}

// Appends a cell per suggestion and removes none; InitItems has cleared the old ones before. Each
// cell keeps its own copy of the data for the click on its portrait.
void FriendMenuLayer::RefreshSuggested() {
    if (!_suggested)
        return;
    platform::WeakRef<FriendMenuLayer> self = this;
    for (const auto& d : *_suggested) {
        AddNewItem(
            d.id(),
            [self, d](FriendMenuItem* cell) {
                cell->GetGameObject()->SetName(std::to_string(d.id()));
                cell->Init(d);
                cell->BtnIconClickedEvent = [self, d](FriendMenuItem*) {
                    if (self)
                        self->InitAdd(d);
                };
            },
            true);
    }
    RepositionGrid();
}

// Without the reset the rebuild would show the same suggestions again, since InitAddFriend only
// sends a request when none are stored.
void FriendMenuLayer::OnBtnRefreshClicked() {
    _suggested.reset();
    Rebuild();
}

// Takes a search through three stages: the refusals of CheckSearch, the conversion to an id, then
// the lookup. " 12345 " is searched as 12345, while "12a" passes the first stage and ends at the
// second with the no-player text, without a request.
void FriendMenuLayer::OnBtnSearchClicked() {
    const std::string text = Input != nullptr ? Input->Value() : std::string();
    const std::string own = std::to_string(UserData::Instance().ID()->Value());
    if (const auto refusal = CheckSearch(text, own)) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(*refusal));
        return;
    }
    const auto id = ParseId(Trim(text));
    if (!id) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kNoPlayerText));
        return;
    }
    const auto& all = Data::GameManager::AllFriendData();
    // A player already known locally is shown at once and needs no request.
    if (const auto it = all.find(*id); it != all.end() && it->second) {
        InitAdd(*it->second);
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<FriendMenuLayer> self = this;
    Friends::SearchID(*rest, *id, [self](const Message::SeveralPlayerMsg& reply) {
        if (!self)
            return;
        if (reply.playersdata_size() > 0)
            self->InitAdd(reply.playersdata(0));
        else
            UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kNoPlayerText));
    });
}

// Opens the add panel for a player and remembers the player, because the panel's button handler,
// OnBtnFollowClicked, takes its target from _searchedUser.
void FriendMenuLayer::InitAdd(const Data::SimpleUserData& summary) {
    _searchedUser = summary;
    GameObject* add = GetTransform()->Parent() != nullptr
                          ? GetTransform()->Parent()->GetGameObject()->Find("add")
                          : nullptr;
    if (add == nullptr)
        return;
    add->SetActive(true);
    if (auto* card = add->GetComponent<FriendInfoMenuLogic>()) {
        // The panel is reused for the next player: its close button only hides it.
        card->CloseAndDestroy = false;
        card->InitWithoutEvent(summary.id(), 0);
    }
    const auto record = FriendRecords::Find(UserData::Instance(), summary.id());
    // A player without a record counts as not followed, and so does one who is only a fan.
    const bool followed = record && (record->Relation() == FriendData::Follow ||
                                     record->Relation() == FriendData::Friend);
    SetAddButton(followed);
}

void FriendMenuLayer::SetAddButton(bool followed) {
    GameObject* add = GetTransform()->Parent() != nullptr
                          ? GetTransform()->Parent()->GetGameObject()->Find("add")
                          : nullptr;
    GameObject* button = add != nullptr ? add->Find("btnAdd") : nullptr;
    if (button == nullptr)
        return;
    if (followed) {
        FriendButtons::Gray(button);
        FriendButtons::SetTxt(button, TranslationManager::GetTransResultById(kFollowedText));
    } else {
        FriendButtons::Big(button);
        FriendButtons::SetTxt(button, TranslationManager::GetTransResultById(kFollowText));
    }
}

// Follows the player shown in the add panel, after checking the follow limit and the present
// relation. The limit is tested first, so at the limit its text appears even for a player who is
// already followed.
void FriendMenuLayer::OnBtnFollowClicked() {
    if (!_searchedUser)
        return;
    UserData& user = UserData::Instance();
    const auto follows = std::count_if(
        user.Friends()->begin(), user.Friends()->end(), [](const std::shared_ptr<FriendData>& f) {
            // Friends use up the follow limit too. Each record counts once, whichever of the two
            // relations it matches.
            return f && (f->Relation() & (FriendData::Follow | FriendData::Friend)) != 0;
        });
    if (follows >= FriendMenuLogic::FollowerLimitTotal) {
        UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(kFollowLimitText));
        return;
    }
    const std::uint32_t id = _searchedUser->id();
    if (const auto record = FriendRecords::Find(user, id)) {
        if (record->Relation() == FriendData::Friend || record->Relation() == FriendData::Follow) {
            UI::KZExtensions::PopFloatingBar(TranslationManager::GetTransResultById(
                record->Relation() == FriendData::Friend ? kFriendsText : kAlreadyText));
            return;
        }
    }
    GameObject* add = GetTransform()->Parent()->GetGameObject()->Find("add");
    GameObject* button = add != nullptr ? add->Find("btnAdd") : nullptr;
    // Grayed before the reply is known; the failure branch below restores the look and the follow
    // caption.
    FriendButtons::Gray(button);
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<FriendMenuLayer> self = this;
    platform::WeakRef<GameObject> weakButton = button;
    Friends::Get(
        *rest, id, FriendRecords::ActFollow, "1",
        [self, weakButton, id](const Message::CommonMsg& r) {
            if (!r.success()) {
                if (weakButton) {
                    UI::BeBigBtn(weakButton.Get());
                    FriendButtons::SetTxt(weakButton.Get(),
                                          TranslationManager::GetTransResultById(kFollowText));
                }
                return;
            }
            // Raised before self is tested: the flag is shared, so the followed page learns of the
            // change even if this layer has gone.
            _isNeedRefreshGrid[FOLLOWERS] = true;
            if (weakButton)
                FriendButtons::SetTxt(weakButton.Get(),
                                      TranslationManager::GetTransResultById(kFollowedText));
            if (!self)
                return;
            for (const auto& weakCell : self->_itemCache) {
                FriendMenuItem* cell = weakCell.Get();
                // Only suggestion cells of this player are changed. Cells that carry a log entry
                // or a friend record are passed over, since their form has no follow button to
                // update.
                if (cell == nullptr || cell->FriendID() != id || cell->_interactionData ||
                    cell->FriendData)
                    continue;
                GameObject* follow = cell->GetGameObject()->Find(FriendMenuItem::BTNFOLLOW);
                FriendButtons::SetTxt(follow,
                                      TranslationManager::GetTransResultById(kFollowedText));
                FriendButtons::Gray(follow);
            }
        });
}

// Reaches only cells made by AddNewItem; rows of the wrap list are never put in _itemCache. Cells
// destroyed since then are skipped.
void FriendMenuLayer::Items_OnEnable() {
    for (const auto& cell : _itemCache) {
        if (cell)
            cell->Enable();
    }
}

void FriendMenuLayer::Item_BtnGreetingClickedEventHandler(FriendMenuItem* cell) {
    auto* rest = Net::OXRestClient::Instance();
    if (cell == nullptr || rest == nullptr)
        return;
    platform::WeakRef<FriendMenuItem> weak = cell;
    Friends::Greet(*rest, cell->FriendID(),
                   [weak](const Message::CommonMsgWithParam& reply, const Data::ItemProto& item) {
                       if (!reply.success())
                           return;
                       // An item id of 0 means that the greeting brought no reward, so no popup is
                       // shown. The greeting button is disabled in both cases, but only after a
                       // successful reply.
                       if (item.id() != 0)
                           UI::KZExtensions::PopReward(
                               TranslationManager::GetTransResultById(kGainText),
                               std::vector<Data::ItemProto>{item});
                       if (weak)
                           weak->DisableBtnGreet();
                   });
}

// A follow can move a player between relation pages, so all three are marked stale. The log isn't
// covered by those flags and is rebuilt directly when it is this layer's page.
void FriendMenuLayer::Item_BtnFollowClickedEventHandler(FriendMenuItem*) {
    RefreshFriendsFansList();
    if (_type == INTERACTIONS)
        Rebuild();
}

void FriendMenuLayer::Item_BtnIconClickedEventHandler(FriendMenuItem* cell) {
    if (Layer_ItemIconClickedEvent)
        Layer_ItemIconClickedEvent(cell);
}

}  // namespace Orvex::Friends
