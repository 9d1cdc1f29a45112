/*
 * Builds one row of the server list and handles its selection. Create makes the widgets with the
 * status markers and the pointer hidden, and Init then fills them from a server and stores the
 * owner's callback. A tap on the name or the row reaches OnServerClick, which shows the pointer
 * and then tells the owner; the owner answers by calling CancelSelect on the row chosen before.
 * The pointer's active state is the only record of the selection.
 */
#include "app/login/UIShowServerOne.h"

#include <algorithm>
#include <cctype>

#include "app/AppManager.h"
#include "app/bridges/BridgeUi.h"
#include "data/core/ServerListRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/text/NewUIText.h"

namespace Orvex::App {

namespace {

// The size check comes first because std::equal reads as many characters of b as a has. The casts
// are needed since std::tolower is undefined for negative char values. "Low" and "LOW" are equal
// here.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

UIShowServerOne* UIShowServerOne::Create(platform::GameObject& parent,
                                         const std::shared_ptr<platform::ui::DynamicFont>& font) {
    platform::GameObject* entry = platform::GameObject::Create("ServerOne", &parent);
    auto* one = entry->AddComponent<UIShowServerOne>();
    platform::WeakRef<UIShowServerOne> owner(one);
    // The button's object carries a label as well; that label is what is kept, because Init writes
    // the server's name into it.
    one->_serverName = BridgeUi::Button(*entry, "Name", "", font, 0,
                                        [owner] {
                                            if (auto* me = owner.Get())
                                                me->OnServerClick();
                                        })
                           ->GetGameObject()
                           ->GetComponent<platform::ui::UiLabel>();
    // One row: the load light, the name (what a finger touches), the status marker.
    one->_serverName->SetDimensions(300, 64);
    platform::ui::UiTools::AddWidgetCollider(one->_serverName->GetGameObject());
    one->_hasCharacterInServerTag = platform::GameObject::Create("HasCharacter", entry);
    // Each status marker says the load in the edition's words, right of the name.
    const struct {
        // Init compares this name, ignoring case, with the name of the server's status value, so
        // renaming a marker breaks its lookup.
        const char* Name;
        const char* Words;
    } markers[] = {
        {"Offline", BridgeUi::InEdition("점검", "メンテ", "維護", "维护")},
        {"Low", BridgeUi::InEdition("원활", "快適", "流暢", "流畅")},
        {"Medium", BridgeUi::InEdition("혼잡", "混雑", "繁忙", "繁忙")},
        {"High", BridgeUi::InEdition("포화", "満員", "爆滿", "爆满")},
        {"DevOnly", BridgeUi::InEdition("테스트", "テスト", "測試", "测试")},
    };
    // All markers share one position and start hidden. Their order matters: the first one,
    // Offline, is what Init falls back to.
    for (const auto& marker : markers) {
        platform::ui::UiLabel* label = BridgeUi::Label(*entry, marker.Name, font, 0);
        label->SetDimensions(120, 64);
        label->SetText(marker.Words);
        label->GetGameObject()->GetTransform()->SetLocalPosition({220, 0, 0});
        label->GetGameObject()->SetActive(false);
        one->_status.push_back(label->GetGameObject());
    }
    one->_statusIcon =
        platform::GameObject::Create("StatusIcon", entry)->AddComponent<platform::ui::UiSprite>();
    one->_statusIcon->SetDimensions(40, 40);
    one->_statusIcon->GetGameObject()->GetTransform()->SetLocalPosition({-200, 0, 0});
    // The selection: a pointer left of the row.
    platform::ui::UiLabel* pointer = BridgeUi::Label(*entry, "SelectBg", font, 0);
    pointer->SetDimensions(40, 64);
    pointer->SetText("▶");
    pointer->GetGameObject()->GetTransform()->SetLocalPosition({-270, 0, 0});
    one->_selectBg = pointer->GetGameObject();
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
    // The row keeps its own copy of the server, so it stays usable after the list it came from is
    // gone.
    ServerData = server;
    _onSelectd = std::move(onSelected);
    // Escaped so that markup characters in a server's name appear as text and do not format the
    // label.
    if (_serverName != nullptr)
        _serverName->SetText(Orvex::UI::NewUIText::EscapeMarkup(server.name()));
    // The shared table gets the plain name; the escaping is meant for the label alone.
    if (auto* app = AppManager::Instance())
        app->ServerNames.emplace(server.id(), server.name());
    if (_hasCharacterInServerTag != nullptr)
        _hasCharacterInServerTag->SetActive(hasCharacterInServer);
    // A protobuf enum field can carry a number this client does not know, so the value is checked
    // before its name is used.
    const std::string statusName = Orvex::Config::ServerStatus_IsValid(server.status())
                                       ? Orvex::Config::ServerStatus_Name(server.status())
                                       : std::string();
    auto shown = std::find_if(_status.begin(), _status.end(), [&](platform::GameObject* marker) {
        return SameIgnoringCase(marker->Name(), statusName);
    });
    // A status without a marker of its own, such as an unknown number, is shown as the first
    // marker, so a row does not stay without a status.
    if (shown == _status.end() && !_status.empty())
        shown = _status.begin();
    // Sets every marker and not just the chosen one, so a repeated Init also hides the marker
    // shown before.
    for (auto it = _status.begin(); it != _status.end(); ++it)
        (*it)->SetActive(it == shown);
    if (_statusIcon != nullptr)
        _statusIcon->SetSpriteName(
            std::string(Orvex::Config::ServerListRules::StatusSprite(server.status())));
    // Comes last, because the callback hands this row to the owner, which may read ServerData at
    // once.
    if (defaultSelect)
        OnServerClick();
}

// The highlight goes on before the callback, and OnServerSelect counts on that order when the same
// row is tapped twice. Without a callback the row is still highlighted.
void UIShowServerOne::OnServerClick() {
    if (_selectBg != nullptr)
        _selectBg->SetActive(true);
    if (_onSelectd)
        _onSelectd(this);
}

// Does not call the owner back, so the owner can use it while it is handling another row's
// selection.
void UIShowServerOne::CancelSelect() {
    if (_selectBg != nullptr)
        _selectBg->SetActive(false);
}

bool UIShowServerOne::Selected() const {
    return _selectBg != nullptr && _selectBg->ActiveSelf();
}

}  // namespace Orvex::App
