/*
 * Joins the pop-ups and the application through one forwarding lambda and two function-static
 * objects. Install puts the lambda and the dialogs object into the two seam registries, while
 * RestCallUi is fetched directly by its user. Questions run as coroutines, and the dialog being
 * awaited is held weakly so that a separate call can close it.
 */
#include "app/AppPopupSeams.h"

#include <memory>
#include <utility>

#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/bridges/WebviewManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/RestCallUi.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::App {

namespace {

// The call policy's menus, which also tell the login chain's listener what failed.
class AppRestCallUi : public UI::RestCallUi {
public:
    using UI::RestCallUi::RestCallUi;
    void CallFailed(const std::string& reason) override { AppManager::ReportLoginFailure(reason); }
};

// The login's and the SDK's questions in the real "WhetherMenu" on the global group, their notes in
// the floating bar. A question that cannot open is answered no.
class AppDialogs final : public IDialogs {
public:
    platform::Task<bool> AskWhether(std::string text) override {
        auto* global = UI::GlobalMenuUIGroupManager::Instance();
        UI::WhetherMenu* dialog =
            global != nullptr ? global->popMenuImmediate<UI::WhetherMenu>("WhetherMenu", true)
                              : nullptr;
        if (dialog == nullptr) {
            Flint::FlintLog::LogError("no WhetherMenu for the question: " + text,
                                      Flint::FlintLogType::UI);
            co_return false;
        }
        // Must be set before the wait below, or CloseWhether could not reach the open dialog. Only
        // the latest question is remembered.
        _asking = dialog;
        co_return co_await dialog->ShowTrueOrFalseAsync(text);
    }
    void CloseWhether() override {
        // Null when no question was asked or the last one was already closed here, so a repeated
        // call does nothing.
        if (UI::WhetherMenu* dialog = _asking.Get())
            dialog->unpopMe();
        _asking = nullptr;
    }
    void PopFloatingBar(std::string text) override { UI::KZExtensions::PopFloatingBar(text); }

private:
    platform::WeakRef<UI::WhetherMenu> _asking;
};

}  // namespace

void AppPopupSeams::Install() {
    UI::PopupSeams& seams = UI::PopupSeams::Current();
    seams.SetWebPageUrl = [](platform::GameObject* page, const std::string& url) {
        SetWebPageUrl(page, url);
    };
    // Static because the seam keeps a bare pointer to it; a second Install stores the same object
    // again.
    static AppDialogs dialogs;
    AppSeams::Current().Dialogs = &dialogs;
}

Net::IRestCallUi& AppPopupSeams::RestCallUi() {
    // Never destroyed: the REST client may outlive any one AppManager.
    static auto* ui = new AppRestCallUi([] {
        // Looked up at each logout, not captured, since this object can outlive the manager that
        // existed when it was made.
        if (AppManager* app = AppManager::Instance()) {
            app->Logout();
        } else {
            Flint::FlintLog::LogError("logout asked without an AppManager");
        }
    });
    return *ui;
}

bool AppPopupSeams::SetWebPageUrl(platform::GameObject* page, const std::string& url) {
    WebviewManager* view = page ? page->GetComponentInChildren<WebviewManager>(true) : nullptr;
    if (view == nullptr) {
        Flint::FlintLog::LogError(
            "notice page without a web view: " + (page ? page->Name() : std::string("none")),
            Flint::FlintLogType::UI);
        return false;
    }
    // Only stores the address, so it has to be set before the view starts.
    view->overrideUrl = url;
    return true;
}

}  // namespace Orvex::App
