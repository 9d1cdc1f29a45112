// BuyTicketMenuLogic ("BuyTicketMenu"): the confirmation of one more daily attempt of a mode, priced
// by the ticket table for the purchases made so far. It answers once per opening: true when the
// player confirmed and can pay, false for any other way out (its close button, the group closing its
// sub-menus at battle start, destruction). It sends nothing: the asking mode buys the attempt.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/engine/Task.h"
#include "platform/engine/TaskCompletionSource.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/SubMenuBase.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::BlackMarket {

class BuyTicketMenuLogic : public UI::SubMenuBase, public UI::IBuyTicketMenu {
public:
    static constexpr const char* MenuName = "BuyTicketMenu";
    static constexpr std::int32_t kContentText = 10699;

    BuyTicketMenuLogic() = default;
    BuyTicketMenuLogic(const BuyTicketMenuLogic& other);
    PLATFORM_CLONABLE(BuyTicketMenuLogic)

    platform::ui::ChildRef<platform::GameObject> _cannotBuyGo;
    platform::ui::ChildRef<platform::ui::UiButton> _btnConfirm, _btnClose;
    platform::ui::ChildRef<platform::ui::UiLabel> _content;
    platform::ui::ChildRef<UI::ItemBox> _price;

    platform::Routine Init() override;
    void InitMenu() override;
    // A type the ticket table lacks fails with the table's error; the dialog stays open.
    platform::Task<bool> InitAsync(std::int32_t type, std::int32_t currentTime) override;
    // (currency item id, amount): pays through the shared price check, answers and closes.
    platform::Task<void> TryBuyTicketAsync(std::pair<std::uint32_t, std::int64_t> cost);

    using UI::SubMenuBase::unpopMe;
    void unpopMe(bool cached) override;

protected:
    void OnDestroy() override;

private:
    void Answer(bool bought);

    std::optional<platform::TaskCompletionSource<bool>> _buySub;
};

}  // namespace Orvex::BlackMarket
