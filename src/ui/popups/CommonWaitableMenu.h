// CommonWaitableMenu: a start-up notice: buttons that open web pages (one page panel per button,
// made on first use from a template), a confirm button that can mark the notice as shown once, a
// cancel button that quits, or, with neither, a close 5 s after it started. It replaces the common
// menu start-up with its own.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace Orvex::UI {

class CommonWaitableMenu : public MenuBase {
public:
    CommonWaitableMenu() = default;
    CommonWaitableMenu(const CommonWaitableMenu& other);
    PLATFORM_CLONABLE(CommonWaitableMenu)

    static constexpr float AutoCloseSeconds = 5.0f;

    // The preference that marks a notice as shown: its name without "(Clone)", then "ShowOnce".
    static std::string ShowOnceKey(const std::string& menuName);

    void Start() override;

    // Parts of the notice (a clone refers to its own); the page template may lie anywhere.
    platform::ui::ChildRef<platform::GameObject> _webView;  // with a child "btnBack"
    std::vector<std::string> _url;
    std::vector<platform::ui::ChildRef<platform::GameObject>> _btnURL;
    platform::ui::ChildRef<platform::GameObject> _btnCancel;
    platform::ui::ChildRef<platform::GameObject> _btnConfirm;
    bool _isShowOnce = false;

private:
    void OpenPage(std::size_t index);
    platform::Routine CloseLater();
};

}  // namespace Orvex::UI
