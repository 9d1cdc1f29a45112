#include "debug/modes/BattleTaps.h"

#include <array>
#include <string>
#include <utility>

#include "battle/flow/AutoFightWithBoss.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/monsters/MonsterManager.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/progression/guide/GuideManager2.h"
#include "debug/modes/ModeDriver.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localization.h"
#include "platform/engine/Time.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"

namespace Orvex::Debug::BattleTaps {

namespace {

using Data::GameManager;

bool Shown(const platform::GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

// The main battle, running in front (`front`) or behind the town.
GameManager* MainBattle(bool front) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->isGameStart() || game->ControllPlayer() == nullptr ||
        game->CurrentMode() != Data::GameMode::Ulmarch || game->isRunBackGround() == front)
        return nullptr;
    return game;
}

}  // namespace

platform::GameObject* FightButton() {
    // Guides are off while the login's chain still runs (its pop-ups and the offline reward to
    // come) and while a screen must not be interrupted.
    // A town visit that ended the battle (a promotion's) leaves none behind: the button starts the
    // main battle again, as it brings a waiting one back.
    const Guide::GuideManager2* guides = Guide::GuideManager2::Instance();
    const GameManager* game = GameManager::Instance();
    const bool noBattle = game != nullptr && !game->isGameStart();
    if ((MainBattle(false) == nullptr && !noBattle) || Data::BattleGuideSeam::GuideShowing() ||
        guides == nullptr || !guides->GuideEnabled)
        return nullptr;
    auto* town = UI::MainMenuUIGroupManager::Instance();
    Hub::BottomBarLogic* bar = Hub::BottomBarLogic::Instance();
    if (town == nullptr || town->MenuDepth.Value() != 0 || bar == nullptr)
        return nullptr;
    platform::GameObject* button = bar->GetGameObject()->Find(Hub::BottomBarLogic::BtnFight);
    return Shown(button) ? button : nullptr;
}

bool TownReachable() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->isGameStart() || game->isRunBackGround())
        return ModeDriver::FindShown("BottomBar/BtnFight") != nullptr;
    // A hero coming back from a death, or an automatic challenge under way, keeps the battle.
    const auto* monsters = Data::MonsterManager::Instance();
    const auto* automatic = game->GetComponent<Data::AutoFightWithBoss>();
    return MainBattle(true) != nullptr && !game->IsInNextFloor() && !game->IsRespawning() &&
           (monsters == nullptr || monsters->Boss() == nullptr) &&
           (automatic == nullptr || !automatic->IsClicking()) &&
           ModeDriver::FindShown(TapRoute::TownButton) != nullptr;
}

platform::GameObject* SmartIdleSwitch() {
    Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance();
    // Without the right to it the switch asks to buy it: the finger leaves it.
    if (MainBattle(true) == nullptr || hud == nullptr ||
        !Data::UserData::Instance().CanSmartOnHook())
        return nullptr;
    platform::GameObject* button = hud->BtnOpenSmartOnHook();
    return Shown(button) ? button : nullptr;
}

platform::GameObject* BossButton() {
    GameManager* game = MainBattle(true);
    Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance();
    auto* monsters = Data::MonsterManager::Instance();
    if (game == nullptr || hud == nullptr || monsters == nullptr || game->IsInNextFloor() ||
        monsters->Boss() != nullptr)
        return nullptr;
    const Data::UIShowKillProgress* progress = hud->ShowKillProgress();
    platform::GameObject* button = progress != nullptr ? progress->BtnBoss() : nullptr;
    if (!Shown(button))
        return nullptr;
    // The automatic challenge that may click challenges by itself a moment later.
    const auto* automatic = game->GetComponent<Data::AutoFightWithBoss>();
    if (automatic != nullptr && (automatic->CanAutoClick() || automatic->IsClicking()))
        return nullptr;
    return button;
}

platform::GameObject* BossButtonPace::Due() {
    if (_tappedAt) {
        const GameManager* game = GameManager::Instance();
        const auto* monsters = Data::MonsterManager::Instance();
        if (monsters != nullptr && monsters->Boss() != nullptr) {
            _bossSeen = true;
            return nullptr;
        }
        const std::int32_t floor = game != nullptr ? game->CurrentFloor() : 0;
        if (!_bossSeen && floor == _floor &&
            platform::Time::timeAsDouble() - *_tappedAt < kRefusedSeconds)
            return nullptr;
        _tappedAt.reset();
    }
    return BossButton();
}

void BossButtonPace::Tapped() {
    const GameManager* game = GameManager::Instance();
    _tappedAt = platform::Time::timeAsDouble();
    _floor = game != nullptr ? game->CurrentFloor() : 0;
    _bossSeen = false;
}

namespace {

// The top bar's captions of a full experience bar, each asking for the next promotion step.
constexpr std::array kFullCaptions = {10597, 10598, 10599};

bool ExpFullShown() {
    const Hub::UpperBarLogic* bar = Hub::UpperBarLogic::Instance();
    if (bar == nullptr || !bar->GetGameObject()->ActiveInHierarchy())
        return false;
    const platform::GameObject* hint = bar->GetGameObject()->Find(Hub::UpperBarLogic::ExpFullHint);
    if (!Shown(hint))
        return false;
    // The captions in the current language, kept until the language or its sources change: the
    // look-up runs the translation's templates, and this is asked every frame of the battle.
    static std::string language;
    static std::size_t sources = 0;
    static std::array<std::string, kFullCaptions.size()> captions;
    static bool known = false;
    const std::string& current = platform::Localization::CurrentLanguage();
    const std::size_t sourceCount = platform::Localization::Sources().size();
    if (!known || language != current || sources != sourceCount) {
        for (std::size_t i = 0; i < kFullCaptions.size(); ++i) {
            std::string caption = UI::TranslationManager::GetTransResultById(kFullCaptions[i]);
            // The last caption names the promotion level: what comes before the number is enough.
            if (const auto at = caption.find("{0}"); at != std::string::npos)
                caption.resize(at);
            captions[i] = std::move(caption);
        }
        language = current;
        sources = sourceCount;
        known = true;
    }
    const std::string shown = bar->LabelText(Hub::UpperBarLogic::ExpFullHint);
    for (const std::string& caption : captions) {
        if (!caption.empty() && shown.starts_with(caption))
            return true;
    }
    return false;
}

bool TownInFront() {
    const GameManager* game = GameManager::Instance();
    return game == nullptr || !game->isGameStart() || game->isRunBackGround();
}

// How long the route waits for a pop-up that shows only sometimes.
constexpr double kPopupSeconds = 3;

}  // namespace

// What the promotion menu would offer: the stage's conditions met (its button enabled) and a step
// beyond it in the table. A full bar alone is not enough: a floor still to reach, or the last
// promotion level, leaves the button grey or the server refusing.
bool PromotionOffered() {
    const auto table = Config::PromotionConfigTable::Instance();
    const auto conditions = Config::UnlockConditionsTable::Instance();
    if (!table || !conditions)
        return false;
    const Data::UserData& user = Data::UserData::Instance();
    const std::uint32_t level = user.Level()->Value();
    try {
        const auto& stage = table->GetPromotionConfigByLevel(level);
        if (user.InternalLevel()->Value() >= Config::PromotionConfigTable::GetStageCount(stage) &&
            table->Contents().Find(level + 1) == nullptr)
            return false;
        return table->CanPromotion(user, *conditions);
    } catch (const std::exception&) {
        return false;
    }
}

PromotionSteps::PromotionSteps() = default;
PromotionSteps::~PromotionSteps() = default;

bool PromotionSteps::Due() {
    if (_route)
        return true;
    if (_heldUntil && platform::Time::timeAsDouble() < *_heldUntil)
        return false;
    _heldUntil.reset();
    // In the battle or in the town before it: the top bar shows over both. A boss fight hides the
    // battle's town button: a player promotes once it is over.
    const auto* monsters = Data::MonsterManager::Instance();
    return (MainBattle(true) != nullptr || MainBattle(false) != nullptr) &&
           (monsters == nullptr || monsters->Boss() == nullptr) && ExpFullShown() &&
           PromotionOffered();
}

bool PromotionSteps::Press(const Print& print, const std::function<bool()>& closePopup) {
    Data::UserData& user = Data::UserData::Instance();
    if (!_route) {
        if (!Due())
            return false;
        _level = user.Level()->Value();
        _stage = user.InternalLevel()->Value();
        if (print)
            print("finger: the top bar reads the experience full: promoting from R." +
                  std::to_string(_level));
        // The step taken (a confirm tapped by another hand), or no longer offered: only the way
        // back out remains.
        const std::function<bool()> taken = [this] {
            const Data::UserData& u = Data::UserData::Instance();
            return u.Level()->Value() != _level || u.InternalLevel()->Value() != _stage ||
                   !PromotionOffered();
        };
        _route = std::make_unique<TapRoute>(
            std::vector<TapRoute::Step>{{TapRoute::TownButton, &TownInFront},
                                        {"BottomBar/BtnCharacter"},
                                        {"RoleMenu/BtnTransfer"},
                                        {"PromotionMenu/btnUpgrade", taken},
                                        {"CommonMenu/BtnOK", taken},
                                        {"LevelUpMenuSmall/_btnClose", {}, kPopupSeconds},
                                        {"LevelUpMenuBig/_btnClose", {}, kPopupSeconds},
                                        {"PromotionMenu/btnBack", {}, kPopupSeconds},
                                        {"RoleMenu/BtnBack", {}, kPopupSeconds}});
    }
    // The plot book a battle opens by itself (a chapter done) lies over the town button: a player
    // closes it first.
    if (ModeDriver::FindShown("PlotMenu/btnClose") != nullptr) {
        ModeDriver::TapPath("PlotMenu/btnClose");
        return true;
    }
    // A pop-up of the login over the town hides the role button, or took its tap (the route taps
    // the button again once the role menu has not come).
    const std::string next = _route->NextPath();
    if ((next == "BottomBar/BtnCharacter" || next == "RoleMenu/BtnTransfer") && closePopup &&
        closePopup())
        return true;
    const bool done = _route->Press();
    const std::optional<std::string> stuck = done ? std::nullopt : _route->Stuck(kStuckSeconds);
    if (!done && !stuck)
        return true;
    _route.reset();
    const std::uint32_t level = user.Level()->Value();
    const std::int32_t stage = user.InternalLevel()->Value();
    if (level == _level && stage == _stage) {
        _heldUntil = platform::Time::timeAsDouble() + kHoldSeconds;
        if (print)
            print("finger missed: promotion: " + (stuck ? *stuck : std::string("nothing changed")));
        return false;
    }
    Data::BattleEventLog::Add("promotion", {},
                              {static_cast<double>(level), static_cast<double>(stage)});
    if (print)
        print("finger: promoted to R." + std::to_string(level) + " stage " + std::to_string(stage));
    return false;
}

}  // namespace Orvex::Debug::BattleTaps
