// The page of a one-time charge gift of the activity hub: its rewards, its price and the buy button,
// which greys for good once the gift's purchase record says it was bought.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiLabel;
}
namespace Orvex::Config {
class ChargeGiftConfig;
}

namespace Orvex::Activities {

class Activity21Logic : public Flint::FlintBehaviour {
public:
    Activity21Logic() = default;
    Activity21Logic(const Activity21Logic& other)
        : Flint::FlintBehaviour(other), _key(other._key) {}
    PLATFORM_CLONABLE(Activity21Logic)

    void Start() override;
    void OnDestroy() override;
    void Subscribe();
    void InitRewards();
    void BtnGetClicked(platform::GameObject* button);

    // Text 10936's amount: hundredths of the currency unit as a short decimal ("6", "12.5").
    static std::string PriceText(std::int32_t hundredths);

    std::uint32_t _key = 0;
    std::vector<platform::WeakRef<platform::GameObject>> _pref;
    platform::WeakRef<platform::GameObject> _btnGet;
    platform::WeakRef<platform::ui::UiLabel> _cost;
    const Config::ChargeGiftConfig* _cfg = nullptr;

private:
    void ShowBought(std::int32_t boughtTime);

    platform::rx::CompositeDisposable _watches;
};

}  // namespace Orvex::Activities
