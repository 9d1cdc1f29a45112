// UITouchPopDetail: holding a currency label shows the player's exact amount of that currency in a
// second label, hidden again on release.
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::UI {

class UITouchPopDetail : public platform::Behaviour {
public:
    enum class DetailType : std::int32_t { Gold = 1, Diamond = 2, Coin = 3 };

    UITouchPopDetail() = default;
    UITouchPopDetail(const UITouchPopDetail& other)
        : platform::Behaviour(other), _showType(other._showType) {}
    PLATFORM_CLONABLE(UITouchPopDetail)

    void Show();
    void Hide();
    void OnLablePress(platform::GameObject* go, bool pressed);

    DetailType _showType = DetailType::Gold;
    platform::ui::UiLabel* _attachLabel = nullptr;
    platform::ui::UiLabel* _detailLabel = nullptr;

    void Start() override;
};

}  // namespace Orvex::UI
