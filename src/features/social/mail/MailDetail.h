// MailDetail: the panel inside the mail menu that shows one mail: title, body, the attachment
// slots ("x" and the count) and the get button, which reads "领取" while the mail's attachments
// wait and "关闭" once read. A click on the mask behind it closes it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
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

class MailDetail : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t kCloseText = 10500;  // "关闭"
    static constexpr std::int32_t kGetText = 10294;    // "领取"

    MailDetail() = default;
    MailDetail(const MailDetail& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(MailDetail)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the panel with the mail (the watches stay when it shows it already).
    void Init(std::shared_ptr<Data::MailData> mail);
    void Close();

    platform::ui::UiLabel* _title = nullptr;
    platform::ui::UiLabel* _desc = nullptr;
    platform::ui::UiLabel* _btnGetText = nullptr;
    platform::ui::UiGrid* _grid = nullptr;
    platform::GameObject* _pref = nullptr;
    platform::GameObject* _btnGet = nullptr;
    platform::GameObject* _mask = nullptr;
    std::shared_ptr<Data::MailData> MailData;
    std::function<void()> BtnGetClicked;

private:
    void ShowRead(bool read);

    std::vector<platform::ui::UiSprite*> _tinted;  // the slots' sprites and their icons
    platform::rx::SerialDisposable _readWatch;
};

}  // namespace Orvex::Mail
