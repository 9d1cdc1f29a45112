#include "app/login/UIShowServerOne.h"

#include <algorithm>
#include <cctype>

#include "app/AppManager.h"
#include "data/core/ServerListRules.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/text/NewUIText.h"

namespace Orvex::App {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

UIShowServerOne* UIShowServerOne::Create(platform::GameObject& parent) {
    platform::GameObject* entry = platform::GameObject::Create("ServerOne", &parent);
    auto* one = entry->AddComponent<UIShowServerOne>();
    one->_serverName =
        platform::GameObject::Create("Name", entry)->AddComponent<platform::ui::UiLabel>();
    one->_hasCharacterInServerTag = platform::GameObject::Create("HasCharacter", entry);
    for (const char* status : {"Offline", "Low", "Medium", "High", "DevOnly"})
        one->_status.push_back(platform::GameObject::Create(status, entry));
    one->_statusIcon =
        platform::GameObject::Create("StatusIcon", entry)->AddComponent<platform::ui::UiSprite>();
    one->_selectBg = platform::GameObject::Create("SelectBg", entry);
    one->_selectBg->SetActive(false);
    platform::WeakRef<UIShowServerOne> self(one);
    entry->AddComponent<platform::ui::UiButton>()->SetOnClick([self] {
        if (auto* me = self.Get())
            me->OnServerClick();
    });
    return one;
}

void UIShowServerOne::Init(const Orvex::Config::ServerListItem& server, bool hasCharacterInServer,
                           platform::GameObject*, bool defaultSelect,
                           std::function<void(UIShowServerOne*)> onSelected) {
    ServerData = server;
    _onSelectd = std::move(onSelected);
    if (_serverName != nullptr)
        _serverName->SetText(Orvex::UI::NewUIText::EscapeMarkup(server.name()));
    if (auto* app = AppManager::Instance())
        app->ServerNames.emplace(server.id(), server.name());
    if (_hasCharacterInServerTag != nullptr)
        _hasCharacterInServerTag->SetActive(hasCharacterInServer);
    const std::string statusName = Orvex::Config::ServerStatus_IsValid(server.status())
                                       ? Orvex::Config::ServerStatus_Name(server.status())
                                       : std::string();
    auto shown = std::find_if(_status.begin(), _status.end(), [&](platform::GameObject* marker) {
        return SameIgnoringCase(marker->Name(), statusName);
    });
    if (shown == _status.end() && !_status.empty())
        shown = _status.begin();
    for (auto it = _status.begin(); it != _status.end(); ++it)
        (*it)->SetActive(it == shown);
    if (_statusIcon != nullptr)
        _statusIcon->SetSpriteName(
            std::string(Orvex::Config::ServerListRules::StatusSprite(server.status())));
    if (defaultSelect)
        OnServerClick();
}

void UIShowServerOne::OnServerClick() {
    if (_selectBg != nullptr)
        _selectBg->SetActive(true);
    if (_onSelectd)
        _onSelectd(this);
}

void UIShowServerOne::CancelSelect() {
    if (_selectBg != nullptr)
        _selectBg->SetActive(false);
}

bool UIShowServerOne::Selected() const {
    return _selectBg != nullptr && _selectBg->ActiveSelf();
}

}  // namespace Orvex::App
