#include "battle/hud/BattleMenuLogic.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "Configs/MapStyleConfig.pb.h"
#include "Configs/Stage.pb.h"
#include "Configs/TargetConfig.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleSceneSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/FailTipMenu.h"
#include "battle/hud/Flights.h"
#include "battle/hud/HudFrameSeams.h"
#include "battle/hud/HudMenuState.h"
#include "battle/hud/HudRecords.h"
#include "battle/hud/UIShowHp.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowPopUpContent.h"
#include "battle/hud/UIShowSlider.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/hud/UIShowStatusGroup.h"
#include "battle/hud/BattleHud.h"
#include "battle/modes/MysteryModeManager.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/support/Skill6690.h"
#include "battle/skills/Skill.h"
#include "battle/team/Player.h"
#include "data/hero/TargetConfigTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitFrames.h"
#include "platform/base/NumberFormat.h"
#include "platform/ui/UiButton.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "state/local/LocalData.h"
#include "state/local/LocalSettings.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "platform/ui/UiTools.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/PopupSeams.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Data {

using Config::SystemUnlockConfigTable;
using platform::GameObject;

namespace {

platform::WeakRef<BattleMenuLogic>& CurrentHud() {
    static platform::WeakRef<BattleMenuLogic> hud;
    return hud;
}

void Log(const std::string& text) {
    Flint::FlintLog::Log("BattleMenu: " + text, Flint::FlintLogType::UI);
}

bool IsSubStory(GameMode mode) {
    const auto m = static_cast<std::int32_t>(mode);
    return m >= 10 && m <= 20 && mode != GameMode::Encounter;
}

bool SmartOnHookMode(GameMode mode) {
    switch (mode) {
        case GameMode::Ulmarch:
        case GameMode::FightWithBoss:
        case GameMode::Mystery:
        case GameMode::Raid:
        case GameMode::RaidSolo:
        case GameMode::Hunter:
        case GameMode::GuildBoss:
        case GameMode::TowerUlmarch:
        case GameMode::ResourceRaid:
        case GameMode::WorldBoss:
        case GameMode::WorldBossSingle:
            return true;
        default:
            return IsSubStory(mode);
    }
}

GameMode CurrentMode() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->CurrentMode() : GameMode::None;
}

// Opens a menu of the battle group by name; logged when the group or the menu is missing.
void OpenInBattleGroup(const std::string& name, std::function<void()> loaded = {}) {
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    if (group == nullptr || !platform::Resources::IsRegistered(std::string("UI/") + name)) {
        Log("no menu " + name);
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

BattleMenuLogic* BattleMenuLogic::Instance() {
    return CurrentHud().Get();
}

BattleMenuLogic::~BattleMenuLogic() {
    // A HUD destroyed without its OnDestroy (a world torn down at once) must not stay reachable.
    if (BattleHudTargets::Installed(this))
        BattleHudTargets::Install(nullptr);
    _battleSub.Dispose();
    _sub.Dispose();
    if (_menuState)
        _menuState->giftTimer.SetDisposable(platform::rx::Disposable());
}

platform::GameObject* BattleMenuLogic::BtnSearchMap() const {
    return _searchMap.Get(GetGameObject(), "BtnSearchMap");
}

platform::GameObject* BattleMenuLogic::BtnQuitSubStory() const {
    return _quitSubStory.Get(GetGameObject(), "BtnQuitSubStory");
}

platform::GameObject* BattleMenuLogic::BtnFastBattle() const {
    return _fastBattle.Get(GetGameObject(), "FastBattle/BtnFastBattle");
}

platform::GameObject* BattleMenuLogic::BtnFastBattleAnimator() const {
    return _fastBattleAnim.Get(GetGameObject(), "FastBattle");
}

platform::ui::UiLabel* BattleMenuLogic::FastBattleLabel() const {
    return _fastBattleLabel.Get(GetGameObject(), "FastBattle/BtnFastBattle/Count");
}

platform::GameObject* BattleMenuLogic::BtnFloorTimeRank() const {
    return _floorTimeRank.Get(GetGameObject(), "BtnFloorTimeRank");
}

platform::GameObject* BattleMenuLogic::BtnTimeScaler() const {
    return _timeScaler.Get(GetGameObject(), "BtnTimeScaler");
}

platform::ui::UiLabel* BattleMenuLogic::TimeScaleTxt() const {
    return _timeScaleTxt.Get(GetGameObject(), "BtnTimeScaler/Label");
}

platform::GameObject* BattleMenuLogic::BlessChestGo() const {
    return _blessChestGo.Get(GetGameObject(), "BlessChest");
}

platform::GameObject* BattleMenuLogic::BtnBlessChest() const {
    return _btnBlessChest.Get(GetGameObject(), "BlessChest/BtnBlessChest");
}

platform::ui::UiLabel* BattleMenuLogic::BlessChestCount() const {
    return _blessChestCount.Get(GetGameObject(), "BlessChest/Count");
}

platform::GameObject* BattleMenuLogic::FullEquipHintGo() const {
    return _fullEquipHint.Get(GetGameObject(), "FullEquipHint");
}

platform::GameObject* BattleMenuLogic::BtnLimitGift() const {
    return _limitGift.Get(GetGameObject(), "BtnLimitGift");
}

platform::GameObject* BattleMenuLogic::BtnOnLineReward() const {
    return _onLineReward.Get(GetGameObject(), "BtnOnLineReward");
}

platform::GameObject* BattleMenuLogic::SmartOnHookGo() const {
    return _smartOnHook.Get(GetGameObject(), "SmartOnHook");
}

platform::GameObject* BattleMenuLogic::KillProgress() const {
    return _killProgress.Get(GetGameObject(), "KillProgress");
}

platform::GameObject* BattleMenuLogic::FastBattleTipGo() const {
    return _fastBattleTip.Get(GetGameObject(), "FastBattle/Tip");
}

platform::GameObject* BattleMenuLogic::FloorTimeRankTipGo() const {
    return _floorTimeRankTip.Get(GetGameObject(), "FloorTimeRankTip");
}

platform::GameObject* BattleMenuLogic::CountDownAnim() const {
    return _countDownAnim.Get(GetGameObject(), "CountDownAnim");
}

platform::GameObject* BattleMenuLogic::SmartTipGo() const {
    return _smartTip.Get(GetGameObject(), "SmartTip");
}

platform::GameObject* BattleMenuLogic::ArtFontCache() const {
    return _artFontCache.Get(GetGameObject(), "ArtFontCache");
}

platform::GameObject* BattleMenuLogic::Floor() const {
    return _floor.Get(GetGameObject(), "KillProgress/Floor");
}

platform::ui::UiLabel* BattleMenuLogic::Title() const {
    return _title.Get(GetGameObject(), "KillProgress/Floor/Title");
}

UIShowKillProgress* BattleMenuLogic::ShowKillProgress() const {
    return _showKillProgress.Get(GetGameObject(), "KillProgress");
}

UIShowDrug* BattleMenuLogic::ShowDrug() const {
    return _drug.Get(GetGameObject(), "Drug");
}

UIShowEncounter* BattleMenuLogic::ShowEncounter() const {
    return _encounter.Get(GetGameObject(), "Encounter");
}

UIShowHunterPanel* BattleMenuLogic::ShowHunterPanel() const {
    return _hunter.Get(GetGameObject(), "HunterPanel");
}

UIShowSlider* BattleMenuLogic::PortalHp() const {
    return _portalHp.Get(GetGameObject(), "HpPanel/PortalHp");
}

UIShowHp* BattleMenuLogic::PlayerHp() const {
    return _playerHp.Get(GetGameObject(), "HpPanel/HP");
}

UIShowHp* BattleMenuLogic::MonsterHp() const {
    return _monsterHp.Get(GetGameObject(), "HpPanel/HPMonster");
}

UIShowSkillGroup* BattleMenuLogic::ShowSkills() const {
    return _skills.Get(GetGameObject(), "Skills");
}

UIShowStatusGroup* BattleMenuLogic::ShowStatus() const {
    return _status.Get(GetGameObject(), "Status");
}

platform::Animator* BattleMenuLogic::HudAnimator() const {
    return _animator.Get(GetGameObject(), "");
}

platform::ui::UiLabel* BattleMenuLogic::FloorTarget(int line) const {
    if (line < 0 || line >= FloorTargetLines)
        return nullptr;
    if (_floorTargets.empty())
        _floorTargets.resize(FloorTargetLines);
    const std::string path = "FloorTarget" + std::to_string(line) + "/Label";
    return _floorTargets[static_cast<std::size_t>(line)].Get(GetGameObject(), path.c_str());
}

platform::Transform* BattleMenuLogic::SkillSlot(std::int32_t index) const {
    UIShowSkillGroup* skills = ShowSkills();
    if (skills == nullptr)
        return nullptr;
    return skills->GetGameObject()->GetTransform()->Find(std::to_string(index));
}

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
    if (GameManager* manager = GameManager::Instance()) {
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
        if (button != nullptr)
            button->SetIsEnabled(false);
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

void BattleMenuLogic::OnEnable() {
    UI::MenuBase::OnEnable();
    CurrentHud() = this;
    BattleHudTargets::Install(this);
    HudLook::SetPlaneObject(GetGameObject());
    StartCoroutine(HandOverButtons());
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
    const GameMode mode = CurrentMode();
    if (mode == GameMode::Ulmarch) {
        ResetState();
        UI::Show(Floor(), true);
    } else if (mode == GameMode::Mystery) {
        InitTrialClock();
    }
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
        _battleSub.Add(manager->CurrentMode_.Subscribe([self](GameMode current) {
            if (self)
                self->state = current == GameMode::TowerUlmarch ? 1 : 0;
        }));
    }
    CheckSmartTip();
    UIShowPopUpContent::InitPopUpGo();
    SubscribeFeedback();
}

void BattleMenuLogic::OnDisable() {
    UI::MenuBase::OnDisable();
    UI::Show(ArtFontCache(), false);
}

// The trial group follows the running trial's clock; the trial's process publishes its manager
// before the HUD opens.
void BattleMenuLogic::InitTrialClock() {
    UIShowKillProgress* progress = ShowKillProgress();
    GameManager* game = GameManager::Instance();
    if (progress == nullptr || game == nullptr || game->MysteryManager == nullptr) {
        Log("no trial clock for the trial group");
        return;
    }
    progress->InitTrialMenu(game->MysteryManager->LeftSeconds);
}

platform::Routine BattleMenuLogic::CountDownCor() {
    return PlayCountDown(CountDownAnim());
}

platform::Routine BattleMenuLogic::RunStartCountDown() {
    if (BattleMenuLogic* hud = Instance())
        co_await hud->CountDownCor();
}

platform::Routine BattleMenuLogic::PlayCountDown(platform::WeakRef<platform::GameObject> anim) {
    if (!anim)
        co_return;
    anim->SetActive(true);
    co_await platform::WaitForSeconds{CountDownSeconds};
    if (anim)
        anim->SetActive(false);
}

platform::Routine BattleMenuLogic::HideAfter(
    std::vector<platform::WeakRef<platform::GameObject>> tips) {
    co_await platform::WaitForSeconds{TipSeconds};
    for (auto& tip : tips)
        if (tip)
            tip->SetActive(false);
}

void BattleMenuLogic::ShowFastBattleTip() {
    UI::Show(FastBattleTipGo(), true);
    UI::Show(FloorTimeRankTipGo(), true);
    StartCoroutine(HideAfter({FastBattleTipGo(), FloorTimeRankTipGo()}));
    try {
        auto& local = LocalData::Instance();
        local.SetFastBattleTipCount(local.FastBattleTipCount() + 1);
        local.Save();
    } catch (const std::exception& e) {
        Log(std::string("fast-battle tip not counted: ") + e.what());
    }
}

void BattleMenuLogic::OnDailyFastBattleCountChange(std::int32_t count) {
    std::int32_t allowance = 0;
    try {
        allowance = UserData::Instance().GetDailyFastBattleChance();
    } catch (const std::exception& e) {
        // Without the ticket row nothing can be bought: the counter reads as used up.
        Log(std::string("fast battle allowance: ") + e.what());
    }
    _isFastBattleMax = count >= allowance;
    if (platform::ui::UiLabel* label = FastBattleLabel())
        label->SetText(_isFastBattleMax
                           ? UI::TranslationManager::GetTransResultById(FastBattleMaxText)
                           : std::to_string(count) + "/" + std::to_string(allowance));
}

void BattleMenuLogic::HideFastBattleTip() {
    UI::Show(FastBattleTipGo(), false);
    UI::Show(FloorTimeRankTipGo(), false);
}

void BattleMenuLogic::HideSmartTip() {
    UI::Show(SmartTipGo(), false);
}

void BattleMenuLogic::HideArtFont() {
    if (GameObject* banner = ArtFontCache(); banner != nullptr && banner->ActiveSelf())
        banner->SetActive(false);
}

void BattleMenuLogic::ShowKillCountEffect(const MessageParamKillCount& msg) {
    GameManager* manager = GameManager::Instance();
    const GameMode mode = CurrentMode();
    if (manager == nullptr || !manager->IsControllPlayer(msg.owner) || manager->isRunBackGround() ||
        mode == GameMode::Encounter || mode == GameMode::FightWithPlayer || msg.count <= 2 ||
        !GetGameObject()->ActiveInHierarchy())
        return;
    // On the base manager: the wait outlives a HUD hidden meanwhile.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(KillCountBanner(this, msg.count));
}

platform::Routine BattleMenuLogic::KillCountBanner(platform::WeakRef<BattleMenuLogic> self,
                                                   std::int32_t count) {
    float budget = 10;
    while (UI::UIPopMenuManager::Instance().IsPlaying() && budget > 0) {
        co_await platform::WaitForSeconds{0.2f};
        budget -= 0.2f;
    }
    if (UI::UIPopMenuManager::Instance().IsPlaying() || !self)
        co_return;
    self->DrawKillCountBanner(count);
}

void BattleMenuLogic::DrawKillCountBanner(std::int32_t count) {
    GameObject* banner = ArtFontCache();
    if (banner == nullptr)
        return;
    platform::Transform* at = banner->GetTransform();
    if (platform::Transform* fonts = at->Find("txt"))
        for (platform::Transform* font : fonts->Children())
            font->GetGameObject()->SetActive(false);
    at->SetLocalScale({1, 1, 1});
    banner->SetActive(true);
    const std::int32_t shown = std::min(count, LongestStreakShown);
    if (platform::Transform* font = at->Find("txt/" + std::to_string(shown)))
        font->GetGameObject()->SetActive(true);
    if (platform::Transform* text = at->Find("count/txt"))
        text->GetGameObject()->GetComponent<platform::ui::UiLabel>()->SetText(
            UI::TranslationManager::GetTransResultById(KillCountBefore) + std::to_string(count) +
            UI::TranslationManager::GetTransResultById(KillCountAfter));
    // A count inside the table without a row of its own has no reward to name.
    bool reward = false;
    if (platform::Transform* award = at->Find("count/award")) {
        try {
            auto table = Config::SuccessiveKillingConfigTable::Instance();
            if (table) {
                const auto& row = table->GetConfigBySuccessiveKillingCount(count);
                const float gold = OnHookCalculater::GetBaseGoldReward(UserData::Instance()) *
                                   static_cast<float>(row.itemcount());
                award->Find("label")
                    ->GetGameObject()
                    ->GetComponent<platform::ui::UiLabel>()
                    ->SetText(UI::TranslationManager::GetTransResultById(KillRewardText) +
                              platform::NumberFormat::Format(gold));
                reward = true;
            }
        } catch (const std::exception& e) {
            Log(std::string("no streak reward: ") + e.what());
        }
        award->GetGameObject()->SetActive(reward);
    }
    StartCoroutine(HideAfterArtFont(this));
    if (platform::Transform* line = at->Find("count"))
        line->GetGameObject()->SetActive(true);
    if (auto* animator = banner->GetComponent<platform::Animator>())
        animator->Play(CurrentMode() == GameMode::Ulmarch ? "Reward" : "NoReward");
}

platform::Routine BattleMenuLogic::HideAfterArtFont(platform::WeakRef<BattleMenuLogic> self) {
    co_await platform::WaitForSeconds{ArtFontSeconds};
    if (self)
        UI::Show(self->ArtFontCache(), false);
}

// Shown at most twice per player, to low levels of the main climb who may switch smart idle.
void BattleMenuLogic::CheckSmartTip() {
    auto& user = UserData::Instance();
    if (CurrentMode() != GameMode::Ulmarch || user.Level()->Value() > LastSmartTipLevel ||
        !SystemUnlockConfigTable::IsSystemUnlocked(user.SystemUnlock()->Value(),
                                                   Config::SystemUnlockType::SmartOnHookBtn))
        return;
    try {
        auto& local = LocalData::Instance();
        if (local.SmartBattleTipCount() >= SmartTipShows)
            return;
        UI::Show(SmartTipGo(), true);
        StartCoroutine(HideAfter({SmartTipGo()}));
        local.SetSmartBattleTipCount(local.SmartBattleTipCount() + 1);
        local.Save();
    } catch (const std::exception& e) {
        Log(std::string("smart-idle tip skipped: ") + e.what());
    }
}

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

platform::Routine BattleMenuLogic::HandOverButtons() {
    platform::WeakRef<BattleMenuLogic> self = this;
    co_await platform::WaitFrames{2};
    if (self)
        self->ManageButtons();
}

void BattleMenuLogic::ManageButtons() {
    if (const auto& lend = HudFrameSeams::Current().Lend)
        lend({BtnFastBattle(), FullEquipHintGo(), BtnSearchMap(), BtnFloorTimeRank(),
              BtnLimitGift(), BtnOnLineReward()});
}

Player* BattleMenuLogic::GetPlayer() {
    if (!_player) {
        if (GameManager* manager = GameManager::Instance())
            _player = manager->ControllPlayer();
    }
    return _player.Get();
}

void BattleMenuLogic::SetPlayer(Player* player) {
    _player = player;
    if (player == nullptr)
        return;
    ShowPlayerHP(player);
    if (auto* status = ShowStatus())
        status->Init(player->person());
    if (auto* skills = ShowSkills())
        skills->Init(player);
}

void BattleMenuLogic::ResetState() {
    UIShowKillProgress* progress = ShowKillProgress();
    MonsterManager* monsters = MonsterManager::Instance();
    if (progress != nullptr && monsters != nullptr)
        progress->ShowState(monsters->KillMonsterCount.Value());
}

void BattleMenuLogic::ShowHunterInfo(bool show, const ShowHunterData* data) {
    UIShowHunterPanel* panel = ShowHunterPanel();
    if (panel == nullptr)
        return;
    if (show) {
        panel->GetGameObject()->SetActive(true);
        if (data != nullptr)
            panel->Init(*data);
        return;
    }
    panel->Dispose();
    panel->GetGameObject()->SetActive(false);
}

void BattleMenuLogic::InitPortalSlider(platform::GameObject* target,
                                       const platform::Vector3& offset,
                                       platform::rx::ReactiveProperty<float>& value) {
    UIShowSlider* bar = PortalHp();
    if (bar == nullptr)
        return;
    bar->GetGameObject()->SetActive(true);
    bar->Show(target, offset, value);
}

void BattleMenuLogic::HidePortalSlider(bool hide) {
    if (UIShowSlider* bar = PortalHp())
        bar->GetGameObject()->SetActive(!hide);
}

void BattleMenuLogic::ShowPlayerHP(Player* player) {
    UIShowHp* bar = PlayerHp();
    if (player == nullptr || bar == nullptr)
        return;
    bar->GetGameObject()->SetActive(true);
    bar->SetHide(false);
    bar->ShowHP(player->person(), nullptr);
}

void BattleMenuLogic::HidePlayerHp(bool hide) {
    if (UIShowHp* bar = PlayerHp())
        bar->SetHide(hide);
}

void BattleMenuLogic::HideEnemyHP() {
    if (UIShowHp* bar = MonsterHp())
        bar->GetGameObject()->SetActive(false);
}

void BattleMenuLogic::Fade(const char* stateName) {
    platform::Animator* animator = HudAnimator();
    if (animator == nullptr)
        return;
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr)
        manager->StopCoroutine("BattleMenuFade");
    animator->SetEnabled(true);
    animator->Play(stateName);
    if (manager == nullptr)
        return;
    platform::WeakRef<platform::Animator> target = animator;
    auto settle = [](platform::WeakRef<platform::Animator> anim) -> platform::Routine {
        co_await platform::WaitForSeconds{FadeSeconds};
        if (anim)
            anim->SetEnabled(false);
    };
    manager->StartCoroutine("BattleMenuFade", settle(target));
}

void BattleMenuLogic::OnTrigHunter(bool isInHunter) {
    UI::Show(BtnSearchMap(), !isInHunter);
}

void BattleMenuLogic::OnBtnCastleClicked(platform::GameObject* button,
                                         std::function<void()> onQuit) {
    (void)button;
    Log("btn_castle clicked");
    if (const auto& reset = HudFrameSeams::Current().ResetFrame)
        reset(*GetGameObject());
    if (GameManager* manager = GameManager::Instance())
        manager->QuitGame(std::move(onQuit));
}

void BattleMenuLogic::GetButtonsBack(const std::vector<platform::GameObject*>& btns) {
    if (GameObject* progress = KillProgress()) {
        for (GameObject* button : btns)
            if (button != nullptr)
                button->GetTransform()->SetParent(progress->GetTransform(), false);
    }
    if (GameObject* hint = FullEquipHintGo())
        hint->GetTransform()->SetParent(GetGameObject()->GetTransform(), false);
    if (GameObject* fast = BtnFastBattle(); fast != nullptr && BtnFastBattleAnimator() != nullptr)
        fast->GetTransform()->SetParent(BtnFastBattleAnimator()->GetTransform(), false);
}

bool BattleMenuLogic::HasFloorTarget(std::string* text) const {
    auto table = Config::TargetConfigTable::Instance();
    if (!table)
        return false;
    const auto* row = table->GetTargetByFloor(UserData::Instance());
    if (row != nullptr && text != nullptr)
        *text = row->description();
    return row != nullptr;
}

void BattleMenuLogic::ShowFloorTargets(bool shown, const std::string& text) {
    for (int line = 0; line < FloorTargetLines; ++line) {
        platform::ui::UiLabel* label = FloorTarget(line);
        if (label == nullptr)
            continue;
        if (shown && !text.empty())
            label->SetText(text);
        if (platform::Transform* parent = label->GetTransform()->Parent())
            parent->GetGameObject()->SetActive(shown);
    }
}

void BattleMenuLogic::OnFloorChanged(std::int32_t floor) {
    if (platform::ui::UiLabel* title = Title(); title != nullptr && Floor() != nullptr) {
        try {
            auto stages = Config::StageTable::Instance();
            auto styles = Config::MapStyleConfigTable::Instance();
            std::string scene;
            if (stages && styles)
                scene = Flint::FlintExtensions::ToLocalization(
                    styles->GetScene(stages->GetStageByFloor(floor).map()).name());
            title->SetText(scene + UI::TranslationManager::FormatById(FloorTitleText, floor));
        } catch (const std::exception& e) {
            Log(std::string("no title for floor ") + std::to_string(floor) + ": " + e.what());
        }
    }
    std::string text;
    const bool target = HasFloorTarget(&text);
    ShowFloorTargets(target, text);
    CheckSkillGuide(floor);
}

void BattleMenuLogic::OnModeChanged(GameMode mode) {
    UI::Show(SmartOnHookGo(), SmartOnHookMode(mode));
    ShowFloorTargets(mode == GameMode::Ulmarch && HasFloorTarget(), {});
    UI::Show(BtnQuitSubStory(), IsSubStory(mode));
    UI::Show(BtnTimeScaler(), mode == GameMode::FightWithPlayer);
    ShowBlessChest();
}

void BattleMenuLogic::ShowBlessChest() {
    const GameMode mode = CurrentMode();
    const bool modeShows =
        mode == GameMode::Ulmarch || mode == GameMode::Encounter || mode == GameMode::Hunter;
    UI::Show(BlessChestGo(), UserData::Instance().BlessChestCount()->Value() > 0 && modeShows);
}

void BattleMenuLogic::CheckSkillGuide(std::int32_t floor) {
    Player* hero = GetPlayer();
    if (floor >= LastGuideFloor + 1) {
        for (int i = 0; i < GuideSlots; ++i) {
            if (platform::Transform* slot = SkillSlot(i))
                if (auto* glow =
                        slot->GetGameObject()->GetComponentInChildren<UIShowSkillEffect>(true))
                    GameObject::Destroy(glow->GetGameObject());
        }
        return;
    }
    if (hero == nullptr || hero->person() == nullptr)
        return;
    PersonSkill* skills = hero->person()->personSkill();
    for (int i = 0; i < GuideSlots; ++i) {
        platform::Transform* slot = SkillSlot(i);
        if (slot == nullptr)
            continue;
        Skill* skill = skills != nullptr ? skills->SkillAt(i) : nullptr;
        auto cd = skill != nullptr ? skill->CurrentCd() : nullptr;
        auto* old = slot->GetGameObject()->GetComponentInChildren<UIShowSkillEffect>(true);
        if (old != nullptr && old->ShowData.CD == cd)
            continue;
        if (old != nullptr)
            GameObject::Destroy(old->GetGameObject());
        auto prefab = platform::Resources::Load<platform::Prefab>(BattleHud::SkillGlowRes);
        if (!prefab)
            continue;
        GameObject* go = prefab->Instantiate(slot->GetGameObject());
        go->GetTransform()->SetLocalScale({1, 1, 1});
        go->SetActive(true);
        if (auto* glow = go->GetComponent<UIShowSkillEffect>())
            glow->Init(ShowSkillData{{}, {}, cd});
    }
}

namespace {

namespace Parts = UI::LayoutParts;

constexpr const char* kFadeController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "in", "length": 0.5},
            {"name": "out", "length": 0.5}],
  "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "clip": "idle"},
                                                  {"name": "in", "clip": "in"},
                                                  {"name": "out", "clip": "out"},
                                                  {"name": "outState", "clip": "out"}]}]})";
constexpr const char* kBannerController = R"({
  "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "reward", "length": 2.5},
            {"name": "noreward", "length": 2.5}],
  "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "clip": "idle"},
                                                  {"name": "Reward", "clip": "reward"},
                                                  {"name": "NoReward", "clip": "noreward"}]}]})";
constexpr const char* kCountDownController = R"({
  "clips": [{"name": "countdown", "length": 4}],
  "layers": [{"defaultState": "CountDown", "states": [{"name": "CountDown", "clip": "countdown"}]}]})";
constexpr int kSkillSlots = 4;
constexpr const char* kNumberCaches[] = {
    "DamagePlayerCache", "DamageNormalCache",   "DamageCritCache",
    "DamageSkillCache",  "DamageRealHurtCache", "DamageKeepOff",
    "PlayerHpAddCache",  "EnemyImmunityCache",  "FloatingInfoCache"};
constexpr const char* kEffectCaches[] = {
    "DamageEffect",         "DamageSkillEffect",  "SpecailDamageEffect",    "DamageEffectPlayer",
    "DamageEffectCritical", "GlodGetEffectCache", "Skill6690HitEffectCache"};

GameObject* Button(GameObject* parent, const char* name, const char* caption, float x, float y) {
    return Parts::Button(parent, name, caption, "Label", 72, 72, x, y)->GetGameObject();
}

// A column button whose count or countdown reads on its lower edge: its caption on the upper half,
// in a size that fits four characters across the button.
GameObject* Captioned(GameObject* parent, const char* name, const char* caption, float x, float y) {
    GameObject* button = Button(parent, name, caption, x, y);
    auto* label = button->GetTransform()
                      ->Find("Label")
                      ->GetGameObject()
                      ->GetComponent<platform::ui::UiLabel>();
    label->SetFontSize(16);
    label->SetDimensions(72, 24);
    Parts::Place(label->GetGameObject(), 0, 16);
    return button;
}

GameObject* Instantiated(GameObject* parent, const char* res, const char* name, float x, float y) {
    auto prefab = platform::Resources::Load<platform::Prefab>(res);
    GameObject* go = prefab->Instantiate(parent);
    go->SetName(name);
    Parts::Place(go, x, y);
    return go;
}

// The kill bar's height: below the top bar's strip (down to 625), which every battle screen shows
// over the HUD, with the boss's name above its bar clear of it too.
constexpr float kKillBarY = 570;

// The HUD on the 720 x 1560 UI root: floor title and targets on top, the side buttons on both
// sides, the skill row and the status row at the bottom.
void Layout(GameObject& root, BattleMenuLogic&) {
    BattleHud::RegisterTemplates();
    root.AddComponent<platform::ui::UiPanel>();
    root.AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("BattleMenuFade", kFadeController));
    // The progress panel carries the floor group and its title.
    Instantiated(&root, BattleHud::KillProgressRes, "KillProgress", 0, kKillBarY);
    // The potion below the left column; the encounter's button in the right column's last slot,
    // which the duel's speed switch takes only where no encounter comes.
    Instantiated(&root, BattleHud::DrugRes, "Drug", -300, 60);
    Instantiated(&root, BattleHud::EncounterRes, "Encounter", 300, 150);
    Parts::Hidden(Instantiated(&root, BattleHud::HunterPanelRes, "HunterPanel", 0, 520));
    // Head bars follow their fighters; the enemy bar stays hidden until an enemy shows it.
    GameObject* bars = Parts::Child(&root, "HpPanel");
    Parts::Hidden(Instantiated(bars, BattleHud::HeadHpRes, "HP", 0, 0));
    Parts::Hidden(Instantiated(bars, BattleHud::HeadHpRes, "HPMonster", 0, 0));
    Parts::Hidden(Instantiated(bars, BattleHud::HeadHpRes, "HPFriend", 0, 0));
    Parts::Hidden(Instantiated(bars, BattleHud::HeadHpRes, "HPMonsterElite", 0, 0));
    Parts::Hidden(Instantiated(bars, BattleHud::FollowBarRes, "PortalHp", 0, 0));
    Parts::Child(&root, "UpHeadContent");
    Parts::Child(&root, "EffectPanel");
    // The pools of numbers and hit effects, full from the start.
    GameObject* caches = Parts::Child(&root, "Caches");
    for (const char* name : kNumberCaches) {
        GameObject* pool = Parts::Child(caches, name);
        for (int i = 0; i < BattleMenuLogic::NumberPoolSize; ++i)
            Parts::Hidden(Instantiated(pool, BattleHud::PopUpRes, std::to_string(i).c_str(), 0, 0));
    }
    for (const char* name : kEffectCaches) {
        GameObject* pool = Parts::Child(caches, name);
        for (int i = 0; i < BattleMenuLogic::EffectPoolSize; ++i)
            Parts::Hidden(Parts::Child(pool, std::to_string(i).c_str()));
    }
    Parts::Hidden(Instantiated(&root, BattleHud::CastBarRes, "SkillCasting", 0, 420));
    GameObject* levelUp = Parts::Hidden(Parts::Child(&root, "LevelUpEffect", 0, 200));
    Parts::Label(levelUp, "txtlv", 120, 0, 0, 40);
    // The goal reads once under the floor's title and recommended power, clear of the kill bar,
    // with its label's own shadow (a second line drawn 2 points off read as the goal twice).
    for (int line = 0; line < BattleMenuLogic::FloorTargetLines; ++line) {
        const std::string name = "FloorTarget" + std::to_string(line);
        GameObject* holder =
            Parts::Hidden(Parts::Child(&root, name.c_str(), 0.0f, kKillBarY - 150 - 30.0f * line));
        platform::ui::UiLabel* label = Parts::Label(holder, "Label", 300, 0, 0, 20);
        label->SetEffectStyle(platform::ui::UiLabel::Effect::Shadow);
        label->SetEffectColor(platform::ui::Color{0.0f, 0.0f, 0.0f, 0.8f});
        label->SetEffectDistance({2.0f, 2.0f});
    }
    // The side columns start below the button layer's 回城 and 剧情 with their captions (down to
    // 452), one slot each 80 points. The map's button shows only in the main battle and the quit
    // only in a side story: they share the first slot of the right.
    Parts::Hidden(Button(&root, "BtnSearchMap", "探索", 300, 400));
    Parts::Hidden(Button(&root, "BtnQuitSubStory", "退出", 300, 400));
    // The fast battle's slot: the button carries its place itself, as the other lent buttons do
    // (lent to the button layer, it keeps its local place there: at its holder's origin it stood
    // mid-screen on the hero), its count on its lower edge inside the slot. The buff's countdown
    // rides on the button's inner side, so it goes where the button goes and hides with it (the
    // button layer hides the button in a boss fight: the countdown stood alone there).
    constexpr float kFastX = 300;
    constexpr float kFastY = 320;
    GameObject* fast = Parts::Child(&root, "FastBattle");
    GameObject* fastButton =
        Parts::Hidden(Captioned(fast, "BtnFastBattle", "快速战斗", kFastX, kFastY));
    Parts::Label(fastButton, "Count", 100, 0, -26, 18);
    GameObject* fastTip = Parts::Hidden(Parts::Child(fast, "Tip", kFastX - 160, kFastY));
    Parts::Label(fastTip, "Label", 220, 0, 0, 20);
    Button(fastTip, "BtnHide", "", 100, 30);
    Parts::Label(Parts::Hidden(Parts::Child(&root, "FloorTimeRankTip", 140, 240)), "Label", 220, 0,
                 0, 20);
    GameObject* smartTip = Parts::Hidden(Parts::Child(&root, "SmartTip", -140, 160));
    Parts::Label(smartTip, "Label", 220, 0, 0, 20);
    Button(smartTip, "BtnHide", "", 100, 30);
    GameObject* banner = Parts::Hidden(Parts::Child(&root, "ArtFontCache", 0, 300));
    banner->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("KillCountBanner", kBannerController));
    GameObject* fonts = Parts::Child(banner, "txt");
    for (int n = 3; n <= BattleMenuLogic::LongestStreakShown; ++n)
        Parts::Hidden(
            Parts::Label(fonts, std::to_string(n).c_str(), 120, 0, 40, 48)->GetGameObject())
            ->GetComponent<platform::ui::UiLabel>()
            ->SetText(std::to_string(n));
    GameObject* line = Parts::Hidden(Parts::Child(banner, "count", 0, -30));
    Parts::Label(line, "txt", 300, 0, 0, 24);
    Parts::Label(Parts::Child(line, "award", 0, -30), "label", 300, 0, 0, 20);
    Parts::Hidden(Button(&root, "BtnFloorTimeRank", "排行", 300, 240));
    Parts::Hidden(Button(&root, "BtnTimeScaler", "1", 300, 160));
    // The gift buttons' countdowns on their lower edge, as the chest's count: below it they ran
    // into the next button of the column.
    Parts::Label(Parts::Hidden(Captioned(&root, "BtnLimitGift", "限时礼包", -300, 400)), "Time",
                 120, 0, -26, 18);
    Parts::Label(Parts::Hidden(Captioned(&root, "BtnOnLineReward", "在线礼包", -300, 320)),
                 "countDown", 120, 0, -26, 18);
    GameObject* chest = Parts::Hidden(Parts::Child(&root, "BlessChest", -300, 240));
    Captioned(chest, "BtnBlessChest", "祝福宝箱", 0, 0);
    Parts::Label(chest, "Count", 48, 28, -28, 20);
    GameObject* hint = Parts::Child(&root, "FullEquipHint", 0, -400);
    GameObject* hintChild = Parts::Hidden(Parts::Child(hint, "Hint"));
    Button(hintChild, "BtnMelt", "", -60, 0);
    Button(hintChild, "BtnRefuse", "", 60, 0);
    GameObject* smart = Parts::Hidden(Parts::Child(&root, "SmartOnHook", -300, 160));
    Parts::Hidden(Button(smart, "BtnOpen", "", 0, 0));
    Parts::Hidden(Button(smart, "BtnClose", "", 0, 0));
    GameObject* buff = Parts::Hidden(Parts::Child(fastButton, "Buff", -74, 0));
    Parts::Label(buff, "Timer", 64, 0, 0, 18);
    // The idle rates at the top right, clear of the boss bar's icons on its left and of the magic
    // book's button; their flight starts below them, towards the centre, at each floor.
    GameObject* rates = Parts::Child(&root, "Rates", 270, 560);
    GameObject* goldRate = Parts::Hidden(Parts::Child(rates, "Gold", 0, 0));
    Parts::Label(goldRate, "Label", 160, 0, 0, 20);
    GameObject* expRate = Parts::Hidden(Parts::Child(rates, "Exp", 0, -30));
    Parts::Label(expRate, "Label", 160, 0, 0, 20);
    GameObject* fly = Parts::Hidden(Parts::Child(rates, "Fly", 0, 0));
    Parts::Child(fly, "BG", -150, -200);
    for (const auto& [name, target] : {std::pair{"Gold", goldRate}, std::pair{"Exp", expRate}}) {
        GameObject* flight = Instantiated(fly, BattleHud::PerGotRes, name, -150,
                                          target == goldRate ? -200.0f : -230.0f);
        flight->GetComponent<FlyPerGot>()->_targetPos = target->GetTransform();
    }
    // The start countdown's numbers, played over CountDownSeconds.
    GameObject* countDown = Parts::Hidden(Parts::Child(&root, "CountDownAnim", 0, 200));
    countDown->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson("StartCountDown", kCountDownController));
    GameObject* skills = Parts::Child(&root, "Skills", 0, -670);
    for (int i = 0; i < kSkillSlots; ++i)
        Instantiated(skills, BattleHud::SkillButtonRes, std::to_string(i).c_str(),
                     -165.0f + 110.0f * static_cast<float>(i), 0);
    skills->AddComponent<UIShowSkillGroup>();
    Instantiated(&root, BattleHud::StatusGroupRes, "Status", 0, -580);
    if (const auto& frame = HudFrameSeams::Current().Build)
        frame(root);
}

}  // namespace

void BattleMenuLogic::RegisterTemplate() {
    ORVEX_MENU(MenuName, BattleMenuLogic, Layout);
}

void BattleMenuLogic::ShowKillProgress(GameMode mode) {
    if (UIShowKillProgress* progress = ShowKillProgress())
        progress->ShowByGameMode(mode);
}

void BattleMenuLogic::DisableBossRage() {
    if (UIShowKillProgress* progress = ShowKillProgress())
        progress->DisableBossRage();
}

void BattleMenuLogic::InitCountDown(platform::rx::ReactiveProperty<std::int32_t>& restTime) {
    if (UIShowKillProgress* progress = ShowKillProgress())
        progress->InitCountDown(restTime);
}

void BattleMenuLogic::InitPlayerTargetHp(std::int32_t targetHpPercent, Person* person) {
    if (UIShowKillProgress* progress = ShowKillProgress())
        progress->InitPlayerTargetHp(targetHpPercent, person);
}

void BattleMenuLogic::ShowSkills(bool show) {
    if (UIShowSkillGroup* skills = ShowSkills())
        skills->GetGameObject()->SetActive(show);
}

bool BattleMenuLogic::OnTop() {
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    return group != nullptr && group->CurrentMenu() == this && group->GroupRoot &&
           group->GroupRoot->GetGameObject()->ActiveInHierarchy();
}

void BattleMenuLogic::Install() {
    if (!platform::Resources::IsRegistered(std::string(UI::MenuResourcePrefix) + MenuName))
        RegisterTemplate();
    FailTipMenu::Install();
    UI::MenuRoles::Register<BattleMenuLogic>(UI::MenuRole::BattleMenu);
    BattleHudTargets::SetProvided(true);
    Skill6690::InstallHudHitEffect([](Person& target) {
        if (BattleMenuLogic* hud = Instance())
            hud->PlaySkill6690HitEffect(&target);
    });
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
