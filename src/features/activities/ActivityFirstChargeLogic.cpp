/*
 * Fills the reward cells from the charge-reward table and shows either the goto or the claim
 * button, depending on the purchase state in the shared UserData. OnAwake finds the widgets and
 * then sets up two watches; Start fills the cells. One watch swaps the buttons when a purchase
 * comes in, the other greys the claim button once the reward is taken. A click sends the claim
 * request or opens the market; the buttons' look follows UserData, not the click.
 */
#include "features/activities/ActivityFirstChargeLogic.h"

#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "app/AppManager.h"
#include "data/activities/OfferRewardTables.h"
#include "data/core/ItemTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "features/gear/equipment/EquipItem.h"
#include "features/gear/supporters/ExchangeHeroMenu.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "state/updates/RedPointCondition.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/CaptionLooks.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemInfoLogic.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

constexpr std::int32_t kReceivedTitleId = 10184;  // "获得"
constexpr std::int32_t kClaimedTextId = 10300;    // "已领取"

// A missing child or a child without a sprite is skipped silently, so a template may leave out
// parts.
void SetSprite(GameObject* root, const char* path, const std::string& name) {
    if (GameObject* go = root->Find(path)) {
        if (auto* sprite = go->GetComponent<platform::ui::UiSprite>())
            sprite->SetSpriteName(name);
    }
}

// Whether the purchase that opens the claim has been made: any purchase, or in the Japanese
// edition one of the three diamond packs.
bool Purchased(std::int32_t totalRecharge) {
    // The Japanese branch ignores totalRecharge and reads the three pack flags instead; elsewhere
    // 0 gives false and 1 gives true.
    const Data::UserData& user = Data::UserData::Instance();
    if (!App::AppManager::IsJapanese())
        return totalRecharge >= 1;
    return user.IsDiamond5Charged()->Value() || user.IsDiamond6Charged()->Value() ||
           user.IsDiamond7Charged()->Value();
}

}  // namespace

// Fills only what is still unset. The copy constructor copies the base alone, so a clone arrives
// here with empty references and finds the widgets of its own tree, not those of its source.
void ActivityFirstChargeLogic::FindWidgets() {
    GameObject* root = GetGameObject();
    if (!_btnGoto)
        _btnGoto = root->Find("btnGoto");
    if (!_btnGet)
        _btnGet = root->Find("btnGet");
    if (!_supBox) {
        if (GameObject* card = root->Find("supporter"))
            _supBox = card->GetComponent<Supporters::SupporterBoxBase>();
    }
    if (_rewards.empty()) {
        if (GameObject* cells = root->Find("rewards")) {
            // Child order matters: InitRewards puts reward i into the i-th child.
            for (int i = 0; i < cells->GetTransform()->ChildCount(); ++i)
                _rewards.emplace_back(cells->GetTransform()->GetChild(i)->GetGameObject());
        }
    }
}

void ActivityFirstChargeLogic::OnAwake() {
    UI::IDailyLoginMenu::OnAwake();
    // Must come before Subscribe, whose watches reach for the buttons and may run while they are
    // being set up.
    FindWidgets();
    Subscribe();
}

void ActivityFirstChargeLogic::Start() {
    UI::IDailyLoginMenu::Start();
    InitRewards();
}

void ActivityFirstChargeLogic::OnDestroy() {
    // The purchase watch is kept outside _watches, so it needs its own disposal; it is null if
    // OnAwake never ran, and disposing it again after it has ended does nothing.
    if (_dis)
        _dis->Dispose();
    _watches.Dispose();
    UI::IDailyLoginMenu::OnDestroy();
}

// The two buttons always get opposite states; one that was not found is passed over.
void ActivityFirstChargeLogic::ShowClaim(bool claim) {
    if (_btnGoto)
        _btnGoto->SetActive(!claim);
    if (_btnGet)
        _btnGet->SetActive(claim);
}

void ActivityFirstChargeLogic::Subscribe() {
    Data::UserData& user = Data::UserData::Instance();
    // The purchase watch ends on the first purchase or on the claim; a watch ended while it is
    // still being set up is disposed as soon as it is assigned.
    _dis = std::make_shared<platform::rx::SingleAssignmentDisposable>();
    // The watches hang on UserData, which outlives the menu, so they hold the menu weakly and
    // check it before each use.
    platform::WeakRef<ActivityFirstChargeLogic> self = this;
    // With a total of 3 and the reward not taken, the claim button shows at once and no purchase
    // watch is needed. With the reward taken, or a total of 0, the watch below decides.
    const bool claimable =
        !user.FirstChargeRewardGet()->Value() && user.TotalRecharge()->Value() > 0;
    if (claimable) {
        ShowClaim(true);
        _dis->Dispose();
    } else {
        // Held weakly because _dis owns the subscription, which owns this callback; a shared
        // pointer here would close a cycle and keep all three alive.
        std::weak_ptr<platform::rx::SingleAssignmentDisposable> watch = _dis;
        _dis->SetDisposable(user.TotalRecharge()->Subscribe([self, watch](std::int32_t total) {
            if (!self)
                return;
            const bool bought = Purchased(total);
            self->ShowClaim(bought);
            if (auto held = watch.lock(); bought && held)
                held->Dispose();
        }));
    }
    std::weak_ptr<platform::rx::SingleAssignmentDisposable> watch = _dis;
    // Set up in both cases, after the buttons have been chosen, since the claim can follow in this
    // same session. The value false is ignored, so the grey look is never undone here.
    _watches.Add(user.FirstChargeRewardGet()->Subscribe([self, watch](bool taken) {
        if (!self || !taken)
            return;
        if (auto held = watch.lock())
            held->Dispose();
        if (GameObject* btn = self->_btnGet.Get()) {
            Flint::FlintExtensions::BeGray(btn, false);
            UI::Begray(btn);
            UI::SetTextAt(btn, "txt", UI::TranslationManager::GetTransResultById(kClaimedTextId));
        }
    }));
}

// Opening the page counts as seeing the hint: the red point is cleared first, even if the table
// turns out not to be loaded. A hint that is absent or already off causes no update.
void ActivityFirstChargeLogic::InitRewards() {
    Data::UserData& user = Data::UserData::Instance();
    auto& points = user.RedPointSubjects();
    if (const auto flag = points.find(Data::RedPointCondition::Activity_FirstCharge_Hint);
        flag != points.end() && flag->second && flag->second->Value()) {
        flag->second->SetValue(false);
        user.UpdateBClassRedpoint({Data::RedPointCondition::Activity_FirstCharge_Hint});
    }
    const auto table = Config::ChargeRewardTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError("FirstCharge: the ChargeReward table is not loaded");
        return;
    }
    // A hero id of 0 means the table offers no supporter. The click callback shares ownership of
    // the preview, so it stays valid after this method returns.
    if (const std::uint32_t hero = table->SupporterRewardId(); hero != 0 && _supBox) {
        auto preview = Supporters::PreviewSupporter(hero);
        _supBox->SetDescription(preview, [preview] { ShowSupporterDetail(preview); });
    }
    const auto items = Config::ItemTable::Instance();
    const auto& rewards = table->GetItemRewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // Rewards beyond the cells are dropped: with 4 cells and 5 rewards, i = 4 is logged and
        // the loop ends. Cells beyond the rewards are left as the template has them.
        if (i >= _rewards.size() || !_rewards[i]) {
            Flint::FlintLog::LogError("FirstCharge: no cell for reward " + std::to_string(i));
            break;
        }
        GameObject* cell = _rewards[i].Get();
        const Config::ItemInfo& reward = *rewards[i];
        const auto* row = items ? items->Contents().Find(reward.item()) : nullptr;
        cell->SetActive(true);
        UI::SetTextAt(cell, "count", "x" + std::to_string(reward.num()));
        // Without an item row the cell still shows its count, such as "x5", but gets no icon,
        // name, background or click.
        if (!row)
            continue;
        SetSprite(cell, "icon", Config::ItemTable::GetAni(row->value()));
        UI::SetTextAt(cell, "name", items->GetName(row->value()));
        SetSprite(cell, "di",
                  Equipment::EquipItem::GetBgName(Config::ItemTable::GetRank(row->value())));
        if (GameObject* icon = cell->Find("icon")) {
            // The id is copied so that the click handler does not hold a reference into the table.
            const std::uint32_t id = reward.item();
            platform::ui::UiEventListener::ReplaceClick(
                icon, [icon = platform::WeakRef<GameObject>(icon), id] {
                    if (icon)
                        UI::ItemInfoLogic::ShowItemInfo(icon.Get(), id);
                });
        }
    }
}

void ActivityFirstChargeLogic::ShowSupporterDetail(std::shared_ptr<Data::SupporterData> value) {
    Supporters::OpenSupporterFirstGain(std::move(value));
}

void ActivityFirstChargeLogic::OnBtnClick(GameObject* btn) {
    if (!btn)
        return;
    if (btn->Name() == "btnGet") {
        auto* rest = Net::OXRestClient::Instance();
        if (!rest) {
            Flint::FlintLog::LogError("FirstCharge: no request client");
            return;
        }
        // The callback captures nothing of the menu, so the reply may arrive after the page has
        // closed. It only pops up the granted items, and nothing when the list is empty; greying
        // the button is left to the FirstChargeRewardGet watch.
        Activities::GetReward_FirstCharge(*rest, [](const Message::SuperMarketGiftMsg& reply,
                                                    const std::vector<Data::ItemDesc>& granted) {
            Flint::FlintLog::Log("首充奖励:" + Data::SchemaCodec::ToJson(reply));
            if (!reply.success())  // the request has shown the refusal
                return;
            if (!granted.empty())
                UI::KZExtensions::PopReward(
                    UI::TranslationManager::GetTransResultById(kReceivedTitleId), granted);
        });
        return;
    }
    if (btn->Name() == "btnGoto") {
        // This client has no town scene with a shop building: the market opens.
        if (UI::UIManager* base = UI::UIManager::BaseInstance())
            base->StartCoroutine(base->popMenuAsync<UI::MenuBase>("SuperMarket", {}, true));
        // The pop-up closes; a page of the hub stays, so the hub back from the market still
        // shows the gift it was opened from, now claimable.
        if (!_hubPage)
            unpopMe();
    }
}

// Marks this instance as a hub page for good, as nothing resets the flag; from then on the goto
// button leaves the page open.
void ActivityFirstChargeLogic::HideInActivities() {
    _hubPage = true;
    UI::IDailyLoginMenu::HideInActivities();
}

}  // namespace Orvex::Activities
