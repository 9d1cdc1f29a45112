/*
 * Shows the player's own invite code for copying and sends in a code received from someone else.
 * Widgets are found when the menu wakes, and their clicks are bound when it opens. A typed code is
 * trimmed and checked locally before a request goes out. The reward flag in the user data links
 * the two ends: the reply's rule sets it, and the next confirmation reads it.
 */
#include "features/social/sharing/InviteMenu.h"

#include <utility>

#include "Messages/CommonMsg.pb.h"
#include "app/AppManager.h"
#include "ui/widgets/FindPart.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/IClipboard.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "state/updates/StateTargets.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Sharing {
namespace {

void Pop(std::int32_t text) {
    Data::StateTargets::Current().PopFloatingBar(UI::TranslationManager::GetTransResultById(text));
}

// Replaces the handler instead of adding one, so opening the menu again does not make one click
// act twice. A missing button is skipped.
void OnClick(const platform::WeakRef<platform::GameObject>& button, std::function<void()> action) {
    if (auto* go = button.Get())
        platform::ui::UiEventListener::Get(go)->onClick.Replace(
            [action = std::move(action)](platform::GameObject*) { action(); });
}

}  // namespace

void InviteMe(Net::OXRestClient& client, const std::string& code, std::int32_t serverId,
              std::function<void(const Message::CommonMsg&)> callback) {
    Net::RestRequest<Message::CommonMsg> request("Invite", "InviteMe");
    request.AddParameter("code", code);
    request.AddParameter("account", client.ChannelAccount());
    request.AddParameter("serverId", serverId);
    Net::CallWith<Message::CommonMsg>(
        client, std::move(request),
        {.Rule =
             [](const Message::CommonMsg&) {
                 // Set by the request's rule, which needs nothing from the menu: the flag is
                 // recorded even if the menu has closed by then.
                 Data::UserData::Instance().GotInviteReward()->SetValue(true);
             },
         .ShowsRefusal = true,
         .Settled = std::move(callback)},
        true, {}, &client.center());
}

// Cuts spaces at both ends and keeps those inside; tabs and line breaks stay. For "  AB 12 " first
// is 2 and last is 6, so 5 characters remain: "AB 12". Nothing but spaces gives an empty string.
std::string InviteMenu::StripBlanks(const std::string& code) {
    const auto first = code.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return code.substr(first, code.find_last_not_of(' ') - first + 1);
}

void InviteMenu::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    UI::FindNamedPart(root, _inviteInput, "_inviteInput");
    UI::FindNamedPart(root, _myInviteCode, "_myInviteCode");
    UI::FindNamedPart(root, _btnCopy, "_btnCopy");
    UI::FindNamedPart(root, _btnClose, "_btnClose");
    UI::FindNamedPart(root, _btnConfirm, "_btnConfirm");
}

platform::Routine InviteMenu::Init() {
    platform::WeakRef<InviteMenu> self = this;
    OnClick(_btnCopy, [self] {
        if (self)
            self->CopyInviteCode();
    });
    OnClick(_btnClose, [self] {
        if (self)
            self->unpopMe();
    });
    OnClick(_btnConfirm, [self] {
        if (self)
            self->ConfirmInviteCode();
    });
    // Read at each opening; without an AppManager the earlier value stays.
    if (auto* app = App::AppManager::Instance())
        ServerId = app->ServerId;
    // Escaped so that the label shows the code's characters instead of reading them as markup. A
    // player without a code gets an empty label.
    if (auto* label = _myInviteCode.Get())
        label->SetText(UI::NewUIText::EscapeMarkup(
            Data::UserData::Instance().InviteCode()->Value().value_or("")));
    co_await MenuBase::Init();
}

void InviteMenu::CopyInviteCode() {
    // The code as the player's own record holds it, not the label's escaped form.
    platform::sdk::Sdk::Clipboard().SetText(
        Data::UserData::Instance().InviteCode()->Value().value_or(""));
    Pop(CopiedText);
}

void InviteMenu::ConfirmInviteCode() {
    // A missing input field counts as an empty code and ends in the same message.
    const std::string code = StripBlanks(_inviteInput ? _inviteInput->Value() : std::string());
    if (code.empty()) {
        Pop(EmptyCodeText);
        return;
    }
    // Answered from local data, so a player who already has the reward causes no request.
    if (Data::UserData::Instance().GotInviteReward()->Value()) {
        Pop(UsedText);
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    platform::WeakRef<InviteMenu> self = this;
    InviteMe(*rest, code, ServerId, [self](const Message::CommonMsg&) {
        if (self)
            self->unpopMe();
    });
}

}  // namespace Orvex::Sharing
