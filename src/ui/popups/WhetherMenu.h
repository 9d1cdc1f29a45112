// WhetherMenu: the common question dialog ("WhetherMenu"): two-button confirmation, message with a
// centre button, single-button purchase, the diamond purchase of lacking items and the network
// notices. The awaitable forms answer once: true only for the confirm or buy button, false for every
// other way the dialog closes (back key, close button, a close from elsewhere, a new layout).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/HandlerList.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::UI {

class WhetherMenu : public MenuBase {
public:
    using Cost = std::pair<std::uint32_t, std::int64_t>;

    WhetherMenu() = default;
    WhetherMenu(const WhetherMenu& other) : MenuBase(other), _colorTitle(other._colorTitle) {}
    PLATFORM_CLONABLE(WhetherMenu)
    ~WhetherMenu() override;

    WhetherMenu* ShowTrueOrFalse(const std::string& title, std::function<void()> trueAction,
                                 std::function<void()> falseAction = {});
    platform::Task<bool> ShowTrueOrFalseAsync(const std::string& title);
    void ShowSingle(const std::string& title);
    void ShowTitle(const std::string& title);
    void ShowSingleBuy(const std::string& title, Cost cost, std::function<void()> confirmCallback);
    platform::Task<bool> ShowSingleBuyAsync(const std::string& title, Cost cost);
    platform::Task<bool> ShowDiamondBuyAsync(std::uint32_t itemid, std::int64_t lack,
                                             std::int64_t diamondCost, std::int64_t actualBuy);
    platform::Task<bool> ShowDiamondBuyAsync(const std::vector<std::uint32_t>& itemid,
                                             const std::vector<std::int64_t>& lack,
                                             const std::vector<std::int64_t>& diamondCost,
                                             const std::vector<std::int64_t>& actualBuy);
    void ShowNetConnectionHint(std::function<void()> confirmCallback,
                               std::function<void()> cancelCallback);
    void ShowNetConnectionFailed(const std::string& message, std::function<void()> confirmCallback);
    // The failure notice in a dialog of its own on the global group; none while that group is absent.
    static WhetherMenu* PopNetConnectionFailed(const std::string& message,
                                               std::function<void()> confirmCallback);
    void AutoUnpop(float seconds);
    void ResetToInit();
    static bool HaveLimitGift(std::uint32_t itemid);

    using MenuBase::unpopMe;
    void unpopMe(bool cached) override;
    void OnAwake() override;
    void OnDestroy() override;

    // Widgets, found by name when the dialog is created (the template names them).
    platform::ui::UiLabel* Title = nullptr;
    platform::ui::UiLabel* btnLeftText = nullptr;
    platform::ui::UiLabel* btnRightText = nullptr;
    platform::ui::UiLabel* btnCenterText = nullptr;
    platform::GameObject* btnLeft = nullptr;
    platform::GameObject* btnRight = nullptr;
    platform::GameObject* btnClose = nullptr;
    platform::GameObject* btnCenter = nullptr;
    platform::ui::UiSprite* btnLeftIcon = nullptr;
    platform::ui::UiSprite* btnRightIcon = nullptr;
    platform::ui::UiSprite* btnCenterIcon = nullptr;
    platform::ui::UiLabel* _labelConfirm = nullptr;
    platform::GameObject* _limitGift = nullptr;
    platform::GameObject* _btnLimitGift = nullptr;
    platform::Color _colorTitle{1, 1, 1, 1};

    // The answer of the running awaitable form, when one is pending.
    bool IsAwaiting() const { return _diamondBuySub.has_value(); }

private:
    enum Button { Left, Right, Close, Center, LimitGift, Count };

    void SetClick(Button button, std::function<void()> handler);
    void ClearClick(Button button);
    void WriteTitle(const std::string& text);
    platform::Task<bool> Await();
    // Sends the answer, completes, clears the pending subject, then closes.
    void Answer(bool value);
    void AnswerPendingFalse();
    // The right button answers true, the left one false.
    void AnswerWithRightAndLeft();
    void SetupDiamondCaptions(std::int64_t cost);
    // The buy and cancel answers of the diamond forms, and the limit-gift way out when one is on sale.
    platform::Task<bool> AwaitBuyAnswer(bool limitGift, bool giftLeavesToMainMenu);
    platform::GameObject* ButtonObject(Button button) const;

    std::optional<platform::TaskCompletionSource<bool>> _diamondBuySub;
    platform::Vector3 _btnLeftTextPos;
    platform::Vector3 _btnRightTextPos;
    platform::Vector3 _btnCenterTextPos;
    platform::SubscriptionToken _clicks[Count] = {};
    bool _closing = false;
};

}  // namespace Orvex::UI
