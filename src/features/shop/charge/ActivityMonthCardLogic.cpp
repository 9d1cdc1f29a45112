/*
 * Wires the month-card page's buttons, draws the cut-off texts, switches the two layers and sends
 * the purchases. Start stores the page in one weak slot, which Current reads; card results arrive
 * there later and call OnMonthCardSuccess or OnPermanentCardSuccess, which redraw from the user
 * data. Taps all pass through OnBtnClick. Which month button shows follows the IsBuyFreeMonthCard
 * subject that Start subscribes to, while Update polls the hub's tab.
 */
#include "features/shop/charge/ActivityMonthCardLogic.h"

#include "Messages/CommonMsg.pb.h"
#include "app/AppManager.h"
#include "app/bridges/GameLogManager.h"
#include "features/shop/charge/PlayMonthCardAnim.h"
#include "features/shop/charge/SubscriptionMenuLogic.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/updates/RedPointCondition.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/RoleAvatar.h"
#include "ui/widgets/UITab.h"
#include "ui/localization/TranslationManager.h"
#include "features/shop/charge/ChargeRequests.h"

namespace Orvex::Charge {
namespace {

// One slot for the whole program: the page that started last holds it. The reference is weak, so
// the slot does not keep a page alive and needs no clearing when one is destroyed.
platform::WeakRef<ActivityMonthCardLogic>& Alive() {
    static platform::WeakRef<ActivityMonthCardLogic> page;
    return page;
}

// The good ids that ApplyAnOrder is given for the two cards.
constexpr std::uint32_t kMonthCard = 8;
constexpr std::uint32_t kSeasonCard = 9;

}  // namespace

// The tab and the layers are not copied, because they belong to the source's scene objects; the
// clone finds its own in Start.
ActivityMonthCardLogic::ActivityMonthCardLogic(const ActivityMonthCardLogic& other)
    : Flint::FlintBehaviour(other), _timeFormat(other._timeFormat) {
    const platform::GameObject* source = other.GetGameObject();
    _monthCardCutOff.CopyFrom(other._monthCardCutOff, source);
    _seasonCardCutOff.CopyFrom(other._seasonCardCutOff, source);
    _btnBuyMonth.CopyFrom(other._btnBuyMonth, source);
    _btnBuyMonthCenter.CopyFrom(other._btnBuyMonthCenter, source);
    _btnOneDay.CopyFrom(other._btnOneDay, source);
    _btnBuyPermanent.CopyFrom(other._btnBuyPermanent, source);
    _buyAnimPlayer.CopyFrom(other._buyAnimPlayer, source);
}

ActivityMonthCardLogic::~ActivityMonthCardLogic() = default;

ActivityMonthCardLogic* ActivityMonthCardLogic::Current() {
    return Alive().Get();
}

void ActivityMonthCardLogic::Start() {
    Data::UserData& user = Data::UserData::Instance();
    Flint::FlintLog::Log("月卡截止时间 " + user.MonthCardCutOff().ToString());
    Alive() = this;
    platform::GameObject* root = GetGameObject();
    // A page outside a hub, or a hub without this tab, leaves _monthCardTab empty, and Update then
    // leaves the layers as they are.
    if (auto* hub = root->GetComponentInParent<UI::MenuBase>()) {
        if (platform::GameObject* tab = hub->GetGameObject()->Find("scroll view/Grid/monthcard"))
            _monthCardTab = tab->GetComponent<UI::UITab>();
    }
    // Layers are found by index as name: entry 0 is the child "0", entry 1 the child "1". A
    // missing child leaves a null entry.
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        platform::Transform* layer = root->GetTransform()->Find(std::to_string(i));
        _layers[i] = layer ? layer->GetGameObject() : nullptr;
    }
    platform::WeakRef<ActivityMonthCardLogic> self = this;
    for (const auto* ref : {&_btnBuyMonth, &_btnBuyMonthCenter, &_btnOneDay, &_btnBuyPermanent}) {
        platform::GameObject* button = ref->Get(root);
        // Page and button are both held weakly by the handler. A button that has gone reaches
        // OnBtnClick as null, which returns at once.
        platform::WeakRef<platform::GameObject> target = button;
        platform::ui::UiEventListener::ReplaceClick(button, [self, target] {
            if (self)
                self->OnBtnClick(target.Get());
        });
    }
    // Starting the page counts as having seen the hint, so its red point goes out.
    auto& points = user.RedPointSubjects();
    if (const auto flag = points.find(Data::RedPointCondition::Activity_MonthCardHint);
        flag != points.end() && flag->second)
        flag->second->SetValue(false);
    if (auto* anim = _buyAnimPlayer.Get(root))
        anim->Init();
    // Ends with the page's object. The two conditions are opposites, so one kind of month button
    // shows at a time: with the free card not taken outside the Japanese edition, the month and
    // one-day buttons show; once it is taken, or in the Japanese edition, only the centred one
    // does.
    user.IsBuyFreeMonthCard()->TakeUntilDestroy(root).Subscribe([self](bool taken) {
        if (!self)
            return;
        const platform::GameObject* page = self->GetGameObject();
        const bool japanese = App::AppManager::IsJapanese();
        for (const auto* ref : {&self->_btnBuyMonth, &self->_btnOneDay})
            if (auto* go = ref->Get(page))
                go->SetActive(!taken && !japanese);
        if (auto* go = self->_btnBuyMonthCenter.Get(page))
            go->SetActive(taken || japanese);
        Flint::FlintLog::Log(std::string("IsBuyFreeMonthCard:") + (taken ? "True" : "False"));
    });
    SetCutOffDate();
    root->SetActive(true);
}

void ActivityMonthCardLogic::Update() {
    if (!_monthCardTab || !_layers[0])
        return;
    const bool month = _monthCardTab->Active();
    // Nothing is written while layer 0 already matches the tab, so the objects are touched only
    // when the selection changes.
    if (_layers[0]->ActiveSelf() == month)
        return;
    _layers[0]->SetActive(month);
    if (_layers[1])
        _layers[1]->SetActive(!month);
}

// Reads both dates from the user data, so a new cut-off must be stored there before this is
// called.
void ActivityMonthCardLogic::SetCutOffDate() {
    const Data::UserData& user = Data::UserData::Instance();
    const platform::GameObject* root = GetGameObject();
    const auto show = [&](platform::ui::UiLabel* label, platform::DateTime cutOff,
                          platform::DateTime today) {
        if (!label)
            return;
        // A date not after today's gives an empty text. The season card compares with midnight: a
        // cut-off at 00:00 today is blank, one at 08:00 today still shows. Only the date part is
        // printed, through _timeFormat.
        label->SetText(cutOff <= today ? std::string()
                                       : UI::TranslationManager::FormatById(
                                             CutOffText, cutOff.Date().ToString(_timeFormat)));
    };
    show(_monthCardCutOff.Get(root), user.MonthCardCutOff(), Flint::ClientTime::Today());
    show(_seasonCardCutOff.Get(root), user.SeasonCardCutOff(), Flint::ClientTime::Now().Date());
}

// The object names in the prefab are the keys here. A button renamed there would match no branch,
// and its tap would do nothing.
void ActivityMonthCardLogic::OnBtnClick(platform::GameObject* btn) {
    auto* rest = Net::OXRestClient::Instance();
    if (!btn || !rest)
        return;
    const std::string& name = btn->Name();
    if (name == "btnBuyMonth") {
        Charge::ApplyAnOrder(*rest, kMonthCard);
        // Logged as soon as the order is requested, without waiting for its reply.
        App::GameLogManager::BecomeMonth();
    } else if (name == "btnBuyMonthCenter") {
        // The Japanese edition sells the month card as a store subscription: its screen says what
        // the player subscribes to and starts the order. Elsewhere the centred button, shown once
        // the free card is taken, buys the card as the one beside the free card does.
        if (App::AppManager::IsJapanese()) {
            if (auto* main = UI::MainMenuUIGroupManager::Instance())
                main->popMenu(SubscriptionMenuLogic::MenuName, true);
        } else {
            Charge::ApplyAnOrder(*rest, kMonthCard);
            App::GameLogManager::BecomeMonth();
        }
    } else if (name == "btnBuyPermanent") {
        Charge::ApplyAnOrder(*rest, kSeasonCard);
    } else if (name == "btnOneDay") {
        platform::WeakRef<ActivityMonthCardLogic> self = this;
        // BuyFreeMonthCard itself stores the new cut-off and marks the free card taken; the
        // callback only redraws the texts, and only if the page still exists when the reply comes.
        Charge::BuyFreeMonthCard(*rest, [self](const Message::CommonMsgWithParamList& reply) {
            if (reply.success() && self)
                self->SetCutOffDate();
        });
        App::GameLogManager::LogClickFreeMonthCard();
    }
}

// The animation's head and the top bar's avatar show the new card at once, not at their next
// once-a-second check.
void ActivityMonthCardLogic::RefreshAvatars() {
    UI::RoleAvatar::RefreshAll(Data::UserData::Instance());
}

// ApplyCardResult calls this after storing the cut-off, so the texts and avatars already read the
// new card.
void ActivityMonthCardLogic::OnMonthCardSuccess() {
    SetCutOffDate();
    RefreshAvatars();
    if (auto* anim = _buyAnimPlayer.Get(GetGameObject()))
        anim->PlayMonthCardGetAnim();
}

// The season card's counterpart, with the same need for a stored cut-off and its own animation.
void ActivityMonthCardLogic::OnPermanentCardSuccess() {
    SetCutOffDate();
    RefreshAvatars();
    if (auto* anim = _buyAnimPlayer.Get(GetGameObject()))
        anim->PlayPermanentCardGetAnim();
}

}  // namespace Orvex::Charge
