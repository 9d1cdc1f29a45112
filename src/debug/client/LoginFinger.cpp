#include "debug/client/LoginFinger.h"

#include <optional>
#include <string_view>

#include "app/login/CreateRoleMenuLogic2.h"
#include "debug/client/ScreenActions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputInjector.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTextInput.h"

namespace Orvex::App {

std::string LoginFinger::Quoted(std::string_view name) {
    std::string out = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + '"';
}

bool LoginFinger::TapWhenSteady(platform::GameObject* target) {
    if (target == nullptr || !target->ActiveInHierarchy() || !ScreenActions::Quiet()) {
        _steady = 0;
        return false;
    }
    if (_lastTarget.Get() != target) {
        _lastTarget = platform::WeakRef<platform::GameObject>(target);
        _steady = 0;
    }
    if (++_steady < kSettleFrames)
        return false;
    _steady = 0;
    const ScreenActions::Tap tap = ScreenActions::TapObject(target, true);
    if (!tap.Failure.empty()) {
        // Something lies over it a while (a loading screen): tapped once it is gone; said once.
        if (tap.Failure != _lastMiss)
            Flint::FlintLog::Log("login: not yet tapping: " + tap.Failure);
        _lastMiss = tap.Failure;
        return false;
    }
    Flint::FlintLog::Log("login: tapping " + ScreenActions::PathOf(target));
    return true;
}

void LoginFinger::Update() {
    if (_over)
        return;
    CreateRoleMenuLogic2* menu = _menu.Get();
    if (menu == nullptr || !menu->GetGameObject()->ActiveInHierarchy()) {
        menu = SearchMenu();
        _menu = menu;
        if (menu == nullptr)
            return;
    }
    using Face = CreateRoleMenuLogic2::CreateType;
    switch (menu->State()) {
        case Face::Auth:
            // One press a run: after a logout the person chooses again.
            if (!_authTapped && TapWhenSteady(menu->_btnAuth))
                _authTapped = true;
            return;
        case Face::ShowCharacter:
            if (_entered.Get() != menu->_btnEnter && TapWhenSteady(menu->_btnEnter))
                _entered = platform::WeakRef<platform::GameObject>(menu->_btnEnter);
            return;
        case Face::Create:
            Create(*menu);
            return;
        case Face::ServerList:
            return;  // the menu says why it needs a person (no usable default server)
    }
}

// A walk of every scene object each frame until the menu first shows. Once the game is entered it
// would cost the whole battle a walk a frame: the menu's former parent is searched now and then,
// every scene object seldom.
CreateRoleMenuLogic2* LoginFinger::SearchMenu() {
    platform::GameObject* home = _menuHome.Get();
    if (_menuSeen) {
        ++_sinceSearch;
        const bool everywhere = _sinceSearch % kFullSearchFrames == 0 || home == nullptr;
        if (_sinceSearch % kIdleSearchFrames != 0)
            return nullptr;
        if (!everywhere)
            return home->GetComponentInChildren<CreateRoleMenuLogic2>();
    }
    auto* menu = platform::GameObject::FindObjectOfType<CreateRoleMenuLogic2>();
    if (menu != nullptr) {
        _menuSeen = true;
        platform::Transform* parent = menu->GetTransform()->Parent();
        _menuHome = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return menu;
}

void LoginFinger::Create(CreateRoleMenuLogic2& menu) {
    UIShowCreateUser& panel = menu.CreateUser();
    if (!panel.IsWaiting())
        return;
    // One name a run: a name refused once is refused again, so the refusal ends the login.
    if (std::optional<std::string> refusal = panel.TakeRefusal()) {
        _over = true;
        if (_failed)
            _failed("the character name " + Quoted(_name) + " was refused: " + *refusal);
        return;
    }
    platform::ui::UiInputField* field = panel._inputCName;
    if (field == nullptr)
        return;
    switch (_typing) {
        case Typing::None:
            if (TapWhenSteady(field->GetGameObject()))
                _typing = Typing::Selecting;
            return;
        case Typing::Selecting:
            if (field->IsSelected())
                _typing = Typing::Erasing;
            [[fallthrough]];
        case Typing::Erasing:
            if (_typing != Typing::Erasing)
                return;
            // A random name the panel filled in goes first, a key at a time.
            if (!field->Value().empty()) {
                if (++_sinceKey >= kKeyGapFrames) {
                    _sinceKey = 0;
                    platform::InputInjector::PressKey(platform::KeyCode::Backspace);
                }
                return;
            }
            platform::ui::UiTextInput::Push(_name);
            _typing = Typing::Typed;
            return;
        case Typing::Typed:
            if (TapWhenSteady(panel._btnCreate))
                _typing = Typing::Created;
            return;
        case Typing::Created:
            return;  // the reply: a refusal (above) or the game
    }
}

}  // namespace Orvex::App
