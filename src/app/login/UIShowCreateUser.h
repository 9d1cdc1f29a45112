// UIShowCreateUser: the character creation panel of the login menu. It waits for a name (typed, or
// given by the headless auto-login), asks the game server to create the character and completes with
// the new character's summary; the Korean edition offers no random names. The sex buttons choose the
// preview's look, shown as the hero model under the panel's view holder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "platform/engine/Task.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class GameObject;
namespace ui {
class UiInputField;
}
}  // namespace platform

namespace Orvex::Config {
class ServerListItem;
}

namespace Orvex::App {

class UIShowCreateUser {
public:
    static constexpr int CreateFailedTextId = 10585;

    // Waits for Submit (or CancelAsync, which completes with none), then creates the character.
    platform::Task<std::optional<Orvex::Data::SimpleUserData>> ShowAndCreateUserAsync(
        std::function<void()> onCancel, const Orvex::Config::ServerListItem& selectServer);
    // The name the player confirmed; a creation the server refuses waits for the next one.
    void Submit(std::string name);
    // The create button: submits the name field's text.
    void OnSubmitClicked();
    void SetRandomName(bool isBoy);
    // The selection effect, the preview's gender, a random name while the player has typed none,
    // and the preview model.
    void OnSexChange(bool isBoy);
    bool IsBoy() const { return _isBoy.Value(); }
    void SetIsBoy(bool isBoy) { _isBoy.SetValue(isBoy); }
    const Orvex::Data::SimpleUserData& Preview() const { return _preview; }
    bool HasUserInputName() const { return _hasUserInputName; }
    void CancelAsync();
    bool IsWaiting() const { return _waiting; }
    // Why the last submitted name was refused (the client's name rule or the server's message), once;
    // none while no refusal is new.
    std::optional<std::string> TakeRefusal() { return std::exchange(_refusal, std::nullopt); }
    // The result is a character moved in from another account (only its id is known).
    bool IsCharacterMovedIn() const { return _isCharacterMovedIn; }
    // Opens "AccountMoveInMenu" for the chosen server; its result comes back to OnMoveInResult.
    void MoveInAccount();
    // 0: nothing moved, the panel keeps waiting; else the moved-in character is the result.
    void OnMoveInResult(std::uint32_t moveInId);
    static constexpr int InvalidNameTextId = 30019;  // "用户名包含非法字符"
    // No whitespace of any kind (the ideographic space included); an empty name passes to the server.
    static bool CheckInputIsValidName(std::string_view name);
    // The id in a successful creation reply's message; none when it is not a decimal number.
    static std::optional<std::uint32_t> ParseCreatedId(const std::string& message);

    platform::GameObject* _btnCreate = nullptr;
    platform::GameObject* _btnRandom = nullptr;
    platform::GameObject* _btnBoy = nullptr;
    platform::GameObject* _btnGirl = nullptr;
    platform::GameObject* _effectBoy = nullptr;
    platform::GameObject* _effectGirl = nullptr;
    platform::GameObject* _btnMoveAccount = nullptr;
    platform::GameObject* _btnReturnCreate = nullptr;
    platform::GameObject* _viewHolder = nullptr;
    platform::ui::UiInputField* _inputCName = nullptr;

private:
    // Binds the panel's widgets for this opening.
    void AddClickEvent();

    platform::rx::ReactiveProperty<bool> _isBoy{true};  // kept between openings
    platform::rx::Disposable _sub;
    Orvex::Data::SimpleUserData _preview;
    bool _hasUserInputName = false;
    bool _useRandomName = true;
    bool _settingName = false;  // the panel writes the field itself: no input of the player
    bool _waiting = false;
    bool _cancelled = false;
    bool _isCharacterMovedIn = false;
    std::int32_t _serverId = 0;
    std::optional<std::uint32_t> _movedIn;
    // Lets the move-in menu's callback tell that the panel is gone.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    std::optional<std::string> _name;
    std::optional<std::string> _refusal;
};

}  // namespace Orvex::App
