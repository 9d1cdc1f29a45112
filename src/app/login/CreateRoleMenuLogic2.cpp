/*
 * Builds and runs the login menu, from the login button through server choice and the character or
 * creation view to entering the game. InitMenu stores the account centre's reply and starts
 * ShowCharacter, which settles a server; GetCharacterOfServer then points the network clients at
 * it and fetches a summary or opens creation. The value _createType decides which view is visible,
 * through the subscription made in Start. Login hands the chosen id to the stored login action and
 * destroys the menu, so code that resumes after a wait has to allow for the menu being gone.
 */
#include "app/VersionHelper.h"
#include "app/login/CreateRoleMenuLogic2.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Configs/ServerList.pb.h"
#include "app/AppManager.h"
#include "app/AppMenuHost.h"
#include "app/AppText.h"
#include "app/bridges/BridgeUi.h"
#include "app/bridges/WebViewMenuLogic.h"
#include "app/login/AccountMoveInMenu.h"
#include "app/login/AccountMoveOutMenu.h"
#include "app/login/LoginRequests.h"
#include "data/core/ServerListRules.h"
#include "framework/AssetBundleManager.h"
#include "framework/AudioManager.h"
#include "platform/engine/AudioSource.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/RestException.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/rx/Disposable.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "state/model/UserData.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::App {

namespace {

// The login-menu seam over the component on the opened menu.
class LoginMenuSeam : public ILoginMenu {
public:
    // A menu object without the component is passed over and the action dropped, here and in
    // InitMenu.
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

platform::GameObject* Node(platform::GameObject& parent, const char* name, float y = 0) {
    platform::GameObject* o = platform::GameObject::Create(name, &parent);
    o->GetTransform()->SetLocalPosition({0, y, 0});
    return o;
}

// The character view: the standing figures in a holder turned by dragging its parent, the numbers,
// the bound server, the enter, return, cut-scene and user-id buttons and the developer controls.
void BuildCharacterView(CreateRoleMenuLogic2& logic, platform::GameObject& menu,
                        const BridgeUi::Font& font) {
    platform::WeakRef<CreateRoleMenuLogic2> owner(&logic);
    // Wraps an action on the menu logic into a click handler that holds the logic weakly, so the
    // buttons below need no check of their own for a destroyed menu.
    auto on = [owner](auto action) {
        return [owner, action] {
            if (auto* l = owner.Get())
                action(*l);
        };
    };
    platform::GameObject& view = *Node(menu, "ShowCharacter");
    logic._showCharacterHolder = &view;
    platform::GameObject* drag = Node(view, "ViewDrag", 200);
    platform::ui::UiEventListener::Get(drag)->onDrag.Replace(
        [owner](platform::GameObject*, platform::Vector2 delta) {
            if (auto* l = owner.Get())
                l->RotatePlayerUIOnDrag(delta);
        });
    logic._viewHolder = Node(*drag, "ViewHolder");
    logic._standOnBoy = Node(*logic._viewHolder, "StandOnBoy");
    logic._standOnGril = Node(*logic._viewHolder, "StandOnGril");
    logic._characterName = BridgeUi::Label(view, "CharacterName", font, -100);
    logic._battlePoint = BridgeUi::Label(view, "BattlePoint", font, -160);
    // The rank and the level each right after its caption, as the town's bar reads them.
    const auto captioned = [&view, &font](const char* name, const char* caption, float y) {
        platform::ui::UiLabel* title =
            BridgeUi::Label(view, (std::string(name) + "Caption").c_str(), font, y);
        title->SetText(caption);
        title->SetAlignment(platform::ui::TextAlignment::Right);
        // Caption and value are shifted by the same 284 to opposite sides and aligned towards each
        // other, so the two texts face each other across the centre.
        title->GetTransform()->SetLocalPosition({-284, y, 0});
        platform::ui::UiLabel* value = BridgeUi::Label(view, name, font, y);
        value->SetAlignment(platform::ui::TextAlignment::Left);
        value->GetTransform()->SetLocalPosition({284, y, 0});
        return value;
    };
    logic._levelTxt = captioned("Level", "R.", -220);
    logic._rankTxt = captioned("Rank", "Lv.", -280);
    logic._selectServerName = BridgeUi::Label(view, "SelectServerName", font, -340);
    logic._btnEnter =
        BridgeUi::Button(view, "BtnEnter",
                         BridgeUi::InEdition("게임 시작", "ゲームスタート", "開始遊戲", "开始游戏"),
                         font, -520, on([](auto& l) { l.Enter(); }))
            ->GetGameObject();
    // The pending server choice or creation is cancelled first; otherwise the flow waiting on it
    // would go on beside the new one that ShowCharacter starts with the server list forced open.
    logic._btnReturn = BridgeUi::Button(view, "BtnReturn", "<", font, 560, on([](auto& l) {
                                            l.CancelWaits();
                                            l.ShowCharacter(true);
                                        }))
                           ->GetGameObject();
    logic._btnCg =
        BridgeUi::Button(view, "BtnCg", BridgeUi::InEdition("영상", "ムービー", "動畫", "动画"),
                         font, 500, on([](auto& l) {
                             // The cut-scene routine is started on the app manager, not on this
                             // menu, so it does not hang on the menu's own coroutines.
                             l.CancelWaits();
                             if (auto* app = AppManager::Instance())
                                 app->StartCoroutine(app->WaitForCG());
                         }))
            ->GetGameObject();
    // The click action stays empty: this button works by being held, through the press handler
    // below, which gets true on pressing and false on release.
    logic._btnShowUserId =
        BridgeUi::Button(view, "BtnShowUserId", "ID", font, 440, {})->GetGameObject();
    platform::ui::UiEventListener::Get(logic._btnShowUserId)
        ->onPress.Replace([owner](platform::GameObject*, bool pressed) {
            if (auto* l = owner.Get())
                l->OnUserIdPress(pressed);
        });
    logic._userIdHolder = Node(view, "UserIdHolder", 380);
    logic._userIdTxt = BridgeUi::Label(*logic._userIdHolder, "UserId", font, 0);
    logic._userIdHolder->SetActive(false);
    logic._btnAnnounce = BridgeUi::Button(view, "BtnAnnounce", "!", font, 320, [] {
                             CreateRoleMenuLogic2::ShowAnnounce();
                         })->GetGameObject();
    logic._btnDelete =
        BridgeUi::Button(view, "BtnDelete", "Delete", font, -580, {})->GetGameObject();
    logic._btnSwitch = BridgeUi::Button(view, "BtnSwitch", "Switch", font, -620,
                                        on([](auto& l) { l.SwitchCharacter(); }))
                           ->GetGameObject();
    logic._btnNew = BridgeUi::Button(view, "BtnNew", "New", font, -660, {})->GetGameObject();
}

// The creation view: the name field, sex, random, create, move-in and return buttons, the bound
// server and the holder of the preview model.
void BuildCreateView(CreateRoleMenuLogic2& logic, platform::GameObject& menu,
                     const BridgeUi::Font& font) {
    platform::GameObject& view = *Node(menu, "Create");
    logic._createHolder = &view;
    // The creation panel belongs to the menu logic; this function only fills in its widgets.
    // Buttons built with an empty action get no behaviour here.
    UIShowCreateUser& panel = logic.CreateUser();
    panel._viewHolder = Node(view, "ViewHolder", 200);
    logic._selectServerNameCreate = BridgeUi::Label(view, "SelectServerName", font, -340);
    panel._btnBoy = BridgeUi::Button(view, "BtnBoy", "♂", font, -200, {})->GetGameObject();
    panel._effectBoy = Node(*panel._btnBoy, "Effect");
    panel._btnGirl = BridgeUi::Button(view, "BtnGirl", "♀", font, -260, {})->GetGameObject();
    panel._effectGirl = Node(*panel._btnGirl, "Effect");
    panel._btnRandom = BridgeUi::Button(view, "BtnRandom", "?", font, -160, {})->GetGameObject();
    const auto edition = &BridgeUi::InEdition;
    panel._inputCName =
        BridgeUi::Input(view, "InputName", font, -100,
                        edition("캐릭터 이름", "キャラクター名", "請輸入角色名", "请输入角色名"));
    panel._btnCreate =
        BridgeUi::Button(view, "BtnCreate", edition("생성", "作成", "創建", "创建"), font, -520, {})
            ->GetGameObject();
    panel._btnMoveAccount =
        BridgeUi::Button(view, "BtnMoveAccount",
                         edition("계정 이전", "引き継ぎ", "帳號轉移", "账号转移"), font, -600, {})
            ->GetGameObject();
    panel._btnReturnCreate =
        BridgeUi::Button(view, "BtnReturn", "<", font, 560, {})->GetGameObject();
}

void BuildLoginMenu(platform::GameObject& menu,
                    const std::shared_ptr<platform::ui::DynamicFont>& font) {
    // LerpUi looks up this panel on the menu object and fades the menu through its alpha; without
    // it the fade ends at once.
    menu.AddComponent<platform::ui::UiPanel>();
    auto* logic = menu.AddComponent<CreateRoleMenuLogic2>();
    platform::WeakRef<CreateRoleMenuLogic2> owner(logic);
    logic->_btnAuth =
        BridgeUi::Button(menu, "BtnAuth", BridgeUi::InEdition("로그인", "ログイン", "登入", "登录"),
                         font, -400,
                         [owner] {
                             if (auto* l = owner.Get())
                                 l->Auth();
                         })
            ->GetGameObject();
    BuildCharacterView(*logic, menu, font);
    BuildCreateView(*logic, menu, font);
    logic->_serverListHolder = Node(menu, "ServerListHolder");
    logic->SetServerListPanel(UIShowServerList::Create(*logic->_serverListHolder, font));
}

// Preferences are kept per account by appending the account id to the stem: stem "abc" and account
// 7 give "abc7". Accounts used on the same device thus keep separate choices.
std::string Key(const char* stem, std::uint32_t accountId) {
    return stem + std::to_string(accountId);
}

}  // namespace

// Has to run before the app opens the login menu by name or asks for the seam. The seam is a
// function static because the app keeps its address.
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

// Used before the account centre has answered: stores what the login button does and switches to
// the view in which that button is the one shown.
void CreateRoleMenuLogic2::InitAsAuthMenu(std::function<void()> authAction) {
    _authAction = std::move(authAction);
    _createType.SetValue(CreateType::Auth);
}

void CreateRoleMenuLogic2::Auth() {
    // Once the account centre has accepted the account the button has nothing left to do.
    if (auto* rest = Orvex::Net::OXRestClient::Instance();
        rest != nullptr && rest->IsAuthed().Value())
        return;
    if (_authAction)
        _authAction();
}

void CreateRoleMenuLogic2::InitMenu(const Orvex::Message::CenterAuthMsg& authMsg,
                                    ILoginMenu::DoLogin doLogin) {
    // The first reply wins: a second call on the same menu is ignored, so the flow is not started
    // twice.
    if (_inited)
        return;
    _inited = true;
    _doLogin = std::move(doLogin);
    // Must be stored before the flow starts, since ShowCharacter ends with false while there is no
    // reply.
    _authMsg = authMsg;
    RunCharacterFace();
}

// Runs the first pass of the menu. A created character logs in during ShowCharacter, which
// destroys the menu, so the weak reference is checked before any member is used again.
platform::Task<void> CreateRoleMenuLogic2::RunCharacterFace() {
    platform::WeakRef<CreateRoleMenuLogic2> self(this);
    const bool shown = co_await ShowCharacter(false);
    if (self.Get() == nullptr)
        co_return;
    CheckDebug();
    if (shown)
        co_await ShowAnnounce();
}

void CreateRoleMenuLogic2::CheckDebug() {
    for (platform::GameObject* control : {_btnDelete, _btnSwitch, _btnNew}) {
        if (control != nullptr)
            control->SetActive(false);
    }
}

// Ends whichever wait is open, the server list's or the creation panel's. The list is a separate
// component and may be gone, hence the check; the creation panel is a member and lives as long as
// this object.
void CreateRoleMenuLogic2::CancelWaits() {
    if (auto* list = _serverList.Get())
        list->CancelAsync();
    _createUser.CancelAsync();
}

void CreateRoleMenuLogic2::ShowPlayerView(const std::optional<Orvex::Data::SimpleUserData>& data) {
    auto set = [](platform::ui::UiLabel* label, std::string text) {
        if (label != nullptr)
            label->SetText(std::move(text));
    };
    // Without a character the figures' holder is hidden, the name is emptied and the numbers read
    // "0", so nothing of the character shown before stays on screen.
    if (_viewHolder != nullptr)
        _viewHolder->SetActive(data.has_value());
    if (!data) {
        set(_characterName, "");
        for (auto* label : {_battlePoint, _levelTxt, _rankTxt, _userIdTxt})
            set(label, "0");
        return;
    }
    // Names come from players: shown as text, never as markup.
    set(_characterName, Orvex::UI::NewUIText::EscapeMarkup(data->name()));
    set(_battlePoint,
        Orvex::UI::MenuBaseExtensions::ToFormattedString(std::int64_t{data->combatpoint()}));
    set(_levelTxt, std::to_string(data->level()));
    set(_rankTxt, std::to_string(data->rank()));
    set(_userIdTxt, std::to_string(data->id()));
    // Gender 0 shows the first figure and every other value the second, so exactly one of the two
    // is active.
    if (_standOnBoy != nullptr)
        _standOnBoy->SetActive(data->gender() == 0);
    if (_standOnGril != nullptr)
        _standOnGril->SetActive(data->gender() != 0);
}

// Steps through the account's characters on the bound server in the reply's order and wraps
// around. With 11, 12 and 13, character 12 leads to 13 and 13 to 11; a selected id that is not in
// the list leads to 11.
platform::Task<void> CreateRoleMenuLogic2::SwitchCharacter() {
    if (!_selectUser || !_selectServer)
        co_return;
    const std::vector<std::uint32_t> characters = CharactersOn(_selectServer->id());
    const auto at = std::find(characters.begin(), characters.end(), _selectUser->id());
    // With no characters there is no front() to fall back on, so the selection and the view are
    // cleared here.
    if (at == characters.end() && characters.empty()) {
        _selectUser.reset();
        ShowPlayerView(std::nullopt);
        co_return;
    }
    const std::uint32_t next = at == characters.end() || std::next(at) == characters.end()
                                   ? characters.front()
                                   : *std::next(at);
    platform::WeakRef<CreateRoleMenuLogic2> self(this);
    std::optional<Orvex::Data::SimpleUserData> data = co_await GetData(next);
    if (self.Get() == nullptr)
        co_return;
    // A failed fetch clears the selection as well, and Enter then does nothing until another
    // character is shown.
    _selectUser = data;
    ShowPlayerView(_selectUser);
}

void CreateRoleMenuLogic2::RotatePlayerUIOnDrag(platform::Vector2 delta) {
    if (_viewHolder == nullptr)
        return;
    platform::Transform* t = _viewHolder->GetTransform();
    // Only the sideways part of the drag counts, one unit of angle for each unit of movement: a
    // delta of 30 in x lowers the angle about the y axis by 30.
    t->SetLocalEulerAngles(t->LocalEulerAngles() + platform::Vector3(0, -delta.x, 0));
}

void CreateRoleMenuLogic2::OnUserIdPress(bool pressed) {
    if (pressed) {
        // A timer left from an earlier press is stopped first, so at most one runs. Releasing
        // stops it too: a press shorter than ShowUserIdDelay shows no id, and a longer one shows
        // it until the release.
        StopCoroutine(_corShowUserId);
        _corShowUserId = StartCoroutine(ShowUserId());
        return;
    }
    StopCoroutine(_corShowUserId);
    if (_userIdHolder != nullptr)
        _userIdHolder->SetActive(false);
}

platform::Routine CreateRoleMenuLogic2::ShowUserId() {
    co_await platform::WaitForSeconds{ShowUserIdDelay};
    if (_userIdHolder != nullptr)
        _userIdHolder->SetActive(true);
}

// Fades the panel's alpha from 1 to 0 in proportion to the time passed: halfway through
// FadeSeconds it is 0.5. The last frame usually overshoots, and max holds the alpha at 0. The
// panel is looked up through the weak reference in each frame because it can vanish during a wait.
platform::Routine CreateRoleMenuLogic2::LerpUi() {
    auto* panel = GetGameObject()->GetComponent<platform::ui::UiPanel>();
    if (panel == nullptr)
        co_return;
    platform::WeakRef<platform::ui::UiPanel> fading(panel);
    float elapsed = 0;
    while (elapsed < FadeSeconds) {
        elapsed += platform::Time::deltaTime();
        if (auto* p = fading.Get())
            p->SetAlpha(std::max(0.0f, 1.0f - elapsed / FadeSeconds));
        else
            co_return;
        co_await platform::NextFrame{};
    }
}

// Picks the server for a login without asking. A match by name is returned as a pointer into the
// given list, so the list must outlive its use.
const Orvex::Config::ServerListItem* CreateRoleMenuLogic2::DefaultServer(
    const Orvex::Config::ServerList& list, const std::optional<std::string>& storedName) {
    if (storedName) {
        // Several servers may carry the stored name; the first of the list is taken.
        for (const auto& entry : list.contents()) {
            if (entry.value().name() == *storedName)
                return &entry.value();
        }
        // A stored name that is no longer listed does not fall back to the automatic choice; the
        // null makes ShowCharacter ask the player.
        return nullptr;
    }
    try {
        return Orvex::Config::ServerListRules::AutoChoose(list, platform::Application::Identifier(),
                                                          VersionHelper::ClientVersionText(),
                                                          std::nullopt);
    } catch (const std::exception& e) {
        // A failure of the automatic choice is logged and treated like having no server, so the
        // player still gets the list.
        Flint::FlintLog::LogError(std::string("default server: ") + e.what());
        return nullptr;
    }
}

// Brings the menu to a shown character and returns true, or returns false when no reply is stored,
// no server was chosen, or no character came back. With forceServerList the stored server is
// skipped and the player chooses, which is no login failure and so is not reported as one.
platform::Task<bool> CreateRoleMenuLogic2::ShowCharacter(bool forceServerList) {
    if (!_authMsg)
        co_return false;
    const std::uint32_t account = _authMsg->account().id();
    const std::optional<std::string> stored =
        platform::PlayerPrefs::TryGetString(Key(LAST_SELECTED_SERVERKEY, account));
    const Orvex::Config::ServerListItem* chosen = DefaultServer(_authMsg->serverlist(), stored);
    std::optional<Orvex::Config::ServerListItem> server;
    if (chosen == nullptr || chosen->status() == Orvex::Config::OFFLINE || forceServerList) {
        // The first step that waits on a person: a headless login ends here.
        if (!forceServerList) {
            AppManager::ReportLoginFailure(
                chosen == nullptr ? std::string("the server list offers no server to log in to")
                                  : "the server " + chosen->name() + " is offline");
        }
        _createType.SetValue(CreateType::ServerList);
        server = co_await ChooseServer();
        if (!server)
            co_return false;
    } else {
        // Copied, because the pointer leads into the stored reply while the server is needed
        // across the waits below.
        server = *chosen;
    }
    std::optional<Orvex::Data::SimpleUserData> character =
        co_await GetCharacterOfServer(*server, 0);
    // Nothing of this object is touched after an empty result: when a new character was created
    // and logged in, the menu has already been told to destroy itself.
    if (!character)
        co_return false;
    _createType.SetValue(CreateType::ShowCharacter);
    // The view type is set before the player is drawn: OnCreateTypeChange switches both figures
    // on, and ShowPlayerView then leaves the one that fits the gender.
    _selectUser = *character;
    ShowPlayerView(_selectUser);
    co_return true;
}

void CreateRoleMenuLogic2::Enter() {
    if (_selectUser)
        Login(*_selectUser, false);
}

// Opens the list with the bound server preselected, if there is one. An empty result means no
// choice; a menu without a list panel or a stored reply gives the same, after reporting the step
// as skipped.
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

// An entry for the server is not enough: it must also hold at least one character. A server
// missing from the account's map counts as having none.
bool CreateRoleMenuLogic2::HasCharacterInServer(const Orvex::Message::CenterAuthMsg& authMsg,
                                                const Orvex::Config::ServerListItem& server) {
    for (const auto& entry : authMsg.account().characters()) {
        if (entry.key() == server.id())
            return entry.value().characters_size() > 0;
    }
    return false;
}

// Copies two shipped tables to the writable folder under another extension, for example
// RandomName.json to RandomName.js. A file already there is kept, so a later start does not
// overwrite it. Each table is handled for itself: when one is missing or cannot be written, the
// failure is logged and the other is still tried.
void CreateRoleMenuLogic2::SeedTables() {
    for (const char* table : {"RandomName", "Show"}) {
        const auto target = platform::Paths::PersistentDataPath() / (std::string(table) + ".js");
        if (platform::Files::Exists(target))
            continue;
        const auto source = platform::Paths::StreamingAssetsPath() / (std::string(table) + ".json");
        const std::optional<platform::Bytes> bytes = platform::Files::TryReadAllBytes(source);
        if (!bytes) {
            // A shipped file gone missing: the creation screen has no names to offer.
            Flint::FlintLog::LogError(std::string("no seeded table ") + table + ".json");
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
    // Seeding comes before the subscription, so the tables are in place before this component
    // begins to react to view changes.
    SeedTables();
    platform::WeakRef<CreateRoleMenuLogic2> self(this);
    _createType
        .Subscribe([self](CreateType type) {
            if (auto* me = self.Get())
                me->OnCreateTypeChange(type);
        })
        .AddTo(this);
}

// Switches the parts of the menu to fit the current view. Each object may be null, which show
// skips. A new view needs its own line here, since parts that match no type stay hidden.
void CreateRoleMenuLogic2::OnCreateTypeChange(CreateType type) {
    auto show = [](platform::GameObject* o, bool shown) {
        if (o != nullptr)
            o->SetActive(shown);
    };
    const bool character = type == CreateType::ShowCharacter;
    for (platform::GameObject* o :
         {_showCharacterHolder, _viewHolder, _standOnBoy, _standOnGril, _btnCg, _btnEnter})
        show(o, character);
    show(_createHolder, type == CreateType::Create);
    show(_serverListHolder, type == CreateType::ServerList);
    // The panel's own object is switched besides its holder, because a child left inactive would
    // stay hidden under an active holder.
    if (auto* list = _serverList.Get())
        show(list->GetGameObject(), type == CreateType::ServerList);
    show(_btnAuth, type == CreateType::Auth);
    show(_btnAnnounce, false);
}

// The ids come in the order of the account centre's reply. The role index saved in the preferences
// counts in this order, so sorting or filtering here would make it point at another character.
std::vector<std::uint32_t> CreateRoleMenuLogic2::CharactersOn(std::int32_t serverId) const {
    if (!_authMsg)
        return {};
    for (const auto& entry : _authMsg->account().characters()) {
        if (entry.key() == serverId)
            return {entry.value().characters().begin(), entry.value().characters().end()};
    }
    return {};
}

// Points the game socket, the HTTP client and the bundle loader at one server and remembers it as
// the account's last choice. The stored reply must be present, as its account id is read
// unchecked. A client that does not exist is left out.
void CreateRoleMenuLogic2::Bind(const Orvex::Config::ServerListItem& server) {
    if (auto* tcp = Orvex::Net::OXTCPManager::Instance())
        tcp->Init(server.tcp(), static_cast<std::int32_t>(server.port()), server.ip());
    if (auto* rest = Orvex::Net::OXRestClient::Instance())
        rest->API().SetValue(server.rpc());
    if (auto* bundles = Flint::AssetBundleManager::Instance()) {
        // The server's address on the port its game HTTP base names (none: the plain HTTP port).
        const std::string& rpc = server.rpc();
        const std::size_t host = rpc.find("://");
        const std::size_t colon = rpc.find(':', host == std::string::npos ? 0 : host + 3);
        const std::size_t end = rpc.find('/', host == std::string::npos ? 0 : host + 3);
        const std::string port = colon != std::string::npos && colon < end
                                     ? rpc.substr(colon, end - colon)
                                     : std::string();
        // The path has to be set before the stored language is applied, because that language's
        // bundle is loaded from it.
        bundles->AssetbundlePath =
            Flint::AssetBundleManager::StaticContentsUrl("http://" + server.ip() + port);
        // The language chosen in an earlier run: its bundle comes from this server.
        if (auto* languages = Orvex::UI::LocalizationManager::Instance())
            languages->ApplyStoredLanguage();
    }
    // Saved by name as soon as the server is bound, before a character is fetched or created;
    // DefaultServer looks for this name at the next login.
    platform::PlayerPrefs::SetString(Key(LAST_SELECTED_SERVERKEY, _authMsg->account().id()),
                                     server.name());
    _selectServer = std::make_shared<Orvex::Config::ServerListItem>(server);
    const std::string shownName = Orvex::UI::NewUIText::EscapeMarkup(server.name()) + "（" +
                                  VersionHelper::ClientVersionText() + "）";
    for (platform::ui::UiLabel* label : {_selectServerName, _selectServerNameCreate}) {
        if (label != nullptr)
            label->SetText(shownName);
    }
    Flint::FlintLog::Log("[CreateRole]:: server select" + server.ShortDebugString());
}

// Binds the server and returns the character to show, or nothing when there is none to show.
// Servers with characters lead to a fetch, those without to creation. Each failed fetch lets the
// player choose again and calls this method with tryTimes one higher; calls with 0 to 10 run, so
// there are at most 11 rounds.
platform::Task<std::optional<Orvex::Data::SimpleUserData>>
CreateRoleMenuLogic2::GetCharacterOfServer(Orvex::Config::ServerListItem server, int tryTimes) {
    if (tryTimes > 10)
        co_return std::nullopt;
    Bind(server);
    const std::vector<std::uint32_t> characters = CharactersOn(server.id());
    if (!characters.empty()) {
        LoginRequests::LogDeviceGuide(90006);
        std::int32_t index = platform::PlayerPrefs::GetInt(
            Key(LAST_SELECTED_ROLE_INDEX, _authMsg->account().id()), 0);
        // The index is saved per account and not per server, so it can come from a server with
        // more characters. A stored 2 on a server with two characters falls back to 0, as does a
        // negative value.
        if (index < 0 || static_cast<std::size_t>(index) >= characters.size())
            index = 0;
        std::optional<Orvex::Data::SimpleUserData> data =
            co_await GetData(characters[static_cast<std::size_t>(index)]);
        if (data)
            co_return data;
        AppManager::ReportLoginFailure("the summary of character " +
                                       std::to_string(characters[static_cast<std::size_t>(index)]) +
                                       " did not arrive: " + _dataFailure);
        // The player may pick the same server again, which works as a retry, because GetData does
        // not cache failures.
        _createType.SetValue(CreateType::ServerList);
        std::optional<Orvex::Config::ServerListItem> other = co_await ChooseServer();
        if (!other)
            co_return std::nullopt;
        co_return co_await GetCharacterOfServer(*other, tryTimes + 1);
    }
    if (_btnSwitch != nullptr)
        _btnSwitch->SetActive(false);
    _createType.SetValue(CreateType::Create);
    LoginRequests::LogDeviceGuide(90006);
    platform::WeakRef<CreateRoleMenuLogic2> self(this);
    // Named outside the co_await: g++ 12 destroys a lambda temporary of a co_await expression twice.
    std::function<void()> shown = [self] {
        if (auto* me = self.Get())
            me->ShowCharacter(true);
    };
    std::optional<Orvex::Data::SimpleUserData> created =
        co_await _createUser.ShowAndCreateUserAsync(std::move(shown), server);
    // Creation can end without a character, for example when CancelWaits stopped it, or the menu
    // can be gone by now; in both cases there is nothing left to show.
    if (!created || self.Get() == nullptr)
        co_return std::nullopt;
    // A moved-in character is shown like one the account already had.
    if (_createUser.IsCharacterMovedIn())
        co_return co_await GetData(created->id());
    // The fade must finish before Login, which destroys the menu it runs on. The menu can also
    // disappear while this waits, so the reference is checked once more afterwards.
    platform::Coroutine fade = StartCoroutine(LerpUi());
    while (fade.IsRunning())
        co_await platform::Task<void>::Delay(1);
    if (self.Get() == nullptr)
        co_return std::nullopt;
    Login(*created, true);
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlayMusic(Flint::AudioManager::MusicType::Battle);
    // Empty although a character exists: the login was already started here, and a returned
    // character would make ShowCharacter open the view for it.
    co_return std::nullopt;
}

// Returns the summary of a character, from the cache when it was fetched before in this menu. Only
// successes are cached, so a failed fetch is tried anew at the next call. Failures do not throw:
// the result is empty.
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
        data = co_await LoginRequests::GetSimpleData(*rest, id, false);
    } catch (const Orvex::Net::RestException& e) {
        // Caught ahead of the general handler because this exception has a fuller text of its own.
        failure = e.ToString();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!data) {
        // Kept for GetCharacterOfServer, which adds it to its report of the failed login. It is
        // empty when the request ended without an exception and without data.
        _dataFailure = failure;
        Flint::FlintLog::LogError("character summary " + std::to_string(id) +
                                  " not fetched: " + failure);
        co_return std::nullopt;
    }
    _cachedSud[id] = *data;
    co_return data;
}

// Leaves the menu with the given character. It needs a bound server and does nothing without one.
// A suspended character gets a message instead, and the menu stays open for another choice.
void CreateRoleMenuLogic2::Login(const Orvex::Data::SimpleUserData& data, bool isCreate) {
    if (!_selectServer)
        return;
    if (data.suspended()) {
        if (auto* dialogs = AppSeams::Current().Dialogs)
            dialogs->PopFloatingBar(AppText::Get(SuspendedTextId, "账号已被封禁！"));
        return;
    }
    // Set before the login action runs, so that code started by it already reads the chosen
    // server's id.
    Orvex::Data::UserData::SetServerId(_selectServer->id());
    const std::int32_t serverId = _selectServer->id();
    const std::uint32_t account = _authMsg ? _authMsg->account().id() : 0;
    const std::vector<std::uint32_t> characters = CharactersOn(serverId);
    // Saves the character's place in the list for the next login: with 11, 12 and 13, character 12
    // is saved as 1. A character just created is not in the stored reply yet and is saved as 0.
    auto position = std::find(characters.begin(), characters.end(), data.id());
    platform::PlayerPrefs::SetInt(Key(LAST_SELECTED_ROLE_INDEX, account),
                                  position == characters.end()
                                      ? 0
                                      : static_cast<std::int32_t>(position - characters.begin()));
    if (_doLogin)
        _doLogin(data.id(), isCreate);
    if (auto* group = Orvex::UI::GlobalMenuUIGroupManager::Instance())
        group->HidePlayerView();
    // Comes last, because the action and the data used above belong to the component on this
    // object.
    platform::GameObject::Destroy(GetGameObject());
}

}  // namespace Orvex::App
