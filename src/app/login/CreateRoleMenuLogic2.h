// CreateRoleMenuLogic2: the login menu "CreateRoleMenu2". Its auth face holds the auth button; its
// character face, started with the account centre's reply, picks a server (the stored last one, else
// the default), binds the client to it, takes the player's character there or creates one, and hands
// the character to the login callback. The menu is never cached: each opening starts uninitialised.
// The character view shows the summary's numbers and standing figure, which a horizontal drag turns;
// a held press shows the character id.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "app/AppSeams.h"
#include "app/login/UIShowCreateUser.h"
#include "app/login/UIShowServerList.h"
#include "platform/base/Vector2.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"
#include "platform/engine/Task.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::App {

class CreateRoleMenuLogic2 : public Flint::FlintBehaviour, public Flint::IMenuBase {
public:
    enum class CreateType : std::int32_t {
        Auth = 0,
        ShowCharacter = 1,
        Create = 2,
        ServerList = 3
    };

    static constexpr const char* LAST_SELECTED_SERVERKEY = "LastSelectedServer";
    static constexpr const char* LAST_SELECTED_ROLE_INDEX = "LastSelectedRoleIndex";
    static constexpr int SuspendedTextId = 10369;  // "账号已被封禁！"

    // Makes "CreateRoleMenu2" openable by the fallback menus and installs the login-menu seam.
    static void Install();

    // The main hub's announcements: this edition shows none; the Japanese edition's notice page
    // opens in "WebAnnounceMenu" and completes (true) once that menu has closed.
    static constexpr bool NeedAnnounce = false;
    static platform::Task<bool> ShowAnnounce();
    static platform::Task<bool> ShowJpAnnounce(std::string url);

    void InitAsAuthMenu(std::function<void()> authAction);
    void InitMenu(const Orvex::Message::CenterAuthMsg& authMsg, ILoginMenu::DoLogin doLogin);
    // The auth button.
    void Auth();

    CreateType State() const { return _createType.Value(); }
    UIShowCreateUser& CreateUser() { return _createUser; }
    const Orvex::Config::ServerListItem* SelectedServer() const { return _selectServer.get(); }

    platform::Task<bool> ShowCharacter(bool forceServerList);
    // The server list with the bound server preselected; none when the panel is missing or the
    // player switched account.
    platform::Task<std::optional<Orvex::Config::ServerListItem>> ChooseServer();
    platform::Task<std::optional<Orvex::Data::SimpleUserData>> GetCharacterOfServer(
        Orvex::Config::ServerListItem server, int tryTimes);
    platform::Task<std::optional<Orvex::Data::SimpleUserData>> GetData(std::uint32_t id);
    void Login(const Orvex::Data::SimpleUserData& data, bool isCreate);
    // The enter button: logs in with the shown character.
    void Enter();
    const std::optional<Orvex::Data::SimpleUserData>& SelectedUser() const { return _selectUser; }
    static bool HasCharacterInServer(const Orvex::Message::CenterAuthMsg& authMsg,
                                     const Orvex::Config::ServerListItem& server);
    // Copies the seeded tables ("RandomName.js", "Show.js") from the application's read-only
    // folder when the persistent folder has none yet.
    static void SeedTables();
    UIShowServerList* ServerListPanel() const { return _serverList.Get(); }
    void SetServerListPanel(UIShowServerList* panel) {
        _serverList = platform::WeakRef<UIShowServerList>(panel);
    }

    // The server of the list the default-server choice takes (see the definition).
    static const Orvex::Config::ServerListItem* DefaultServer(
        const Orvex::Config::ServerList& list, const std::optional<std::string>& storedName);

    // The character view: numbers, name and standing figure of the summary; none empties it.
    void ShowPlayerView(const std::optional<Orvex::Data::SimpleUserData>& data);
    // The next character of the bound server's list (wrapping), or its first.
    platform::Task<void> SwitchCharacter();
    // Hides the developer controls.
    void CheckDebug();
    // The return and cut-scene buttons end the waits of both panels first.
    void CancelWaits();
    // One degree about the vertical axis per unit of horizontal drag (right turns negative).
    void RotatePlayerUIOnDrag(platform::Vector2 delta);
    // A press shows the id after 0.1 s; the release hides it.
    void OnUserIdPress(bool pressed);
    // The menu's panel fades from 1 to 0 over a second.
    platform::Routine LerpUi();
    static constexpr float ShowUserIdDelay = 0.1f;
    static constexpr float FadeSeconds = 1.0f;

    void Start() override;

    platform::GameObject* _btnAuth = nullptr;
    platform::GameObject* _btnEnter = nullptr;
    platform::GameObject* _showCharacterHolder = nullptr;
    platform::GameObject* _createHolder = nullptr;
    platform::GameObject* _serverListHolder = nullptr;
    platform::GameObject* _viewHolder = nullptr;
    platform::GameObject* _standOnBoy = nullptr;
    platform::GameObject* _standOnGril = nullptr;
    platform::GameObject* _btnReturn = nullptr;
    platform::GameObject* _btnCg = nullptr;
    platform::GameObject* _btnShowUserId = nullptr;
    platform::GameObject* _userIdHolder = nullptr;
    platform::GameObject* _btnAnnounce = nullptr;
    platform::GameObject* _btnDelete = nullptr;
    platform::GameObject* _btnSwitch = nullptr;
    platform::GameObject* _btnNew = nullptr;
    platform::ui::UiLabel* _characterName = nullptr;
    platform::ui::UiLabel* _battlePoint = nullptr;
    platform::ui::UiLabel* _levelTxt = nullptr;
    platform::ui::UiLabel* _rankTxt = nullptr;
    platform::ui::UiLabel* _userIdTxt = nullptr;
    platform::ui::UiLabel* _selectServerName = nullptr;
    platform::ui::UiLabel* _selectServerNameCreate = nullptr;

private:
    platform::Routine ShowUserId();
    platform::Task<void> RunCharacterFace();
    // Shows the widgets of the state's face.
    void OnCreateTypeChange(CreateType type);
    void Bind(const Orvex::Config::ServerListItem& server);
    std::vector<std::uint32_t> CharactersOn(std::int32_t serverId) const;

    bool _inited = false;
    std::string _dataFailure;  // why the last summary did not arrive
    std::function<void()> _authAction;
    ILoginMenu::DoLogin _doLogin;
    std::optional<Orvex::Message::CenterAuthMsg> _authMsg;
    std::shared_ptr<Orvex::Config::ServerListItem> _selectServer;
    std::optional<Orvex::Data::SimpleUserData> _selectUser;
    std::map<std::uint32_t, Orvex::Data::SimpleUserData> _cachedSud;
    platform::rx::ReactiveProperty<CreateType> _createType{CreateType::Auth};
    UIShowCreateUser _createUser;
    platform::WeakRef<UIShowServerList> _serverList;
    platform::Coroutine _corShowUserId;
};

}  // namespace Orvex::App
