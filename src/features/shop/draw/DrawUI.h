// DrawUI: the main pool's panel, the draw menu's default page. The account's first draw is free; a
// single draw otherwise takes a ticket (asked), 75 diamonds once a day with the month card (not
// asked) or 150 (asked); a ten-draw takes a ten-draw ticket (not asked), else 1400 diamonds or the
// first-day discount (two days and a schedule of five prices on the Tovrik server), asked. It shows
// the tickets held, the prices, the discount with its countdown, and the draw activity's progress
// or the month-card badge. The AR view is not offered on this platform: its buttons stay hidden.
#pragma once

#include <cstdint>
#include <vector>

#include "features/shop/draw/DrawPoolPanels.h"

namespace Orvex::Draw {

namespace DrawUIParts {
inline constexpr const char* ActivityProgress = "ActivityProgress";
inline constexpr const char* ActivityProgressBar = "ActivityProgress/Bar";
inline constexpr const char* ActivityProgressLabel = "ActivityProgress/Percent";
inline constexpr const char* FreeSingle = "FreeSingle";
inline constexpr const char* DiamondCost = "UseDiamond/Cost";
inline constexpr const char* Discount = "Discount";
inline constexpr const char* DiscountPrice = "Discount/Price";
inline constexpr const char* DiscountTime = "Discount/Time";
inline constexpr const char* DiscountSprites = "Discount/Standard";  // children: one per count
inline constexpr const char* DiscountSpritesTap = "Discount/Tovrik";
inline constexpr const char* MonthCard = "MonthCard";
inline constexpr const char* ArOpen = "BtnArOpen";
inline constexpr const char* ArClose = "BtnArClose";
inline constexpr const char* ArOpenTip = "ArOpenTip";
inline constexpr const char* ArReadyTip = "ArReadyTip";
}  // namespace DrawUIParts

class DrawUI : public NormalDrawUI {
public:
    static constexpr float ActivityDraws = 200.0f;  // draws of the activity's full bar

    DrawUI() = default;
    DrawUI(const DrawUI& other);
    PLATFORM_CLONABLE(DrawUI)

    void Init(DrawMenuLogic* menu) override;
    void OnTenconsecutivelyDrawClick(platform::GameObject* go) override;
    void OnSingleDrawClick(platform::GameObject* go) override;
    void OnEnable() override;

    // Redraws the whole consumption display (the value is ignored).
    void ShowConsume(std::int64_t);
    void ShowCountDown(platform::TimeSpan left);
    void InitActivityProgress();

private:
    void SingleDraw();
    void TenDraw();
    // The pool's ten-draws so far and whether the Tovrik schedule applies.
    std::int32_t PoolTenDraws() const;
    void ActivityRule();
    std::vector<platform::GameObject*> Sprites(const char* group) const;

    bool _initialized = false;
    platform::rx::SerialDisposable _timer;
    platform::rx::SerialDisposable _activity;
};

}  // namespace Orvex::Draw
