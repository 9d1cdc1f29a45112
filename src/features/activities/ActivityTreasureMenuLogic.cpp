/*
 * Runs a page on which one button does two jobs in turn: it claims the day's keys, and once the
 * claimed flag is true it opens a layer whose own button sends the box-opening request. Start
 * finds the widgets, wires the taps and subscribes to the two item counts and the flag. The click
 * handlers send requests without touching counts or captions, which follow the user data through
 * those subscriptions. The first row of the treasure table feeds both the help texts and the
 * reward preview. OnDestroy ends the subscriptions.
 */
#include "features/activities/ActivityTreasureMenuLogic.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/activities/TreasureTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivitySummer4.h"
#include "framework/FlintExtensions.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "state/records/BigActivityData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;

constexpr std::uint32_t kBox = 300000;
constexpr std::uint32_t kKey = 300001;
constexpr std::int32_t kHeldText = 10336;     // "当前拥有{0}个"
constexpr std::int32_t kOpenText = 10337;     // "开启宝箱"
constexpr std::int32_t kClaimText = 10294;    // "领取"
constexpr std::int32_t kBoxDropText = 10338;  // "宝箱掉落"
constexpr std::int32_t kKeyDropText = 10339;  // "钥匙掉落"
constexpr std::int32_t kNoBoxText = 10340;    // "宝箱不足"
constexpr std::int32_t kNoKeyText = 10341;    // "钥匙不足"

// Today's key flag; a record filled without big-activity flags gets them here.
const Data::Reactive<bool>& KeysClaimedToday() {
    auto& holder = Data::UserData::Instance().BigActivityData();
    // The reference binds to the pointer held by UserData, so a record made here stays there. With
    // a copy, each call would build its own record, and the subscription in Start would watch a
    // different flag from the one BtnGetClicked reads.
    if (!holder)
        holder = std::make_shared<Data::BigActivityData>();
    return holder->GetIsTodayGet(ActivityTreasureMenuLogic::TreasureBoxKey)->Value();
}

// Null when the table is not loaded or has no rows; both callers then leave their part of the page
// empty. The result points into the table, so it must be neither freed nor kept beyond the table's
// life.
const Config::OneActivityTreasure* FirstTreasureRow() {
    const auto table = Config::ActivityTreasureTable::Instance();
    if (!table || table->Contents().empty())
        return nullptr;
    return &table->Contents().EntryAt(0).value();
}

// Ignores a null object, so callers can pass the result of a lookup straight in.
void OnTap(GameObject* go, std::function<void()> action) {
    if (go)
        platform::ui::UiEventListener::ReplaceClick(go, std::move(action));
}

// One help entry: its title and the sources numbered from 1, a line each.
GameObject* HelpEntry(
    GameObject* pref, GameObject* parent, std::int32_t title,
    const google::protobuf::RepeatedPtrField<Config::OneActivityTreasure::TreasureGainInfo>&
        gains) {
    GameObject* entry = platform::ui::UiTools::AddChild(parent, pref);
    entry->GetTransform()->SetLocalScale({1, 1, 1});
    entry->SetActive(true);
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(entry, "title"))
        label->SetText(UI::TranslationManager::GetTransResultById(title));
    std::string lines;
    // The line break goes before each entry but the first, so two sources A and B give "1.A", a
    // break, then "2.B", with no blank line at the end.
    for (int i = 0; i < gains.size(); ++i) {
        if (i > 0)
            lines += "\n";
        lines +=
            std::to_string(i + 1) + "." + Flint::FlintExtensions::ToLocalization(gains[i].des());
    }
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(entry, "desc")) {
        label->SetText(lines);
        // The text is processed here because InitHelpLayer reads this label's Height() straight
        // afterwards to place the second entry.
        label->ProcessText();
    }
    return entry;
}

}  // namespace

void ActivityTreasureMenuLogic::FindWidgets() {
    GameObject* root = GetGameObject();
    _helpLayer = root->Find("helpLayer");
    _getRewardLayer = root->Find("getRewardLayer");
    _boxCount = UI::PartAt<platform::ui::UiLabel>(root, "boxCount");
    _keyCount = UI::PartAt<platform::ui::UiLabel>(root, "keyCount");
    // The order here fixes each prefab's index in _prefs, the array handed to TreasurePreviewCell,
    // so a swap would change what that function finds at an index.
    const char* prefs[] = {"itemPref", "supporterPref", "artifactPref"};
    for (int i = 0; i < 3; ++i)
        _prefs[i] = root->Find(prefs[i]);
    if (GameObject* grid = root->Find("sv/grid"))
        _grid = grid->GetComponent<platform::ui::UiGrid>();
    _btnGet = root->Find("btnGet");
    _btnHelp = root->Find("btnHelp");
}

void ActivityTreasureMenuLogic::Start() {
    UI::IDailyLoginMenu::Start();
    FindWidgets();
    for (GameObject* pref : _prefs) {
        if (pref)
            pref->SetActive(false);
    }
    // The handlers below can run after the menu is gone, so they hold a weak reference and test it
    // before use.
    platform::WeakRef<ActivityTreasureMenuLogic> self = this;
    OnTap(_btnGet, [self] {
        if (self)
            self->BtnGetClicked();
    });
    OnTap(_btnHelp, [self] {
        if (!self || !self->_helpLayer)
            return;
        self->_helpLayer->SetActive(true);
        // The scroll position is reset at each opening, so the help starts from the top and not
        // from where the last reading stopped.
        if (GameObject* sv = self->_helpLayer->Find("sv")) {
            if (auto* view = sv->GetComponent<platform::ui::UiScrollView>())
                view->ResetPosition();
        }
    });
    // Makes a tap on a layer's clickMask close that layer. A missing layer or mask ends as a null
    // object, which OnTap skips.
    auto hide = [](GameObject* layer) {
        platform::WeakRef<GameObject> weak = layer;
        OnTap(layer ? layer->Find("clickMask") : nullptr, [weak] {
            if (weak)
                weak->SetActive(false);
        });
    };
    hide(_helpLayer);
    hide(_getRewardLayer);
    OnTap(_getRewardLayer ? _getRewardLayer->Find("btnGet") : nullptr, [self] {
        if (self)
            self->HelpLayerBtnGetClicked();
    });
    auto& user = Data::UserData::Instance();
    // Builds the observer for either count label. The member pointer is resolved through self on
    // delivery, so no raw label pointer is kept. With the text quoted at kHeldText, 3 held reads
    // "当前拥有3个".
    auto count = [self](platform::ui::UiLabel* ActivityTreasureMenuLogic::*label) {
        return [self, label](std::int64_t held) {
            if (self && self.Get()->*label)
                (self.Get()->*label)->SetText(UI::TranslationManager::FormatById(kHeldText, held));
        };
    };
    _subscriptions.Add(
        user.GetItemCountObservable(kBox).Subscribe(count(&ActivityTreasureMenuLogic::_boxCount)));
    _subscriptions.Add(
        user.GetItemCountObservable(kKey).Subscribe(count(&ActivityTreasureMenuLogic::_keyCount)));
    // The subscription below may move this label to {0, 0, 0}, so its original position has to be
    // saved first; read later, it could already be the moved one.
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(_btnGet, "txt"))
        _labelPosition = label->GetTransform()->LocalPosition();
    _subscriptions.Add(KeysClaimedToday()->Subscribe([self](bool claimed) {
        if (!self)
            return;
        if (auto* label = UI::PartAt<platform::ui::UiLabel>(self->_btnGet, "txt")) {
            label->SetText(
                UI::TranslationManager::GetTransResultById(claimed ? kOpenText : kClaimText));
            // While the keys are unclaimed the caption keeps its saved place and the icon shows.
            // Once claimed, the icon is hidden and the caption moves to the button's local origin.
            label->GetTransform()->SetLocalPosition(claimed ? platform::Vector3{0, 0, 0}
                                                            : self->_labelPosition);
        }
        if (GameObject* icon = self->_btnGet ? self->_btnGet->Find("icon") : nullptr)
            icon->SetActive(!claimed);
    }));
    InitHelpLayer();
    InitThis();
}

// Clones the hidden "pref" into two entries, boxes first and keys below. Each call adds a new
// pair, so it is meant to run once, from Start.
void ActivityTreasureMenuLogic::InitHelpLayer() {
    const auto* row = FirstTreasureRow();
    GameObject* pref = _helpLayer ? _helpLayer->Find("pref") : nullptr;
    GameObject* sv = _helpLayer ? _helpLayer->Find("sv") : nullptr;
    if (!row || !pref || !sv)
        return;
    pref->SetActive(false);
    GameObject* boxes = HelpEntry(pref, sv, kBoxDropText, row->treasuregain());
    GameObject* keys = HelpEntry(pref, sv, kKeyDropText, row->keygain());
    // The offset is the distance down to the first description plus its height: with desc at y =
    // -40 and 100 high, below is 140 and the keys entry goes to y = -140. fabs is needed because
    // positions below the origin are negative.
    float below = 0;
    if (auto* desc = UI::PartAt<platform::ui::UiLabel>(boxes, "desc"))
        below =
            std::fabs(desc->GetTransform()->LocalPosition().y) + static_cast<float>(desc->Height());
    keys->GetTransform()->SetLocalPosition({0, -below, 0});
}

void ActivityTreasureMenuLogic::InitThis() {
    const auto* row = FirstTreasureRow();
    if (!row || !_grid)
        return;
    // Keeps the first reward of each type and id pair: (1, 7), (1, 7), (2, 7) give two cells. A
    // repeat is dropped even if its other fields differ.
    std::set<std::pair<std::uint32_t, std::uint32_t>> shown;
    for (const auto& reward : row->rewards()) {
        if (!shown.insert({reward.itemtype(), reward.item()}).second)
            continue;
        if (GameObject* cell = TreasurePreviewCell(_prefs, _grid->GetGameObject(), reward)) {
            if (auto* label = UI::PartAt<platform::ui::UiLabel>(cell, "Label"))
                label->SetText("");
        }
    }
    _grid->Reposition();
}

// The flag is read at the moment of the tap, so the same button claims or opens the layer. The
// claim does not set the flag here; the caption changes when the flag itself does.
void ActivityTreasureMenuLogic::BtnGetClicked() {
    auto* rest = Net::OXRestClient::Instance();
    if (KeysClaimedToday()->Value()) {
        if (_getRewardLayer)
            _getRewardLayer->SetActive(true);
    } else if (rest) {
        Activities::GetReward_ActivityTreasureBoxKey(*rest);
    }
}

// Despite its name, this serves btnGet of _getRewardLayer, not of the help layer. Boxes are tested
// before keys, so a user with neither sees the box message, and a request goes out just when at
// least one of each is held.
void ActivityTreasureMenuLogic::HelpLayerBtnGetClicked() {
    const auto& user = Data::UserData::Instance();
    if (user.GetItemCount(kBox) < 1) {
        Data::StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kNoBoxText));
    } else if (user.GetItemCount(kKey) < 1) {
        Data::StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kNoKeyText));
    } else if (auto* rest = Net::OXRestClient::Instance()) {
        Activities::GetReward_ActivityTreasureBoxReward(*rest, {});
    }
}

void ActivityTreasureMenuLogic::OnDisable() {
    UI::IDailyLoginMenu::OnDisable();
    // Both layers are closed with the page, so it does not come back with one still open.
    if (_helpLayer)
        _helpLayer->SetActive(false);
    if (_getRewardLayer)
        _getRewardLayer->SetActive(false);
}

void ActivityTreasureMenuLogic::OnDestroy() {
    // The observers are registered with the shared UserData, which does not belong to this page,
    // so they are removed when the page goes.
    _subscriptions.Dispose();
    UI::IDailyLoginMenu::OnDestroy();
}

}  // namespace Orvex::Activities
