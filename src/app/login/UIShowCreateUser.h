// UIShowCreateUser: the character creation panel of the login menu. It waits for a name (typed, or
// given by the headless auto-login), asks the game server to create the character and completes with
// the new character's summary; the Korean edition offers no random names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "DataStructs/SimpleUserData.pb.h"
#include "platform/engine/Task.h"

namespace Orvex::Config {
class ServerListItem;
}

namespace Orvex::App {

class UIShowCreateUser {
public:
    static constexpr int CreateFailedTextId = 10585;

    // Waits for Submit (or CancelAsync, which completes with none), then creates the character.
    platform::Task<std::optional<Orvex::Data::SimpleUserData>> ShowAndCreateUserAsync(
        std::function<void()> onCancel);
    // The name the player confirmed; a creation the server refuses waits for the next one.
    void Submit(std::string name);
    void CancelAsync();
    bool IsWaiting() const { return _waiting; }
    bool IsCharacterMovedIn() const { return false; }
    static constexpr int InvalidNameTextId = 30019;  // "用户名包含非法字符"
    // No whitespace of any kind (the ideographic space included); an empty name passes to the server.
    static bool CheckInputIsValidName(std::string_view name);
    // The id in a successful creation reply's message; none when it is not a decimal number.
    static std::optional<std::uint32_t> ParseCreatedId(const std::string& message);

private:
    bool _waiting = false;
    bool _cancelled = false;
    std::optional<std::string> _name;
};

}  // namespace Orvex::App
