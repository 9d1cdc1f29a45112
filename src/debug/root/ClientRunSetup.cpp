// The composition root's steps of a run: the log, the edition, the folders, the local server, the
// driven clock, the hook slots of every layer, the menus and the app's objects.
#include "debug/root/ClientRunParts.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "app/AppManager.h"
#include "app/AppMenuHost.h"
#include "app/AppPopupSeams.h"
#include "debug/root/ClientRunBattle.h"
#include "debug/client/ScreenActions.h"
#include "debug/client/StrictCauses.h"
#include "app/QDHotUpdateManager.h"
#include "app/SampleAtlases.h"
#include "app/bridges/AppPlayerState.h"
#include "app/bridges/AppStateTargets.h"
#include "app/bridges/CoreManagers.h"
#include "app/bridges/BridgeSettings.h"
#include "app/bridges/OfferwallPlacement.h"
#include "app/bridges/PlatformBridges.h"
#include "app/bridges/SDKEventHandler.h"
#include "app/login/CreateRoleMenuLogic2.h"
#include "app/StartMenuLogic.h"
#include "battle/hud/BattleHud.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/FailTipMenu.h"
#include "battle/results/ResultScreens.h"
#include "battle/treasure_map/TreasureMapLayouts.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "battle/modes/IGameModeProUlmarch.h"
#include "battle/buffs/BuffsManager.h"
#include "battle/camera/BattleWorldView.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/effects/ScreenEffects.h"
#include "battle/flow/GameManager.h"
#include "battle/idle/OnHookManager.h"
#include "battle/maps/OutlinePerson.h"
#include "battle/monsters/MonsterServices.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/team/HeroServices.h"
#include "app/StreamingAssetCGPlayer.h"
#include "data/activities/ActivitySources.h"
#include "data/modes/ModeLimitSources.h"
#include "data/social/SocialSources.h"
#include "data/progression/ProgressionSources.h"
#include "debug/DebugTools.h"
#include "debug/modes/ModeDriver.h"
#include "devserver/DevServer.h"
#include "devserver/socket/SocketServer.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "data/modes/StageTable.h"
#include "features/modes/activityraid/ActivityRaidFeature.h"
#include "features/modes/activityraid/SingleBossRequests.h"
#include "features/modes/activityraid/ActivityRaidWidgets.h"
#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/gear/artifacts/SupporterArtifactLayouts.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/gear/equipment/EquipScreenLayouts.h"
#include "features/gear/equipment/BlessMenuLogic.h"
#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/gear/equipment/EquipmentSeam.h"
#include "features/gear/blessings/BlessFeature.h"
#include "features/gear/blessings/BlessSuitShop.h"
#include "features/gear/godwords/GodWordFeature.h"
#include "features/progression/guide/GuideFeature.h"
#include "features/shop/charge/ChargeFeature.h"
#include "features/shop/blackmarket/BlackMarketFeature.h"
#include "features/shop/market/MarketEquipSeams.h"
#include "features/shop/market/MarketFeature.h"
#include "features/shop/draw/DrawArView.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/idle/tower/BoxAwardMenu.h"
#include "features/idle/tower/DestroyWhenTowerFloorChange.h"
#include "features/idle/tower/TowerLayouts.h"
#include "features/idle/tower/TowerRequests.h"
#include "features/activities/ActivityFeature.h"
#include "app/chat/ChatClient.h"
#include "features/social/chat/ChatMenuLayout.h"
#include "features/social/chat/ChatServices.h"
#include "features/social/guild/boss/GuildBossLayout.h"
#include "features/social/guild/menu/GuildMenuLayout.h"
#include "features/social/guild/raid/GuildRaidManager.h"
#include "features/social/guild/records/GuildTargets.h"
#include "features/social/encounters/EncounterFeature.h"
#include "features/social/sharing/SharingFeature.h"
#include "features/social/rankings/RankingMenuLayout.h"
#include "features/social/friends/FriendLayouts.h"
#include "features/social/friends/FriendSocketRequests.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/BuildingUpgradeMenu.h"
#include "features/modes/duel/DuelBattleRequests.h"
#include "features/modes/duel/DuelFeature.h"
#include "features/modes/raid/RaidFeature.h"
#include "features/modes/raid/screens/RaidScreens.h"
#include "features/modes/floorrank/FloorRankScreens.h"
#include "features/hero/HeroFeature.h"
#include "features/modes/bossfight/BossFightRequests.h"
#include "features/progression/hub/HubFeature.h"
#include "features/modes/trial/TrialRequests.h"
#include "features/modes/vitality/VitalityRequests.h"
#include "features/social/mail/MailMenuLayout.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/SupporterEdition.h"
#include "features/progression/tasks/TaskServices.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/PopupMenus.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UITextTranslater.h"
#include "ui/text/TextServices.h"
#include "net/OXRestClient.h"
#include "net/ReactiveWebRequest.h"
#include "net/ReplyWait.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/WebBundleFetcher.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/DynamicFont.h"
#include "platform/web/WebRequest.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::App::RunParts {

namespace {

// The fixed instant a driven run's clocks start from, so that neither the machine nor the hour
// changes a run: the client, the in-process server and their replies read one time.
const std::int64_t FastStartTicks =
    platform::DateTime(2026, 1, 5, 8, 0, 0, platform::DateTimeKind::Utc).Ticks();
std::atomic<std::int64_t> fastTicks{0};

// How long a driven run waits, on the wall clock, for a reply before giving it up. Its game clock
// stands still meanwhile, so a reply is never late in game time: a limit a loaded machine could
// reach (a player's 20 s for a request) would let the machine's load change what the run does.
constexpr auto DrivenReplyLimit = Orvex::Net::ReplyWait::DrivenLimit;

std::shared_ptr<platform::ui::DynamicFont> LoadFont() {
    const char* cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (std::filesystem::exists(cjk)) {
        try {
            return platform::ui::DynamicFont::LoadFile(cjk, "MicroHei");
        } catch (const std::exception&) {
        }
    }
    return platform::ui::DynamicFont::Fixed();
}

// Whether the local server's state file at `path` holds a character (a folder played before); a
// file that does not open holds none here, and the server's own start says what is wrong with it.
bool HoldsCharacter(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return false;
    try {
        devserver::DevState state(path);
        return !state.Select("SELECT 1 FROM characters LIMIT 1").empty();
    } catch (const std::exception&) {
        return false;
    }
}

// --floor names a main floor of the local server's stage table: the floor a new character starts
// on, refused here as a bad argument rather than by the character's creation (said on standard
// error).
bool FloorInTable(const devserver::DevServer& server, std::int32_t floor) {
    if (floor <= 0)
        return true;
    try {
        devserver::ServerTable<Orvex::Config::StageTable>(server)->GetStageByFloor(floor);
        return true;
    } catch (const std::exception& e) {
        std::cerr << "--floor: " << floor << " is no main floor of the stage table (" << e.what()
                  << ")" << std::endl;
        return false;
    }
}

}  // namespace

// Frames of 1/30 s back to back, each once every reply on its way has arrived.
void RunFast() {
    platform::Engine& engine = platform::Engine::Instance();
    constexpr std::int64_t TicksPerSecond = 10'000'000;
    for (std::int64_t frame = 0; !engine.QuitRequested(); ++frame) {
        if (!Orvex::Net::ReplyWait::Await(DrivenReplyLimit))
            Flint::FlintLog::LogError("--fast: waited " + std::to_string(DrivenReplyLimit.count()) +
                                      " s for " + Orvex::Net::ReplyWait::GaveUpOn() +
                                      "; going on without it");
        fastTicks = FastStartTicks + frame * TicksPerSecond / 30;
        engine.Step(1.0f / 30.0f);
    }
}

// The log: every line to standard output, and to the strict causes when the run is strict (the
// causes are returned, to be read at the end).
std::unique_ptr<StrictCauses> RouteLog(const ClientRunOptions& options) {
    Flint::FlintLog::LogNormal = true;
    Flint::FlintLog::LogWarnings = true;
    std::unique_ptr<StrictCauses> strict;
    if (options.Strict) {
        // The character's name shows as the player typed it.
        std::vector<std::string> names;
        if (options.AutoLoginName)
            names.push_back(*options.AutoLoginName);
        strict = std::make_unique<StrictCauses>(
            [](std::int64_t id) {
                return UI::TranslationManager::All().contains(static_cast<std::int32_t>(id));
            },
            std::move(names));
    }
    strictCauses = strict.get();
    Flint::FlintLog::SetSink([](platform::LogType type, std::string_view line,
                                const platform::EngineObject*) {
        // An error, a failed assertion or an unhandled exception is a fault the run met: it fails a
        // strict run and stands out for the scripts that read the output. A warning is neither.
        const bool error = type == platform::LogType::Error || type == platform::LogType::Assert ||
                           type == platform::LogType::Exception;
        if (StrictCauses* causes = strictCauses)
            causes->Log(line, error);
        if (error)
            PrintLine("error: " + std::string(line));
        else
            PrintLine(line);
    });
    Flint::FlintLog::InstallEngineSink();
    return strict;
}

// The edition the screens are drawn for.
void ChooseEdition(const std::string& edition) {
    AppManager::CurrentEdition = edition == "jp"   ? AppManager::Edition::Japanese
                                 : edition == "tw" ? AppManager::Edition::Taiwanese
                                                   : AppManager::Edition::Korean;
    Orvex::Supporters::SupporterEdition::Japanese = AppManager::IsJapanese();
    Orvex::Blessings::BlessSuitShop::Japanese = AppManager::IsJapanese();
}

// The variable's value when it is set and not empty, else `fallback`.
static std::string EnvironmentOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : std::move(fallback);
}

// The output files writable and the data folder created and set as the player's; the folder, or
// none (said on standard error) when a file or the folder cannot be had.
std::optional<std::filesystem::path> PrepareFolders(const ClientRunOptions& options) {
    for (const std::string* path : {&options.BattleLog, &options.Picture}) {
        if (!path->empty() && !ClientRunBattle::CheckWritable(*path))
            return std::nullopt;
    }

    std::error_code error;
    const std::filesystem::path data = std::filesystem::absolute(options.DataDir, error);
    if (!error)
        std::filesystem::create_directories(data, error);
    if (error) {
        std::cerr << "ulmarch: cannot create the data folder " << data << ": " << error.message()
                  << std::endl;
        return std::nullopt;
    }
    platform::Paths::SetPersistentDataPath(data);
    // A bench runs the client on its own copy of the application's files (fuller rooms).
    const std::string streaming =
        EnvironmentOr("ULMARCH_STREAMING_ASSETS", options.StreamingAssets);
    platform::Paths::SetStreamingAssetsPath(streaming);
    // The application's data folder holds the streaming assets and the resources (maps, models).
    platform::Paths::SetDataPath(std::filesystem::path(streaming).parent_path());
    platform::PlayerPrefs::KeepDeviceIdCopy();
    return data;
}

// The account centre the client talks to: --server's, or the local server started in-process on
// the data folder (0; else the exit code, said on standard error: 2 for a floor the stage table
// lacks, 1 when the server does not start).
int ConnectServer(const ClientRunOptions& options, const std::filesystem::path& data,
                  std::unique_ptr<devserver::DevServer>& server) {
    std::string center = options.Server;
    if (center.empty()) {
        devserver::DevServerOptions serverOptions;
        serverOptions.StatePath = (data / "devserver.db").string();
        // A bench's own copy of the tables (such as waves of 30); unset, the sample world's.
        serverOptions.DataDir = EnvironmentOr("ULMARCH_SERVER_TABLES", serverOptions.DataDir);
        serverOptions.SampleGear = options.SampleGear;
        serverOptions.ExtraUnlocks = options.Unlocks;
        serverOptions.AwayMinutes = options.AwayMinutes;
        serverOptions.StartFloor = options.StartFloor;
        serverOptions.StartRank = options.StartRank;
        serverOptions.ExtraServers = options.ExtraServers;
        // The first battle's run, alone or as the first of every mode, and the tutorials' runs
        // play a character that has not seen them (the first tutorial's rows are for rank 1).
        serverOptions.PastFirstLogin = options.Play != "first" && options.Play != "tutorial" &&
                                       options.Play != "tutorial2" &&
                                       options.Play != Orvex::Debug::ModeDriver::All;
        // The second tutorial's run plays it as a new user's login starts it; a folder whose
        // server holds a character already is no new user's, and its login is answered as any.
        // So does every line's run on a new character, which starts with the tutorial.
        if ((options.Play == "tutorial2" ||
             (options.Play == Orvex::Debug::ModeDriver::All && !options.SampleGear)) &&
            !HoldsCharacter(serverOptions.StatePath))
            serverOptions.LoginExtraParams[AppManager::TEACH_KEY] = "yes";
        serverOptions.ActivityRecords = true;
        serverOptions.SampleAnnouncements = true;
        serverOptions.SampleGuilds = true;
        // The guild boss's runs play the sample character as a member of a sample guild.
        serverOptions.SampleGuildMember = options.GuildAndRaid || options.Play == "guildboss" ||
                                          options.Play == Orvex::Debug::ModeDriver::All;
        if (options.GuildAndRaid) {
            serverOptions.SampleRaidRoom = true;
            serverOptions.StartPromotion = 2;
        }
        // A run nobody plays repeats for its seed (0 when none is given), the server's draws and
        // the move password too; a person's run keeps the password unguessable.
        if (options.Seed || !options.Window)
            serverOptions.DrawSeed = static_cast<std::uint32_t>(options.Seed.value_or(0));
        serverOptions.SeededMovePasswords = !options.Window;
        try {
            // Opening the state file can fail as well as binding the ports.
            server = std::make_unique<devserver::DevServer>(serverOptions);
            if (!FloorInTable(*server, options.StartFloor))
                return 2;
            server->Start();
        } catch (const std::exception& e) {
            std::cerr << "ulmarch: the local server did not start (its state file: "
                      << serverOptions.StatePath << "): " << e.what() << std::endl;
            return 1;
        }
        center = server->CenterUrl();
        BridgeSettings::NoticeUrl = server->BaseUrl() + "/notice/news.html";
        Flint::FlintLog::Log("local server at " + server->BaseUrl());
    }
    Orvex::Net::OXRestClient::SetCenterAddress(Orvex::Net::OXRestClient::SwitchServer::内网测试服,
                                               center);
    return 0;
}

// --fast: game time driven frame by frame, one request at a time, each frame waiting for the
// local server's replies in flight.
void DriveTimeFast() {
    fastTicks = FastStartTicks;
    platform::DeviceClock::SetSource([] { return fastTicks.load(); });
    platform::WebRequest::SetOneAtATime(true);
    Orvex::Net::ReactiveWebRequest::SetPostTimeout(DrivenReplyLimit);
    Orvex::Net::ReplyWait::SetPeer(&devserver::socket::SocketServer::FramesQueued,
                                   &devserver::socket::SocketServer::FramesRead,
                                   &devserver::socket::SocketServer::SessionsClosed);
    ScreenActions::SetDrivenReplies(true);
}

// The composition root, first part: the hook slots the lower layers declare for the data, text
// and battle layers, installed once for the run.
void InstallLayerSlots() {
    platform::sdk::Sdk::UseLocal();
    platform::sdk::WebBundleFetcher::Install();
    // What the layers read of each other, installed once for the run: the caps and task reads the
    // data core asks of the mode and progression tables, the signed-in player behind the config
    // extensions, and the game's text engine for every label.
    Orvex::Config::InstallProgressionSources();
    Orvex::Config::ModeLimitSources::Install();
    Orvex::Config::SocialSources::Install();
    Orvex::Config::ActivitySources::Install();
    Orvex::Data::UserDataConfigsPlayer::Install();
    Orvex::UI::InstallTextServices();
    Orvex::Data::HeroServices::Install();
    Orvex::Data::BuffsManager::Install();
    Orvex::Data::MonsterServices::Install();
    Orvex::Data::StatusAdmission::Install();
    Orvex::Data::PlayerCamera::RegisterResource();
    Orvex::Data::PlayerCamera::InstallMenuProjection();
    Orvex::Data::BattleWorldView::Install();
    Orvex::Data::OutlinePerson::Install();
    Orvex::Data::BattleHud::Install();
    Orvex::Data::BattleMenuLogic::Install();
    // What the guides read of the battle display: the search button, the full-bag hint.
    auto& battleGuides = Orvex::Data::BattleGuideSeam::Current();
    battleGuides.SearchMapButton = []() -> platform::Transform* {
        auto* hud = Orvex::Data::BattleMenuLogic::Instance();
        platform::GameObject* button = hud != nullptr ? hud->BtnSearchMap() : nullptr;
        return button != nullptr ? button->GetTransform() : nullptr;
    };
    battleGuides.FullEquipHintShown = [] {
        auto* hud = Orvex::Data::BattleMenuLogic::Instance();
        platform::GameObject* hint = hud != nullptr ? hud->FullEquipHintGo() : nullptr;
        return hint != nullptr && hint->GetTransform()->ChildCount() > 0 &&
               hint->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf();
    };
    // The failure tips' gem shortcut: the town's equipment menu on its gem tab.
    Orvex::Data::FailTipMenu::OpenEquipMenuOnTab() = [](std::int32_t tab) {
        if (auto* town = Orvex::UI::MainMenuUIGroupManager::Instance())
            town->popMenu<Orvex::Equipment::EquipMenuLogic>(
                Orvex::Equipment::EquipMenuLogic::MenuName,
                [tab](Orvex::Equipment::EquipMenuLogic* menu) {
                    if (menu != nullptr)
                        menu->SetStartingTab(tab);
                });
    };
    Orvex::Data::ResultScreens::Install();
    Orvex::Data::TreasureMapLayouts::Register();
    Orvex::Vitality::InstallVitalityRequests();
    Orvex::Data::ScreenEffectShaders::Register();
    Orvex::Data::ScreenEffectShaders::InstallMenuSeams();
    Orvex::UI::UITextTranslater::IsJapanese = &AppManager::IsJapanese;
}

// The composition root, second part: the app's targets and every feature area's registrations and
// slots, then the debug tools.
void InstallFeatureSlots() {
    StreamingAssetCGPlayer::RegisterScene();
    CreateRoleMenuLogic2::Install();
    PlatformBridges::Install();
    AppStateTargets::Install();
    // After the app's targets: the battle manager answers its own entries over them.
    Orvex::Data::GameManager::Install();
    // The game modes' classes by name.
    Orvex::Data::IGameModeProUlmarch::Register();
    Orvex::Data::OnHookManager::Install();
    AppPlayerState::Install();
    CoreManagers::Install();
    AppPopupSeams::Install();
    Orvex::Equipment::EquipmentRequests::Install();
    Orvex::Equipment::EquipScreenLayouts::RegisterAll();
    Orvex::Equipment::EquipPanelLayouts::RegisterAll();
    Orvex::Equipment::BlessMenuLogic::Register();
    Orvex::Supporters::SupporterCardLayouts::Install();
    Orvex::Tasks::TaskServices::Install();
    Orvex::Chat::ChatServices::Install();
    Orvex::Chat::ChatMenuLayout::Register();
    Orvex::Artifacts::ArtifactLayouts::RegisterAll();
    Orvex::Artifacts::SupporterArtifactLayouts::Install();
    Orvex::GodWords::GodWordFeature::Install();
    Orvex::Blessings::BlessFeature::Install();
    Orvex::Guide::GuideFeature::Install();
    Orvex::Draw::DrawLayouts::RegisterMenus();
    Orvex::Tower::TowerLayouts::RegisterMenus();
    Orvex::Tower::InstallTowerRequests();
    Orvex::Tower::BoxAwardMenuLogic::Install();
    Orvex::Tower::DestroyWhenTowerFloorChange::Install();
    Orvex::Charge::ChargeFeature::Install();
    Orvex::Market::MarketFeature::Install();
    Orvex::Market::MarketEquipSeams::Install();
    Orvex::BlackMarket::BlackMarketFeature::Install();
    Orvex::Mail::MailMenuLayout::Register();
    Orvex::Friends::FriendLayouts::Register();
    Orvex::Friends::InstallFriendPushes();
    Orvex::Encounters::RankingMenuLayout::Register();
    Orvex::Encounters::EncounterFeature::Install();
    Orvex::Sharing::SharingFeature::Install();
    Orvex::Activities::ActivityFeature::Install();
    Orvex::Guild::GuildTargets::Install();
    Orvex::Guild::GuildMenuLayout::Install();
    Orvex::Guild::GuildBossLayout::Install();
    Orvex::Guild::GuildRaidManager::Install();
    Orvex::Hub::HubFeature::Install();
    Orvex::BossFight::InstallBossFightRequests();
    Orvex::Trial::InstallTrialReport();
    // The team's player card goes back to the town and opens the hero's screen from the bottom bar.
    auto& supporterCards = Orvex::Supporters::SupporterCardSeams::Current();
    supporterCards.BottomBarExists = [] {
        return Orvex::Hub::BottomBarLogic::Instance() != nullptr;
    };
    supporterCards.BottomBarCharacterClick = [] {
        if (auto* bar = Orvex::Hub::BottomBarLogic::Instance())
            bar->OnBtnCharacterClicked(nullptr, false);
    };
    Orvex::Hero::HeroFeature::Install();
    Orvex::Duel::DuelFeature::Install();
    Orvex::Duel::InstallDuelBattleRequests();
    Orvex::Raid::RaidFeature::Install();
    Orvex::Raid::RaidScreens::Install();
    Orvex::ActivityRaid::ActivityRaidFeature::Install();
    Orvex::ActivityRaid::InstallSingleBossRequests();
    // The fashion preview hides the single-boss page's 3D view of an open festival menu.
    Orvex::Equipment::EquipScreenSeams::Current().RaidBossViewHolder =
        &Orvex::ActivityRaid::OpenSingleBossViewHolder;
    Orvex::FloorRank::FloorRankScreens::Install();
    // The vault's artifact screens redraw the building page they were opened from.
    Orvex::Artifacts::VaultSeams::Current().RefreshUpgradeCondition =
        [](Orvex::UI::MenuBase& page) {
            if (auto* building = dynamic_cast<Orvex::Hub::BuildingUpgradeMenu*>(&page))
                building->RefreshUpgradeCondition();
        };
    Orvex::Debug::InstallDebugTools();
}

// The menu host on the run's font, the popups' and prefabs' font with it.
void CreateMenus(RunState& run) {
    auto font = LoadFont();
    Orvex::UI::PopupMenus::SetFont(font);
    StartMenuLogic::RegisterPrefabKind(font);
    SampleAtlases::Register();
    run.Menus = std::make_unique<AppMenuHost>(720, 1560, font);
    AppSeams::Current().Menus = run.Menus.get();
}

// The root object and the app's own objects beside it.
void CreateApp(const ClientRunOptions& options, RunState& run) {
    platform::GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
    platform::GameObject::Create("OfferwallPlacement")->AddComponent<OfferwallPlacement>();
    platform::GameObject* root = platform::GameObject::Create("AppManager");
    run.App = root->AddComponent<AppManager>();
    if (options.Seed) {
        run.App->RandomDebug = true;
        run.App->DebugSeed = *options.Seed;
    }
    Orvex::Debug::AttachDebugTools(root);
    Orvex::Draw::DrawArView::Install(root);
    // The chat client lives with the app; the chat menu's centre starts it with the game socket.
    platform::GameObject::Create("ChatClient", root)->AddComponent<Orvex::Chat::ChatClient>();
    platform::GameObject::Create("QDHotUpdateManager")->AddComponent<QDHotUpdateManager>();
}

}  // namespace Orvex::App::RunParts
