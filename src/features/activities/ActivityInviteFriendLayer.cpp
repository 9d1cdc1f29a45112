/*
 * Drives one page of the activity hub, choosing its content from the lower-cased name of its own
 * object. Start finds the widgets, then Init fills the grid with clones of a hidden template row.
 * On the invite and fund pages, rows subscribe to packed reward values in UserData, so captions,
 * masks and sort order follow the data instead of the click that sent a request. Claim clicks go
 * to the server, and their replies show a gain pop-up or a failure bar. The main button has its
 * own coroutine, which branches on the same page name. Callbacks that reach back into the page
 * hold weak references, because they can run after it is gone.
 */
#include "features/activities/ActivityInviteFriendLayer.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "app/AppManager.h"
#include "data/activities/OfferRewardTables.h"
#include "data/core/ItemTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "features/activities/NewActivityMenuLogic.h"
#include "features/progression/tasks/DailyTaskItem.h"
#include "features/progression/tasks/GrowthLines.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CombineLatest.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/sdk/IClipboard.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/GrowthData.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/ItemInfoLogic.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

// Ids into the translation table, with the text they stand for beside them. Entries with {0} or
// {1} go through FormatById, which takes the values in placeholder order; the others go through
// Text.
constexpr std::int32_t kReceivedTitleId = 10184;  // "获得"
constexpr std::int32_t kClaimTextId = 10294;      // "领取"
constexpr std::int32_t kClaimedTextId = 10300;    // "已领取"
constexpr std::int32_t kInviteTextId = 10302;     // "邀请{0}人"
constexpr std::int32_t kInviteFailedId = 10304;   // "好友邀请奖励领取失败"
constexpr std::int32_t kStepTextId = 10305;       // "达到R.{0}Lv{1}可领取"
constexpr std::int32_t kNotBoughtId = 10306;      // "未购买"
constexpr std::int32_t kFundFailedId = 10308;     // "成长基金奖励领取失败"
constexpr std::int32_t kNoSeasonCardId = 10309;   // "当前不是皇家精英"
constexpr std::int32_t kBuyQuestionId = 10310;    // "是否花费{0}钻购买成长基金?"
// Position of the first claimed bit in the InvitedCount value. The row at index i uses bit 16 + i,
// both when reading its state and when sending its claim.
constexpr int kInvitedBits = 16;

std::string Text(std::int32_t id) {
    return UI::TranslationManager::GetTransResultById(id);
}

void Caption(GameObject* btn, std::int32_t textId) {
    UI::SetTextAt(btn, "txt", Text(textId));
}

// Sprite name for an item. A missing table or an unknown item is logged and gives an empty name,
// so the calling row is still built, just without a picture.
std::string ItemIcon(std::uint32_t item) {
    const auto items = Config::ItemTable::Instance();
    const auto* row = items ? items->Contents().Find(item) : nullptr;
    if (!row) {
        Flint::FlintLog::LogError("ActivityInviteFriendLayer: no item " + std::to_string(item));
        return {};
    }
    return Config::ItemTable::GetAni(row->value());
}

// The item's tip shows while the finger stays on its icon and goes as it lifts, as on every item
// cell (a click comes only after the lift, when the tip is already let go).
void InfoOnPress(GameObject* icon, std::uint32_t item) {
    if (!icon)
        return;
    // Replace leaves a single press handler on the icon, and the item id is captured by value, so
    // the handler does not depend on the row's configuration entry.
    platform::ui::UiEventListener::Get(icon)->onPress.Replace([item](GameObject* at, bool pressed) {
        if (pressed)
            UI::ItemInfoLogic::ShowItemInfo(at, item);
    });
}

// Shows the reward pop-up for a single item. The invite and fund replies call it after a
// successful claim, with the item and amount captured when the row was built.
void PopGain(std::uint32_t item, std::int64_t num) {
    Data::ItemProto gained;
    gained.set_id(item);
    gained.set_count(num);
    UI::KZExtensions::PopReward(Text(kReceivedTitleId), std::vector<Data::ItemProto>{gained});
}

}  // namespace

// Compares rank first and level second; here `level` is the rank and `current` the level inside
// it. For a step at rank 3, level 20, a player at rank 4, level 1 has reached it, rank 3, level 20
// has too, and rank 3, level 19 has not.
bool ActivityInviteFriendLayer::GrowthStepReached(std::uint32_t level, std::uint32_t current,
                                                  std::uint32_t stepLevel, std::uint32_t stepRank) {
    return level > stepLevel || (level == stepLevel && current >= stepRank);
}

std::string ActivityInviteFriendLayer::PageName() const {
    std::string name = GetGameObject()->Name();
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Looks the parts up by path under the page's object. Pages differ in what they contain, so a
// missing scroll view, grid or label simply leaves its reference empty, and later code tests for
// that before use.
void ActivityInviteFriendLayer::FindWidgets() {
    GameObject* root = GetGameObject();
    auto label = [root](const char* path) -> platform::ui::UiLabel* {
        GameObject* go = root->Find(path);
        return go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    };
    if (GameObject* sv = root->Find("sv"))
        _sv = sv->GetComponent<platform::ui::UiScrollView>();
    if (GameObject* grid = root->Find("sv/grid"))
        _grid = grid->GetComponent<platform::ui::UiGrid>();
    _taskItemPref = root->Find("pref");
    _btnGoto = root->Find("btnGoto");
    _growthFoundationTotalReturn = label("totalReturn");
    _jPTotalReturn = label("jpTotalReturn");
    _jPPrice = label("jpPrice");
    // The children of "jp" and "ch" are collected one by one, since ShowObjs switches the children
    // themselves and not their holder.
    for (auto [list, path] : {std::pair{&JPObjs, "jp"}, std::pair{&CHObjs, "ch"}}) {
        if (GameObject* holder = root->Find(path)) {
            for (int i = 0; i < holder->GetTransform()->ChildCount(); ++i)
                list->emplace_back(holder->GetTransform()->GetChild(i)->GetGameObject());
        }
    }
}

// The order matters: Init needs the widgets and the menu found before it, and _isStart is set last
// so that a SetParam arriving earlier does not build rows without a grid.
void ActivityInviteFriendLayer::Start() {
    FindWidgets();
    UI::Show(_taskItemPref.Get(), false);
    // Climbs from the parent upwards and keeps the nearest menu. The main button closes it on the
    // "double" page, and on the fund page uses it to open the season card tab and to run the
    // purchase check.
    for (platform::Transform* up = GetTransform()->Parent(); up; up = up->Parent()) {
        if (auto* menu = up->GetGameObject()->GetComponent<UI::MenuBase>()) {
            _parent = menu;
            break;
        }
    }
    Init();
    ShowObjs();
    AddClickEvent();
    _isStart = true;
}

// The reward subscriptions go first, because they are what installs new level watches. The watches
// are kept outside _dis and so need disposing separately.
void ActivityInviteFriendLayer::OnDestroy() {
    _dis.Dispose();
    for (const auto& watch : _levelWatches)
        watch->Dispose();
    _levelWatches.clear();
}

// Before Start the value is just stored, as Start runs Init itself; afterwards a new value runs
// Init at once.
void ActivityInviteFriendLayer::SetParam(std::int32_t param) {
    _param = param;
    if (_isStart)
        Init();
}

// Exactly one of the two sets is visible, depending on whether the app runs in Japanese.
void ActivityInviteFriendLayer::ShowObjs() {
    const bool japanese = App::AppManager::IsJapanese();
    for (const auto& go : JPObjs)
        UI::Show(go.Get(), japanese);
    for (const auto& go : CHObjs)
        UI::Show(go.Get(), !japanese);
}

void ActivityInviteFriendLayer::AddClickEvent() {
    if (!_btnGoto)
        return;
    platform::WeakRef<ActivityInviteFriendLayer> self = this;
    // The handler holds the page weakly and starts the click routine as a coroutine on it, since
    // buying the fund has to wait for a purchase check.
    platform::ui::UiEventListener::ReplaceClick(_btnGoto.Get(), [self] {
        if (self)
            self->StartCoroutine(self->OnBtnGotoClicked(self->_btnGoto.Get()));
    });
}

// Builds the content for the page's name. "double" matches no branch, because that page has
// nothing but its button.
void ActivityInviteFriendLayer::Init() {
    const std::string name = PageName();
    if (name == "friend") {
        // Keeps the text shown in the link label; the main button later copies exactly this to the
        // clipboard.
        if (GameObject* url = GetGameObject()->Find("right/url/txt"))
            if (auto* label = url->GetComponent<platform::ui::UiLabel>())
                _textEditor = label->Text();
        if (_grid)
            _grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
        const auto table = Config::InviteRewardTable::Instance();
        if (!table) {
            Flint::FlintLog::LogError("ActivityInviteFriendLayer: no invite reward table");
            return;
        }
        int i = 0;
        // The row's key is the number of friends needed, while its place in the table picks the
        // claimed bit. Inserting a row in the middle would therefore shift the claimed state of
        // the rows after it.
        for (const auto& row : table->Contents())
            AddIniviteItem(i++, row.key());
        if (_grid)
            _grid->Reposition();
        return;
    }
    if (name == "growup") {
        const auto table = Config::GrowthRewardTable::Instance();
        // Row 1 must exist before BuyCost is asked for the price; without it the page logs an
        // error and builds no steps.
        if (!table || table->Contents().Find(1u) == nullptr) {
            Flint::FlintLog::LogError("ActivityInviteFriendLayer: the growth fund has no price");
            return;
        }
        const Config::ItemInfo price = table->BuyCost();
        UI::SetTextAt(_btnGoto.Get(), "num", std::to_string(price.num()));
        std::int64_t total = 0;
        std::vector<std::uint32_t> keys;
        bool first = true;
        // The first row visited is left out of both the total and the cells. With amounts 500, 100
        // and 200 the total shown is 300, and two cells are made.
        for (const auto& row : table->Contents()) {
            if (first) {
                first = false;
                continue;
            }
            total += row.value().reward().num();
            keys.push_back(row.key());
        }
        for (auto* label : {_jPTotalReturn.Get(), _growthFoundationTotalReturn.Get()})
            if (label)
                label->SetText(std::to_string(total));
        if (_jPPrice)
            _jPPrice->SetText(std::to_string(price.num()));
        if (_grid)
            _grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
        platform::WeakRef<ActivityInviteFriendLayer> self = this;
        // Bit 0 of this value says the fund is bought. Once it is set the buy button disappears;
        // until then the button shows the price and the icon of the item it is paid in.
        _dis.Add(Data::UserData::Instance().GrowthFoundationRewardGet()->Subscribe(
            [self, price](std::int32_t got) {
                GameObject* btn = self ? self->_btnGoto.Get() : nullptr;
                if (!btn)
                    return;
                if ((got & 1) != 0) {
                    btn->SetActive(false);
                    return;
                }
                UI::SetTextAt(btn, "num", std::to_string(price.num()));
                if (GameObject* icon = btn->Find("icon"))
                    if (auto* sprite = icon->GetComponent<platform::ui::UiSprite>())
                        sprite->SetSpriteName(ItemIcon(price.item()));
            }));
        for (std::uint32_t key : keys)
            AddGrowthItem(key);
        if (_grid)
            _grid->Reposition();
        Data::UserData& user = Data::UserData::Instance();
        // From VIP level 2 upwards, opening this page clears the fund's hint dot; below that the
        // dot is left as it is. The subject may be absent from the map or null, so both are
        // tested.
        if (user.GetVipLevel() >= 2) {
            const auto& dots = user.RedPointSubjects();
            if (const auto dot = dots.find(Data::RedPointCondition::Activity_GrowthFoundation_Hint);
                dot != dots.end() && dot->second)
                dot->second->SetValue(false);
        }
        return;
    }
    if (name == "achievement")
        InitGrowthTasks();
}

void ActivityInviteFriendLayer::AddIniviteItem(std::int32_t index, std::int32_t people) {
    const auto table = Config::InviteRewardTable::Instance();
    const auto* entry = table ? table->Contents().Find(people) : nullptr;
    if (!entry || !_grid || !_taskItemPref) {
        Flint::FlintLog::LogError("ActivityInviteFriendLayer: no invite reward for " +
                                  std::to_string(people));
        return;
    }
    // A copy, because the click and reply callbacks below use the reward long after this method
    // has returned.
    const Config::ItemInfo reward = entry->value();
    GameObject* row = GameObject::Instantiate(_taskItemPref.Get(), _grid->GetGameObject());
    row->GetTransform()->SetLocalScale({1, 1, 1});
    // The template is hidden in Start, so the clone is switched on explicitly.
    row->SetActive(true);
    row->SetName(std::to_string(UNFINISH + index));
    if (GameObject* icon = row->Find("iconbg/icon")) {
        if (auto* sprite = icon->GetComponent<platform::ui::UiSprite>())
            sprite->SetSpriteName(ItemIcon(reward.item()));
        InfoOnPress(icon, reward.item());
    }
    UI::SetTextAt(row, "name", UI::TranslationManager::FormatById(kInviteTextId, people));
    UI::SetTextAt(row, "rewardPref", "x" + std::to_string(reward.num()));
    UI::Show(row->Find("rewardPref/num"), false);
    platform::WeakRef<ActivityInviteFriendLayer> self = this;
    platform::WeakRef<GameObject> cell = row;
    // The claimed bit for this row: index 0 gives 1 << 16 and index 2 gives 1 << 18. The index has
    // to stay below 16 for the bit to fit in 32 bits.
    const std::int32_t bit = 1 << (index + kInvitedBits);
    // Set once the reward is seen as claimed, after which later values are ignored. It is shared
    // because the callback captures by value and could not otherwise remember a change.
    auto done = std::make_shared<bool>(false);
    _dis.Add(Data::UserData::Instance().InvitedCount()->Subscribe([self, cell, bit, index, people,
                                                                   done](std::int32_t value) {
        if (*done || !self || !cell)
            return;
        GameObject* btn = cell->Find("btnGo");
        GameObject* progress = cell->Find("progress");
        if ((value & bit) != 0) {
            *done = true;
            UI::Show(progress, false);
            UI::Show(btn, true);
            UI::GreyButton(btn);
            Caption(btn, kClaimedTextId);
            UI::Show(cell->Find("mask"), true);
            // The rename has to come before Reposition, since the grid sorts by name: index 2 goes
            // from "1002" to "5002" and drops below the open rows.
            cell->SetName(std::to_string(FINISH + index));
            if (self->_grid)
                self->_grid->Reposition();
            return;
        }
        // Bits 0-7 count the players invited; the claimed bits above never do.
        const std::int32_t invited = value & 0xFF;
        // For the value 0x10003, the row at index 0 is claimed and three friends have joined, so a
        // row at index 1 needing five shows "3/5" and a bar at 0.6. The division is sound because
        // this branch implies that people is at least 1.
        if (invited < people) {
            UI::Show(progress, true);
            if (auto* bar =
                    progress ? progress->GetComponent<platform::ui::UiProgressBar>() : nullptr)
                bar->SetValue(static_cast<float>(invited) / static_cast<float>(people));
            UI::SetTextAt(progress, "txt", std::to_string(invited) + "/" + std::to_string(people));
            UI::Show(btn, false);
        } else {
            UI::Show(progress, false);
            UI::Show(btn, true);
        }
        UI::Show(cell->Find("mask"), false);
    }));
    if (GameObject* btn = row->Find("btnGo"))
        platform::ui::UiEventListener::ReplaceClick(btn, [people, index, reward] {
            auto* rest = Net::OXRestClient::Instance();
            if (!rest)
                return;
            // Sends the same bit position the subscription tests. The reply does not touch the
            // row, whose look changes when InvitedCount does; it captures just the reward, so it
            // can arrive after the page has closed.
            Activities::GetReward_InviteFriend(
                *rest, people, index + kInvitedBits, [reward](const Message::CommonMsg& reply) {
                    Flint::FlintLog::Log(std::string("好友邀请奖励领取") +
                                         (reply.success() ? "成功" : "失败"));
                    if (!reply.success()) {
                        Data::StateTargets::Current().PopFloatingBar(Text(kInviteFailedId));
                        return;
                    }
                    PopGain(reward.item(), reward.num());
                });
        });
}

// Adds one fund step. Its state comes from two sources: the reward value says whether the fund is
// bought and the step claimed, and the player's rank and level are watched only while it is bought
// but unclaimed.
void ActivityInviteFriendLayer::AddGrowthItem(std::uint32_t key) {
    const auto table = Config::GrowthRewardTable::Instance();
    const auto* entry = table ? table->Contents().Find(key) : nullptr;
    if (!entry || !_grid || !_taskItemPref) {
        Flint::FlintLog::LogError("ActivityInviteFriendLayer: no growth reward " +
                                  std::to_string(key));
        return;
    }
    const Config::GrowthReward::OneGrowthRewardEntry step = entry->value();
    GameObject* row = GameObject::Instantiate(_taskItemPref.Get(), _grid->GetGameObject());
    row->GetTransform()->SetLocalScale({1, 1, 1});
    row->SetActive(true);
    row->SetName(std::to_string(UNFINISH + static_cast<std::int32_t>(key)));
    if (GameObject* icon = row->Find("iconBg")) {
        if (auto* box = icon->GetComponent<UI::ItemBox>())
            box->SetDescription(step.reward().item());
        InfoOnPress(icon->Find("icon"), step.reward().item());
    }
    // In the step's data, level() is the rank and fills {0}, while rank() is the level within it
    // and fills {1}. GrowthStepReached takes them in the same order.
    UI::SetTextAt(row, "name",
                  UI::TranslationManager::FormatById(kStepTextId, step.level(), step.rank()));
    UI::SetTextAt(row, "rewardNum", "x" + std::to_string(step.reward().num()));
    platform::WeakRef<ActivityInviteFriendLayer> self = this;
    platform::WeakRef<GameObject> cell = row;
    // Shared between the reward subscription, which fills or ends it, and _levelWatches, through
    // which OnDestroy disposes it.
    auto levelWatch = std::make_shared<platform::rx::SerialDisposable>();
    _levelWatches.push_back(levelWatch);
    Data::UserData& user = Data::UserData::Instance();
    _dis.Add(user.GrowthFoundationRewardGet()->Subscribe(
        [self, cell, key, step, levelWatch](std::int32_t got) {
            if (!self || !cell)
                return;
            GameObject* btn = cell->Find("btnGo");
            // The dot is cleared on every change; the level watch turns it on again if the step
            // can be claimed.
            UI::Show(btn ? btn->Find("redPoint") : nullptr, false);
            if ((got & 1) == 0) {
                Caption(btn, kNotBoughtId);
                UI::GreyButton(btn);
                return;
            }
            // A step's key is its bit number, and bit 0 is already the bought flag, so keys start
            // at 1 or above. For key 3 the mask is 8: the value 9 means bought with step 3
            // claimed, while 1 means bought with nothing claimed.
            if ((got & (1 << key)) != 0) {
                Caption(btn, kClaimedTextId);
                UI::GreyButton(btn);
                UI::Show(cell->Find("mask"), true);
                cell->SetName(std::to_string(FINISH + static_cast<std::int32_t>(key)));
                // Without this, a later rank or level change would give the claimed cell its claim
                // caption and colour back.
                levelWatch->Dispose();
                return;
            }
            Data::UserData& player = Data::UserData::Instance();
            // Each new reward value replaces the previous watch, so a cell never has two of them
            // repainting its button.
            levelWatch->SetDisposable(
                platform::rx::CombineLatest(
                    platform::rx::Observable<std::uint32_t>(*player.Level()),
                    platform::rx::Observable<std::uint32_t>(*player.CurrentLevel()),
                    [](std::uint32_t level, std::uint32_t current) {
                        return std::pair{level, current};
                    })
                    .Subscribe([cell, step](std::pair<std::uint32_t, std::uint32_t> now) {
                        GameObject* go = cell ? cell->Find("btnGo") : nullptr;
                        if (!go)
                            return;
                        Caption(go, kClaimTextId);
                        // Rank and level are combined so that a change in either is judged against
                        // the current value of the other.
                        const bool claimable =
                            GrowthStepReached(now.first, now.second, step.level(), step.rank());
                        if (claimable)
                            UI::ColourBigButton(go);
                        else
                            UI::GreyButton(go);
                        UI::Show(go->Find("redPoint"), claimable);
                    }));
        }));
    if (GameObject* btn = row->Find("btnGo"))
        platform::ui::UiEventListener::ReplaceClick(btn, [self, key, step] {
            auto* rest = Net::OXRestClient::Instance();
            if (!rest)
                return;
            Activities::GetReward_GrowthFoundation(
                *rest, key, [self, step](const Message::CommonMsg& reply) {
                    Flint::FlintLog::Log(std::string("成长基金奖励领取") +
                                         (reply.success() ? "成功" : "失败"));
                    if (!reply.success()) {
                        Data::StateTargets::Current().PopFloatingBar(Text(kFundFailedId));
                        return;
                    }
                    // The cell is renamed by the reward subscription, not here; this sorts the
                    // grid again so that a renamed cell moves to its place. The page may have
                    // closed before the reply, hence the test.
                    if (self && self->_grid)
                        self->_grid->Reposition();
                    PopGain(step.reward().item(), step.reward().num());
                });
        });
}

void ActivityInviteFriendLayer::InitGrowthTasks() {
    if (!_grid || !_taskItemPref)
        return;
    _grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    platform::Transform* grid = _grid->GetTransform();
    // Runs from the last child to the first, because DestroyImmediate shrinks the list and a
    // forward loop would skip children. Clearing first lets Init run again without doubling the
    // cells.
    for (int k = grid->ChildCount() - 1; k >= 0; --k)
        GameObject::DestroyImmediate(grid->GetChild(k)->GetGameObject());
    if (grid->ChildCount() > 0)
        return;
    const auto table = Config::GrowthTaskConfigTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError("ActivityInviteFriendLayer: no growth task table");
        return;
    }
    int position = 0;
    int group = 0;
    platform::WeakRef<ActivityInviteFriendLayer> self = this;
    for (const Tasks::GrowthLineEntry& e : Tasks::OrderedGrowthLines(*table)) {
        // The position restarts whenever the group changes, which relies on the lines of a group
        // being adjacent. Groups 1, 1, 2 give the names 1000, 1001 and 2000, so the alphabetical
        // sort keeps the lines' order.
        position = e.Group == group ? position + 1 : 0;
        group = e.Group;
        GameObject* cell = GameObject::Instantiate(_taskItemPref.Get(), _grid->GetGameObject());
        cell->GetTransform()->SetLocalScale({1, 1, 1});
        cell->SetActive(true);
        cell->SetName(std::to_string(group * 1000 + position));
        if (auto* item = cell->GetComponent<Tasks::DailyTaskItem>()) {
            // Caught per cell, so one line that fails to initialise is logged and the remaining
            // lines are still built.
            try {
                item->Init(e.Line);
            } catch (const std::exception& error) {
                Flint::FlintLog::LogError(std::string("ActivityInviteFriendLayer: ") +
                                          error.what());
            }
            item->OnRewardGet = [self](Tasks::DailyTaskItem* claimed) {
                if (self)
                    self->OnGrowthTaskComplete(claimed);
            };
        }
    }
    _grid->Reposition();
}

// Called by a task cell once its reward is taken. The cell gets a new name from its current growth
// state, and the grid is sorted again to move it; a cell without growth data is left alone.
void ActivityInviteFriendLayer::OnGrowthTaskComplete(Tasks::DailyTaskItem* cell) {
    if (!cell || !cell->Growth())
        return;
    cell->GetGameObject()->SetName(Tasks::GrowthCellName(*cell->Growth()));
    if (_grid)
        _grid->Reposition();
}

// Handles the main button for "double", "friend" and "growup"; on other pages it ends at once. The
// fund path checks the season card, then the price, then the means to pay, and asks the player
// last.
platform::Routine ActivityInviteFriendLayer::OnBtnGotoClicked(GameObject*) {
    const std::string name = PageName();
    if (name == "double") {
        // The town's shop building when there is a town, else the market in the main-menu group.
        if (!UI::PopupSeams::Call("ClickShopBuilding",
                                  UI::PopupSeams::Current().ClickShopBuilding)) {
            if (auto* base = UI::UIManager::BaseInstance())
                base->popMenu<UI::MenuBase>("SuperMarket", {}, true);
        }
        if (_parent)
            _parent->unpopMe();
        co_return;
    }
    if (name == "friend") {
        platform::sdk::Sdk::Clipboard().SetText(_textEditor);
        co_return;
    }
    if (name != "growup")
        co_return;
    // The fund requires a season card. Without one the player gets a message and, if the enclosing
    // menu is the activity hub, is taken to its season card page.
    if (!Data::UserData::Instance().HaveSeasonCard()) {
        Data::StateTargets::Current().PopFloatingBar(Text(kNoSeasonCardId));
        if (auto* hub = dynamic_cast<NewActivityMenuLogic*>(_parent.Get()))
            hub->ShowSeasonCardMenu();
        co_return;
    }
    const auto table = Config::GrowthRewardTable::Instance();
    if (!table || table->Contents().Find(1u) == nullptr)
        co_return;
    const Config::ItemInfo price = table->BuyCost();
    platform::Task<Net::OXRestClient*> paid =
        UI::MenuBaseExtensions::Purchase(_parent.Get(), price.item(), price.num());
    // A null result ends the purchase here. After this wait the routine uses local values and no
    // members of the page.
    if (!co_await paid)
        co_return;
    auto* main = UI::MainMenuUIGroupManager::Instance();
    auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
    if (!question)
        co_return;
    // The request is sent from the question's callback. It fetches the client afresh because the
    // answer can come much later, and it needs no reply handler: the reward subscriptions update
    // the button and the steps.
    question->ShowTrueOrFalse(UI::TranslationManager::FormatById(kBuyQuestionId, price.num()), [] {
        if (auto* rest = Net::OXRestClient::Instance())
            Activities::BuyGrowthFoundation(*rest, {});
    });
    // With the close button hidden, the player has to answer through the question's own choices.
    UI::Show(question->btnClose, false);
}

}  // namespace Orvex::Activities
