/*
 * Runs character creation as one coroutine that polls state set by the widgets. Buttons and the
 * move-in menu only store a name, a cancel flag or a moved-in id; the loop in
 * ShowAndCreateUserAsync picks these up, sends the creation request and either completes or waits
 * for another name. The chosen sex is a reactive property whose changes refresh the effects, the
 * suggested name and the preview. Callbacks that may outlive the panel hold a weak reference to
 * its lifetime token and do nothing once it has expired.
 */
#include "app/login/UIShowCreateUser.h"

#include <charconv>
#include <memory>

#include "Configs/ServerList.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/AppText.h"
#include "app/login/AccountMoveInMenu.h"
#include "app/login/LoginRequests.h"
#include "data/hero/RandomNameTable.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/Random.h"
#include "platform/base/Utf.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "ui/text/NewUIText.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"

namespace Orvex::App {

bool UIShowCreateUser::CheckInputIsValidName(std::string_view name) {
    // Decoded to code points first, because single bytes would mislead: 全 is E5 85 A8 in UTF-8,
    // and its middle byte equals the control character 0x85 tested below.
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
    // from_chars skips no blanks and takes no sign for an unsigned type, and the end must be
    // reached. "1024" gives 1024, while "12a" stops early, "-5" does not match and "4294967296"
    // overflows 32 bits, so each of those gives none.
    const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), id);
    if (message.empty() || error != std::errc() || end != message.data() + message.size())
        return std::nullopt;
    return id;
}

void UIShowCreateUser::Submit(std::string name) {
    _name = std::move(name);
}

void UIShowCreateUser::OnSubmitClicked() {
    Submit(_inputCName != nullptr ? _inputCName->Value() : std::string());
}

void UIShowCreateUser::SetRandomName(bool isBoy) {
    if (!_useRandomName || _inputCName == nullptr)
        return;
    std::string name;
    if (AppManager::IsJapanese()) {
        // Both bounds have seven digits, so the name is always a seven-digit number and the name
        // table is not needed.
        name = std::to_string(platform::Random::Range(1000000, 9999999));
    } else if (auto table = Orvex::Config::RandomNameTable::Instance()) {
        name = table->GetRandomName(isBoy);
    } else {
        AppSeams::Skipped("RandomName", "a random name");
        return;
    }
    // Writing the field can fire its change handler, which would take the suggestion for typing
    // and stop later ones; the flag makes the handler ignore it.
    _settingName = true;
    _inputCName->SetValue(name);
    _settingName = false;
}

void UIShowCreateUser::OnSexChange(bool isBoy) {
    if (_effectBoy != nullptr)
        _effectBoy->SetActive(isBoy);
    if (_effectGirl != nullptr)
        _effectGirl->SetActive(!isBoy);
    _preview.set_gender(isBoy ? 0 : 1);
    // A name the player typed survives a change of sex; a suggested one is replaced by one that
    // fits.
    if (!_hasUserInputName && !AppManager::IsKR())
        SetRandomName(isBoy);
    if (_viewHolder == nullptr)
        return;
    if (auto* group = Orvex::UI::GlobalMenuUIGroupManager::Instance()) {
        group->ShowPlayerView(_viewHolder->GetTransform(), _preview);
    } else {
        AppSeams::Skipped("GlobalMenuUIGroupManager", "the creation preview");
    }
}

void UIShowCreateUser::AddClickEvent() {
    std::weak_ptr<int> alive = _lifetime;
    auto click = [this, alive](platform::GameObject* o, std::function<void()> action) {
        if (o == nullptr)
            return;
        o->GetOrAddComponent<platform::ui::UiButton>()->SetOnClick(
            [alive, action = std::move(action)] {
                if (!alive.expired())
                    action();
            });
    };
    click(_btnRandom, [this] {
        SetRandomName(_isBoy.Value());
        // Asking for a random name gives up the typed one, so the next change of sex may replace
        // it again.
        _hasUserInputName = false;
    });
    click(_btnBoy, [this] { _isBoy.SetValue(true); });
    click(_btnGirl, [this] { _isBoy.SetValue(false); });
    click(_btnCreate, [this] { OnSubmitClicked(); });
    click(_btnReturnCreate, [this] { CancelAsync(); });
    click(_btnMoveAccount, [this] { MoveInAccount(); });
    if (_btnMoveAccount != nullptr)
        _btnMoveAccount->SetActive(AppManager::IsJapanese() || platform::Application::IsEditor());
    if (_inputCName != nullptr) {
        _inputCName->OnChange.Set([this, alive] {
            if (!alive.expired() && !_settingName)
                _hasUserInputName = true;
        });
    }
}

void UIShowCreateUser::CancelAsync() {
    // Only sets the flag; the waiting loop notices it on its next pass and calls onCancel from
    // there.
    _cancelled = true;
}

void UIShowCreateUser::MoveInAccount() {
    IAppMenus* menus = AppSeams::Current().Menus;
    if (menus == nullptr) {
        AppSeams::Skipped(AccountMoveInMenu::MenuName, "the account move");
        return;
    }
    // The lambda captures nothing and takes everything as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    [](IAppMenus* m, UIShowCreateUser* panel, std::weak_ptr<int> alive,
       std::int32_t serverId) -> platform::Task<void> {
        platform::GameObject* menu =
            co_await m->PopMenu(MenuGroup::Global, AccountMoveInMenu::MenuName, true);
        AccountMoveInMenu* logic =
            menu != nullptr ? menu->GetComponent<AccountMoveInMenu>() : nullptr;
        // The panel may have gone while the menu was opening, so the token is checked again after
        // the await.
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
    // A result that arrives after the panel has completed is dropped, so it cannot leak into the
    // next opening.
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
    _hasUserInputName = false;
    _movedIn.reset();
    _serverId = selectServer.id();
    _preview = Orvex::Data::SimpleUserData();
    _preview.set_level(1);
    _preview.set_rank(1);
    _preview.set_artifactmodel("Weapon1");
    _useRandomName = !AppManager::IsKR();
    if (_btnRandom != nullptr)
        _btnRandom->SetActive(_useRandomName);
    // Ends the previous opening's subscription; otherwise each sex change would be handled once
    // per opening.
    _sub.Dispose();
    std::weak_ptr<int> alive = _lifetime;
    _sub = _isBoy.Subscribe([this, alive](bool isBoy) {
        if (!alive.expired())
            OnSexChange(isBoy);
    });
    AddClickEvent();
    for (;;) {
        // _name is not cleared on opening, so a name submitted beforehand is used on the first
        // pass. When several inputs are set at once, cancel wins over a move-in, and a move-in
        // over a name.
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
        _refusal.reset();
        if (!CheckInputIsValidName(name)) {
            _refusal = "用户名包含非法字符";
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
        // Shared with the callback, so a late reply still has somewhere to write if this frame is
        // already gone.
        auto reply = std::make_shared<std::optional<Orvex::Message::LoginMsg>>();
        LoginRequests::CreateCharacter(
            *rest, name, [reply](const Orvex::Message::LoginMsg& r) { *reply = r; },
            _isBoy.Value());
        // Cancel and move-in are not looked at during this wait; they count only if the reply
        // sends the loop round again.
        while (!reply->has_value())
            co_await platform::Task<void>::Delay(1);
        const Orvex::Message::LoginMsg& created = **reply;
        if (!created.success()) {
            _refusal = created.message();
            Flint::FlintLog::LogError("character creation refused: " + created.message());
            if (auto* dialogs = AppSeams::Current().Dialogs)
                dialogs->PopFloatingBar(AppText::Get(CreateFailedTextId, "创角失败：") +
                                        UI::NewUIText::EscapeMarkup(created.message()));
            continue;
        }
        const std::optional<std::uint32_t> id = ParseCreatedId(created.message());
        if (!id) {
            // A success whose id does not read is no character: say so and let the player try again.
            _refusal = "the creation answered no character id: " + created.message();
            Flint::FlintLog::LogError("character creation answered no id: " + created.message());
            if (auto* dialogs = AppSeams::Current().Dialogs) {
                dialogs->PopFloatingBar(AppText::Get(CreateFailedTextId, "创角失败：") +
                                        UI::NewUIText::EscapeMarkup(created.message()));
            }
            continue;
        }
        Flint::FlintLog::Log("Successful Created new Charater :" + name);
        LoginRequests::LogDeviceGuide(90007);
        // Starts from the preview, so the result already carries level 1, rank 1, the weapon model
        // and the chosen gender; only id and name are added.
        Orvex::Data::SimpleUserData summary = _preview;
        summary.set_id(*id);
        summary.set_name(name);
        _waiting = false;
        co_return summary;
    }
}

}  // namespace Orvex::App
