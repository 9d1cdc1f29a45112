#include "app/VersionHelper.h"
#include "app/login/CreateRoleMenuLogic2.h"

#include <algorithm>

#include "Configs/ServerList.pb.h"
#include "app/AppManager.h"
#include "app/AppMenuHost.h"
#include "app/AppText.h"
#include "app/bridges/BridgeUi.h"
#include "app/bridges/WebViewMenuLogic.h"
#include "app/login/AccountMoveInMenu.h"
#include "app/login/AccountMoveOutMenu.h"
#include "data/core/ServerListRules.h"
#include "framework/AssetBundleManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/rx/Disposable.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"

namespace Orvex::App {

namespace {

// The login-menu seam over the component on the opened menu.
class LoginMenuSeam : public ILoginMenu {
public:
    void InitAsAuthMenu(platform::GameObject* menu, std::function<void()> authAction) override {
        if (auto* logic = menu->GetComponent<CreateRoleMenuLogic2>())
            logic->InitAsAuthMenu(std::move(authAction));
    }
    void InitMenu(platform::GameObject* menu, const Orvex::Message::CenterAuthMsg& reply,
                  DoLogin doLogin) override {
        if (auto* logic = menu->GetComponent<CreateRoleMenuLogic2>())
            logic->InitMenu(reply, std::move(doLogin));
    }
};

void BuildLoginMenu(platform::GameObject& menu,
                    const std::shared_ptr<platform::ui::DynamicFont>& font) {
    auto* logic = menu.AddComponent<CreateRoleMenuLogic2>();
    platform::WeakRef<CreateRoleMenuLogic2> owner(logic);
    logic->_btnAuth = BridgeUi::Button(menu, "BtnAuth", "로그인", font, -400, [owner] {
                          if (auto* l = owner.Get())
                              l->Auth();
                      })->GetGameObject();
    logic->_btnEnter = BridgeUi::Button(menu, "BtnEnter", "게임 시작", font, -520, [owner] {
                           if (auto* l = owner.Get())
                               l->Enter();
                       })->GetGameObject();
    logic->SetServerListPanel(UIShowServerList::Create(menu));
}

std::string Key(const char* stem, std::uint32_t accountId) {
    return stem + std::to_string(accountId);
}

}  // namespace

void CreateRoleMenuLogic2::Install() {
    static LoginMenuSeam seam;
    AppMenuHost::Register(AppManager::LoginMenuName, BuildLoginMenu);
    AccountMoveInMenu::Register();
    AccountMoveOutMenu::Register();
    AppSeams::Current().LoginMenu = &seam;
}

platform::Task<bool> CreateRoleMenuLogic2::ShowAnnounce() {
    co_return false;
}

platform::Task<bool> CreateRoleMenuLogic2::ShowJpAnnounce(std::string url) {
    co_await WebViewMenuLogic::Open(std::move(url), WebViewMenuLogic::AnnounceMenuName);
    co_return true;
}

void CreateRoleMenuLogic2::InitAsAuthMenu(std::function<void()> authAction) {
    _authAction = std::move(authAction);
    _createType.SetValue(CreateType::Auth);
}

void CreateRoleMenuLogic2::Auth() {
    if (_authAction)
        _authAction();
}

void CreateRoleMenuLogic2::Update() {
    if (AutoLoginName && !AutoPressed && _authAction && _createType.Value() == CreateType::Auth) {
        AutoPressed = true;
        Auth();
    }
    if (AutoLoginName && _createUser.IsWaiting())
        _createUser.Submit(*AutoLoginName);
}

void CreateRoleMenuLogic2::InitMenu(const Orvex::Message::CenterAuthMsg& authMsg,
                                    ILoginMenu::DoLogin doLogin) {
    if (_inited)
        return;
    _inited = true;
    _doLogin = std::move(doLogin);
    _authMsg = authMsg;
    ShowCharacter(false);
}

const Orvex::Config::ServerListItem* CreateRoleMenuLogic2::DefaultServer(
    const Orvex::Config::ServerList& list, const std::optional<std::string>& storedName) {
    if (storedName) {
        // Several servers may carry the stored name; the first of the list is taken.
        for (const auto& entry : list.contents()) {
            if (entry.value().name() == *storedName)
                return &entry.value();
        }
        return nullptr;
    }
    try {
        return Orvex::Config::ServerListRules::AutoChoose(list, platform::Application::Identifier(),
                                                          VersionHelper::ClientVersionText(),
                                                          std::nullopt);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("default server: ") + e.what());
        return nullptr;
    }
}

platform::Task<bool> CreateRoleMenuLogic2::ShowCharacter(bool forceServerList) {
    if (!_authMsg)
        co_return false;
    const std::uint32_t account = _authMsg->account().id();
    const std::optional<std::string> stored =
        platform::PlayerPrefs::TryGetString(Key(LAST_SELECTED_SERVERKEY, account));
    const Orvex::Config::ServerListItem* chosen = DefaultServer(_authMsg->serverlist(), stored);
    std::optional<Orvex::Config::ServerListItem> server;
    if (chosen == nullptr || chosen->status() == Orvex::Config::OFFLINE || forceServerList) {
        _createType.SetValue(CreateType::ServerList);
        server = co_await ChooseServer();
        if (!server)
            co_return false;
    } else {
        server = *chosen;
    }
    std::optional<Orvex::Data::SimpleUserData> character =
        co_await GetCharacterOfServer(*server, 0);
    if (!character)
        co_return false;
    _selectUser = *character;
    _createType.SetValue(CreateType::ShowCharacter);
    if (AutoLoginName)
        Login(*character, false);
    co_return true;
}

void CreateRoleMenuLogic2::Enter() {
    if (_selectUser)
        Login(*_selectUser, false);
}

platform::Task<std::optional<Orvex::Config::ServerListItem>> CreateRoleMenuLogic2::ChooseServer() {
    UIShowServerList* panel = _serverList.Get();
    if (panel == nullptr || !_authMsg) {
        AppSeams::Skipped("UIShowServerList", "choosing a server");
        co_return std::nullopt;
    }
    std::optional<Orvex::Config::ServerListItem> preselect;
    if (_selectServer)
        preselect = *_selectServer;
    co_return co_await panel->ShowAndGetServerAsync(*_authMsg, preselect);
}

bool CreateRoleMenuLogic2::HasCharacterInServer(const Orvex::Message::CenterAuthMsg& authMsg,
                                                const Orvex::Config::ServerListItem& server) {
    for (const auto& entry : authMsg.account().characters()) {
        if (entry.key() == server.id())
            return entry.value().characters_size() > 0;
    }
    return false;
}

void CreateRoleMenuLogic2::SeedTables() {
    for (const char* table : {"RandomName", "Show"}) {
        const auto target = platform::Paths::PersistentDataPath() / (std::string(table) + ".js");
        if (platform::Files::Exists(target))
            continue;
        const auto source = platform::Paths::StreamingAssetsPath() / (std::string(table) + ".json");
        const std::optional<platform::Bytes> bytes = platform::Files::TryReadAllBytes(source);
        if (!bytes) {
            Flint::FlintLog::LogWarning(std::string("no seeded table ") + table + ".json");
            continue;
        }
        try {
            platform::Files::WriteAllBytes(target, *bytes);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("seeding ") + table + ".js failed: " + e.what());
        }
    }
}

void CreateRoleMenuLogic2::Start() {
    SeedTables();
    platform::WeakRef<CreateRoleMenuLogic2> self(this);
    _createType
        .Subscribe([self](CreateType type) {
            if (auto* me = self.Get())
                me->OnCreateTypeChange(type);
        })
        .AddTo(this);
}

void CreateRoleMenuLogic2::OnCreateTypeChange(CreateType type) {
    if (_btnAuth != nullptr)
        _btnAuth->SetActive(type == CreateType::Auth);
    if (_btnEnter != nullptr)
        _btnEnter->SetActive(type == CreateType::ShowCharacter);
    if (auto* list = _serverList.Get())
        list->GetGameObject()->SetActive(type == CreateType::ServerList);
}

std::vector<std::uint32_t> CreateRoleMenuLogic2::CharactersOn(std::int32_t serverId) const {
    if (!_authMsg)
        return {};
    for (const auto& entry : _authMsg->account().characters()) {
        if (entry.key() == serverId)
            return {entry.value().characters().begin(), entry.value().characters().end()};
    }
    return {};
}

void CreateRoleMenuLogic2::Bind(const Orvex::Config::ServerListItem& server) {
    if (auto* tcp = Orvex::Net::OXTCPManager::Instance())
        tcp->Init(server.tcp(), static_cast<std::int32_t>(server.port()), server.ip());
    if (auto* rest = Orvex::Net::OXRestClient::Instance())
        rest->API().SetValue(server.rpc());
    if (auto* bundles = Flint::AssetBundleManager::Instance()) {
        bundles->AssetbundlePath =
            Flint::AssetBundleManager::StaticContentsUrl("http://" + server.ip());
    }
    platform::PlayerPrefs::SetString(Key(LAST_SELECTED_SERVERKEY, _authMsg->account().id()),
                                     server.name());
    _selectServer = std::make_shared<Orvex::Config::ServerListItem>(server);
    Flint::FlintLog::Log("[CreateRole]:: server select" + server.ShortDebugString());
}

platform::Task<std::optional<Orvex::Data::SimpleUserData>>
CreateRoleMenuLogic2::GetCharacterOfServer(Orvex::Config::ServerListItem server, int tryTimes) {
    if (tryTimes > 10)
        co_return std::nullopt;
    Bind(server);
    const std::vector<std::uint32_t> characters = CharactersOn(server.id());
    if (!characters.empty()) {
        Orvex::Net::OXRestClient::LogDeviceGuide(90006);
        std::int32_t index = platform::PlayerPrefs::GetInt(
            Key(LAST_SELECTED_ROLE_INDEX, _authMsg->account().id()), 0);
        if (index < 0 || static_cast<std::size_t>(index) >= characters.size())
            index = 0;
        std::optional<Orvex::Data::SimpleUserData> data =
            co_await GetData(characters[static_cast<std::size_t>(index)]);
        if (data)
            co_return data;
        _createType.SetValue(CreateType::ServerList);
        std::optional<Orvex::Config::ServerListItem> other = co_await ChooseServer();
        if (!other)
            co_return std::nullopt;
        co_return co_await GetCharacterOfServer(*other, tryTimes + 1);
    }
    _createType.SetValue(CreateType::Create);
    Orvex::Net::OXRestClient::LogDeviceGuide(90006);
    platform::WeakRef<CreateRoleMenuLogic2> self(this);
    std::optional<Orvex::Data::SimpleUserData> created =
        co_await _createUser.ShowAndCreateUserAsync(
            [self] {
                if (auto* me = self.Get())
                    me->ShowCharacter(true);
            },
            server);
    if (!created || self.Get() == nullptr)
        co_return std::nullopt;
    // A moved-in character is shown like one the account already had.
    if (_createUser.IsCharacterMovedIn())
        co_return co_await GetData(created->id());
    Login(*created, true);
    co_return std::nullopt;
}

platform::Task<std::optional<Orvex::Data::SimpleUserData>> CreateRoleMenuLogic2::GetData(
    std::uint32_t id) {
    if (auto it = _cachedSud.find(id); it != _cachedSud.end())
        co_return it->second;
    auto* rest = Orvex::Net::OXRestClient::Instance();
    if (rest == nullptr)
        co_return std::nullopt;
    std::optional<Orvex::Data::SimpleUserData> data;
    std::string failure;
    try {
        data = co_await rest->GetSimpleData(id, false);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!data) {
        Flint::FlintLog::LogError("character summary " + std::to_string(id) +
                                  " not fetched: " + failure);
        co_return std::nullopt;
    }
    _cachedSud[id] = *data;
    co_return data;
}

void CreateRoleMenuLogic2::Login(const Orvex::Data::SimpleUserData& data, bool isCreate) {
    if (!_selectServer)
        return;
    if (data.suspended()) {
        if (auto* dialogs = AppSeams::Current().Dialogs)
            dialogs->PopFloatingBar(AppText::Get(SuspendedTextId, "账号已被封禁！"));
        return;
    }
    Orvex::Data::UserData::SetServerId(_selectServer->id());
    const std::int32_t serverId = _selectServer->id();
    const std::uint32_t account = _authMsg ? _authMsg->account().id() : 0;
    const std::vector<std::uint32_t> characters = CharactersOn(serverId);
    auto position = std::find(characters.begin(), characters.end(), data.id());
    platform::PlayerPrefs::SetInt(Key(LAST_SELECTED_ROLE_INDEX, account),
                                  position == characters.end()
                                      ? 0
                                      : static_cast<std::int32_t>(position - characters.begin()));
    if (_doLogin)
        _doLogin(data.id(), isCreate);
    platform::GameObject::Destroy(GetGameObject());
}

}  // namespace Orvex::App
