// MailItemLogic: one cell of the mail list: the title, the attachment slots (none for items of
// item-table type 36 or 37), the envelope icon, and the delete button of a read mail. Cells are
// reused for changing mails; widgets are found by name when the cell wakes.
#pragma once

#include <functional>
#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/rx/SerialDisposable.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Data {
class MailData;
}

namespace Orvex::Mail {

class MailItemLogic : public Flint::FlintBehaviour {
public:
    static inline const platform::Color ColorTextGray{0.2901961f, 0.2901961f, 0.2901961f, 1};
    static inline const platform::Color ColorIconGray{0, 1, 1, 1};

    MailItemLogic() = default;
    MailItemLogic(const MailItemLogic& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(MailItemLogic)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the mail (nothing to do when it shows it already).
    void Init(std::shared_ptr<Data::MailData> mail);

    platform::GameObject* RewardPref = nullptr;  // attachment slot template, hidden
    platform::ui::UiGrid* Grid = nullptr;
    platform::ui::UiLabel* TxtTitle = nullptr;
    platform::ui::UiSprite* Icon = nullptr;
    platform::ui::UiSprite* IconBg = nullptr;
    platform::GameObject* BtnDelete = nullptr;
    std::shared_ptr<Data::MailData> MailItemData;
    std::function<void(MailItemLogic*)> OnItemClicked;
    std::function<void(MailItemLogic*)> BtnDeleteClicked;

private:
    void ShowRead(bool read);

    platform::rx::SerialDisposable _readWatch;
};

}  // namespace Orvex::Mail
