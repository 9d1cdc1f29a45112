// The two account move menus: the move code shown on the old account, and its use on the new one.
#include <charconv>
#include <tuple>

#include "Messages/AccountMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "app/AppMenuHost.h"
#include "app/bridges/BridgeUi.h"
#include "app/login/AccountMoveInMenu.h"
#include "app/login/AccountMoveOutMenu.h"
#include "app/login/LoginRequests.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "platform/base/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::App {

namespace {

// Shared by both menus. The click holds the menu's component weakly, so a click that arrives after
// the component is gone does nothing instead of reaching a dead pointer.
template <class Menu>
platform::GameObject* CloseButton(platform::GameObject& menu, const BridgeUi::Font& font,
                                  Menu* logic) {
    platform::WeakRef<Menu> owner(logic);
    return BridgeUi::Button(menu, "BtnCancel", "X", font, 400,
                            [owner] {
                                if (auto* l = owner.Get())
                                    BridgeUi::Close(l->GetGameObject());
                            })
        ->GetGameObject();
}

}  // namespace

// The host keeps this builder under the menu's name. Init comes last in it because it sends the
// request whose reply Show writes into the labels, so their pointers have to be set by then.
void AccountMoveOutMenu::Register() {
    AppMenuHost::Register(MenuName, [](platform::GameObject& menu, const BridgeUi::Font& font) {
        auto* logic = menu.AddComponent<AccountMoveOutMenu>();
        logic->_btnCancel = CloseButton(menu, font, logic);
        logic->_txtId = BridgeUi::Label(menu, "TxtId", font, 100);
        logic->_txtPassword = BridgeUi::Label(menu, "TxtPassword", font, 0);
        logic->_txtValidTime = BridgeUi::Label(menu, "TxtValidTime", font, -100);
        // Each value right under a caption saying what it is: three bare numbers read as nothing,
        // and a caption a line's gap above its value read as apart from it.
        for (const auto& [name, caption, y] :
             {std::tuple{"CaptionId", "引继ID", 132.0f},
              std::tuple{"CaptionPassword", "密码", 32.0f},
              std::tuple{"CaptionValidTime", "有效期至", -68.0f}}) {
            // Each caption sits 32 above its value: 132 over 100, 32 over 0 and -68 over -100.
            // Moving a value means moving its caption with it.
            platform::ui::UiLabel* label = BridgeUi::Label(menu, name, font, y);
            label->SetFontSize(24);
            label->SetText(caption);
        }
        logic->Init();
    });
}

void AccountMoveOutMenu::Init() {
    StartMove();
}

// Asks for a new move code. Without an HTTP client the step is reported as skipped and the labels
// keep what they were built with.
void AccountMoveOutMenu::StartMove() {
    auto* rest = Orvex::Net::OXRestClient::Instance();
    if (rest == nullptr) {
        AppSeams::Skipped("OXRestClient", "the account move code");
        return;
    }
    // The reply can arrive after the player closed the menu, hence the weak reference; it is then
    // dropped.
    platform::WeakRef<AccountMoveOutMenu> self(this);
    LoginRequests::MoveAccountOut(*rest, [self](const Orvex::Message::AccountMoveMsg& reply) {
        if (auto* me = self.Get())
            me->Show(reply);
    });
}

void AccountMoveOutMenu::Show(const Orvex::Message::AccountMoveMsg& reply) {
    if (_txtId != nullptr)
        _txtId->SetText(std::to_string(reply.moveid()));
    if (_txtPassword != nullptr)
        _txtPassword->SetText(reply.password());
    // A reply without a validity time leaves this label untouched. Otherwise the timestamp is
    // turned into local time, passed through the client's offset check and shown as a date without
    // the time of day.
    if (_txtValidTime != nullptr && reply.has_validtime()) {
        const platform::DateTime valid = platform::DateTime::FromTimestamp(
                                             reply.validtime().seconds(), reply.validtime().nanos())
                                             .ToLocalTime();
        _txtValidTime->SetText(Flint::ClientTime::VerifyOffset(valid).ToString("yyyy-MM-dd"));
    }
}

void AccountMoveInMenu::Register() {
    AppMenuHost::Register(MenuName, [](platform::GameObject& menu, const BridgeUi::Font& font) {
        auto* logic = menu.AddComponent<AccountMoveInMenu>();
        logic->_btnCancel = CloseButton(menu, font, logic);
        // The move is the Japanese edition's: its fields say what they take in its words.
        logic->_txtId = BridgeUi::Input(menu, "TxtId", font, 100, "引き継ぎID");
        logic->_txtPassword = BridgeUi::Input(menu, "TxtPassword", font, 0, "パスワード");
        platform::WeakRef<AccountMoveInMenu> owner(logic);
        logic->_btnConfirm =
            BridgeUi::Button(menu, "BtnConfirm",
                             BridgeUi::InEdition("확인", "決定", "確定", "确定"), font, -200,
                             [owner] {
                                 if (auto* l = owner.Get())
                                     l->Move();
                             })
                ->GetGameObject();
        logic->Init();
    });
}

void AccountMoveInMenu::Init() {}

// from_chars takes no leading blank or sign and reports overflow, and the stop check refuses
// trailing characters. "123" gives 123; "12a" stops at the "a", "4294967296" is one past the
// largest 32-bit value, and both give nothing. So does an empty text.
std::optional<std::uint32_t> AccountMoveInMenu::ParseMoveId(const std::string& text) {
    std::uint32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return id;
}

// Checks the id first, so a bad one gets its message even when no result callback is set. Whoever
// opens the menu must set MoveInResult, without which nothing is sent, and ServerID, which goes
// out with the request.
void AccountMoveInMenu::Move() {
    const std::optional<std::uint32_t> id =
        ParseMoveId(_txtId != nullptr ? _txtId->Value() : std::string());
    if (!id) {
        BridgeUi::FloatText(Orvex::UI::TranslationManager::GetTransResultById(BadIdTextId));
        return;
    }
    if (!MoveInResult)
        return;
    auto* rest = Orvex::Net::OXRestClient::Instance();
    if (rest == nullptr) {
        AppSeams::Skipped("OXRestClient", "the account move");
        return;
    }
    platform::WeakRef<AccountMoveInMenu> self(this);
    // The id is copied into the reply handler because the player can edit the field while the
    // request is under way; the result has to name the character that was asked for.
    const std::uint32_t typed = *id;
    LoginRequests::MoveAccountIn(*rest, typed,
                                 _txtPassword != nullptr ? _txtPassword->Value() : std::string(),
                                 ServerID, [self, typed](const Orvex::Message::CommonMsg& reply) {
                                     auto* me = self.Get();
                                     if (me == nullptr)
                                         return;
                                     // The callback is copied out before the menu closes, since
                                     // closing can take the component and its fields with it. From
                                     // Close on, only the copy is used. The callback gets the
                                     // typed id on success and 0 when the account centre refused.
                                     auto result = me->MoveInResult;
                                     BridgeUi::Close(me->GetGameObject());
                                     if (result)
                                         result(reply.success() ? typed : 0);
                                 });
}

}  // namespace Orvex::App
