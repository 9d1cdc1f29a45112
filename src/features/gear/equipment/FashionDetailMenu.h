// FashionDetailMenu ("FashionDetailMenu"): the preview of one fashion on the hero's 3D figure,
// opened with the fashion's Show row as its one parameter. It switches between the figure wearing
// the fashion (with the fashion's buff) and the look at opening time, and hides the single-boss
// view of an open activity raid while it is up.
#pragma once

#include <memory>

#include "DataStructs/SimpleUserData.pb.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Config {
class OneShowConfig;
}
namespace Orvex::UI {
class UIPlayerView;
}

namespace Orvex::Equipment {

class FashionDetailMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "FashionDetailMenu";
    static constexpr std::int32_t TryOnTextId = 10826;   // "试穿"
    static constexpr std::int32_t RevertTextId = 10827;  // "还原"

    FashionDetailMenu() = default;
    FashionDetailMenu(const FashionDetailMenu& other);
    PLATFORM_CLONABLE(FashionDetailMenu)

    platform::ui::ChildRef<platform::ui::UiButton> _btnClose;
    platform::ui::ChildRef<platform::ui::UiButton> _btnRevert;
    platform::ui::ChildRef<platform::ui::UiLabel> _btnRevertAndWearLabel;
    platform::ui::ChildRef<platform::ui::UiLabel> _fashionbuff;
    platform::ui::ChildRef<UI::UIPlayerView> _preview;

    using UI::MenuBase::Init;
    // The parameter is the Show row to preview (a const OneShowConfig*); anything else opens
    // nothing, logged.
    platform::Routine Init(Param param) override;
    void RevertPlayerView();
    // Puts the fashion's id into the summary field of its slot; another type changes nothing.
    static void ChangeSimpleUserData(Data::SimpleUserData& data, const Config::OneShowConfig& cfg);

    bool IsInFashion() const { return _isInFashion; }
    const Data::SimpleUserData& SimpleData() const { return _simpleData; }

private:
    void ShowFashion();
    void CloseMenu();

    const Config::OneShowConfig* _cfg = nullptr;
    Data::SimpleUserData _simpleData;
    platform::WeakRef<platform::GameObject> viewholder;
    bool _isInFashion = true;
};

}  // namespace Orvex::Equipment
