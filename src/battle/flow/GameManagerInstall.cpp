// Where the layers below reach the battle manager: the player state's, tower state's and pop-ups'
// questions, the combat-power pop-up gate, the battle actors' services and the application
// manager's list. Each answer takes the manager that lives now; without one the layers' own
// stand-ins answer.
#include <memory>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/OnHookMsg.pb.h"

#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/bridges/AppStateTargets.h"
#include "battle/effects/EffectManager.h"
#include "battle/actors/BattleServices.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleGuideSeam.h"
#include "data/core/ConfigsExtensions.h"
#include "state/model/UserDataServices.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/IGameModeProTutorial.h"
#include "battle/flow/StandInCamera.h"
#include "battle/monsters/KillCountPreset.h"
#include "battle/monsters/MonsterManager.h"
#include "data/hero/BattlePointPopGate.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/tower/TowerTargets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "state/local/GlobalSettings.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/PlotData.h"

namespace Orvex::Data {
namespace {

bool IsTutorial(GameMode mode) {
    return mode == GameMode::Tutorial2 || mode == GameMode::Tutorial;
}

// The mail and guild answers go through static members of GameManager, so they work with no
// manager alive. Only the pop-up and tutorial questions need an instance.
class GameManagerStateTargets final : public App::AppStateTargets {
public:
    // Raises one of the two mail flags and leaves the other as it was; nothing here lowers them.
    // With (false, true) stored, first = true gives (true, true).
    void SetNewMail(bool first) override {
        auto& flags = GameManager::IsNewMail();
        // The pair is a copy, so the change stays local until SetValue writes the whole pair back.
        auto pair = flags.Value();
        (first ? pair.first : pair.second) = true;
        flags.SetValue(pair);
    }
    platform::rx::Observable<std::pair<bool, bool>> NewMail() override {
        return GameManager::IsNewMail();
    }
    // A null guild info means no guild; ClearCurrentGuild relies on that by writing null.
    bool HasCurrentGuild() override { return GameManager::CurrentGuildInfo().Value() != nullptr; }
    void ClearCurrentGuild() override { GameManager::CurrentGuildInfo().SetValue(nullptr); }
    bool CanPopBattlePointChange() override {
        const GameManager* manager = GameManager::Instance();
        return manager ? manager->canPopBattlePointChange : StateTargets::CanPopBattlePointChange();
    }
    bool InTutorialMode() override {
        const GameManager* manager = GameManager::Instance();
        return manager ? IsTutorial(manager->CurrentMode()) : StateTargets::InTutorialMode();
    }
};

class GameManagerTowerTargets final : public TowerTargets {
public:
    // The mode crosses as a plain number, so callers need no GameMode. The stream belongs to the
    // manager alive at this call; one asked for while there is no manager comes from the base
    // class instead.
    platform::rx::Observable<std::int32_t> CurrentMode() override {
        GameManager* manager = GameManager::Instance();
        if (manager == nullptr)
            return TowerTargets::CurrentMode();
        return manager->CurrentMode_.Select(
            [](GameMode mode) { return static_cast<std::int32_t>(mode); });
    }
    bool CanPopBattlePointChange() override {
        const GameManager* manager = GameManager::Instance();
        return manager ? manager->canPopBattlePointChange : TowerTargets::CanPopBattlePointChange();
    }
    void HoldBattlePointChangePopup() override {
        if (GameManager* manager = GameManager::Instance())
            manager->BeginTimeCannotPop();
        else
            TowerTargets::HoldBattlePointChangePopup();
    }
    void ReleaseBattlePointChangePopup() override {
        if (GameManager* manager = GameManager::Instance())
            manager->EndTimeCannotPop();
        else
            TowerTargets::ReleaseBattlePointChangePopup();
    }
    // No base-class fallback here: without a manager no tower battle can be running, so the answer
    // is false.
    bool IsTowerBattleRunning() override {
        const GameManager* manager = GameManager::Instance();
        return manager != nullptr && manager->CurrentMode() == GameMode::TowerUlmarch;
    }
    // The mode is not checked here, so a caller that means only the tower's battle must ask
    // IsTowerBattleRunning first.
    void EndTowerBattle() override {
        if (GameManager* manager = GameManager::Instance())
            manager->RealQuitGame(nullptr);
    }
    // Asks about the same activity-point type that RefreshActivityPoints refreshes; the two must
    // keep sharing the constant, or the check and the refresh would concern different points.
    bool TowerActivityPointsNeedProgress() override {
        return Config::ConfigsExtensions::ShouldUpdateActivityPoint(kTowerActivityPoints);
    }
    void RefreshActivityPoints() override {
        UserDataServices::Current().RefreshActivityPointState(kTowerActivityPoints);
    }
    // The combat-power hints and the short numbers as the menus write them.
    void AddBattlePointChangeToPop(const std::string& title,
                                   const std::vector<BattlePointChange>& rows) override {
        // The menus have a BattlePointChange type of their own, distinct from the tower layer's
        // type of the same name, so the rows are copied across. The braces below fill it by
        // position: IsAdd, Name and Change must follow the order of its fields.
        std::vector<UI::KZExtensions::BattlePointChange> shown;
        shown.reserve(rows.size());
        for (const BattlePointChange& row : rows)
            shown.push_back({row.IsAdd, row.Name, row.Change});
        UI::KZExtensions::AddBattlePointChangeToPop(title, std::move(shown));
    }
    std::string ToFormattedString(std::int32_t value) override {
        return UI::MenuBaseExtensions::ToFormattedString(value);
    }

private:
    static constexpr std::int32_t kTowerActivityPoints = 8;  // the tower's activity-point type
};

// Unlike the two targets above, this gate has no fallback: with no manager nothing may pop, and
// the begin and end calls do nothing.
class GameManagerPopGate final : public BattlePointPopGate {
public:
    bool CanPopBattlePointChange() override {
        const GameManager* manager = GameManager::Instance();
        return manager != nullptr && manager->canPopBattlePointChange;
    }
    void BeginTimeCannotPop() override {
        if (GameManager* manager = GameManager::Instance())
            manager->BeginTimeCannotPop();
    }
    void EndTimeCannotPop() override {
        if (GameManager* manager = GameManager::Instance())
            manager->EndTimeCannotPop();
    }
};

// The application's reach to the battle: the manager that lives now; without one each call is a
// no-op (the start-up installs the manager before any of them).
class GameManagerFlow final : public App::IGameFlow {
public:
    void SetDebugSeed(bool randomDebug, std::int32_t seed) override {
        if (GameManager* manager = GameManager::Instance()) {
            manager->RandomDebug = randomDebug;
            manager->DebugSeed = seed;
        }
    }
    void RealQuitGame() override {
        if (GameManager* manager = GameManager::Instance())
            manager->RealQuitGame(nullptr);
    }
    void Clear() override { GameManager::Clear(); }
    // With the flag false, the state targets, the tower targets and the gate all answer that
    // nothing may pop, until the manager's flag is set again. The hold value is zeroed with it, so
    // no earlier hold is left in it.
    void ResetBattlePointPops() override {
        if (GameManager* manager = GameManager::Instance()) {
            manager->canPopBattlePointChange = false;
            manager->timeCannotPop = 0;
        }
    }
    // Goes through the installed gate instead of straight to the manager, so the application's
    // holds take the same path as those of other gate users. GameManagerPopGate then passes them
    // on.
    void BeginTimeCannotPop() override { BattlePointPopGate::Begin(); }
    void EndTimeCannotPop() override { BattlePointPopGate::End(); }
    bool IsSceneInBuild(std::string_view tutorialScene) override {
        // SceneReady is optional. Left empty, being in the build is enough; once set, it must
        // agree as well. It is asked only about a scene that is in the build, because && stops at
        // the first false.
        const auto& ready = TutorialSceneSeams::Current().SceneReady;
        return platform::SceneManager::IsSceneInBuild(tutorialScene) &&
               (!ready || ready(tutorialScene));
    }
    // Without a manager the progress argument is dropped unused, so a caller hears nothing back.
    // The same holds for the other start calls below.
    void StartGameTutorial2(Progress progress) override {
        if (GameManager* manager = GameManager::Instance())
            manager->StartGameTutorial2(std::move(progress));
    }
    void StartGameTutorial(Progress progress) override {
        if (GameManager* manager = GameManager::Instance())
            manager->StartGameTutorial(std::move(progress));
    }
    void StartGameUlmarch(Progress progress, bool runBackGround) override {
        if (GameManager* manager = GameManager::Instance())
            manager->StartGameUlmarch(std::move(progress), runBackGround);
    }
    void StartGameFirstInUlmarch(Progress progress) override {
        if (GameManager* manager = GameManager::Instance())
            manager->StartGameFirstInUlmarch(std::move(progress));
    }
};

// Until the guides install theirs: the battle's guide stand-in, answering from the player's record;
// a guide marked complete is finished there, nothing else runs.
// It says so when the app starts it, not at install: the guides usually install after the battle.
class GuideStandIn final : public App::IGuides {
public:
    void Init() override {
        Flint::FlintLog::Log("GameManager: no guides installed, the battle's stand-in answers");
    }
    void CheckUnfinishedGuide() override {}
    // Guide ids are signed here but unsigned in the record. Without the check, -1 would become
    // 4294967295 and be looked up as a real id; a negative id counts as not finished instead. Zero
    // passes as an ordinary id.
    bool IsGuideFinished(std::int32_t guideId) override {
        return guideId >= 0 && BattleGuideSeam::GuideFinished(static_cast<std::uint32_t>(guideId));
    }
    void ForceMarkGuideComplete(std::int32_t guideId) override {
        if (guideId >= 0)
            UserData::Instance().FinishGuide(static_cast<std::uint32_t>(guideId));
    }
    void SetGuideEnabled(bool) override {}
    void OnMainMenuActive() override {}
};

}  // namespace

void GameManager::InstallGameFlow() {
    // The seam keeps a bare pointer, so the object must outlive every use of it. A function-local
    // static is built on the first call, reused on later ones and lasts until the program ends.
    static GameManagerFlow flow;
    App::AppSeams::Current().GameFlow = &flow;
    // The place is taken only when empty, so guides installed earlier are kept. GameFlow above, by
    // contrast, is replaced at each call.
    if (App::AppSeams::Current().Guides == nullptr) {
        static GuideStandIn guides;
        App::AppSeams::Current().Guides = &guides;
    }
    UI::PopupSeams::Current().RestoreGame = [] {
        if (GameManager* manager = GameManager::Instance())
            manager->restoreGame();
    };
}

// These services receive the addresses of this very manager and its Roster instead of looking up
// Instance() per call, so the addresses hold only while it lives. The flag records that this
// manager has handed them out.
void GameManager::InstallBattleServices() {
    BattleServices::InstallFlow(this);
    BattleServices::InstallStats(this);
    BattleServices::InstallRoster(&Roster);
    _servicesInstalled = true;
}

// Needs no living manager. The first step only registers how to make one, and the handlers that
// need the manager look it up when they are called. They can therefore be set early and follow a
// manager that is created or replaced later.
void GameManager::Install() {
    App::AppManager::InstallManager("GameManager", [](App::AppManager& app) -> Flint::IManager* {
        auto* manager = app.AddMissingManagerObject<GameManager>();
        // The debug values are copied before the battle services are given the manager, so nothing
        // reaches it through them with unset values.
        manager->RandomDebug = app.RandomDebug;
        manager->DebugSeed = app.DebugSeed;
        manager->InstallBattleServices();
        EffectManager::AddTo(*manager->GetGameObject());
        return manager;
    });
    BattleServices::InstallAddCharacterC(
        [](platform::GameObject* go, platform::CharacterController* cc) {
            if (GameManager* manager = GameManager::Instance())
                manager->AddCharacterC(go, cc);
        });
    StateTargets::Install(std::make_shared<GameManagerStateTargets>());
    TowerTargets::Install(std::make_shared<GameManagerTowerTargets>());
    BattlePointPopGate::Install(std::make_shared<GameManagerPopGate>());
    auto& popups = UI::PopupSeams::Current();
    popups.IsGameStart = [] {
        const GameManager* manager = GameManager::Instance();
        return manager != nullptr && manager->isGameStart();
    };
    popups.IsRunBackGround = [] {
        const GameManager* manager = GameManager::Instance();
        return manager != nullptr && manager->isRunBackGround();
    };
    popups.CurrentMode = [] {
        const GameManager* manager = GameManager::Instance();
        return static_cast<std::int32_t>(manager ? manager->CurrentMode() : GameMode::None);
    };
    // Without a manager onQuit is dropped uncalled, so callers cannot count on it running.
    popups.QuitGame = [](std::function<void()> onQuit) {
        if (GameManager* manager = GameManager::Instance())
            manager->QuitGame(std::move(onQuit));
    };
    InstallSideFlowRequests();
    InstallFieldTargets();
    UI::MenuSeams::Current().PlayBattleMusic = [] {
        if (GameManager* manager = GameManager::Instance())
            manager->PlayMusicWhenEnterBattle();
    };
    BattleGuideSeam& guides = BattleGuideSeam::Current();
    guides.CurrentMode = [] {
        const GameManager* manager = GameManager::Instance();
        return manager != nullptr ? manager->CurrentMode() : GameMode::None;
    };
    guides.CurrentFloor = [] {
        const GameManager* manager = GameManager::Instance();
        return manager != nullptr ? manager->CurrentFloor() : 0;
    };
    // Both branches of ?: need one type, hence the explicit Observable on each. Without a manager
    // the caller gets a default-made stream, not a null to check.
    guides.ShowCurrentFloor = [] {
        GameManager* manager = GameManager::Instance();
        return manager != nullptr
                   ? platform::rx::Observable<std::int32_t>(manager->ShowCurrentFloor)
                   : platform::rx::Observable<std::int32_t>();
    };
    // Heard() is asked for each count as it arrives, not once at subscription, so a count passes
    // or is dropped by the state at that moment.
    guides.KillMonsterCount = [] {
        MonsterManager* monsters = MonsterManager::Instance();
        return monsters != nullptr
                   ? platform::rx::Observable<std::int32_t>(monsters->KillMonsterCount)
                         .Where([](std::int32_t) { return KillCountPreset::Heard(); })
                   : platform::rx::Observable<std::int32_t>();
    };
    UI::MenuSeams::Current().PlayMainMusic = [] {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlayMusic(Flint::AudioManager::MusicType::MainUI);
    };
    // The town's menus show after a timeline dialog while the battle runs behind them or none runs.
    UI::MenuSeams::Current().TownViewApplies = [] {
        // A foreground battle in Ulmarch, for example, gives false; the same battle run in the
        // background gives true.
        const GameManager* manager = GameManager::Instance();
        return manager == nullptr || manager->isRunBackGround() ||
               manager->CurrentMode() == GameMode::None;
    };
    // The menus' camera: the floor change enables it, the boss fight clears the blur over it.
    BattleFlowSeams::Current().UICamera = []() -> platform::ui::UiCamera* {
        // Null while there is no UI manager, so users of the camera must check for it.
        UI::UIManager* base = UI::UIManager::BaseInstance();
        return base != nullptr ? base->UiCam() : nullptr;
    };
    StandInCamera::Register();
    InstallGameFlow();
}

void GameManager::InstallSideFlowRequests() {
    // The end of a branch story: the town screens back, cleared of the battle's blur, and the plot
    // book open on them.
    BattleFlowSeams::Current().BranchBackToTown = [] {
        // Each step checks its own manager, so an absent one skips that step alone. The town
        // screens come back before the plot book is opened further down, so that the return to the
        // main menu does not follow the opening.
        if (auto* ui = UI::UIManager::BaseInstance()) {
            ui->FuzzyToClear(2);
            ui->BackToMainMenu();
        }
        if (auto* app = App::AppManager::Instance())
            app->SetScreenResolution(GlobalSettings::Instance().HighLevelImg());
        // Logged before the menu group is looked up, so this entry tells that the return was
        // requested, not that the plot book opened.
        BattleEventLog::Add("branch", {"town-menu", "PlotMenu"});
        if (auto* main = UI::MainMenuUIGroupManager::Instance())
            main->popMenu("PlotMenu", true);
        else
            Flint::FlintLog::LogError("no main menu group: the plot book does not open");
    };
}

}  // namespace Orvex::Data
