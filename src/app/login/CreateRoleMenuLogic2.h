// CreateRoleMenuLogic2: the login menu "CreateRoleMenu2". Its auth face holds the auth button; its
// character face, started with the account centre's reply, picks a server (the stored last one, else
// the default), binds the client to it, takes the player's character there or creates one, and hands
// the character to the login callback. The menu is never cached: each opening starts uninitialised.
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
#include "platform/engine/WeakRef.h"
#include "framework/FlintBehaviour.h"
#include "framework/IMenuBase.h"
#include "platform/engine/Task.h"
#include "platform/rx/ReactiveProperty.h"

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

    // The headless auto-login: press the auth button once the auth face is up, and create a character
    // of this name when the account has none on the chosen server.
    static inline std::optional<std::string> AutoLoginName;
    static inline bool AutoPressed = false;  // the auto-login presses once per run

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
    // The enter button: logs in with the shown character (the auto-login does so at once).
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

    void Start() override;
    void Update() override;

    platform::GameObject* _btnAuth = nullptr;
    platform::GameObject* _btnEnter = nullptr;

private:
    // Shows the widgets of the state's face.
    void OnCreateTypeChange(CreateType type);
    void Bind(const Orvex::Config::ServerListItem& server);
    std::vector<std::uint32_t> CharactersOn(std::int32_t serverId) const;

    bool _inited = false;
    std::function<void()> _authAction;
    ILoginMenu::DoLogin _doLogin;
    std::optional<Orvex::Message::CenterAuthMsg> _authMsg;
    std::shared_ptr<Orvex::Config::ServerListItem> _selectServer;
    std::optional<Orvex::Data::SimpleUserData> _selectUser;
    std::map<std::uint32_t, Orvex::Data::SimpleUserData> _cachedSud;
    platform::rx::ReactiveProperty<CreateType> _createType{CreateType::Auth};
    UIShowCreateUser _createUser;
    platform::WeakRef<UIShowServerList> _serverList;
};

}  // namespace Orvex::App
