/*
 * Runs the trophy, apply and record pages of the guild chest, one layer object per page, with
 * _type choosing the behaviour. Start wires the buttons and starts FetchDataFromServer, which
 * requests stale data, waits for the reply and then builds the page's cells. From then on
 * subscriptions to the guild data keep the page current, and the replies to apply and withdraw
 * requests are only logged. The trophy page hands the chosen item to the apply page through the
 * static ResourceItemId, which must be set before the page changes. The apply page rebuilds itself
 * whenever that item differs from the one it last built.
 */
#include "features/social/guild/boss/GuildBossMenuLayer.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "Messages/GuildMsg.pb.h"
#include "data/core/ItemTable.h"
#include "features/social/guild/boss/GuildBossMenuItem.h"
#include "features/social/guild/boss/GuildBossRules.h"
#include "features/social/guild/boss/GuildBossWidgets.h"
#include "features/social/guild/records/GuildReplies.h"
#include "features/social/guild/records/GuildRequests.h"
#include "framework/AtlasManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitUntil.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildInfo.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UIWrapContentExtension.h"

namespace Orvex::Guild {
namespace {

using UI::SetText;
using UI::Show;
using Layer = GuildBossMenuLogic::Layer;
using platform::GameObject;

void LogChestReply(const Message::CommonMsgWithParam& reply) {
    Flint::FlintLog::Log("GuildBossMenuLayer: chest application " +
                         std::string(reply.success() ? "accepted" : "refused"));
}

// Type 1 applies for the item and type 0 gives the application up. Without a REST client nothing
// is sent.
void SendChestRequest(std::uint32_t itemId, std::int32_t type) {
    if (auto* rest = Net::OXRestClient::Instance())
        Guild::RequestGuildChestReward(*rest, itemId, type, &LogChestReply);
}

// Reads the leading digits of an object name: "120" gives 120 and "12a" gives 12. A name without
// leading digits, or with a number too large for 32 bits, leaves the initial 0.
std::uint32_t NumberOf(const std::string& text) {
    std::uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Flattens the map into the list form that GuildBossRules::Queue takes; a null map gives an empty
// list.
GuildBossRules::Applications ApplicationsOf(const Data::GuildInfo::ApplyMap& applies) {
    GuildBossRules::Applications list;
    if (applies)
        for (const auto& [id, apply] : *applies)
            list.emplace_back(id, apply);
    return list;
}

}  // namespace

// One value shared by all layer objects: the tapped cell's page writes it, and the apply page
// reads it when enabled and when building. It is 0 until a cell has been chosen.
std::uint32_t& GuildBossMenuLayer::ResourceItemId() {
    static std::uint32_t item = 0;
    return item;
}

void GuildBossMenuLayer::FindParts() {
    if (_found)
        return;
    // Set before the lookups, so they run once and a part that this page does not have simply
    // stays null.
    _found = true;
    GameObject* root = GetGameObject();
    _pref = root->Find("ItemPref");
    _grid = UI::PartAt<platform::ui::UiGrid>(root, "SV/Grid");
    _sv = UI::PartAt<platform::ui::UiScrollView>(root, "SV");
    _time = UI::PartAt<platform::ui::UiLabel>(root, "time");
    _resourceIcon = UI::PartAt<platform::ui::UiSprite>(root, "resourceIcon");
    _resourceName = UI::PartAt<platform::ui::UiLabel>(root, "resourceName");
    _resourceCount = UI::PartAt<platform::ui::UiLabel>(root, "resourceCount");
    _countDown = UI::PartAt<platform::ui::UiLabel>(root, "countDown");
    _rank = UI::PartAt<platform::ui::UiLabel>(root, "rank");
    _btnUnApply = root->Find("btnUnApply");
    _btnApply = root->Find("btnApply");
    _noApply = root->Find("noApply");
    _btns.clear();
    if (GameObject* buttons = root->Find("Buttons")) {
        platform::Transform* t = buttons->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i)
            _btns.push_back(t->GetChild(i)->GetGameObject());
    }
}

void GuildBossMenuLayer::Awake() {
    FindParts();
}

void GuildBossMenuLayer::OnEnable() {
    FindParts();
    // Returning to the page for the same item keeps the existing rows, whose bindings have stayed
    // live. If the page was built for item 7 and is now opened for item 9, it is rebuilt.
    if (_type == Layer::Apply && _initedItemId != ResourceItemId())
        StartCoroutine(InitApplyLayer());
    if (_sv != nullptr)
        _sv->ResetPosition();
}

void GuildBossMenuLayer::Start() {
    // The template stays hidden in the page; NewItem activates each clone it takes from it.
    Show(_pref, false);
    _parent = GetGameObject()->GetComponentInParent<GuildBossMenuLogic>(true);
    // Falls back to the plain object at the same path, so a list without a UiGrid can still supply
    // its wrap extension.
    GameObject* gridGo =
        _grid != nullptr ? _grid->GetGameObject() : GetGameObject()->Find("SV/Grid");
    _wrapContentExtension =
        gridGo != nullptr ? gridGo->GetComponent<UI::UIWrapContentExtension>() : nullptr;
    platform::WeakRef<GuildBossMenuLayer> self = this;
    for (GameObject* button : _btns) {
        // Buttons are told apart by object name, so renaming one in the layout leaves it without
        // an action here.
        platform::ui::UiEventListener::ReplaceClick(button, [self, name = button->Name()] {
            if (!self)
                return;
            if (name == "btnReturn")
                self->BtnReturnClicked();
            else if (name == "btnExplain")
                self->BtnHelpClicked();
            else if (name == "btnRecord")
                self->BtnRecordClicked();
        });
    }
    // Comes last because the page builders rely on the wrap extension and parent found above, and
    // the wait can be over at once when nothing has to be fetched.
    StartCoroutine(FetchDataFromServer());
}

void GuildBossMenuLayer::Update() {
    // Several record changes within one frame collapse into a single refresh. The flag stays set
    // until the list is active and enabled, so a change that arrives while it is hidden is drawn
    // later.
    if (_isNeedRefreshRecordLayer && _wrapContentExtension != nullptr &&
        _wrapContentExtension->IsActiveAndEnabled()) {
        _isNeedRefreshRecordLayer = false;
        _wrapContentExtension->OnCountChanged();
    }
}

void GuildBossMenuLayer::OnDestroy() {
    _resourceDis.Dispose();
    _resourceUserDis.Dispose();
    _recordDis.Dispose();
}

void GuildBossMenuLayer::GoTo(Layer layer) {
    // The page hides itself even when no parent menu was found to open the next one.
    Show(GetGameObject(), false);
    if (_parent != nullptr)
        _parent->ChangeToLayer(layer);
}

void GuildBossMenuLayer::BtnReturnClicked() {
    GoTo(Layer::Main);
}
void GuildBossMenuLayer::BtnHelpClicked() {
    GoTo(Layer::Help);
}
void GuildBossMenuLayer::BtnRecordClicked() {
    GoTo(Layer::Record);
}

// ---- cells ----------------------------------------------------------------------------------------

GuildBossMenuItem* GuildBossMenuLayer::NewItem() {
    // Both the template and the grid are required. Callers must accept null, which is also the
    // result when the clone carries no cell component.
    if (_pref == nullptr || _grid == nullptr)
        return nullptr;
    GameObject* go = Flint::FlintExtensions::Clone(_pref);
    go->SetActive(true);
    Flint::FlintExtensions::setParent(go, _grid->GetTransform(), 1.0f);
    auto* cell = go->GetComponent<GuildBossMenuItem>();
    if (cell == nullptr)
        return nullptr;
    platform::WeakRef<GuildBossMenuLayer> self = this;
    cell->BtnApplyClickedEvent = [self](GuildBossMenuItem* c) {
        if (self)
            self->Item_BtnApplyClicked(c);
    };
    cell->BtnDetailClickedEvent = [self](GuildBossMenuItem* c) {
        if (self)
            self->Item_BtnDetailClicked(c);
    };
    // A clone starts with an empty event list, because the cell's copy constructor does not copy
    // it, so this is its only handler.
    cell->DestroyItemEvent.push_back([self](GuildBossMenuItem* c) {
        if (self)
            self->DestroyItem(c);
    });
    return cell;
}

void GuildBossMenuLayer::Item_BtnApplyClicked(GuildBossMenuItem* cell) {
    const auto guild = GuildReplies::Current();
    if (cell == nullptr || !guild)
        return;
    // A member holds one application at a time. Once any item is applied for, the apply button
    // opens the applicants page of the tapped item and sends no second request.
    if (guild->RewardApplyData()->ItemID()->Value() != 0) {
        Item_BtnDetailClicked(cell);
        return;
    }
    SendChestRequest(cell->ItemID, 1);
}

void GuildBossMenuLayer::Item_BtnDetailClicked(GuildBossMenuItem* cell) {
    if (cell == nullptr)
        return;
    // Stored before the page change, because the apply page compares it with its last built item
    // as soon as it is enabled.
    ResourceItemId() = cell->ItemID;
    GoTo(Layer::Apply);
}

void GuildBossMenuLayer::DestroyItem(GuildBossMenuItem* cell) {
    if (cell == nullptr)
        return;
    // Destroyed immediately, so that Reposition and the child count below no longer see the row.
    // When the last of the rows goes, the count is 0 and the page returns to the trophies.
    GameObject::DestroyImmediate(cell->GetGameObject());
    if (_grid == nullptr)
        return;
    _grid->Reposition();
    if (_grid->GetTransform()->ChildCount() == 0)
        GoTo(Layer::Trophy);
}

void GuildBossMenuLayer::Item_BtnUnApplyClicked() {
    UI::KZExtensions::PopCommonMenu(
        Flint::FlintExtensions::TextById(10456, "是否确认放弃申请，放弃当前物品排队顺序？"), [] {
            // The item is read when the player confirms, not when the popup opens, so the request
            // names the application held at that moment. Nothing of the layer is captured, and the
            // popup may outlive it.
            const auto guild = GuildReplies::Current();
            if (guild)
                SendChestRequest(guild->RewardApplyData()->ItemID()->Value(), 0);
        });
}

// ---- fetch ----------------------------------------------------------------------------------------

platform::Routine GuildBossMenuLayer::FetchDataFromServer() {
    platform::WeakRef<GuildBossMenuLayer> self = this;
    const auto guild = GuildReplies::Current();
    auto* rest = Net::OXRestClient::Instance();
    // Starts true, so a page with nothing to fetch passes the wait straight away. It is shared
    // with the reply callback, which may run after this coroutine has gone.
    auto arrived = std::make_shared<bool>(true);
    if (guild && rest != nullptr) {
        // Records have their own stale flag, while trophies and applicants share the other one,
        // since a single request loads both. The flag is lowered before sending, so that another
        // page starting meanwhile does not repeat the request.
        if (_type == Layer::Record && guild->IsNeedFetchLocalChestRewardRecord()->Value()) {
            guild->IsNeedFetchLocalChestRewardRecord()->SetValue(false);
            *arrived = false;
            Guild::GetRaidChestRewardRecord(
                *rest, [arrived](const Message::GuildRaidChestApplyMsg&) { *arrived = true; });
        } else if (_type != Layer::Record && guild->IsNeedFetchLocalChestRewards()->Value()) {
            guild->IsNeedFetchLocalChestRewards()->SetValue(false);
            *arrived = false;
            Guild::GetRaidChestRewards(
                *rest, [arrived](const Message::GuildRaidChestApplyMsg&) { *arrived = true; });
        }
    }
    auto replied = [arrived] { return *arrived; };
    co_await platform::WaitUntil(replied);
    // The layer can be destroyed during the wait, so no member may be touched before this check.
    if (!self)
        co_return;
    switch (_type) {
        case Layer::Record:
            InitRecordLayer();
            break;
        case Layer::Trophy:
            InitTrophyLayer();
            break;
        case Layer::Apply:
            StartCoroutine(InitApplyLayer());
            break;
        default:
            break;
    }
}

// ---- trophy ---------------------------------------------------------------------------------------

void GuildBossMenuLayer::InitTrophyLayer() {
    platform::WeakRef<GuildBossMenuLayer> self = this;
    // Ticks at once and then every second, so the countdown is not blank for the first second.
    _resourceDis.Add(platform::rx::Timer(0.0, 1.0).Subscribe([self](std::int64_t) {
        if (self)
            SetText(self->_time, GuildBossRules::TrophyCountdown(Flint::ClientTime::Now()));
    }));
    const auto guild = GuildReplies::Current();
    if (!guild)
        return;
    std::vector<std::uint32_t> items;
    for (const auto& entry : *guild->LocalChestRewards())
        items.push_back(entry.first);
    // Sorting by id gives the cells a fixed order whatever order the map yields: 30, 4, 12 becomes
    // 4, 12, 30.
    std::sort(items.begin(), items.end());
    for (std::uint32_t item : items) {
        if (GuildBossMenuItem* cell = NewItem())
            cell->InitTrophy(item);
    }
    if (_grid != nullptr)
        _grid->Reposition();
}

// ---- apply ----------------------------------------------------------------------------------------

void GuildBossMenuLayer::AddApplyRow(std::uint32_t userId) {
    // A non-null cell also proves that _grid is set, since NewItem returns null without it; the
    // code below relies on that.
    GuildBossMenuItem* cell = NewItem();
    if (cell == nullptr)
        return;
    // The next name after the grid's last by name, so the row sorts after the others.
    std::uint32_t last = 0;
    platform::Transform* grid = _grid->GetTransform();
    for (int i = 0; i < grid->ChildCount(); ++i) {
        GameObject* child = grid->GetChild(i)->GetGameObject();
        // The new cell is already a child of the grid and still has its cloned name, so it must
        // not count towards the highest number.
        if (child != cell->GetGameObject())
            last = std::max(last, NumberOf(child->Name()));
    }
    // Continues the numbering of InitApplyLayer. A last of 0 means that no other row has a number,
    // so this one takes kFirstApplyRow; otherwise it goes one kApplyRowStep beyond the highest.
    cell->GetGameObject()->SetName(
        std::to_string(last == 0 ? kFirstApplyRow : last + kApplyRowStep));
    cell->InitApply(_initedItemId, userId);
}

void GuildBossMenuLayer::ShowPlace(std::uint32_t itemId) {
    const auto guild = GuildReplies::Current();
    const auto* applies = guild ? guild->LocalChestApplyCache()->Find(itemId) : nullptr;
    if (applies == nullptr)
        return;
    // The place is worked out anew from the whole queue, because somebody ahead leaving moves the
    // player up. A place of 0 means the player is not queued and blanks the label.
    const std::size_t place = GuildBossRules::PlaceOf(
        GuildBossRules::Queue(ApplicationsOf(*applies)), Data::UserData::Instance().ID()->Value());
    SetText(_rank, place == 0
                       ? std::string()
                       : UI::TranslationManager::Format(
                             Flint::FlintExtensions::TextById(10454, "当前排在{0}位"), place));
}

platform::Routine GuildBossMenuLayer::InitApplyLayer() {
    platform::WeakRef<GuildBossMenuLayer> self = this;
    // OnEnable and FetchDataFromServer can both start this coroutine for the same item. The first
    // one records the item before any wait, so the second ends here and the rows are not built
    // twice.
    if (_initedItemId == ResourceItemId())
        co_return;
    _initedItemId = ResourceItemId();
    // Ends the bindings of the previous item, whose stock, timer and applicants would otherwise go
    // on writing to the same labels and grid.
    _resourceDis.Clear();
    _resourceUserDis.Clear();
    const std::uint32_t itemId = _initedItemId;
    // The handler carries the item id, so it has to be replaced on every rebuild; an old one would
    // apply for the previous item.
    if (_btnApply != nullptr)
        platform::ui::UiEventListener::ReplaceClick(_btnApply,
                                                    [itemId] { SendChestRequest(itemId, 1); });
    if (_btnUnApply != nullptr)
        platform::ui::UiEventListener::ReplaceClick(_btnUnApply, [self] {
            if (self)
                self->Item_BtnUnApplyClicked();
        });
    if (_grid == nullptr)
        co_return;
    // Rows are ordered by object name, which is why every applicant row gets a numbered name.
    _grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    if (_grid->GetTransform()->ChildCount() > 0) {
        Flint::FlintExtensions::DestroyAllChildrenImmediate(_grid->GetTransform());
        // Gives the grid a frame after the old rows are destroyed before new ones are added. The
        // first build finds an empty grid and skips the wait.
        co_await platform::NextFrame{};
        if (!self)
            co_return;
    }
    const auto guild = GuildReplies::Current();
    const auto* found = guild ? guild->LocalChestApplyCache()->Find(itemId) : nullptr;
    if (found == nullptr || !*found) {
        Flint::FlintLog::LogWarning("GuildBossMenuLayer: item " + std::to_string(itemId) +
                                    " is not in the guild chest");
        co_return;
    }
    // A copy of the handle, since found points into the guild's cache and the subscriptions below
    // need the map for longer than this call.
    const Data::GuildInfo::ApplyMap applies = *found;
    std::uint32_t n = 0;
    for (std::uint32_t userId : GuildBossRules::Queue(ApplicationsOf(applies))) {
        // An applicant missing from the member cache has no name or picture to show and gets no
        // row. Only rows actually made advance n, so the third visible row is named kFirstApplyRow
        // + 2 * kApplyRowStep even if somebody before it was skipped.
        if (guild->LocalMemberMsgCache().count(userId) == 0)
            continue;
        GuildBossMenuItem* cell = NewItem();
        if (cell == nullptr)
            continue;
        cell->GetGameObject()->SetName(std::to_string(kFirstApplyRow + kApplyRowStep * n++));
        cell->InitApply(itemId, userId);
    }
    _grid->Reposition();
    const auto items = Config::ItemTable::Instance();
    // A failed item lookup costs only the title and icon; the catch lets the stock, countdown and
    // application bindings below still be made.
    try {
        if (items)
            SetText(_resourceName, items->GetName(items->GetItemById(itemId)));
        if (auto* atlases = Flint::AtlasManager::Instance(); atlases && _resourceIcon)
            atlases->SetSpriteByItemId(itemId, _resourceIcon);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GuildBossMenuLayer: ") + e.what());
    }
    if (const auto* stock = guild->LocalChestRewards()->Find(itemId); stock && *stock) {
        _resourceDis.Add((*stock)->Subscribe([self](std::int64_t count) {
            if (self)
                SetText(self->_resourceCount,
                        UI::TranslationManager::Format(
                            Flint::FlintExtensions::TextById(10453, "剩余{0}件"), count));
        }));
    }
    _resourceDis.Add(platform::rx::Timer(0.0, 1.0).Subscribe([self](std::int64_t) {
        if (self)
            SetText(self->_countDown, GuildBossRules::ApplyCountdown(Flint::ClientTime::Now()));
    }));
    // Held weakly so that this page's subscription does not keep a guild record alive after the
    // rest of the program has dropped it.
    const std::weak_ptr<Data::GuildInfo> held = guild;
    // Only additions are handled here. Each row watches for its own removal and reports it through
    // DestroyItemEvent.
    _resourceDis.Add(applies->ObserveAdd().Subscribe([self, held](const auto& added) {
        const auto g = held.lock();
        if (!self || !g || !added.Value || g->LocalMemberMsgCache().count(added.Value->ID()) == 0)
            return;
        self->AddApplyRow(added.Value->ID());
        self->_grid->Reposition();
    }));
    // Exactly one of the three states fits. On the page of item 7, applied 0 shows the apply
    // button, applied 7 the give-up button and applied 9 the _noApply notice.
    _resourceDis.Add(guild->RewardApplyData()->ItemID()->Subscribe([self, itemId, applies](
                                                                       std::uint32_t applied) {
        if (!self)
            return;
        Show(self->_btnApply, applied == 0);
        Show(self->_btnUnApply, applied == itemId);
        Show(self->_noApply, applied != 0 && applied != itemId);
        // The queue watch has its own container because it is replaced on every change of
        // application. Clearing _resourceDis here would end the very subscription that is running.
        self->_resourceUserDis.Clear();
        if (applied != itemId)
            return;
        self->ShowPlace(itemId);
        self->_resourceUserDis.Add(applies->ObserveCountChanged().Subscribe([self, itemId](int) {
            if (self)
                self->ShowPlace(itemId);
        }));
    }));
    co_await platform::NextFrame{};
}

// ---- record ---------------------------------------------------------------------------------------

void GuildBossMenuLayer::InitRecordLayer() {
    if (_wrapContentExtension == nullptr)
        return;
    platform::WeakRef<GuildBossMenuLayer> self = this;
    _wrapContentExtension->_pref = _pref;
    // The three callbacks wire a row's events, fill a row from an entry, and supply the entries.
    _wrapContentExtension->Init(
        [self](GameObject* row) {
            auto* cell = row != nullptr ? row->GetComponent<GuildBossMenuItem>() : nullptr;
            if (!self || cell == nullptr)
                return;
            cell->BtnApplyClickedEvent = [self](GuildBossMenuItem* c) {
                if (self)
                    self->Item_BtnApplyClicked(c);
            };
            cell->BtnDetailClickedEvent = [self](GuildBossMenuItem* c) {
                if (self)
                    self->Item_BtnDetailClicked(c);
            };
            // Assigned rather than appended, so a row that is wired again still has one handler.
            cell->DestroyItemEvent = {[self](GuildBossMenuItem* c) {
                if (self)
                    self->DestroyItem(c);
            }};
        },
        [](GameObject* row, const UI::UIWrapContentExtension::Entry& entry) {
            auto* cell = row != nullptr ? row->GetComponent<GuildBossMenuItem>() : nullptr;
            // The pointer form of any_cast gives null for another type instead of throwing, so an
            // unexpected entry leaves the row as it was. The type must match what the list
            // callback below stores.
            const auto* data = std::any_cast<Data::GuildInfo::ApplyRef>(&entry);
            if (cell != nullptr && data != nullptr && *data)
                cell->InitRecord(**data);
        },
        [] {
            // Built from the current guild on each call, so a refresh picks up new records.
            // Records of members missing from the cache are left out, as they would have no name.
            std::vector<UI::UIWrapContentExtension::Entry> list;
            const auto guild = GuildReplies::Current();
            if (!guild)
                return list;
            std::vector<Data::GuildInfo::ApplyRef> shown;
            for (const auto& entry : *guild->LocalChestRewardRecord()) {
                if (entry && guild->LocalMemberMsgCache().count(entry->ID()) > 0)
                    shown.push_back(entry);
            }
            // Newest first: times 100, 300, 200 come out as 300, 200, 100, and equal times keep
            // their recorded order. Only the local list is sorted, not the guild's own record.
            std::stable_sort(shown.begin(), shown.end(),
                             [](const auto& a, const auto& b) { return a->Time() > b->Time(); });
            for (auto& entry : shown)
                list.emplace_back(std::move(entry));
            return list;
        });
    const auto guild = GuildReplies::Current();
    if (!guild)
        return;
    _wrapContentExtension->Observe(*guild->LocalChestRewardRecord());
    // Only raises the flag; Update does the refresh once the list is active.
    _recordDis.Add(guild->LocalChestRewardRecord()->ObserveCountChanged().Subscribe([self](int) {
        if (self)
            self->_isNeedRefreshRecordLayer = true;
    }));
}

}  // namespace Orvex::Guild
