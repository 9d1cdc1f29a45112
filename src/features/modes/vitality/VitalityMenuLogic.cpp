/*
 * Runs the vitality dialog, with one page for two goblin hunts and their bonus and another for the
 * hunt points, their recovery time and their cap. Both pages use the same layer class, which wires
 * the parts it finds below itself and redraws them from UserData; the menu switches between the
 * pages and handles the named buttons. A tap on a hunt goes to StartGame, which spends a point or
 * has BuyHunt sell one first, and both ways end in Spend. BuildMenu must create the parts under
 * the same names that the Awake methods and OnBtnClick look for.
 */
#include "features/modes/vitality/VitalityMenuLogic.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "Configs/BonusHunter.pb.h"
#include "Configs/Hunter.pb.h"
#include "Configs/TicketConfig.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/VitalityMsg.pb.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/GameManager.h"
#include "data/core/ItemTable.h"
#include "data/modes/HunterTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/TicketType.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UIStyleHelper.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/LayoutParts.h"
#include "features/modes/vitality/VitalityRequests.h"
#include "ui/widgets/FindPart.h"
#include "platform/ui/UiTools.h"

namespace Orvex::Vitality {
namespace {

using Data::GameManager;
using Data::SupporterArtifactProto;
using Data::UserData;
using platform::GameObject;
using UI::TranslationManager;

// Ids for Text. The recovery title and return text show while the recovery page is up, the bounty
// title and close text otherwise. The two buying texts and the cap text are templates filled with
// an amount and an item name.
constexpr std::int32_t kBountyTitle = 10263;
constexpr std::int32_t kCloseText = 10500;
constexpr std::int32_t kRecoveryTitle = 10607;
constexpr std::int32_t kReturnText = 10608;
constexpr std::int32_t kRaiseCapText = 10610;
constexpr std::int32_t kBuyHuntText = 10611;
constexpr std::int32_t kBuyWithDiamondText = 10612;
// An item id, used both to count what the player owns and to name the currency in the second
// purchase dialog.
constexpr std::uint32_t kDiamond = 100003;

std::string Text(std::int32_t id) {
    return TranslationManager::GetTransResultById(id);
}

// An id the item table lacks is named by its number.
std::string ItemName(std::uint32_t id) {
    try {
        const auto items = Config::ItemTable::Instance();
        if (items == nullptr)
            return std::to_string(id);
        return items->GetName(items->GetItemById(id));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("VitalityMenu: ") + e.what());
        return std::to_string(id);
    }
}

// Null when the Hunter table is absent or reading it throws, and the failure is logged here.
// Callers test for null and either give up or go on with 0, so a new caller must do the same.
const Config::HunterConfig* Settings() {
    try {
        const auto table = Config::HunterTable::Instance();
        if (table == nullptr) {
            Flint::FlintLog::LogError("VitalityMenu: no Hunter table");
            return nullptr;
        }
        return &table->HunterConfig();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("VitalityMenu: ") + e.what());
        return nullptr;
    }
}

void Floating(const std::string& text) {
    UI::KZExtensions::PopFloatingBar(text);
}

// The style of the button's own caption "txt".
void CaptionStyle(GameObject* button, UI::UIStyleType style) {
    if (button == nullptr)
        return;
    platform::Transform* txt = button->GetTransform()->Find("txt");
    // Only a direct child counts as the caption; a "txt" found deeper would belong to some other
    // part and keeps its style.
    if (txt == nullptr || txt->Parent() != button->GetTransform())
        return;
    if (auto* helper = txt->GetGameObject()->GetComponent<UI::UIStyleHelper>())
        helper->SetStyle(style);
}

}  // namespace

// ---- Pages ----

std::pair<bool, bool> VitalityMenuLayer::HuntsOfDay(int dayOfWeek) {
    // Sunday opens both hunts; on other days they alternate. Day 1 (Monday) is odd and gives
    // {true, false}, day 2 (Tuesday) gives {false, true}, and day 0 gives {true, true}.
    const bool sunday = dayOfWeek == static_cast<int>(platform::DayOfWeek::Sunday);
    const bool odd = dayOfWeek % 2 == 1;  // Monday, Wednesday, Friday
    return {sunday || odd, sunday || (!odd && dayOfWeek != 0)};
}

// Reduces the time to what is left of the current recovery period and drops the seconds. With
// 12000 seconds and a period of 120 minutes, 12000 % 7200 leaves 4800, which is 1 hour and 80 - 60
// = 20 minutes: "01h:20m". A period of 0 or less skips the remainder, which would otherwise divide
// by zero, and shows the full time.
std::string VitalityMenuLayer::TimeText(std::int64_t seconds, std::int32_t apCdMinutes) {
    const std::int64_t period = static_cast<std::int64_t>(apCdMinutes) * 60;
    const std::int64_t r = period > 0 ? seconds % period : seconds;
    const std::int64_t hours = r / 3600;
    const std::int64_t minutes = r / 60 - hours * 60;
    return platform::SafeFormat("{0:D2}h:{1:D2}m", hours, minutes);
}

void VitalityMenuLayer::ShowDay(int dayOfWeek) {
    const auto [rogue, bandit] = HuntsOfDay(dayOfWeek);
    // The order must match Buttons and Tips: slot 0 is btn0 with tip0, slot 1 is btn1 with tip1.
    // In each slot either the button or the tip shows, never both.
    const bool shown[2] = {rogue, bandit};
    for (int i = 0; i < 2; ++i) {
        UI::Show(Buttons[static_cast<std::size_t>(i)], shown[i]);
        UI::Show(Tips[static_cast<std::size_t>(i)], !shown[i]);
    }
}

void VitalityMenuLayer::ShowProgress(std::int32_t count) {
    const Config::HunterConfig* settings = Settings();
    const std::int32_t cost = settings != nullptr ? settings->rewardcost() : 0;
    // The clamp keeps the bar between empty and full when the count has passed the cost: at a cost
    // of 10, a count of 4 gives 0.4 and a count of 13 gives 1.0. A cost of 0 leaves the bar as it
    // is, since there is nothing to divide by.
    if (ProgressBar != nullptr && cost > 0)
        ProgressBar->SetValue(static_cast<float>(std::clamp(count, 0, cost)) /
                              static_cast<float>(cost));
    if (BtnBonus == nullptr)
        return;
    auto* button = BtnBonus->GetComponent<platform::ui::UiButton>();
    // Reaching the cost exactly is enough. Both branches set the enabled state, the colours and
    // the caption style, because the count can move either way while the page lives and each
    // branch has to undo the other.
    if (count < cost) {
        if (button != nullptr)
            button->SetIsEnabled(false);
        Flint::FlintExtensions::BeGray(BtnBonus, false);
        CaptionStyle(BtnBonus, UI::UIStyleType::GrayButtonLabel);
    } else {
        if (button != nullptr)
            button->SetIsEnabled(true);
        Flint::FlintExtensions::BeColours(BtnBonus);
        CaptionStyle(BtnBonus, UI::UIStyleType::BigButton);
    }
}

// The same lookups run on both pages. The bounty page has the hunts, the bar and the bonus button,
// the recovery page the two labels; Start therefore tests each part before wiring it.
void VitalityMenuLayer::Awake() {
    GameObject* root = GetGameObject();
    Buttons = {UI::ChildAt(root, "btn0"), UI::ChildAt(root, "btn1")};
    Tips = {UI::ChildAt(root, "tip0"), UI::ChildAt(root, "tip1")};
    ProgressBar = UI::PartAt<platform::ui::UiProgressBar>(root, "Progress");
    BtnBonus = UI::ChildAt(root, "btnBonus");
    HpLabel = UI::PartAt<platform::ui::UiLabel>(root, "Hp");
    TimeLabel = UI::PartAt<platform::ui::UiLabel>(root, "Time");
}

void VitalityMenuLayer::Start() {
    UserData& user = UserData::Instance();
    // This subscription also drives the bonus button through ShowProgress, so the button follows
    // the count only on a page that has the bar.
    if (ProgressBar != nullptr)
        user.VitalitySucessCount()
            ->Subscribe([this](std::int32_t n) { ShowProgress(n); })
            .AddTo(this);
    if (HpLabel != nullptr) {
        // One redraw serves two sources, the points held and the cap's expansion, since either can
        // change the "held/max" text. It reads both numbers afresh instead of using the value it
        // was sent. If the maximum can't be read it shows as 0.
        const auto redraw = [this] {
            UserData& player = UserData::Instance();
            std::int32_t max = 0;
            try {
                if (const auto table = Config::HunterTable::Instance())
                    max = table->GetMaxHP(player);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("VitalityMenu: ") + e.what());
            }
            HpLabel->SetText(std::to_string(player.VitalityHP()->Value()) + "/" +
                             std::to_string(max));
        };
        user.VitalityHP()->Subscribe([redraw](std::int32_t) { redraw(); }).AddTo(this);
        user.VitalityExpansion()->Subscribe([redraw](std::int32_t) { redraw(); }).AddTo(this);
    }
    if (TimeLabel != nullptr) {
        user.VitalityHPTimeObservable()
            ->Subscribe([this](platform::TimeSpan span) {
                // The settings are asked for at every update, so the label needs no table at the
                // time the page starts; without one the time is shown unreduced.
                const Config::HunterConfig* settings = Settings();
                TimeLabel->SetText(TimeText(static_cast<std::int64_t>(span.TotalSeconds()),
                                            settings != nullptr ? settings->apcd() : 0));
            })
            .AddTo(this);
    }
    if (Buttons[0] != nullptr || Buttons[1] != nullptr) {
        // Drawn once right away because the timer first fires after a second. The repeat then
        // swaps the hunts when midnight passes with the dialog open. AddTo ends the timer with the
        // page, which its captured pointer relies on.
        ShowDay(static_cast<int>(Flint::ClientTime::Now().DayOfWeek()));
        platform::rx::Timer(1.0, 1.0)
            .Subscribe([this](std::int64_t) {
                ShowDay(static_cast<int>(Flint::ClientTime::Now().DayOfWeek()));
            })
            .AddTo(this);
    }
    if (BtnBonus != nullptr) {
        if (auto* button = BtnBonus->GetComponent<platform::ui::UiButton>())
            button->SetOnClick([this] { OnBtnBonusClicked(BtnBonus); });
    }
}

void VitalityMenuLayer::OnBtnBonusClicked(GameObject*) {
    const Config::HunterConfig* settings = Settings();
    if (settings == nullptr)
        return;
    // The same threshold as in ShowProgress, tested against the current count, so a tap below the
    // cost gets a message and sends no request.
    if (UserData::Instance().VitalitySucessCount()->Value() < settings->rewardcost()) {
        Floating(Text(VitalityMenuLogic::kBonusTooFewText));
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    VitalityBonus(*rest, [](const Message::CommonMsgWithParam& reply,
                            const SupporterArtifactProto* artifact) {
        if (!reply.success() || artifact == nullptr)
            return;
        // The popup gets a new artifact with just two fields set, and both take the reply's eid;
        // the reply's own id is not passed on.
        SupporterArtifactProto shown;
        shown.set_id(artifact->eid());
        shown.set_eid(artifact->eid());
        const std::vector<SupporterArtifactProto> artifacts{shown};
        UI::KZExtensions::PopReward(Text(VitalityMenuLogic::kBonusTitleText), nullptr, nullptr,
                                    nullptr, &artifacts, nullptr);
    });
}

// ---- The menu ----

void VitalityMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    Bounty = UI::PartAt<VitalityMenuLayer>(root, "Bounty");
    Recovery = UI::PartAt<VitalityMenuLayer>(root, "Recovery");
    Title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    CloseLabel = UI::PartAt<platform::ui::UiLabel>(root, "btnClose/txt");
    // The recovery page opens from the stored-hunts strip of the bounty page.
    if (auto* strip = UI::PartAt<platform::ui::UiButton>(root, "Bounty/btnRecovery")) {
        // The menu is held weakly, so a tap that arrives after it is gone does nothing.
        platform::WeakRef<VitalityMenuLogic> self(this);
        strip->SetOnClick([self] {
            if (auto* menu = self.Get())
                menu->ChangeLayer(menu->Bounty);
        });
    }
}

void VitalityMenuLogic::Start() {
    UI::MenuBase::Start();
    // Opens on the bounty page, because ChangeLayer is given the page to hide.
    ChangeLayer(Recovery);
}

// The argument is the page being left, not the one to show: ChangeLayer(Bounty) hides Bounty and
// shows Recovery, ChangeLayer(Recovery) does the reverse. Title and close caption follow from the
// same argument, so they stay in step with the page.
void VitalityMenuLogic::ChangeLayer(VitalityMenuLayer* currentlayer) {
    for (VitalityMenuLayer* page : {Bounty, Recovery}) {
        if (page != nullptr)
            page->GetGameObject()->SetActive(page != currentlayer);
    }
    const bool recoveryShown = currentlayer == Bounty;
    if (Title != nullptr)
        Title->SetText(Text(recoveryShown ? kRecoveryTitle : kBountyTitle));
    if (CloseLabel != nullptr)
        CloseLabel->SetText(Text(recoveryShown ? kReturnText : kCloseText));
}

void VitalityMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    // Dispatch goes by object name, so renaming a button in BuildMenu disconnects it here. The
    // bonus and recovery buttons are absent because they have click handlers of their own.
    const std::string& name = btn->Name();
    if (name == "btnClose") {
        // The close button is a step back on the recovery page and leaves the menu only from the
        // bounty page.
        if (Recovery != nullptr && Recovery->GetGameObject()->ActiveSelf())
            ChangeLayer(Recovery);
        else
            unpopMe();
    } else if (name == "btn0") {
        StartGame(0);
    } else if (name == "btn1") {
        StartGame(1);
    } else if (name == "btnAdd") {
        RaiseCap();
    }
}

// Starts the hunt on the server first and in the game once the reply accepts it. Whether a point
// is available is not tested here; StartGame does that, and BuyHunt calls this after a successful
// purchase. The index is 0 or 1 and becomes the BonusHunterType.
void VitalityMenuLogic::Spend(std::int32_t index) {
    auto* game = GameManager::Instance();
    auto* rest = Net::OXRestClient::Instance();
    if (game == nullptr || rest == nullptr || !game->CanStartGameHunter())
        return;
    // Set before the request goes out, so the floor boss stays locked while the reply is awaited.
    // Each way out of the reply that starts no hunt must release it; after a real start it stays
    // set here.
    game->LockFightFloorBoss = true;
    platform::WeakRef<VitalityMenuLogic> self(this);
    VitalityStart(*rest, index, 0, [self, index](const Message::VitalityMsg& reply) {
        auto* manager = GameManager::Instance();
        if (!reply.success()) {
            // A refused start leaves the floor boss free again.
            if (manager != nullptr)
                manager->LockFightFloorBoss = false;
            return;
        }
        if (manager != nullptr) {
            manager->StartGameHunter(static_cast<Config::BonusHunterType>(index),
                                     reply.diffculty());
            // A difficulty past its list starts nothing (logged).
            if (!manager->IsInHunter()) {
                manager->LockFightFloorBoss = false;
                return;
            }
        }
        // The menu may have closed while the request was under way. The hunt starts regardless,
        // and only this last step needs the menu.
        if (auto* menu = self.Get())
            menu->unpopMe();
    });
}

// One point pays for one hunt, so with 0 left the purchase is offered instead.
void VitalityMenuLogic::StartGame(std::int32_t index) {
    if (UserData::Instance().VitalityHP()->Value() >= 1) {
        Spend(index);
        return;
    }
    BuyHunt(index);
}

// Sells one hunt and starts it. A first dialog asks for the coin; if the player is short of it but
// has enough diamonds, a second one offers those. The same number is the price in both: at a price
// of 20 with 5 coins and 50 diamonds, the second dialog asks for 20 diamonds.
void VitalityMenuLogic::BuyHunt(std::int32_t index) {
    const Config::HunterConfig* settings = Settings();
    if (settings == nullptr)
        return;
    const std::uint32_t coin = settings->hpmaxcoin();
    const std::int32_t price = settings->diamondnum();
    platform::WeakRef<VitalityMenuLogic> self(this);
    // Shared by both dialogs, as the request names no currency. If the menu is gone when the reply
    // comes, the hunt is not started.
    const auto buy = [self, index] {
        auto* rest = Net::OXRestClient::Instance();
        if (rest == nullptr)
            return;
        VitalityAddHP(*rest, [self, index](const Message::CommonMsgWithParam& reply) {
            if (auto* menu = self.Get(); menu != nullptr && reply.success())
                menu->Spend(index);
        });
    };
    UI::KZExtensions::PopCommonMenu(
        TranslationManager::Format(Text(kBuyHuntText), price, ItemName(coin)), [coin, price, buy] {
            UserData& user = UserData::Instance();
            // Balances are checked on confirmation, not when the dialog opens, so anything gained
            // or spent meanwhile counts.
            if (user.HaveEnoughResource(coin, price)) {
                buy();
            } else if (user.GetItemCount(kDiamond) < price) {
                Floating(ItemName(coin) + Text(kNotEnoughText));
            } else {
                UI::KZExtensions::PopCommonMenu(
                    TranslationManager::Format(ItemName(coin) + Text(kBuyWithDiamondText), price,
                                               ItemName(kDiamond)),
                    buy);
            }
        });
}

void VitalityMenuLogic::RaiseCap() {
    // The number of expansions so far doubles as the index of the next price in the ticket row.
    const std::int32_t n = UserData::Instance().VitalityExpansion()->Value();
    const Config::OneTicketCost* row = nullptr;
    try {
        const auto tickets = Config::TicketConfigTable::Instance();
        if (tickets == nullptr) {
            Flint::FlintLog::LogError("VitalityMenu: no TicketConfig table");
            return;
        }
        row = &tickets->Contents().At(static_cast<std::uint32_t>(Config::TicketType::Vitality));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("VitalityMenu: ") + e.what());
        return;
    }
    // With three prices, 0, 1 and 2 are valid and 3 means the cap can't be raised further. This
    // test must come before cost(n) is read.
    if (n < 0 || n >= row->cost_size()) {
        Floating(Text(kCapReachedText));
        return;
    }
    // Copied out of the row so that the dialog's callback carries plain values and charges for the
    // step it displayed.
    const std::uint32_t item = row->cost(n).itemid();
    const std::int64_t count = row->cost(n).itemcount();
    UI::KZExtensions::PopCommonMenu(
        TranslationManager::Format(Text(kRaiseCapText), count, ItemName(item)), [item, count] {
            if (!UserData::Instance().HaveEnoughResource(item, count)) {
                Floating(ItemName(item) + Text(kNotEnoughText));
                return;
            }
            if (auto* rest = Net::OXRestClient::Instance())
                VitalityExpansion(*rest, item, [](const Message::VitalityMsg&) {});
        });
}

// ---- The menu's resource ----

namespace {

using UI::LayoutParts::Child;
using UI::LayoutParts::Label;
using UI::LayoutParts::Sprite;

// The caption is named "txt" because CaptionStyle and the "btnClose/txt" lookup search for that
// name.
GameObject* Tapped(GameObject* parent, const char* name, const char* caption, float x, float y) {
    auto* button = UI::LayoutParts::Button(parent, name, caption, "txt", 220, 80, x, y);
    return button->GetGameObject();
}

void BuildMenu(GameObject& root, VitalityMenuLogic&) {
    root.AddComponent<platform::ui::UiPanel>()->SetDepth(30);
    // A veil dims the battle the dialog stands over and takes the taps that land on it: what it
    // covers reads as behind it.
    auto* mask = Sprite(&root, "Mask", "mask", 720, 1560, 0, 0);
    // Below the background's depth of 0, so the veil doesn't cover the dialog itself.
    mask->SetDepth(-1);
    platform::ui::UiTools::AddWidgetCollider(mask->GetGameObject());
    Sprite(&root, "Bg", "dialog_bg", 640, 900, 0, 0)->SetDepth(0);
    Label(&root, "Title", 400, 0, 400, 30);
    Tapped(&root, "btnClose", "", 0, -380);

    GameObject* bounty = Child(&root, "Bounty");
    const char* hunts[2] = {"哥布林盗贼", "哥布林强盗"};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -150.0f : 150.0f;
        Tapped(bounty, i == 0 ? "btn0" : "btn1", hunts[i], x, 200);
        // The tip says "opens tomorrow", which holds on every day it shows: the hunts alternate
        // from Monday to Saturday, and the one closed on Saturday opens on Sunday with the other.
        Label(bounty, i == 0 ? "tip0" : "tip1", 220, x, 200, 22)->SetText("明日开放");
    }
    GameObject* bar = Child(bounty, "Progress", 0, 40);
    Sprite(bar, "Back", "progress_bg", 460, 30, 0, 0);
    bar->AddComponent<platform::ui::UiProgressBar>();
    Tapped(bounty, "btnBonus", "领取", 0, -100);
    Tapped(bounty, "btnRecovery", "体力", 0, 330);
    // Added after the page's children, which its Awake finds by name.
    bounty->AddComponent<VitalityMenuLayer>();

    GameObject* recovery = Child(&root, "Recovery");
    Label(recovery, "Hp", 300, 0, 120, 30);
    Label(recovery, "Time", 300, 0, 40, 26);
    Tapped(recovery, "btnAdd", "+", 0, -80);
    recovery->AddComponent<VitalityMenuLayer>();
}

}  // namespace

void VitalityMenuLogic::Register() {
    ORVEX_MENU(MenuName, VitalityMenuLogic, BuildMenu);
}

}  // namespace Orvex::Vitality
