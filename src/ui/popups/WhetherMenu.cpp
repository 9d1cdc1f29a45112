/*
 * Drives one reusable dialog that the buying and yes-or-no methods lay out afresh: ResetToInit
 * restores the default look and answers a pending question with false, then texts, buttons and
 * click handlers are set. The async forms then create a completion source with Await, and a click
 * settles it through Answer, which also closes the dialog. Await has to follow ResetToInit, which
 * would otherwise answer the new question at once. The menu's own handlers hold weak references,
 * so they do nothing to a destroyed dialog.
 */
#include "ui/popups/WhetherMenu.h"

#include <numeric>

#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/AutoDepth.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/menu/UIManagerSingleton.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::UI {
namespace {

using Config::ConfigsExtensions;
using Config::ItemTable;
using platform::GameObject;

constexpr int kCancelText = 10399;       // "取消"
constexpr int kConfirmText = 10871;      // "确认"
constexpr int kFreeText = 10870;         // "免费"
constexpr int kWhetherLackText = 10869;  // "缺少{0}\n是否花费{1}钻石购买，补足数量？"
constexpr int kConnectionHintText = 10872;
// An item and its count as the language writes them ("钻石x20", "Jewels x20").
constexpr std::string_view kCountFormat = "{0}x{1}";

void MoveTo(platform::ui::UiLabel* label, const platform::Vector3& position) {
    if (label)
        label->GetTransform()->SetLocalPosition(position);
}
// An id that the table does not hold gives an empty sprite name, so the lookup is made only for a
// known item.
std::string ItemSprite(std::uint32_t id) {
    const auto items = ItemTable::Instance();
    return items && items->ContainsItem(id) ? ItemTable::GetAni(items->GetItemById(id))
                                            : std::string();
}

}  // namespace

WhetherMenu::~WhetherMenu() = default;

void WhetherMenu::OnAwake() {
    MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    Title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    btnLeft = root->Find("btnLeft");
    btnRight = root->Find("btnRight");
    btnClose = root->Find("btnClose");
    btnCenter = root->Find("btnCenter");
    btnLeftText = UI::PartAt<platform::ui::UiLabel>(root, "btnLeft/Text");
    btnRightText = UI::PartAt<platform::ui::UiLabel>(root, "btnRight/Text");
    btnCenterText = UI::PartAt<platform::ui::UiLabel>(root, "btnCenter/Text");
    btnLeftIcon = UI::PartAt<platform::ui::UiSprite>(root, "btnLeft/Icon");
    btnRightIcon = UI::PartAt<platform::ui::UiSprite>(root, "btnRight/Icon");
    btnCenterIcon = UI::PartAt<platform::ui::UiSprite>(root, "btnCenter/Icon");
    _labelConfirm = UI::PartAt<platform::ui::UiLabel>(root, "btnCenter/Confirm");
    _limitGift = root->Find("LimitGift");
    _btnLimitGift = root->Find("LimitGift/btnLimitGift");
    // The template's text positions are remembered here because several layouts move the texts to
    // the local origin, and ResetToInit needs the first places to put them back.
    if (btnLeftText)
        _btnLeftTextPos = btnLeftText->GetTransform()->LocalPosition();
    if (btnRightText)
        _btnRightTextPos = btnRightText->GetTransform()->LocalPosition();
    if (btnCenterText)
        _btnCenterTextPos = btnCenterText->GetTransform()->LocalPosition();
}

// A dialog destroyed with its question open still settles it, so code awaiting the task goes on
// with false instead of waiting forever.
void WhetherMenu::OnDestroy() {
    AnswerPendingFalse();
}

GameObject* WhetherMenu::ButtonObject(Button button) const {
    switch (button) {
        case Left:
            return btnLeft;
        case Right:
            return btnRight;
        case Close:
            return btnClose;
        case Center:
            return btnCenter;
        case LimitGift:
            return _btnLimitGift;
        default:
            return nullptr;
    }
}

// The stored subscription id, 0 for none, lets the menu remove just the handler it added and leave
// other listeners on the button alone.
void WhetherMenu::ClearClick(Button button) {
    GameObject* go = ButtonObject(button);
    if (go && _clicks[button] != 0)
        platform::ui::UiEventListener::Get(go)->onClick.Unsubscribe(_clicks[button]);
    _clicks[button] = 0;
}

// A button has at most one handler from this menu: the old one is removed first, so setting twice
// replaces it instead of running both. An empty handler just clears the button.
void WhetherMenu::SetClick(Button button, std::function<void()> handler) {
    ClearClick(button);
    GameObject* go = ButtonObject(button);
    if (!go || !handler)
        return;
    _clicks[button] = platform::ui::UiEventListener::Get(go)->onClick.Subscribe(
        [handler = std::move(handler)](GameObject*) { handler(); });
}

void WhetherMenu::WriteTitle(const std::string& text) {
    UI::SetText(Title, KZExtensions::Color2String(_colorTitle) + text);
}

// Replaces whatever source is held without settling it here, so the async methods run ResetToInit
// beforehand to answer an earlier question.
platform::Task<bool> WhetherMenu::Await() {
    _diamondBuySub.emplace();
    return _diamondBuySub->Task();
}

void WhetherMenu::AnswerPendingFalse() {
    if (!_diamondBuySub)
        return;
    // The source is moved out and the member emptied before the result is set. If the waiting code
    // resumes inside TrySetResult and asks a new question on this dialog, that question's source
    // is not wiped.
    auto pending = std::move(*_diamondBuySub);
    _diamondBuySub.reset();
    pending.TrySetResult(false);
}

// Right means yes and left means no. Called after the layout, since it replaces the handlers that
// ShowTrueOrFalse put on both buttons.
void WhetherMenu::AnswerWithRightAndLeft() {
    platform::WeakRef<WhetherMenu> self = this;
    SetClick(Right, [self] {
        if (self)
            self->Answer(true);
    });
    SetClick(Left, [self] {
        if (self)
            self->Answer(false);
    });
}

// The result is delivered before the dialog closes, because unpopMe answers anything still pending
// with false; the other order would turn a yes into a no.
void WhetherMenu::Answer(bool value) {
    if (_diamondBuySub) {
        auto pending = std::move(*_diamondBuySub);
        _diamondBuySub.reset();
        pending.TrySetResult(value);
    }
    unpopMe();
}

void WhetherMenu::ResetToInit() {
    UI::Show(btnLeft, true);
    UI::Show(btnRight, true);
    UI::Show(btnClose, true);
    platform::WeakRef<WhetherMenu> self = this;
    // The close button counts as a no. Layouts that do not offer it hide it after this reset.
    SetClick(Close, [self] {
        if (self)
            self->Answer(false);
    });
    UI::Show(btnCenter, false);
    UI::Show(btnLeftIcon, true);
    UI::Show(btnRightIcon, true);
    UI::Show(btnCenterIcon, true);
    UI::Show(_labelConfirm, false);
    MoveTo(btnLeftText, _btnLeftTextPos);
    MoveTo(btnRightText, _btnRightTextPos);
    MoveTo(btnCenterText, _btnCenterTextPos);
    // A dialog reused while a question is open settles the earlier caller with false before the
    // new question begins.
    AnswerPendingFalse();
    UI::Show(_limitGift, false);
}

void WhetherMenu::unpopMe(bool cached) {
    // Answering the pending question can run code that closes this dialog again; the flag makes
    // that inner call return at once. It is lowered before the base class closes the menu, so a
    // reused dialog can be closed next time.
    if (_closing)
        return;
    _closing = true;
    AnswerPendingFalse();
    for (Button b : {Left, Right, Close, Center})
        ClearClick(b);
    _closing = false;
    MenuBase::unpopMe(cached);
}

// An action passed in does not close the dialog by itself; it has to do so, as the wrappers in
// ShowNetConnectionHint do. Only a left button without an action gets a handler that closes.
WhetherMenu* WhetherMenu::ShowTrueOrFalse(const std::string& title,
                                          std::function<void()> trueAction,
                                          std::function<void()> falseAction) {
    ResetToInit();
    UI::Show(btnClose, false);
    UI::Show(btnLeftIcon, false);
    UI::Show(btnRightIcon, false);
    // With their icons hidden, both texts move to the local origin; ResetToInit moves them back
    // for layouts that show icons.
    MoveTo(btnLeftText, {});
    MoveTo(btnRightText, {});
    WriteTitle(TranslationManager::GetTermTranslation(title));
    SetClick(Right, std::move(trueAction));
    UI::SetText(btnRightText, TranslationManager::GetTransResultById(kConfirmText));
    UI::SetText(btnLeftText, TranslationManager::GetTransResultById(kCancelText));
    if (auto* sprite = btnLeft ? btnLeft->GetComponent<platform::ui::UiSprite>() : nullptr)
        sprite->SetSpriteName("btn1");
    platform::WeakRef<WhetherMenu> self = this;
    if (falseAction)
        SetClick(Left, std::move(falseAction));
    else
        SetClick(Left, [self] {
            if (self)
                self->unpopMe();
        });
    BackButton = btnLeft;
    return this;
}

platform::Task<bool> WhetherMenu::ShowTrueOrFalseAsync(const std::string& title) {
    // The empty action is a placeholder until AnswerWithRightAndLeft replaces it. This call comes
    // before Await because its reset would answer the new task with false.
    ShowTrueOrFalse(title, [] {});
    platform::Task<bool> answer = Await();
    AnswerWithRightAndLeft();
    return answer;
}

// Does not reset the dialog or set a click handler. ShowSingleBuy and ShowNetConnectionFailed do
// both before calling it.
void WhetherMenu::ShowSingle(const std::string& title) {
    UI::Show(btnCenter, true);
    BackButton = btnCenter;
    UI::Show(btnLeft, false);
    UI::Show(btnRight, false);
    WriteTitle(TranslationManager::GetTermTranslation(title));
}

void WhetherMenu::ShowTitle(const std::string& title) {
    ShowSingle(title);
    UI::Show(btnCenter, false);
}

void WhetherMenu::ShowSingleBuy(const std::string& title, Cost cost,
                                std::function<void()> confirmCallback) {
    ResetToInit();
    platform::WeakRef<WhetherMenu> self = this;
    SetClick(Center, [self, confirmCallback] {
        if (self)
            self->unpopMe();
        if (confirmCallback)
            confirmCallback();
    });
    ShowSingle(title);
    UI::Show(_labelConfirm, false);
    // A cost of 50 shows the item's sprite and "50". A cost of 0 shows the free text at the local
    // origin and blanks the sprite name, whatever the item id is.
    if (cost.second != 0) {
        if (btnCenterIcon)
            btnCenterIcon->SetSpriteName(ItemSprite(cost.first));
        UI::SetText(btnCenterText, std::to_string(cost.second));
    } else {
        UI::SetText(btnCenterText, TranslationManager::GetTransResultById(kFreeText));
        MoveTo(btnCenterText, {});
        if (btnCenterIcon)
            btnCenterIcon->SetSpriteName("");
    }
}

platform::Task<bool> WhetherMenu::ShowSingleBuyAsync(const std::string& title, Cost cost) {
    // The empty callback is never needed, as the centre handler set here is replaced below by one
    // that answers true. The close button keeps the handler from ResetToInit, which answers false.
    ShowSingleBuy(title, cost, {});
    platform::Task<bool> answer = Await();
    platform::WeakRef<WhetherMenu> self = this;
    SetClick(Center, [self] {
        if (self)
            self->Answer(true);
    });
    return answer;
}

void WhetherMenu::SetupDiamondCaptions(std::int64_t cost) {
    UI::Show(btnLeftIcon, false);
    MoveTo(btnLeftText, {});
    UI::SetText(btnLeftText, TranslationManager::GetTransResultById(kCancelText));
    UI::SetText(btnRightText, std::to_string(cost));
    if (btnRightIcon)
        btnRightIcon->SetSpriteName(ItemSprite(ConfigsExtensions::DIAMOND_ID));
}

platform::Task<bool> WhetherMenu::ShowDiamondBuyAsync(std::uint32_t itemid, std::int64_t lack,
                                                      std::int64_t diamondCost,
                                                      std::int64_t actualBuy) {
    (void)actualBuy;
    ResetToInit();
    const auto items = ItemTable::Instance();
    // A lack of 20 of an item named Jewels gives "Jewels x20" in a language that writes counts so.
    // That text fills {0} of the lack message and the diamond price fills {1}.
    const std::string name = TranslationManager::Format(
        TranslationManager::GetTermTranslation(kCountFormat),
        items->GetName(items->GetItemById(itemid)), MenuBaseExtensions::ToFormattedString(lack));
    SetupDiamondCaptions(diamondCost);
    WriteTitle(TranslationManager::FormatById(kWhetherLackText, name, std::to_string(diamondCost)));
    UI::Show(btnClose, false);
    return AwaitBuyAnswer(HaveLimitGift(itemid), true);
}

platform::Task<bool> WhetherMenu::ShowDiamondBuyAsync(const std::vector<std::uint32_t>& itemid,
                                                      const std::vector<std::int64_t>& lack,
                                                      const std::vector<std::int64_t>& diamondCost,
                                                      const std::vector<std::int64_t>& actualBuy) {
    ResetToInit();
    // The lists are read in step by index, so unequal lengths are refused with a task already
    // completed as false, before any index is used.
    if (lack.size() != itemid.size() || diamondCost.size() != itemid.size() ||
        actualBuy.size() != itemid.size()) {
        platform::TaskCompletionSource<bool> refused;
        refused.SetResult(false);
        return refused.Task();
    }
    const auto items = ItemTable::Instance();
    std::string lacking;
    for (std::size_t i = 0; i < itemid.size(); ++i) {
        // The separator goes before each entry except the first, so two lacking items read "A、B".
        if (i > 0)
            lacking += "、";
        lacking += TranslationManager::Format(
            TranslationManager::GetTermTranslation(kCountFormat),
            TranslationManager::GetTermTranslation(items->GetItemById(itemid[i]).name()),
            MenuBaseExtensions::ToFormattedString(lack[i]));
    }
    // Prices of 30 and 50 give one total of 80. The 64-bit start value sets the type of the sum; a
    // plain 0 would add up in int and could overflow.
    const std::int64_t cost =
        std::accumulate(diamondCost.begin(), diamondCost.end(), std::int64_t{0});
    SetupDiamondCaptions(cost);
    WriteTitle(TranslationManager::FormatById(kWhetherLackText, lacking, std::to_string(cost)));
    bool gift = false;
    // One item with an available gift is enough to offer the button, and once one is found the
    // short circuit skips the remaining checks.
    for (std::uint32_t id : itemid)
        gift = gift || HaveLimitGift(id);
    return AwaitBuyAnswer(gift, false);
}

// Choosing the gift counts as a no to the purchase: the question is answered false and the dialog
// closed before the gift menu opens. The single-item form also sends the base manager back to the
// main menu first; the list form leaves it where it is.
platform::Task<bool> WhetherMenu::AwaitBuyAnswer(bool limitGift, bool giftLeavesToMainMenu) {
    platform::Task<bool> answer = Await();
    AnswerWithRightAndLeft();
    platform::WeakRef<WhetherMenu> self = this;
    BackButton = btnLeft;
    if (limitGift) {
        UI::Show(_limitGift, true);
        SetClick(LimitGift, [self, giftLeavesToMainMenu] {
            if (self)
                self->Answer(false);
            UIManager* base = UIManager::BaseInstance();
            if (giftLeavesToMainMenu && base)
                base->BackToMainMenu();
            if (auto* main = UIManagerSingleton<MainMenuUIGroupManager>::Instance())
                main->popMenu<MenuBase>("LimitGiftMenu");
        });
    }
    return answer;
}

void WhetherMenu::ShowNetConnectionHint(std::function<void()> confirmCallback,
                                        std::function<void()> cancelCallback) {
    ResetToInit();
    platform::WeakRef<WhetherMenu> self = this;
    // Closes the dialog before running the action, so a dialog that the action opens is not closed
    // by this handler. The wrapper is never empty itself, so a missing callback still gives a
    // button that closes.
    auto closeThen = [self](std::function<void()> then) {
        return [self, then = std::move(then)] {
            if (self)
                self->unpopMe();
            if (then)
                then();
        };
    };
    ShowTrueOrFalse(TranslationManager::GetTransResultById(kConnectionHintText),
                    closeThen(std::move(confirmCallback)), closeThen(std::move(cancelCallback)));
    // Both depths are raised by 10 from their present values, for example from 5 to 15, and each
    // only where its component exists.
    if (auto* depth = GetGameObject()->GetComponent<AutoDepth>())
        depth->SetRelativeDepth(depth->RelativeDepth() + 10);
    if (auto* panel = GetGameObject()->GetComponent<platform::ui::UiPanel>())
        panel->SetDepth(panel->Depth() + 10);
}

// Opens the dialog on the global group's manager, not the base one. Returns null when there is no
// manager or no dialog, and the callback is then never called.
WhetherMenu* WhetherMenu::PopNetConnectionFailed(const std::string& message,
                                                 std::function<void()> confirmCallback) {
    auto* global = GlobalMenuUIGroupManager::Instance();
    auto* dialog = global ? global->popMenuImmediate<WhetherMenu>("WhetherMenu", true) : nullptr;
    if (dialog)
        dialog->ShowNetConnectionFailed(message, std::move(confirmCallback));
    return dialog;
}

void WhetherMenu::ShowNetConnectionFailed(const std::string& message,
                                          std::function<void()> confirmCallback) {
    ResetToInit();
    platform::WeakRef<WhetherMenu> self = this;
    SetClick(Center, [self, confirmCallback = std::move(confirmCallback)] {
        if (self)
            self->unpopMe();
        if (confirmCallback)
            confirmCallback();
    });
    ShowSingle(message);
    // Hidden after the reset showed it, which leaves the centre button as the only way to answer.
    // The confirm label takes the place of the price text and icon there.
    UI::Show(btnClose, false);
    UI::Show(btnCenterText, false);
    UI::Show(btnCenterIcon, false);
    UI::Show(_labelConfirm, true);
    MoveTo(btnCenterText, {});
}

void WhetherMenu::AutoUnpop(float seconds) {
    platform::WeakRef<WhetherMenu> self = this;
    // The reference and the time are parameters, not captures: a coroutine keeps its parameters in
    // its own frame, while captures live in the lambda object, which is gone once this method
    // returns and the wait is still running.
    auto close = [](platform::WeakRef<WhetherMenu> menu, float wait) -> platform::Routine {
        co_await platform::WaitForSeconds{wait};
        if (menu)
            menu->unpopMe();
    };
    StartCoroutine(close(self, seconds));
}

bool WhetherMenu::HaveLimitGift(std::uint32_t itemid) {
    // The seam is tested directly instead of through PopupSeams::Call, so one that is not
    // installed means no gift and logs nothing.
    const auto& seam = PopupSeams::Current().LimitGiftAvailable;
    return seam && seam(itemid);
}

}  // namespace Orvex::UI
