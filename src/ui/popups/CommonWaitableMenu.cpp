/*
 * Wires a notice's page, cancel and confirm buttons in Start, and starts the closing timer if it
 * has neither cancel nor confirm. Page buttons share OpenPage, which tells pages apart by the
 * button's index and builds each from the template when it isn't there yet. Confirming may store a
 * preference under a key derived from the object's name before the notice closes.
 */
#include "ui/popups/CommonWaitableMenu.h"

#include "framework/FlintLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSecondsRealtime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiEventListener.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::UI {

// References to parts are copied together with the source's object, which CopyFrom gets as the
// root they belong to. The button list is resized first so that each element exists before its
// CopyFrom.
CommonWaitableMenu::CommonWaitableMenu(const CommonWaitableMenu& other)
    : MenuBase(other), _url(other._url), _isShowOnce(other._isShowOnce) {
    const platform::GameObject* source = other.GetGameObject();
    _webView.CopyFrom(other._webView, source);
    _btnURL.resize(other._btnURL.size());
    for (std::size_t i = 0; i < _btnURL.size(); ++i)
        _btnURL[i].CopyFrom(other._btnURL[i], source);
    _btnCancel.CopyFrom(other._btnCancel, source);
    _btnConfirm.CopyFrom(other._btnConfirm, source);
}

std::string CommonWaitableMenu::ShowOnceKey(const std::string& menuName) {
    std::string name = menuName;
    const std::string clone = "(Clone)";
    // The search resumes where the text was cut, so repeated suffixes go too:
    // "Notice(Clone)(Clone)" is cut at 6 twice, giving "NoticeShowOnce".
    for (std::size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
        name.erase(at, clone.size());
    return name + "ShowOnce";
}

void CommonWaitableMenu::Start() {
    platform::WeakRef<CommonWaitableMenu> self = this;
    platform::GameObject* owner = GetGameObject();
    for (std::size_t i = 0; i < _btnURL.size(); ++i)
        platform::ui::UiEventListener::ReplaceClick(_btnURL[i].Get(owner), [self, i] {
            if (self)
                self->OpenPage(i);
        });
    platform::ui::UiEventListener::ReplaceClick(_btnCancel.Get(owner), [] {
        Flint::FlintLog::LogError("CommonWaitableMenu: Application.Quit");
        platform::Application::Quit();
    });
    platform::ui::UiEventListener::ReplaceClick(_btnConfirm.Get(owner), [self] {
        if (!self)
            return;
        // Written before unpopMe, while the object whose name forms the key is still at hand.
        if (self->_isShowOnce)
            platform::PlayerPrefs::SetInt(ShowOnceKey(self->GetGameObject()->Name()), 1);
        self->unpopMe();
    });
    // One of the two buttons is enough to keep the notice open until the player acts.
    if (!_btnCancel.Get(owner) && !_btnConfirm.Get(owner))
        StartCoroutine(CloseLater());
}

platform::Routine CommonWaitableMenu::CloseLater() {
    co_await platform::WaitForSecondsRealtime{AutoCloseSeconds};
    unpopMe();
}

void CommonWaitableMenu::OpenPage(std::size_t index) {
    const std::string name = "webView" + std::to_string(index);
    // Button 0 owns "webView0", button 1 "webView1". A later click finds the page by that name and
    // only activates it; once its back button has destroyed it, the next click builds a new one.
    platform::GameObject* page = GetGameObject()->Find(name);
    platform::GameObject* templ = _webView.Get(GetGameObject());
    if (!page && templ) {
        page = platform::GameObject::Instantiate(templ, GetGameObject());
        page->SetName(name);
        page->GetTransform()->SetLocalScale({1, 1, 1});
        // A button without a matching address still gets its page, but no address is set on it.
        if (index < _url.size())
            PopupSeams::Call("SetWebPageUrl", PopupSeams::Current().SetWebPageUrl, page,
                             _url[index]);
        platform::WeakRef<platform::GameObject> made = page;
        platform::ui::UiEventListener::ReplaceClick(page->Find("btnBack"), [made] {
            if (made)
                platform::Component::Destroy(made.Get());
        });
    }
    if (page)
        page->SetActive(true);
}

}  // namespace Orvex::UI
