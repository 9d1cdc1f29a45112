#include "app/login/UIShowCreateUser.h"

#include <charconv>
#include <memory>

#include "Configs/ServerList.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "app/AppSeams.h"
#include "app/AppText.h"
#include "app/login/AccountMoveInMenu.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/Utf.h"
#include "platform/engine/GameObject.h"

namespace Orvex::App {

bool UIShowCreateUser::CheckInputIsValidName(std::string_view name) {
    for (char32_t c : platform::Utf::ToUtf32(name)) {
        const bool space = (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 ||
                           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
                           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
        if (space)
            return false;
    }
    return true;
}

std::optional<std::uint32_t> UIShowCreateUser::ParseCreatedId(const std::string& message) {
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), id);
    if (message.empty() || error != std::errc() || end != message.data() + message.size())
        return std::nullopt;
    return id;
}

void UIShowCreateUser::Submit(std::string name) {
    _name = std::move(name);
}

void UIShowCreateUser::CancelAsync() {
    _cancelled = true;
}

void UIShowCreateUser::MoveInAccount() {
    IAppMenus* menus = AppSeams::Current().Menus;
    if (menus == nullptr) {
        AppSeams::Skipped(AccountMoveInMenu::MenuName, "the account move");
        return;
    }
    [](IAppMenus* m, UIShowCreateUser* panel, std::weak_ptr<int> alive,
       std::int32_t serverId) -> platform::Task<void> {
        platform::GameObject* menu =
            co_await m->PopMenu(MenuGroup::Global, AccountMoveInMenu::MenuName, true);
        AccountMoveInMenu* logic =
            menu != nullptr ? menu->GetComponent<AccountMoveInMenu>() : nullptr;
        if (logic == nullptr || alive.expired())
            co_return;
        logic->ServerID = serverId;
        logic->MoveInResult = [panel, alive](std::uint32_t id) {
            if (!alive.expired())
                panel->OnMoveInResult(id);
        };
    }(menus, this, _lifetime, _serverId);
}

void UIShowCreateUser::OnMoveInResult(std::uint32_t moveInId) {
    if (moveInId == 0 || !_waiting)
        return;
    Flint::FlintLog::Log("Successful move  new Charater :" + std::to_string(moveInId));
    _movedIn = moveInId;
}

platform::Task<std::optional<Orvex::Data::SimpleUserData>> UIShowCreateUser::ShowAndCreateUserAsync(
    std::function<void()> onCancel, const Orvex::Config::ServerListItem& selectServer) {
    _waiting = true;
    _cancelled = false;
    _isCharacterMovedIn = false;
    _movedIn.reset();
    _serverId = selectServer.id();
    for (;;) {
        while (!_name && !_cancelled && !_movedIn)
            co_await platform::Task<void>::Delay(1);
        if (_cancelled) {
            _waiting = false;
            if (onCancel)
                onCancel();
            co_return std::nullopt;
        }
        if (_movedIn) {
            _isCharacterMovedIn = true;
            _waiting = false;
            Orvex::Data::SimpleUserData moved;
            moved.set_id(*std::exchange(_movedIn, std::nullopt));
            co_return moved;
        }
        const std::string name = *std::exchange(_name, std::nullopt);
        if (!CheckInputIsValidName(name)) {
            if (auto* dialogs = AppSeams::Current().Dialogs) {
                dialogs->PopFloatingBar(AppText::Get(InvalidNameTextId, "用户名包含非法字符"));
            } else {
                Flint::FlintLog::LogWarning("name refused: " + name);
            }
            continue;
        }
        auto* rest = Orvex::Net::OXRestClient::Instance();
        if (rest == nullptr) {
            _waiting = false;
            co_return std::nullopt;
        }
        auto reply = std::make_shared<std::optional<Orvex::Message::LoginMsg>>();
        rest->CreateCharacter(
            name, [reply](const Orvex::Message::LoginMsg& r) { *reply = r; }, true);
        while (!reply->has_value())
            co_await platform::Task<void>::Delay(1);
        const Orvex::Message::LoginMsg& created = **reply;
        if (!created.success()) {
            Flint::FlintLog::LogError("character creation refused: " + created.message());
            if (auto* dialogs = AppSeams::Current().Dialogs)
                dialogs->PopFloatingBar(AppText::Get(CreateFailedTextId, "创角失败：") +
                                        created.message());
            continue;
        }
        const std::optional<std::uint32_t> id = ParseCreatedId(created.message());
        if (!id) {
            // A success whose id does not read is no character: say so and let the player try again.
            Flint::FlintLog::LogError("character creation answered no id: " + created.message());
            if (auto* dialogs = AppSeams::Current().Dialogs) {
                dialogs->PopFloatingBar(AppText::Get(CreateFailedTextId, "创角失败：") +
                                        created.message());
            }
            continue;
        }
        Flint::FlintLog::Log("Successful Created new Charater :" + name);
        Orvex::Net::OXRestClient::LogDeviceGuide(90007);
        Orvex::Data::SimpleUserData summary;
        summary.set_id(*id);
        summary.set_name(name);
        _waiting = false;
        co_return summary;
    }
}

}  // namespace Orvex::App
