#include "app/login/UIShowCreateUser.h"

#include <charconv>
#include <memory>

#include "Messages/LoginMsg.Proto.pb.h"
#include "app/AppSeams.h"
#include "app/AppText.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"

namespace Orvex::App {

std::optional<std::uint32_t> UIShowCreateUser::ParseCreatedId(const std::string& message) {
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), id);
    if (message.empty() || error != std::errc() || end != message.data() + message.size()) return std::nullopt;
    return id;
}

void UIShowCreateUser::Submit(std::string name) { _name = std::move(name); }

void UIShowCreateUser::CancelAsync() { _cancelled = true; }

platform::Task<std::optional<Orvex::Data::SimpleUserData>> UIShowCreateUser::ShowAndCreateUserAsync(std::function<void()> onCancel) {
    _waiting = true;
    _cancelled = false;
    for (;;) {
        while (!_name && !_cancelled) co_await platform::Task<void>::Delay(1);
        if (_cancelled) {
            _waiting = false;
            if (onCancel) onCancel();
            co_return std::nullopt;
        }
        const std::string name = *std::exchange(_name, std::nullopt);
        auto* rest = Orvex::Net::OXRestClient::Instance();
        if (rest == nullptr) {
            _waiting = false;
            co_return std::nullopt;
        }
        auto reply = std::make_shared<std::optional<Orvex::Message::LoginMsg>>();
        rest->CreateCharacter(name, [reply](const Orvex::Message::LoginMsg& r) { *reply = r; }, true);
        while (!reply->has_value()) co_await platform::Task<void>::Delay(1);
        const Orvex::Message::LoginMsg& created = **reply;
        if (!created.success()) {
            Flint::FlintLog::LogError("character creation refused: " + created.message());
            if (auto* dialogs = AppSeams::Current().Dialogs) dialogs->PopFloatingBar(created.message());
            continue;
        }
        const std::optional<std::uint32_t> id = ParseCreatedId(created.message());
        if (!id) {
            // A success whose id does not read is no character: say so and let the player try again.
            Flint::FlintLog::LogError("character creation answered no id: " + created.message());
            if (auto* dialogs = AppSeams::Current().Dialogs) {
                dialogs->PopFloatingBar(AppText::Get(CreateFailedTextId, "创建角色失败") + " " + created.message());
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
