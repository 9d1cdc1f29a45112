// The pool panels of the draw menu, one page per open pool. A panel shows what its next draws cost
// and, on a tap, picks the means of payment, asks where a price is asked, checks the diamonds and
// hands the draw request with its pool id to the draw menu. It never changes the player's state.
// NormalDrawUI is the base panel with fixed diamond prices and an optional expiry countdown;
// FriendDrawUI the friend pool's one button; ActivityRaidDrawUI a time-limited pool with its own
// tickets; FirstSpecialDraw the first special pool, counting down its one day. Each panel finds its
// widgets below itself by the names in DrawPanelParts (a missing one is skipped).
#pragma once

#include <cstdint>
#include <string>

#include "features/shop/draw/DrawOperation.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/SerialDisposable.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Draw {

namespace DrawPanelParts {
inline constexpr const char* SingleDraw = "BtnSingleDraw";
inline constexpr const char* TenDraw = "BtnTenDraw";
inline constexpr const char* Timer = "Timer";
// Each count on its ticket's marker: it shows with the marker, never beside a diamond price.
inline constexpr const char* TicketCount = "UseTicket/TicketCount";
inline constexpr const char* TenTicketCount = "UseTenTicket/TenTicketCount";
inline constexpr const char* UseTicket = "UseTicket";
inline constexpr const char* UseDiamond = "UseDiamond";
inline constexpr const char* UseTenTicket = "UseTenTicket";
inline constexpr const char* UseTenDiamond = "UseTenDiamond";
// The friend panel's.
inline constexpr const char* Draw = "BtnDraw";
inline constexpr const char* FluctAd = "BtnFluctAD";
inline constexpr const char* CoinCount = "CoinCount";
inline constexpr const char* DrawCount = "DrawCount";
inline constexpr const char* Cost = "Cost";
inline constexpr const char* RewardCount = "RewardCount";
}  // namespace DrawPanelParts

class NormalDrawUI : public Flint::FlintBehaviour, public IDrawUI {
public:
    NormalDrawUI() = default;
    NormalDrawUI(const NormalDrawUI& other);
    PLATFORM_CLONABLE(NormalDrawUI)

    // Settings of the template.
    std::uint32_t _poolId = 0;
    std::int32_t _singleDrawCost = 0;
    std::int32_t _tenDrawCost = 0;

    void Init(DrawMenuLogic* menu) override;
    void SetActive(bool active) override;
    std::uint32_t PoolId() const override { return _poolId; }
    platform::GameObject* gameObject() const override { return GetGameObject(); }

    // Shows the time left until dueTime and, while it lies ahead, ticks it every second.
    virtual void SetExpireTime(platform::DateTime dueTime);
    // "HH:MM:SS" with the total hours, below zero "00:00:00".
    virtual void ShowLeftTime(platform::TimeSpan left);
    virtual void OnTenconsecutivelyDrawClick(platform::GameObject* go);
    virtual void OnSingleDrawClick(platform::GameObject* go);

protected:
    platform::GameObject* Part(const char* name) const;
    platform::ui::UiLabel* LabelOf(const char* name) const;
    void SetLabel(const char* name, const std::string& text) const;
    DrawMenuLogic* Menu() const { return _menu.Get(); }
    // Hands the request to the draw menu.
    void Draw(bool ten);
    // The draw flows run on the main runner: hiding the panel must not stop them.
    static void Run(platform::Routine flow);
    // The base flow: the question with the price, the diamond check, then the draw.
    static platform::Routine AskAndDraw(platform::WeakRef<NormalDrawUI> self, bool ten,
                                        std::int32_t cost);
    // The diamond check and the draw. When the check fails and the draw menu is still the current
    // menu (no shop opened over it), the panel shows again: the page must stay leavable.
    static platform::Routine BuyAndDraw(platform::WeakRef<NormalDrawUI> self, bool ten,
                                        std::int32_t cost);

private:
    platform::WeakRef<DrawMenuLogic> _menu;
    platform::rx::SerialDisposable _timeDis;
};

class FriendDrawUI : public Flint::FlintBehaviour, public IDrawUI {
public:
    FriendDrawUI() = default;
    FriendDrawUI(const FriendDrawUI& other);
    PLATFORM_CLONABLE(FriendDrawUI)

    std::uint32_t _poolId = 0;

    void Init(DrawMenuLogic* menu) override;
    void SetActive(bool active) override;
    std::uint32_t PoolId() const override { return _poolId; }
    platform::GameObject* gameObject() const override { return GetGameObject(); }

    void CheckFluct();
    void OnFriendCoinCountChange(std::int64_t);
    void OnDrawClicked(platform::GameObject* go);
    void OnADClicked(platform::GameObject*) {}

private:
    platform::WeakRef<DrawMenuLogic> _menu;
};

class ActivityRaidDrawUI : public NormalDrawUI {
public:
    ActivityRaidDrawUI() = default;
    ActivityRaidDrawUI(const ActivityRaidDrawUI& other) = default;
    PLATFORM_CLONABLE(ActivityRaidDrawUI)

    std::uint32_t _drawTicketId = 0;
    std::uint32_t _tenDrawTicketId = 0;

    void Init(DrawMenuLogic* menu) override;
    // "D:HH:MM:SS", below zero "00:00:00".
    void ShowLeftTime(platform::TimeSpan left) override;
    void OnTenconsecutivelyDrawClick(platform::GameObject* go) override;
    void OnSingleDrawClick(platform::GameObject* go) override;
    void ShowConsume(std::int64_t);

private:
    // False (with the expiry bar) when the pool has a window and now lies outside it.
    bool InsideWindow() const;
    void OnDrawClick(bool ten);
};

class FirstSpecialDraw : public NormalDrawUI {
public:
    FirstSpecialDraw() = default;
    FirstSpecialDraw(const FirstSpecialDraw& other) = default;
    PLATFORM_CLONABLE(FirstSpecialDraw)

    void Init(DrawMenuLogic* menu) override;
};

}  // namespace Orvex::Draw
