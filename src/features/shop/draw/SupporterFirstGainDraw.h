// SupporterFirstGainDraw: a supporter obtained for the first time: portrait, name, first line and
// voice, until the player taps (a tap stops the voice and removes the portrait).
#pragma once

#include <string>

#include "features/shop/draw/ProcedureBase.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiLabel;
}
namespace Orvex::Config {
class OneSupporter;
}

namespace Orvex::Draw {

class SupporterFirstGainDraw : public ProcedureBase {
public:
    SupporterFirstGainDraw() = default;
    SupporterFirstGainDraw(const SupporterFirstGainDraw& other);
    PLATFORM_CLONABLE(SupporterFirstGainDraw)

    float _timeBeforeCanClick = 0;
    platform::ui::ChildRef<platform::GameObject> _supporterDraw;  // the portrait's holder
    platform::ui::ChildRef<platform::ui::UiLabel> _name;
    platform::ui::ChildRef<platform::ui::UiLabel> _dialog;
    std::string _voice;

    void ShowSupporterDraw(const Config::OneSupporter& config);
    platform::Routine Play() override;
    void OnCancel() override;
    void Revert() override;

    void OnDestroy() override;

private:
    platform::rx::Disposable _load;
};

}  // namespace Orvex::Draw
