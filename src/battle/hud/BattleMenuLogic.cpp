/*
 * Carries the battle HUD through its life and connects it to the rest of the game. Install
 * registers the menu and hands out hooks, which look up the current HUD only when they are called.
 * OnAwake wires the buttons and fills _sub with subscriptions that last until destruction, while
 * OnEnable makes this HUD the current one and rebuilds _battleSub for the battle at hand.
 * OnDestroy gives up the subscriptions and whatever shared registrations still point here.
 * Callbacks that need the HUD hold it weakly or fetch it afresh, as they can fire after it is
 * gone.
 */
#include "battle/hud/BattleMenuLogic.h"

#include <string>
#include <utility>

#include "battle/flow/GameManager.h"
#include "battle/hud/FailTipMenu.h"
#include "battle/hud/HudFrameTargets.h"
#include "battle/hud/HudMenuState.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowPopUpContent.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/hud/UIShowStatusGroup.h"
#include "battle/skills/support/Skill6690.h"
#include "battle/team/Player.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiButton.h"
#include "state/model/UserData.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MenuRoles.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Data {

using Config::SystemUnlockConfigTable;
using platform::GameObject;

namespace {

// The one shared record of the current HUD. Being weak it does not keep the HUD alive, and it
// reads as null once the HUD is destroyed.
platform::WeakRef<BattleMenuLogic>& CurrentHud() {
    static platform::WeakRef<BattleMenuLogic> hud;
    return hud;
}

// Opens a menu of the battle group by name; logged when the group or the menu is missing.
void OpenInBattleGroup(const std::string& name, std::function<void()> loaded = {}) {
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    // The name is checked against the registered resources first, so an unknown menu ends in a log
    // entry instead of a load. `loaded` is still called on this path: callers such as the chest
    // button rely on it to undo what they did before opening.
    if (group == nullptr || !platform::Resources::IsRegistered(std::string("UI/") + name)) {
        Flint::FlintLog::Log("BattleMenu: no menu " + name, Flint::FlintLogType::UI);
        if (loaded)
            loaded();
        return;
    }
    group->popMenu<UI::MenuBase>(name, [loaded = std::move(loaded)](UI::MenuBase*) {
        if (loaded)
            loaded();
    });
}

void OnClick(GameObject* go, std::function<void()> click) {
    if (go == nullptr)
        return;
    if (auto* button = go->GetComponent<platform::ui::UiButton>())
        button->SetOnClick(std::move(click));
}

}  // namespace

// Null until a HUD has been enabled and again after it is destroyed, so callers must test it. A
// HUD that is merely disabled is still returned, since OnDisable does not clear the record.
BattleMenuLogic* BattleMenuLogic::Instance() {
    return CurrentHud().Get();
}

// Repeats the part of OnDestroy that matters for safety of reach; after an ordinary OnDestroy
// there is little left to do here. The Installed test leaves the targets alone when another HUD
// has taken them over.
BattleMenuLogic::~BattleMenuLogic() {
    // A HUD destroyed without its OnDestroy (a world torn down at once) must not stay reachable.
    if (BattleHudTargets::Installed(this))
        BattleHudTargets::Install(nullptr);
    _battleSub.Dispose();
    _sub.Dispose();
    if (_menuState)
        _menuState->giftTimer.SetDisposable(platform::rx::Disposable());
}

void BattleMenuLogic::Log(const std::string& text) {
    Flint::FlintLog::Log("BattleMenu: " + text, Flint::FlintLogType::UI);
}

// Without a game manager the answer is GameMode::None, so callers can compare modes without a null
// test of their own.
GameMode BattleMenuLogic::CurrentMode() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->CurrentMode() : GameMode::None;
}

// Sets up what lasts for the HUD's whole life. Anything subscribed here goes into _sub, which
// OnEnable does not clear, so it must not be subscribed a second time there.
void BattleMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    _awoken = true;
    WireButtons();
    auto& user = UserData::Instance();
    platform::WeakRef<BattleMenuLogic> self = this;
    // The local new-function flags do not exist in this client: the record's flags alone decide.
    _sub.Add(user.SystemUnlock()->Subscribe([self](std::int64_t flags) {
        if (!self)
            return;
        UI::Show(self->BtnSearchMap(), SystemUnlockConfigTable::IsSystemUnlocked(
                                           flags, Config::SystemUnlockType::Search));
        UI::Show(self->BtnFastBattle(), SystemUnlockConfigTable::IsSystemUnlocked(
                                            flags, Config::SystemUnlockType::FastBattle));
        UI::Show(self->BtnFloorTimeRank(), SystemUnlockConfigTable::IsSystemUnlocked(
                                               flags, Config::SystemUnlockType::FloorTimeRank));
    }));
    // The daily count is followed for the whole life of the HUD, so a fast battle bought from this
    // HUD and a count changed elsewhere take the same path.
    _sub.Add(user.DailyFastBattleCount()->Subscribe([self](std::int32_t count) {
        if (self)
            self->OnDailyFastBattleCountChange(count);
    }));
    _sub.Add(user.BlessChestCount()->Subscribe([self](std::int32_t count) {
        if (!self)
            return;
        if (auto* label = self->BlessChestCount())
            label->SetText(std::to_string(count));
        self->ShowBlessChest();
    }));
    // These three subscriptions are made only if the manager exists at this moment, so it has to
    // be created before the HUD awakes.
    if (GameManager* manager = GameManager::Instance()) {
        // Unlike the rate flight's subscription this one does not skip the latest value: the floor
        // that is already current has to be handled too.
        _sub.Add(manager->ShowCurrentFloor.Subscribe([self](std::int32_t floor) {
            if (self)
                self->OnFloorChanged(floor);
        }));
        _sub.Add(manager->CurrentMode_.Subscribe([self](GameMode mode) {
            if (self)
                self->OnModeChanged(mode);
        }));
        _sub.Add(manager->CurrentTimeScale.Subscribe([self](std::int32_t scale) {
            if (!self)
                return;
            if (auto* label = self->TimeScaleTxt())
                label->SetText(std::to_string(scale));
        }));
    }
    if (UIShowDrug* drug = ShowDrug())
        drug->Init();
    if (UIShowEncounter* encounter = ShowEncounter())
        encounter->Init();
    WireIdleButtons();
    InitIdleRates();
    InitGiftCorner();
}

// Called once from OnAwake. Missing parts come through as null and are skipped by OnClick, so a
// reduced layout does not break the wiring.
void BattleMenuLogic::WireButtons() {
    platform::WeakRef<BattleMenuLogic> self = this;
    if (GameObject* hint = FullEquipHintGo()) {
        OnClick(hint->GetTransform()->Find("Hint/BtnMelt")
                    ? hint->GetTransform()->Find("Hint/BtnMelt")->GetGameObject()
                    : nullptr,
                [self] {
                    if (self)
                        self->OnBtnCastleClicked(nullptr, [] { Log("melt at the smithy"); });
                });
        OnClick(hint->GetTransform()->Find("Hint/BtnRefuse")
                    ? hint->GetTransform()->Find("Hint/BtnRefuse")->GetGameObject()
                    : nullptr,
                [self] {
                    // Hides the holder and not just its Hint child; OnEnable shows the holder
                    // again.
                    if (self)
                        UI::Show(self->FullEquipHintGo(), false);
                });
    }
    GameObject* chest = BtnBlessChest();
    OnClick(chest, [self] {
        if (!self)
            return;
        auto* button = self->BtnBlessChest() != nullptr
                           ? self->BtnBlessChest()->GetComponent<platform::ui::UiButton>()
                           : nullptr;
        // Disabled until the menu has loaded, so a quick second tap cannot open it twice.
        // OpenInBattleGroup runs the callback even when the menu is missing, so the button does
        // not stay dead.
        if (button != nullptr)
            button->SetIsEnabled(false);
        // Loading may outlast the button, hence a weak reference. It can also be null from the
        // start, which the callback's test covers.
        platform::WeakRef<platform::ui::UiButton> again = button;
        OpenInBattleGroup("BlessChestMenu", [again] {
            if (again)
                again->SetIsEnabled(true);
        });
    });
    OnClick(BtnFloorTimeRank(), [] { OpenInBattleGroup("FloorTimeRankMenu"); });
    OnClick(BtnQuitSubStory(), [self] {
        if (!self)
            return;
        self->OnBtnCastleClicked(nullptr, {});
        if (GameManager* manager = GameManager::Instance())
            manager->RealQuitGame(nullptr);
    });
    OnClick(BtnTimeScaler(), [] {
        if (GameManager* manager = GameManager::Instance())
            manager->AddTimeScale();
    });
    OnClick(BtnSearchMap(), [] { OpenInBattleGroup("SearchMenu"); });
    // Captures `this` directly, which is fine only because the lambda is used within this call and
    // never stored, unlike the click handlers.
    auto button = [this](GameObject* holder, const char* path) -> GameObject* {
        platform::Transform* at = holder != nullptr ? holder->GetTransform()->Find(path) : nullptr;
        return at != nullptr ? at->GetGameObject() : nullptr;
    };
    OnClick(button(FastBattleTipGo(), "BtnHide"), [self] {
        if (self)
            self->HideFastBattleTip();
    });
    OnClick(button(SmartTipGo(), "BtnHide"), [self] {
        if (self)
            self->HideSmartTip();
    });
}

// Can run many times in one HUD's life, so everything here has to bear repetition. It takes over
// the shared registrations first, then rebuilds the subscriptions, then fills the parts for the
// current mode and hero.
void BattleMenuLogic::OnEnable() {
    UI::MenuBase::OnEnable();
    CurrentHud() = this;
    BattleHudTargets::Install(this);
    HudLook::SetPlaneObject(GetGameObject());
    StartCoroutine(HandOverButtons());
    // Drops the subscriptions of the previous enabling. Without this each return to the HUD would
    // add another set, and one kill message would run ShowKillCountEffect twice.
    _battleSub.Clear();
    platform::WeakRef<BattleMenuLogic> self = this;
    // An encounter hides the kill progress while it runs.
    _battleSub.Add(
        platform::rx::MessageBroker::Default().Receive<MessageParamEnterEncountMode>().Subscribe(
            [self](const MessageParamEnterEncountMode& e) {
                if (!self)
                    return;
                if (UIShowKillProgress* progress = self->ShowKillProgress()) {
                    if (e.isEnter)
                        progress->HideProgress();
                    else
                        progress->ShowProgress();
                }
            }));
    _battleSub.Add(
        platform::rx::MessageBroker::Default().Receive<MessageParamKillCount>().Subscribe(
            [self](const MessageParamKillCount& e) {
                if (self)
                    self->ShowKillCountEffect(e);
            }));
    // Read once, so the branches below and the kill progress work from the same mode. Without a
    // manager it is None and neither branch runs.
    const GameMode mode = CurrentMode();
    if (mode == GameMode::Ulmarch) {
        ResetState();
        UI::Show(Floor(), true);
    } else if (mode == GameMode::Mystery) {
        InitTrialClock();
    }
    // With no hero yet, the health bar, status row and skill row are left as they are.
    if (Player* hero = GetPlayer()) {
        ShowPlayerHP(hero);
        if (auto* status = ShowStatus())
            status->Init(hero->person());
        if (auto* skills = ShowSkills())
            skills->Init(hero);
    }
    if (UIShowKillProgress* progress = ShowKillProgress())
        progress->ShowByGameMode(mode);
    UI::Show(FullEquipHintGo(), true);
    if (GameManager* manager = GameManager::Instance()) {
        // `state` follows the mode: 1 in TowerUlmarch and 0 in any other, so moving from the tower
        // to Ulmarch takes it from 1 back to 0.
        _battleSub.Add(manager->CurrentMode_.Subscribe([self](GameMode current) {
            if (self)
                self->state = current == GameMode::TowerUlmarch ? 1 : 0;
        }));
    }
    CheckSmartTip();
    UIShowPopUpContent::InitPopUpGo();
    SubscribeFeedback();
}

// Only hides the streak banner. _battleSub and the registrations stay, so messages still reach a
// disabled HUD until it is enabled again or destroyed.
void BattleMenuLogic::OnDisable() {
    UI::MenuBase::OnDisable();
    UI::Show(ArtFontCache(), false);
}

// Subscriptions go first, so no message finds a half-dismantled HUD. Each shared registration is
// cleared only if it still points here: a newer HUD may have been enabled before this one is
// destroyed, and it must keep its place.
void BattleMenuLogic::OnDestroy() {
    _battleSub.Dispose();
    _sub.Dispose();
    if (CurrentHud().Get() == this)
        CurrentHud() = nullptr;
    if (BattleHudTargets::Installed(this))
        BattleHudTargets::Install(nullptr);
    if (HudLook::PlaneObject() == GetGameObject())
        HudLook::SetPlaneObject(nullptr);
    UI::MenuBase::OnDestroy();
}

// `this` is used only before the wait; afterwards the weak reference decides, as the HUD may be
// destroyed within those two frames.
platform::Routine BattleMenuLogic::HandOverButtons() {
    platform::WeakRef<BattleMenuLogic> self = this;
    co_await platform::WaitFrames{2};
    if (self)
        self->ManageButtons();
}

// Lent parts keep their local position under their new parent, so a button added to this list
// needs its place set on itself in the layout and not on a holder.
void BattleMenuLogic::ManageButtons() {
    HudFrameTargets::Current().Lend({BtnFastBattle(), FullEquipHintGo(), BtnSearchMap(),
                                     BtnFloorTimeRank(), BtnLimitGift(), BtnOnLineReward()});
}

// Being the group's current menu is not enough: the group's root must also be active, or a HUD
// inside a hidden group would count as on top.
bool BattleMenuLogic::OnTop() {
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    return group != nullptr && group->CurrentMenu() == this && group->GroupRoot &&
           group->GroupRoot->GetGameObject()->ActiveInHierarchy();
}

void BattleMenuLogic::Install() {
    // The template is registered only if its name is still free, so a second Install does not
    // register it again.
    if (!platform::Resources::IsRegistered(std::string(UI::MenuResourcePrefix) + MenuName))
        RegisterTemplate();
    FailTipMenu::Install();
    UI::MenuRoles::Register<BattleMenuLogic>(UI::MenuRole::BattleMenu);
    BattleHudTargets::SetProvided(true);
    // The hook captures no HUD but asks for the current one at each hit. Installed once, it serves
    // every later HUD and does nothing while there is none.
    Skill6690::InstallHudHitEffect([](Person& target) {
        if (BattleMenuLogic* hud = Instance())
            hud->PlaySkill6690HitEffect(&target);
    });
    // `done` is passed on only when there is a HUD; with none it is dropped without being run, so
    // a caller cannot count on it.
    UI::MenuSeams::Current().PressCastleButton = [](std::function<void()> done) {
        if (BattleMenuLogic* hud = Instance())
            hud->OnBtnCastleClicked(nullptr, std::move(done));
    };
    UI::MenuSeams::Current().HideBattleTips = [] {
        if (BattleMenuLogic* hud = Instance()) {
            hud->HideFastBattleTip();
            hud->HideSmartTip();
        }
    };
    UI::PopupSeams::Current().HideArtFontBurst = [] {
        if (BattleMenuLogic* hud = Instance())
            hud->HideArtFont();
    };
}

}  // namespace Orvex::Data
