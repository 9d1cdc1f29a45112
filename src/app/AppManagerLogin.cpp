// AppManager's login chain: the account centre's answer, the game-server login with its update check,
// the config synchronisation of an out-of-date reply, and the entry into the game (socket, tables,
// the character record into the player state, the in-game managers, the loading of the first battle).
#include <algorithm>
#include <cctype>

#include "DataStructs/UserData.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "app/AppManager.h"
#include "app/AppText.h"
#include "app/LoadingMenuLogic.h"
#include "app/VersionHelper.h"
#include "app/bridges/GameLogManager.h"
#include "app/bridges/SDKEventHandler.h"
#include "app/bridges/SdkRoleInfo.h"
#include "app/login/LoginRequests.h"
#include "app/login/LoginSocketRequests.h"
#include "data/config_pipeline/ConfigBundleCache.h"
#include "data/config_pipeline/ConfigBundleSync.h"
#include "data/config_pipeline/ConfigLoginReload.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/FlintLogType.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/RPCCommandException.h"
#include "net/ReactiveWebRequest.h"
#include "net/RestException.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Resources.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/i18n/Localization.h"
#include "platform/rx/Disposable.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "ui/text/NewUIText.h"

namespace Orvex::App {

namespace {

// Carries a sign-in from the account centre's reply to a running game. OnSDKAuthFinished, or the
// callback in DoAccountAuthAndLogin, stores the token and account id and shows the character
// choice, whose callback calls DoLogin. DoLoginAsync asks the game server, deals with a client
// update or a refusal, and hands the rest to LoginProcess, which either goes on to LoginSuccess or
// downloads new config and posts DoLogin again. Exceptions from these awaited steps end up in
// DoLoginAsync, which logs out. The manager can go away or be logged out during a wait, so several
// steps afterwards check a weak reference or look for a LoginCharacterId of 0.
std::string LowerLoginText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "true" or "false" in any case; std::invalid_argument otherwise.
bool ParseBool(const std::string& text) {
    const std::string lower = LowerLoginText(text);
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    throw std::invalid_argument("not a boolean: " + text);
}

// Ends a subscription when the step that made it ends, whichever way.
struct WatchScope {
    platform::rx::Disposable Watch;
    ~WatchScope() { Watch.Dispose(); }
};

// Adapts the web request to the fetch function ConfigBundleSync takes. A missing body becomes
// nullopt, while an empty body stays an empty string, so the two remain distinguishable.
Orvex::Config::ConfigBundleSync::Fetch WebFetch() {
    return [](const std::string& url, bool logError) -> platform::Task<std::optional<std::string>> {
        std::optional<platform::Bytes> body =
            co_await Orvex::Net::ReactiveWebRequest::GetAsync(url, logError);
        if (!body)
            co_return std::nullopt;
        co_return std::string(body->begin(), body->end());
    };
}

}  // namespace

// Compares in lower case, so an upper-case scheme passes too. rfind at position 0 matches only at
// the start, so a scheme later in the text does not count, and an empty address is refused.
bool AppManager::IsOpenableUpdateUrl(std::string_view address) {
    // Only a web page or the store's own scheme opens; anything else could start a program.
    const std::string lower = LowerLoginText(std::string(address));
    return lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0 ||
           lower.rfind("market://", 0) == 0;
}

// Only informs the LoginFailed listener, if one is set; logging, dialogs and logout are left to
// the callers. A failure that leads to Logout before the game was entered is followed by the
// logout's own report, so a listener can be called twice for one attempt.
void AppManager::ReportLoginFailure(const std::string& reason) {
    if (LoginFailed)
        LoginFailed(reason);
}

void AppManager::Auth(bool isSwitchAccount) {
    if (auto* sdk = AppSeams::Current().SdkHandler)
        sdk->Login(isSwitchAccount);
}

// On a refusal the channel SDK is logged out as well and no account data is stored. On success the
// token is kept for LoginSuccess, which hands it to the game socket.
void AppManager::OnSDKAuthFinished(const Orvex::Message::CenterAuthMsg& reply) {
    if (!reply.success()) {
        ReportLoginFailure("the account centre refused the sign-in: " + reply.message());
        if (auto* sdk = SDKEventHandler::Instance())
            sdk->Logout();
        return;
    }
    _token = reply.token();
    AccountId = reply.account().id();
    platform::GameObject* menu = _loginMenu.Get();
    ILoginMenu* loginMenu = AppSeams::Current().LoginMenu;
    if (menu == nullptr || loginMenu == nullptr) {
        AppSeams::Skipped(LoginMenuName, "the character face");
        return;
    }
    // The menu holds this callback until the player chooses, so it carries a weak reference and
    // does nothing once the manager is gone.
    platform::WeakRef<AppManager> self(this);
    loginMenu->InitMenu(menu, reply, [self](std::uint32_t characterId, bool isCreate) {
        if (auto* me = self.Get())
            me->DoLogin(characterId, isCreate);
    });
}

// Signs in through the REST client instead of the channel SDK, then joins the same path: character
// choice, then DoLogin. A refusal here offers to quit the game.
void AppManager::DoAccountAuthAndLogin() {
    auto* rest = Orvex::Net::OXRestClient::Instance();
    if (rest == nullptr) {
        AppSeams::Skipped("OXRestClient", "the static-account authentication");
        return;
    }
    platform::WeakRef<AppManager> self(this);
    LoginRequests::Auth(
        *rest,
        [self](const Orvex::Message::CenterAuthMsg& reply) {
            AppManager* me = self.Get();
            if (me == nullptr)
                return;
            if (!reply.success()) {
                ReportLoginFailure("the account centre refused the sign-in: " + reply.message());
                if (auto* dialogs = AppSeams::Current().Dialogs) {
                    // The callback around it is no coroutine, so the wait for the answer sits in
                    // one of its own. The dialogs pointer is passed as a parameter because
                    // parameters are copied into the coroutine frame, whereas a capture would die
                    // with the temporary lambda at the end of this statement.
                    [](IDialogs* d) -> platform::Task<void> {
                        const bool quit = co_await d->AskWhether(
                            AppText::Get(10046, "登录失败，是否要退出游戏？"));
                        if (quit)
                            platform::Application::Quit();
                        d->CloseWhether();
                    }(dialogs);
                }
                return;
            }
            platform::GameObject* menu = me->_loginMenu.Get();
            ILoginMenu* loginMenu = AppSeams::Current().LoginMenu;
            if (menu != nullptr && loginMenu != nullptr) {
                loginMenu->InitMenu(menu, reply, [self](std::uint32_t characterId, bool isCreate) {
                    if (auto* app = self.Get())
                        app->DoLogin(characterId, isCreate);
                });
            } else {
                AppSeams::Skipped(LoginMenuName, "the character face");
            }
            if (auto* loading = me->_loadingMenu.Get()) {
                loading->OnProgress(1.0f);
                platform::GameObject::Destroy(loading->GetGameObject());
                me->_loadingMenu = {};
            }
            me->_token = reply.token();
            me->AccountId = reply.account().id();
        },
        "");
}

// Starts the login and returns at once. The task is not awaited, so DoLoginAsync has to deal with
// its own exceptions.
void AppManager::DoLogin(std::uint32_t characterId, bool isCreate) {
    DoLoginAsync(characterId, isCreate);
}

// Sends the login for one character and decides by the reply: quit for a client update, stop on a
// refusal, or go on to LoginProcess. It runs again for the same character after each config
// download, so each step must bear repeating.
platform::Task<void> AppManager::DoLoginAsync(std::uint32_t characterId, bool isCreate) {
    platform::WeakRef<AppManager> self(this);
    TimingLine("Start Login Finished ,time=");
    // A new character gets its loading screen only after the reply, because the choice of screen
    // depends on the teach parameter in it.
    if (!isCreate)
        PopLoading(false);
    LoginCharacterId = characterId;
    ReportLoading(0.05f);
    bool failed = false;
    std::string failure;
    try {
        Orvex::Config::ConfigBundleCache::Persistent().PrepareLoginToken();
        auto* rest = Orvex::Net::OXRestClient::Instance();
        if (rest == nullptr)
            throw std::runtime_error("no OXRestClient");
        Orvex::Message::LoginMsg reply = co_await LoginRequests::LoginAsync(*rest, characterId);
        // The manager may have been destroyed during the request; no member may be touched before
        // this check.
        if (self.Get() == nullptr)
            co_return;
        if (auto* popups = AppSeams::Current().Popups)
            popups->SetActivityToHide(reply);
        // Cleared first, so that a key from an earlier login cannot pass for one of this reply. If
        // a key occurs twice, the last value wins.
        LoginMsgExtraParams.clear();
        for (const auto& entry : reply.extraparam())
            LoginMsgExtraParams[entry.key()] = entry.value();
        // Lowers the stored value only, so the value to compare with must be given in lower case.
        // It uses find because operator[] would add the missing key, and later steps test for a
        // key's mere presence.
        auto has = [](const char* key, const char* value) {
            auto it = LoginMsgExtraParams.find(key);
            return it != LoginMsgExtraParams.end() && LowerLoginText(it->second) == value;
        };
        const bool needTeach = has(TEACH_KEY, "yes");
        // The switch is only ever turned off here; a reply without the key leaves it as it was.
        if (has(INVITE_KEY, "no"))
            InviteCodeEnable = false;
        if (has(TOWER_CHECK_KEY, "no")) {
            // The server may switch off the tower's restart at a map change; kept, but visible.
            IsEnableTowerCheck = false;
            Flint::FlintLog::LogWarning("TowerCheck=no: the tower swaps maps in place");
        }
        if (_loadingMenu.Get() == nullptr) {
            PopLoading(isCreate && needTeach);
            ReportLoading(0.05f);
            co_await platform::Task<void>::Delay(100);
        }
        // The check needs both keys. The player is asked only if the server's version is above the
        // client's, and ForceUpdate then decides what the answer is worth: with "true" the game
        // quits either way, with "false" only after a yes.
        if (reply.success() && LoginMsgExtraParams.count("ForceUpdate") > 0 &&
            LoginMsgExtraParams.count("ClientVer") > 0) {
            bool quit = false;
            try {
                if (VersionHelper::FromText(LoginMsgExtraParams["ClientVer"]) >
                    VersionHelper::ClientVersion()) {
                    bool confirmed = false;
                    if (auto* dialogs = AppSeams::Current().Dialogs)
                        confirmed = co_await dialogs->AskWhether(
                            UI::NewUIText::EscapeMarkup(reply.message()));
                    const bool forced = ParseBool(LoginMsgExtraParams["ForceUpdate"]);
                    quit = forced || confirmed;
                }
            } catch (const std::exception& e) {
                // A parameter that cannot be parsed does not block the login: quit is still false
                // here, so the login goes on.
                Flint::FlintLog::LogWarning(std::string("update check skipped: ") + e.what());
            }
            if (quit) {
                auto url = LoginMsgExtraParams.find("UpdateUrlGoogle");
                if (url != LoginMsgExtraParams.end()) {
                    const std::string& address = url->second;
                    if (IsOpenableUpdateUrl(address)) {
                        platform::Application::OpenURL(address);
                    } else {
                        Flint::FlintLog::LogError("update address refused: " + address);
                    }
                }
                platform::Application::Quit();
                co_return;
            }
        }
        // A failed reply has two meanings. With version -1 the config is out of date and
        // LoginProcess takes over; with any other version the server has refused, and the player
        // sees its message.
        if (!reply.success() && reply.version() != -1) {
            ReportLoginFailure("the game server refused the login: " + reply.message());
            if (auto* dialogs = AppSeams::Current().Dialogs) {
                co_await dialogs->AskWhether(UI::NewUIText::EscapeMarkup(reply.message()));
            } else {
                Flint::FlintLog::LogError("login refused: " + reply.message());
            }
            co_return;
        }
        co_await LoginProcess(std::move(reply), isCreate);
    } catch (const Orvex::Net::RestException& e) {
        failed = true;
        failure = "the login request failed: " + e.ToString();
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    }
    // Both handlers only record the text, so logging, reporting and the way back to the login menu
    // are written once. Logout needs a live manager, the report does not.
    if (failed) {
        Flint::FlintLog::LogError("login failed: " + failure);
        ReportLoginFailure(failure);
        if (auto* me = self.Get())
            me->Logout();
    }
}

// Takes the reply by value, so the coroutine owns it across its waits. The clock is set before
// anything else because later steps, such as CheckNewDay, read the time from it.
platform::Task<void> AppManager::LoginProcess(Orvex::Message::LoginMsg reply, bool isCreate) {
    ReportLoading(0.1f);
    TimingLine("LoginProcess ,time=");
    if (reply.has_servertime())
        Flint::ClientTime::setTime(Flint::ClientTime::FromServer(reply.servertime()));
    if (reply.has_serveropentime())
        Flint::ClientTime::ServerOpenTime = Flint::ClientTime::FromServer(reply.serveropentime());
    // Built at the first login and kept, so the sync's state carries over from one out-of-date
    // reply to the next. The cache comes first because the sync is constructed on it.
    if (!_sync) {
        _cache = std::make_unique<Orvex::Config::ConfigBundleCache>(
            Orvex::Config::ConfigBundleCache::Persistent());
        _sync = std::make_unique<Orvex::Config::ConfigBundleSync>(*_cache, WebFetch());
    }
    // Past this block the reply is surely a failure with version -1. The inner return covers a
    // plain refusal, which DoLoginAsync has already shown to the player.
    if (reply.success() || reply.version() != -1) {
        if (!reply.success())
            co_return;
        _sync->Reset();
        if (auto* loading = _loadingMenu.Get())
            loading->RestoreTip();
        ServerId = reply.serverid();
        co_await LoginSuccess(isCreate);
        co_return;
    }
    // The key's presence is enough; its value is not read. Without a dialogs interface nobody can
    // agree, so confirmed stays false and the player is logged out.
    if (LoginMsgExtraParams.count("IOSAudit") > 0) {
        Flint::FlintLog::Log("IOSAudit");
        bool confirmed = false;
        if (auto* dialogs = AppSeams::Current().Dialogs) {
            confirmed = co_await dialogs->AskWhether(
                AppText::Get(30022, "发现配置更新，需要下载636KB，继续？"));
        }
        if (!confirmed) {
            Logout();
            co_return;
        }
    }
    if (!isCreate) {
        if (auto* loading = _loadingMenu.Get())
            loading->InsertTip(AppText::Get(10047, "发现新版本, 正在更新..."));
    }
    platform::WeakRef<AppManager> self(this);
    // Named outside the co_await: g++ 12 destroys a lambda temporary of a co_await expression twice.
    std::function<void(float)> progress = [self](float p) {
        if (auto* me = self.Get())
            me->ReportLoading(p);
    };
    // Any result but GaveUp leads to a new login for the same character, whose reply shows whether
    // the config is now accepted. The cycle ends with an accepted login, a refusal, an error or
    // GaveUp.
    const Orvex::Config::ConfigSyncResult result =
        co_await _sync->OnOutOfDate(reply.message(), reply.imageurl(), std::move(progress));
    if (self.Get() == nullptr)
        co_return;
    if (result == Orvex::Config::ConfigSyncResult::GaveUp) {
        StartCoroutine(CfgSyncFail());
        co_return;
    }
    platform::MainThreadDispatcher::Post([self, isCreate] {
        if (auto* me = self.Get())
            me->DoLogin(LoginCharacterId, isCreate);
    });
}

// Compares the stored login time with the current one by calendar date, not by elapsed time: 23:59
// to 00:01 is a new day, 00:01 to 23:59 is not. A stored 0 reads as 1970 and so counts as a new
// day. An exception is logged and does not stop the login.
void AppManager::CheckNewDay() {
    try {
        Orvex::Data::LocalData& local = Orvex::Data::LocalData::Instance();
        const platform::DateTime last =
            platform::DateTime::UnixEpoch().ToLocalTime().AddSeconds(local.LastLoginTime());
        const platform::DateTime now = Flint::ClientTime::Now();
        // All three parts are needed: 5 January and 5 February share the day, and the same date a
        // year later shares day and month.
        if (now.Day() != last.Day() || now.Year() != last.Year() || now.Month() != last.Month())
            OnNewDay();
        local.SetLastLoginTime(now.ToUnixTimeStamp());
        local.Save();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("the new-day check failed: ") + e.what());
    }
}

platform::Routine AppManager::CfgSyncFail() {
    Flint::FlintLog::LogError("配置更新失败了");
    ReportLoginFailure("the config bundle is still out of date after two downloads");
    if (auto* loading = _loadingMenu.Get())
        loading->InsertTip(AppText::Get(10049, "更新失败"));
    // Leaves the failure tip readable for two seconds before Logout replaces the loading screen.
    co_await platform::WaitForSeconds{2.0f};
    Logout();
}

// Connects the game socket and rebuilds the config tables side by side, then waits for both before
// asking for the character record. The record fills UserData, on which the SDK's role report
// depends, and only then are the in-game managers added. What it throws is caught in DoLoginAsync
// and ends in a logout.
platform::Task<void> AppManager::LoginSuccess(bool isCreate) {
    platform::WeakRef<AppManager> self(this);
    auto* tcp = Orvex::Net::OXTCPManager::Instance();
    if (tcp == nullptr)
        throw std::runtime_error("no OXTCPManager");
    // Shared ownership keeps the flag valid for both subscriptions, whichever of them or this
    // coroutine ends last. Subscribing before StartClient makes sure that an early answer is not
    // missed.
    auto authenticated = std::make_shared<bool>(false);
    platform::rx::Disposable authWatch = tcp->OneTimeAuthenticatedObservable().Subscribe(
        [authenticated](bool) { *authenticated = true; });
    // The socket keeps trying by itself; each failure it reports is still told, since a run without
    // a player ends on it.
    const WatchScope connectWatch{
        tcp->ConnectionErrorObservable().Subscribe([authenticated](std::exception_ptr error) {
            // Once the socket is authenticated, a connection error is no longer a login failure
            // and is ignored here.
            auto* socket = Orvex::Net::OXTCPManager::Instance();
            if (*authenticated || socket == nullptr)
                return;
            ReportLoginFailure("the game socket " + socket->Client().Server() + ":" +
                               std::to_string(socket->Client().Port()) + " does not connect: " +
                               Orvex::Net::RPCCommandException::InnerText(error));
        })};
    // Must be set before StartClient, so that the connection finds the token of this sign-in.
    Orvex::Net::OXTCPManager::Token = _token;
    tcp->StartClient();
    TimingLine("Start Reload Cfg ,time=");
    Orvex::Config::ConfigReloadHooks hooks;
    hooks.SetProgress = [self](float p) {
        if (auto* me = self.Get())
            me->ReportLoading(p);
    };
    hooks.ReleaseUnusedAssets = [] { platform::Resources::UnloadUnusedAssets(); };
    hooks.Translation = [](const std::string& term) {
        return platform::Localization::TryGetTermTranslation(term).value_or(term);
    };
    const bool reloaded = co_await Orvex::Config::ConfigLoginReload::Run(hooks);
    // An incomplete rebuild is logged but does not stop the login.
    if (!reloaded)
        Flint::FlintLog::LogError("config tables not all rebuilt");
    if (self.Get() == nullptr)
        co_return;
    ReportLoading(0.5f);
    TimingLine("Finish Reload Cfg ,time=");
    // The atlas object outlives a login and is reused by the next one. If no prefab is registered,
    // or it yields no object, an empty one takes its place.
    if (_atlasCache.Get() == nullptr) {
        if (platform::Resources::IsRegistered("Client/AtlasManager")) {
            // Named outside the co_await (g++ 12 destroys such a lambda temporary twice).
            std::function<void(float)> progress = [self](float f) {
                // Maps the load's 0 to 1 onto the stretch from 0.5 to 0.55 of the whole bar; half
                // loaded shows 0.525.
                if (auto* me = self.Get())
                    me->ReportLoading(0.5f + f * 0.05f);
            };
            auto atlas = co_await platform::Resources::LoadTaskAsync<platform::Prefab>(
                "Client/AtlasManager", std::move(progress));
            if (self.Get() == nullptr)
                co_return;
            _atlasCache = atlas->Instantiate(GetGameObject());
        }
        if (_atlasCache.Get() == nullptr)
            _atlasCache = platform::GameObject::Create("AtlasManager", GetGameObject());
    }
    // The tables may be ready before the socket is. The wait has no time limit of its own: it ends
    // with the authentication, the manager's end or a logout, which sets LoginCharacterId to 0.
    while (!*authenticated) {
        if (self.Get() == nullptr || LoginCharacterId == 0) {
            authWatch.Dispose();
            co_return;
        }
        co_await platform::Task<void>::Delay(1);
    }
    authWatch.Dispose();
    std::shared_ptr<Orvex::Data::CharacterDataProto> record =
        co_await LoginSocketRequests::GetCharacterDataAsync(*tcp);
    if (!record)
        throw std::runtime_error("the server sent no character record");
    Flint::FlintLog::Log("Success GetCharacterData:" + record->ShortDebugString(),
                         Flint::FlintLogType::SpecialDebug);
    Orvex::Data::UserData& user = Orvex::Data::UserData::Instance();
    user.InitWithProto(*record);
    CaptureLogMask = record->logcapturemask();
    if (const auto& observe = AppSeams::Current().BeginObserveBattleLog)
        observe();
    // The role is built from UserData and ServerId, so this must follow InitWithProto. A new
    // character is reported as created before it is reported as entering.
    if (auto* sdk = SDKEventHandler::Instance()) {
        const platform::sdk::RoleInfo role = SdkRoleInfo::ToSDKRoleInfo(user, ServerId);
        if (isCreate)
            sdk->CreateRole(role);
        sdk->EnterGame(role);
    } else {
        AppSeams::Skipped("SDKEventHandler", "the role report to the channel SDK");
    }
    if (auto* guides = AppSeams::Current().Guides)
        guides->SetGuideEnabled(false);
    if (auto* flow = AppSeams::Current().GameFlow)
        flow->BeginTimeCannotPop();
    // Awaited, so the reward request is finished before any in-game manager is added.
    if (auto* offline = AppSeams::Current().OfflineReward) {
        co_await offline->Fetch();
        if (self.Get() == nullptr)
            co_return;
    }
    ReportLoading(0.6f);
    for (const char* name :
         {"BuffsManager", "MonsterManager", "RedPointManager", "PlotManager", "RemoteImgManager",
          "NotificationManager", "GuildRaidManager", "WorldBossManager", "NewFunctionManager"}) {
        AddManagerByName(name);
    }
    // Started but not awaited: the loading goes on while the steps below run.
    StartCoroutine(LoadResources());
    GameLogManager::SetUserAccount();
    CheckNewDay();
    // Settings is dereferenced without a null test, unlike most other interfaces here, so it must
    // be set before a login.
    IDeviceSettings& settings = *AppSeams::Current().Settings;
    settings.SetLastLoginId(record->id());
    CheckLogGuild();
    settings.Save();
    SetScreenResolution(settings.HighLevelImg());
    // From here on a logout is an ordinary one and no longer reported as a failed login. The flag
    // is set before Entered is called, so a listener that logs out at once is treated that way
    // too.
    _entered = true;
    if (Entered)
        Entered(record->id());
    // The popups wait until the loading screen is gone. A logout also takes that screen away, and
    // the id of 0 then tells the two cases apart.
    while (_loadingMenu.Get() != nullptr)
        co_await platform::Task<void>::Delay(1);
    if (LoginCharacterId == 0)
        co_return;
    co_await LoginPopups();
}

}  // namespace Orvex::App
