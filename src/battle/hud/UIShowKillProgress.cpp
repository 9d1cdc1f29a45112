/*
 * Drives the battle's progress panel: battle messages and reactive values come in, and the
 * handlers switch on the groups that fit the mode and the stage of the fight. In the Ulmarch mode
 * the kill count leads from the kill bar to the boss button; ShowBossName and ShowBossHp then take
 * over with the VS panel and the life bar. Parts are looked up by path on use, and a missing one
 * is skipped. Start makes the lasting subscriptions and OnDestroy drops them. Timed steps run as
 * coroutines on the main RoutineRunner, so they hold weak references and test them again after a
 * wait.
 */
#include "battle/hud/UIShowKillProgress.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/AutoFightWithBoss.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/UIShowVSPanel.h"
#include "battle/monsters/KillCountPreset.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/SystemLimitManager.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/ChestConfigTable.h"
#include "data/modes/StageTable.h"
#include "data/modes/TrialConfigTable.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/Mathf.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Random.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Data {
namespace {

using Config::ConfigsExtensions;
using platform::GameObject;
namespace ui = platform::ui;

// The published table; a table that did not load fails the look-up like a missing row.
template <class Table>
std::shared_ptr<const Table> Loaded() {
    auto table = Table::Instance();
    // Call this inside a try block, as KillRequirement, ShowBossBtnEffect and InitTrialMenu do:
    // they log the exception and the rest of the panel goes on working.
    if (table == nullptr)
        throw std::runtime_error("no table " + std::string(Table::TableName()));
    return table;
}

// Without a game manager the answer is None, which matches neither Ulmarch nor Mystery, so the
// kill count and both ShowState overloads then draw nothing.
GameMode Mode() {
    auto* game = GameManager::Instance();
    return game != nullptr ? game->CurrentMode() : GameMode::None;
}

// Null covers both no manager and no boss; the Ulmarch steps use it to tell the boss fight from
// the kill count.
Monster* LivingBoss() {
    auto* monsters = MonsterManager::Instance();
    return monsters != nullptr ? monsters->Boss() : nullptr;
}

std::int32_t CurrentFloor() {
    auto* game = GameManager::Instance();
    return game != nullptr ? game->CurrentFloor() : 0;
}

bool BelowFloorCap(std::int32_t floor) {
    // The sign is tested before the cast, which would turn -1 into 4294967295 and put it above the
    // cap. With a cap of 100, floor 99 is below it and floor 100 is not.
    return floor < 0 ||
           static_cast<std::uint32_t>(floor) < Config::SystemLimitManager::GetMaxFloor();
}

// The kill requirement of the current floor's stage row; -1 (logged) without one.
std::int32_t KillRequirement() {
    try {
        return Loaded<Config::StageTable>()->GetStageByFloor(CurrentFloor()).killingrequirement();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("UIShowKillProgress: ") + e.what());
        // OnMonsterKillCountChange takes a negative requirement as unknown and leaves the groups
        // as they stand.
        return -1;
    }
}

void Tag(ui::UiSprite* sprite, float armorRatio, float resistRatio) {
    if (sprite == nullptr)
        return;
    // The tag shows when either ratio is above 1, and armor is asked first: 1.2 and 1.5 give
    // "btn_wuli". At exactly 1 for both it is hidden and its last picture stays in the sprite.
    sprite->GetGameObject()->SetActive(armorRatio > 1 || resistRatio > 1);
    if (armorRatio > 1)
        sprite->SetSpriteName("btn_wuli");
    else if (resistRatio > 1)
        sprite->SetSpriteName("btn_mofa");
}

std::string RacialText(Monster* boss) {
    Person* person = boss != nullptr ? boss->person() : nullptr;
    // Empty text, rather than no change, lets DrawBossLabels wipe the word left by an earlier
    // boss.
    if (person == nullptr || person->Racial == MonsterRacial::None)
        return {};
    return ConfigsExtensions::ToSpecialString(person->Racial);
}

}  // namespace

UIShowKillProgress::~UIShowKillProgress() {
    // Inside a destructor this resolves to the class's own OnDestroy. Several callbacks capture a
    // plain `this`, so they must be gone before the members are.
    OnDestroy();
}

void UIShowKillProgress::OnDestroy() {
    _subs.Clear();
    for (auto* sub :
         {&_subBossAppear, &_subBossHp, &_bossHpSubs, &_subCountDown, &_subPlayerHp, &_subTrial})
        sub->Dispose();
}

const platform::OperationTable* UIShowKillProgress::Operations() const {
    // Built once, on the first call, from the base class's table plus the two clip events, and
    // then shared by all panels.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("AnimMsgTagAppear", &UIShowKillProgress::AnimMsgTagAppear)
            .Add("AnimMsgNameAppear", &UIShowKillProgress::AnimMsgNameAppear);
    return &table;
}

// ---- parts ----

GameObject* UIShowKillProgress::Obj(std::string_view path) const {
    // The paths here and in the getters below must match the names given in the KillProgress
    // template. A part renamed on one side alone comes back null, and its drawing is silently
    // skipped.
    return HudLook::At<GameObject>(GetGameObject(), path);
}
ui::UiLabel* UIShowKillProgress::FloorMaxHint() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "Floor/Max/Hint");
}
ui::UiLabel* UIShowKillProgress::Title() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "Floor/Title");
}
ui::UiLabel* UIShowKillProgress::BossDiffculty() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "Floor/Difficulty");
}
ui::UiProgressBar* UIShowKillProgress::Progress() const {
    return HudLook::At<ui::UiProgressBar>(GetGameObject(), "Holder/Progress");
}
ui::UiLabel* UIShowKillProgress::TaskLabel() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "Holder/Progress/Task");
}
ui::UiProgressBar* UIShowKillProgress::BossHp() const {
    return HudLook::At<ui::UiProgressBar>(GetGameObject(), "BossHolder/BossHp");
}
ui::UiLabel* UIShowKillProgress::BossNameLabel() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "BossHolder/BossHp/BossName");
}
ui::UiLabel* UIShowKillProgress::BossRacialLabel() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "BossHolder/BossHp/BossRacial");
}
ui::UiLabel* UIShowKillProgress::BossHpTxt() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "BossHolder/BossHp/HpTxt");
}
ui::UiSprite* UIShowKillProgress::BossElementSprite() const {
    return HudLook::At<ui::UiSprite>(GetGameObject(), "BossHolder/BossHp/Element");
}
ui::UiSprite* UIShowKillProgress::BossRaceSprite() const {
    return HudLook::At<ui::UiSprite>(GetGameObject(), "BossHolder/BossHp/Race");
}
ui::UiLabel* UIShowKillProgress::BossWord(int slot) const {
    // Slots count from 0 to BossWordSlots - 1, the same numbering the template uses: slot 2 is
    // "Word2". TrialBox numbers its boxes the same way.
    return HudLook::At<ui::UiLabel>(GetGameObject(),
                                    "BossHolder/BossHp/Words/Word" + std::to_string(slot));
}
ui::UiSprite* UIShowKillProgress::BossHPBuff() const {
    return HudLook::At<ui::UiSprite>(GetGameObject(), "BossHolder/BossHp/Buff");
}
ui::UiSprite* UIShowKillProgress::BossBtnBuff() const {
    return HudLook::At<ui::UiSprite>(GetGameObject(), "BossHolder/BtnBoss/Buff");
}
UIShowVSPanel* UIShowKillProgress::VSPanel() const {
    return HudLook::At<UIShowVSPanel>(GetGameObject(), "VSPanel");
}
ui::UiLabel* UIShowKillProgress::CountDownTime() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "CountDown");
}
ui::UiProgressBar* UIShowKillProgress::PlayerHpProgress() const {
    return HudLook::At<ui::UiProgressBar>(GetGameObject(), "PlayerHp/Progress");
}
ui::UiProgressBar* UIShowKillProgress::PlayerHpTargetBar() const {
    return HudLook::At<ui::UiProgressBar>(GetGameObject(), "PlayerHp/Target");
}
ui::UiLabel* UIShowKillProgress::PlayerHpTxt() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "PlayerHp/Txt");
}
ui::UiLabel* UIShowKillProgress::TowerBossName() const {
    return HudLook::At<ui::UiLabel>(GetGameObject(), "TowerBoss/Name");
}
ui::UiSprite* UIShowKillProgress::TrialBox(int index) const {
    return HudLook::At<ui::UiSprite>(GetGameObject(), "Trial/Boxes/Box" + std::to_string(index));
}

void UIShowKillProgress::SetActive(GameObject* go, bool active) {
    // Null is accepted, so callers can hand over a look-up's result without testing it.
    if (go != nullptr)
        go->SetActive(active);
}

void UIShowKillProgress::ShowBossGroup(bool show) const {
    // Several steps call this while the group is already visible. The clip restarts just on the
    // change from hidden to shown; a restart on each call would raise its camera-shake events
    // again in the middle of the fight.
    GameObject* group = BossHolder();
    if (group == nullptr)
        return;
    // Shown again, the group's appearance clip starts over, as it does when first shown.
    if (show && !group->ActiveSelf()) {
        if (auto* animator = group->GetComponent<platform::Animator>())
            animator->Play(BossAppearState, 0, 0);
    }
    group->SetActive(show);
}

void UIShowKillProgress::ShowVsPanelObject(bool show) const {
    // A request to hide does not cut off a VS panel that is still showing: when the boss's HP
    // message arrives during its display, the panel stays up. OnMonsterKillCountChange goes round
    // this and switches the object off directly.
    if (UIShowVSPanel* vs = VSPanel())
        vs->GetGameObject()->SetActive(show || vs->IsShowing);
}

const platform::OperationTable* UIShowBossAppearEvents::Operations() const {
    // The appearance animator sits on the boss group's object, below the panel, so its events are
    // answered by this component there and passed up. The names must equal the "function" strings
    // in the BossAppear clip.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("AnimMsgTagAppear", &UIShowBossAppearEvents::AnimMsgTagAppear)
            .Add("AnimMsgNameAppear", &UIShowBossAppearEvents::AnimMsgNameAppear);
    return &table;
}

void UIShowBossAppearEvents::AnimMsgTagAppear() {
    if (auto* panel = GetComponentInParent<UIShowKillProgress>(true))
        panel->AnimMsgTagAppear();
}

void UIShowBossAppearEvents::AnimMsgNameAppear() {
    if (auto* panel = GetComponentInParent<UIShowKillProgress>(true))
        panel->AnimMsgNameAppear();
}

// ---- start ----

void UIShowKillProgress::Start() {
    auto& broker = platform::rx::MessageBroker::Default();
    if (auto* monsters = MonsterManager::Instance()) {
        // The count held at the moment of subscribing is skipped, so this reacts to later changes;
        // ShowByGameMode draws the state that already exists.
        monsters->KillMonsterCount.SkipLatestValueOnSubscribe()
            .Subscribe([this](std::int32_t count) {
                if (KillCountPreset::Heard())
                    OnMonsterKillCountChange(count);
            })
            .AddTo(_subs);
    }
    // This one and _subBossHp have fields of their own instead of going into _subs, because
    // UlmarchStep asks their IsDisposed to learn whether the panel already listens.
    _subBossAppear = broker.Receive<MessageParamBossAppear>().Subscribe(
        [this](const MessageParamBossAppear& e) { ShowBossName(e); });
    broker.Receive<MessageParamTowerBossAppear>()
        .Subscribe([this](const MessageParamTowerBossAppear& e) { ShowTowerBossAnim(e); })
        .AddTo(_subs);
    _subBossHp = broker.Receive<MessageParamBossHp>().Subscribe(
        [this](const MessageParamBossHp& e) { ShowBossHp(e); });
    broker.Receive<MessageParamSubStoryKillMonster>()
        .Subscribe(
            [this](const MessageParamSubStoryKillMonster& e) { OnKillMonsterCountChange(e); })
        .AddTo(_subs);
    broker.Receive<MessageBattleMenuMarkLabel>()
        .Subscribe([this](const MessageBattleMenuMarkLabel&) {
            auto* game = GameManager::Instance();
            // The message's content is not read. It prompts a redraw with the current buff value,
            // which also picks up a changed floor.
            SetBossDiffculty(game != nullptr ? game->ReactiveMonsterBuffAdd.Value() : 0.0f);
        })
        .AddTo(_subs);
    broker.Receive<MessageParamMonsterRage>()
        .Subscribe([this](const MessageParamMonsterRage& e) { OnBossRage(e); })
        .AddTo(_subs);
    if (auto* game = GameManager::Instance()) {
        game->ReactiveMonsterBuffAdd.Subscribe([this](float value) { SetBossDiffculty(value); })
            .AddTo(_subs);
    } else {
        // With no game there is no buff value to follow, so the label is drawn once here with a
        // neutral 0.
        SetBossDiffculty(0);
    }
    if (GameObject* button = BtnBoss()) {
        if (GameObject* caption = button->Find("Caption")) {
            if (auto* label = caption->GetComponent<ui::UiLabel>())
                label->SetText(UI::TranslationManager::GetTransResultById(ChallengeText));
        }
        // The handler captures nothing and asks for the game manager at the click, so it holds
        // neither a destroyed panel nor an old manager.
        ui::UiEventListener::ReplaceClick(button, [] {
            if (auto* game = GameManager::Instance())
                game->FightWithBoss(nullptr);
        });
    }
}

// ---- visibility by mode ----

void UIShowKillProgress::FloorMarks(bool hint) const {
    const bool below = BelowFloorCap(CurrentFloor());
    // The two marks exclude each other: one of them is on at a time, whichever side of the cap the
    // floor is.
    SetActive(FloorMax(), !below);
    SetActive(FloorNotMax(), below);
    if (!below && hint) {
        if (ui::UiLabel* label = FloorMaxHint()) {
            // The text names the first level past the cap: a maximum player level of 100 puts 101
            // into it.
            label->SetText(UI::TranslationManager::FormatById(
                FloorCapText, Config::SystemLimitManager::GetMaxPlayerLevel() + 1));
        }
    }
}

void UIShowKillProgress::ShowByGameMode(GameMode mode) {
    // One bit per group: floor, kill bar, boss group, trial, countdown and player HP. The first
    // switch picks the set, and the lines after it write all six groups, on or off, so nothing of
    // the previous mode stays visible. SubStoryKeepHp gives C | P = 48: countdown and player HP
    // on, the other four off.
    enum : unsigned { F = 1, H = 2, Bs = 4, T = 8, C = 16, P = 32 };
    unsigned shown = 0;
    switch (mode) {
        case GameMode::Ulmarch:
            shown = F | H;
            break;
        case GameMode::FightWithBoss:
        case GameMode::Tutorial:
        case GameMode::SubStoryKillBoss:
            shown = Bs;
            break;
        case GameMode::Mystery:
            shown = T;
            break;
        case GameMode::SubStoryKillMonster:
        case GameMode::SubStoryGetItem:
        case GameMode::SubStoryTripleKill:
        case GameMode::SubStoryQuadrupleKill:
            shown = H;
            break;
        case GameMode::SubStoryKillMonsterInTime:
            shown = H | C;
            break;
        case GameMode::SubStoryKeepHp:
            shown = C | P;
            break;
        case GameMode::GuildBoss:
        case GameMode::WorldBoss:
        case GameMode::WorldBossSingle:
            shown = Bs | C;
            break;
        // A mode not listed keeps 0 and hides all six groups. The raid modes and TowerUlmarch come
        // through here too, and get the boss group back in the second switch if a boss is alive.
        default:
            break;
    }
    SetActive(FloorGroup(), (shown & F) != 0);
    SetActive(Holder(), (shown & H) != 0);
    ShowBossGroup((shown & Bs) != 0);
    SetActive(TrialHolder(), (shown & T) != 0);
    if (ui::UiLabel* countDown = CountDownTime())
        countDown->GetGameObject()->SetActive((shown & C) != 0);
    SetActive(PlayerHpHolder(), (shown & P) != 0);
    if (mode == GameMode::Ulmarch) {
        FloorMarks(false);
    } else {
        // Outside the climb the marks go back to the state below the cap, so a cap hint from an
        // earlier Ulmarch run does not linger.
        SetActive(FloorNotMax(), true);
        SetActive(FloorMax(), false);
    }
    // The tower banner runs on its own timer, so TowerUlmarch leaves it alone; a change to another
    // mode takes it down at once.
    if (mode != GameMode::TowerUlmarch)
        SetActive(TowerBossAppear(), false);

    // Must come after the plain on and off settings above, since it refines them: Ulmarch chooses
    // between kill bar, boss button and life bar, and the raid modes go by whether a boss lives.
    // Run earlier, its result would be overwritten.
    switch (mode) {
        case GameMode::Ulmarch:
            UlmarchStep();
            break;
        case GameMode::Raid:
        case GameMode::RaidSolo:
        case GameMode::TowerUlmarch:
        case GameMode::ResourceRaid:
            ShowBossGroup(LivingBoss() != nullptr);
            break;
        default:
            break;
    }
}

void UIShowKillProgress::UlmarchStep() {
    // Three states, tested in this order: a living boss shows the life bar, too few kills show the
    // kill bar, and otherwise the boss button shows. With no boss and a requirement of 50, 49
    // kills show the bar and 50 the button. Nothing fades here, unlike in
    // OnMonsterKillCountChange.
    if (Monster* boss = LivingBoss()) {
        ShowBossGroup(true);
        SetActive(Holder(), false);
        if (auto* hp = BossHp())
            hp->GetGameObject()->SetActive(true);
        ShowBossHPBuffTag(boss);
        ShowVsPanelObject(false);
        SetActive(BtnBoss(), false);
        SetActive(FloorGroup(), false);
        // Asked before its own start: the boss it would have heard of is drawn here.
        if (_subBossAppear.IsDisposed()) {
            auto* game = GameManager::Instance();
            ShowBossName({game != nullptr ? game->ControllPlayer() : nullptr, boss});
        }
        // Keep this after ShowBossName, which hides the life bar; ShowBossHp turns it on again and
        // fills it.
        if (_subBossHp.IsDisposed())
            ShowBossHp({boss, false});
        return;
    }
    auto* monsters = MonsterManager::Instance();
    const std::int32_t kills = monsters != nullptr ? monsters->KillMonsterCount.Value() : 0;
    if (kills < KillRequirement()) {
        SetActive(FloorGroup(), true);
        ShowBossGroup(false);
        SetActive(Holder(), true);
        return;
    }
    ShowBossGroup(true);
    SetActive(Holder(), false);
    // The life bar and the button share the boss group, so the bar has to go before the button is
    // offered.
    if (auto* hp = BossHp())
        hp->GetGameObject()->SetActive(false);
    ShowVsPanelObject(false);
    SetActive(BtnBoss(), true);
    ShowBossBtnEffect();
    SetActive(FloorGroup(), true);
}

void UIShowKillProgress::ShowState(std::int32_t kills) {
    // The overload follows the argument's type: an integer is a kill count and is drawn in
    // Ulmarch, a float is the trial's share and is drawn in Mystery. In another mode the call does
    // nothing.
    if (Mode() == GameMode::Ulmarch)
        OnMonsterKillCountChange(kills);
}

void UIShowKillProgress::ShowState(float fraction) {
    if (Mode() == GameMode::Mystery)
        OnTrialProgressChange(fraction);
}

void UIShowKillProgress::ShowProgress() {
    // Redraws from the count kept by the last OnMonsterKillCountChange. At exactly the requirement
    // this starts the fade to the boss button again.
    OnMonsterKillCountChange(_currentVal);
}

void UIShowKillProgress::HideProgress() {
    // The kill bar plays its fade and goes after DisappearSeconds, while the boss group below
    // disappears at once.
    platform::RoutineRunner::Main().StartCoroutine(HideKillProgressBar(this));
    ShowBossGroup(false);
}

// ---- the main climb's kill count and boss button ----

void UIShowKillProgress::OnMonsterKillCountChange(std::int32_t count) {
    // Sub-stories use the same bar through OnKillMonsterCountChange, so a kill count must not draw
    // over it in their modes.
    if (Mode() != GameMode::Ulmarch)
        return;
    const std::int32_t requirement = KillRequirement();
    FloorMarks(true);
    // While a boss lives, or when the stage row is missing, the groups stay as they are. The count
    // is still stored at the end for ShowProgress.
    if (Holder() != nullptr && LivingBoss() == nullptr && requirement >= 0) {
        if (count < requirement) {
            SetActive(Holder(), true);
            ShowBossGroup(false);
            SetActive(FloorGroup(), true);
            // 30 kills of 50 fill the bar to 0.6.
            if (auto* bar = Progress())
                bar->SetValue(requirement > 0
                                  ? static_cast<float>(count) / static_cast<float>(requirement)
                                  : 1.0f);
            // The text's first argument is the requirement and its second the count, so a
            // translation must number its places in that order.
            if (auto* task = TaskLabel())
                task->SetText(
                    UI::TranslationManager::FormatById(KillProgressText, requirement, count));
        } else {
            // Reaching the requirement exactly fades the bar out before the button comes: 50 of
            // 50. A count already past it, such as 51, switches over at once, because the fade
            // belongs to the moment of completion.
            if (count == requirement) {
                platform::RoutineRunner::Main().StartCoroutine(
                    HideKillProgressAndShowBossBtn(this));
            } else {
                SetActive(Holder(), false);
                ShowBossGroup(true);
                SetActive(BtnBoss(), true);
                SetActive(BossRage(), false);
                ShowBossBtnEffect();
            }
            // Done for both branches. In the fading one the coroutine shows the boss group later,
            // and the life bar must already be off by then so that the button appears without it.
            if (auto* hp = BossHp())
                hp->GetGameObject()->SetActive(false);
            if (UIShowVSPanel* vs = VSPanel())
                vs->GetGameObject()->SetActive(false);
            SetActive(FloorGroup(), true);
            SetActive(BossRage(), false);
        }
    }
    // Kept even when nothing was drawn above; a call in another mode returns earlier and leaves
    // the old count.
    _currentVal = count;
}

void UIShowKillProgress::ShowBossBtnEffect() {
    auto* game = GameManager::Instance();
    const AutoFightWithBoss* autoFight =
        game != nullptr ? game->GetComponent<AutoFightWithBoss>() : nullptr;
    const std::uint32_t floor = UserData::Instance().Floor()->Value();
    // Both ends belong to the range: the finger may show on FirstFingerFloor and on
    // LastFingerFloor themselves.
    const bool outOfRange = floor > LastFingerFloor || floor < FirstFingerFloor;
    const bool autoClicks = autoFight != nullptr && autoFight->CanAutoClick();
    // The effect and the finger point the player to the button, so both are off while the
    // automatic fight can click it.
    SetActive(BtnBossEffect(), !autoClicks);
    if (outOfRange || autoClicks)
        SetActive(BossBtnFinger(), false);
    else
        ShowFinger();

    // No boss is on the field yet, so its tag comes from the tables: the floor gives the stage,
    // the player's level picks the stage's level entry, and that entry's boss id gives the ratios.
    // A missing row is logged and leaves the tag as it was. Once the boss lives, ShowBossHPBuffTag
    // uses its own ratios instead.
    try {
        const auto& stage =
            Loaded<Config::StageTable>()->GetStageByFloor(static_cast<std::int32_t>(floor));
        const auto& level =
            Config::StageTable::GetStageConfigByLevel(stage, UserData::Instance().Level()->Value());
        const auto& row =
            Loaded<Config::MonsterPropertyTable>()->GetMonsterPropertyById(level.boss().bossid());
        Tag(BossBtnBuff(), row.ratio().armorratio(), row.ratio().resistratio());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("UIShowKillProgress boss tag: ") + e.what());
    }
}

void UIShowKillProgress::ShowFinger() {
    // Tested before the floor is remembered, so a finger held back by a guide can still come later
    // on the same floor.
    if (BattleGuideSeam::GuideShowing())
        return;
    const std::uint32_t floor = UserData::Instance().Floor()->Value();
    // The finger comes once per floor in a row: a second call for floor 3 stops here, and floor 4
    // shows it again.
    if (_showedFingerFloor == floor)
        return;
    _showedFingerFloor = floor;
    platform::RoutineRunner::Main().StartCoroutine(DelayShowFinger(this));
}

// ---- the boss group ----

void UIShowKillProgress::DrawBossLabels(Monster* boss) const {
    // `boss` must not be null; both callers test it first. The name shown is the name of the
    // boss's game object.
    if (auto* name = BossNameLabel())
        name->SetText(boss->GetGameObject()->Name());
    if (auto* racial = BossRacialLabel())
        racial->SetText(RacialText(boss));
}

void UIShowKillProgress::ShowBossName(const MessageParamBossAppear& e) {
    // The appearance stage: the VS panel takes the screen, and the life bar stays hidden until
    // ShowBossHp turns it on.
    SetActive(Holder(), false);
    ShowBossGroup(true);
    SetActive(BtnBoss(), false);
    if (auto* hp = BossHp())
        hp->GetGameObject()->SetActive(false);
    if (e.monster != nullptr)
        DrawBossLabels(e.monster);
    if (UIShowVSPanel* vs = VSPanel()) {
        vs->GetGameObject()->SetActive(true);
        vs->Show(e.player, e.monster);
    }
    SetActive(BossRage(), false);
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::boss);
}

void UIShowKillProgress::ShowBossHp(const MessageParamBossHp& e) {
    SetActive(FloorGroup(), false);
    SetActive(Holder(), false);
    ShowBossGroup(true);
    // A message without a boss still switches the groups above, but leaves the labels, the bar and
    // the subscription untouched.
    if (e.boss == nullptr)
        return;
    ShowVsPanelObject(false);
    SetActive(BtnBoss(), false);
    DrawBossLabels(e.boss);
    Person* person = e.boss->person();
    if (auto* element = BossElementSprite(); element != nullptr && person != nullptr)
        element->SetSpriteName(ConfigsExtensions::GetNameByElementType(person->Element()));
    if (auto* race = BossRaceSprite(); race != nullptr && person != nullptr)
        race->SetSpriteName(ConfigsExtensions::GetSpriteNameByRacialType(person->Racial));
    ShowBossWords(e.boss);
    if (auto* hp = BossHp()) {
        hp->GetGameObject()->SetActive(true);
        // Starts full; BossHpChange sets the real share from the values of the subscription below.
        hp->SetValue(1);
    }
    const float maxHp =
        person != nullptr && person->PersonAttr() != nullptr ? person->PersonAttr()->MaxHp : 0;
    if (auto* text = BossHpTxt(); text != nullptr && person != nullptr)
        text->SetText(HpText(person->HP(), maxHp, e.ShowPercent));
    // Stored before the subscription is made, because BossHpChange reads max HP through it. In the
    // other order a first value could be measured against the former boss.
    _boss = e.boss;
    ShowBossHPBuffTag(e.boss);
    // The former boss's subscription ends first, even when the new boss has no person, so two
    // bosses do not drive one bar.
    _bossHpSubs.Dispose();
    if (person != nullptr) {
        // Copied out because the callback outlives the message; capturing `e` by reference would
        // leave it dangling.
        const bool showPercent = e.ShowPercent;
        _bossHpSubs = person->ReactiveHp.Subscribe(
            [this, showPercent](float hp) { BossHpChange(hp, showPercent); });
    }
}

void UIShowKillProgress::BossHpChange(float hp, bool showPercent) {
    ui::UiProgressBar* bar = BossHp();
    if (bar == nullptr)
        return;
    // A hit can take HP below 0: -30 is drawn as 0 in both the bar and the text.
    if (hp < 0)
        hp = 0;
    Monster* boss = _boss.Get();
    Person* person = boss != nullptr ? boss->person() : nullptr;
    // The boss is held weakly and may be gone when a value arrives; the bar then keeps its last
    // state.
    if (person == nullptr || person->PersonAttr() == nullptr)
        return;
    const float maxHp = person->PersonAttr()->MaxHp;
    bar->SetValue(maxHp > 0 ? hp / maxHp : 0);
    if (auto* text = BossHpTxt())
        text->SetText(HpText(hp, maxHp, showPercent));
}

void UIShowKillProgress::ShowBossWords(Monster* monster) {
    auto* game = GameManager::Instance();
    Player* player = game != nullptr ? game->ControllPlayer() : nullptr;
    const auto words = UIShowVSPanel::GetMonsterExskillName(
        monster, player != nullptr ? player->person() : nullptr);
    // No result leaves the slots as they were, while an empty list hides them all.
    if (!words)
        return;
    for (int i = 0; i < BossWordSlots; ++i) {
        ui::UiLabel* label = BossWord(i);
        if (label == nullptr)
            continue;
        GameObject* go = label->GetGameObject();
        // Slots past the end of the list are hidden, so words of an earlier boss do not stay: two
        // words fill slots 0 and 1 and switch off the rest. Words beyond BossWordSlots are not
        // shown.
        if (i >= static_cast<int>(words->size())) {
            go->SetActive(false);
            continue;
        }
        const CounterSkillWord& word = (*words)[static_cast<std::size_t>(i)];
        go->SetActive(true);
        label->SetText(word.Name);
        HudLook::SetSkillIcon(HudLook::At<ui::UiSprite>(go, "Sprite"), word.Icon);
        // The slots are reused from boss to boss, so both cases are written out: a countered word
        // goes pale and gray, and any other one gets full alpha and its colours back.
        ui::TweenAlpha::Begin(go, WordFadeSeconds, word.Countered ? CounteredWordAlpha : 1.0f);
        if (word.Countered)
            Flint::FlintExtensions::BeGray(go, false);
        else
            Flint::FlintExtensions::BeColours(go);
    }
}

void UIShowKillProgress::ShowBossHPBuffTag(const Monster* boss) {
    if (boss != nullptr)
        Tag(BossHPBuff(), boss->ArmorRatio, boss->ResistRatio);
}

void UIShowKillProgress::OnBossRage(const MessageParamMonsterRage& e) {
    Monster* boss = LivingBoss();
    // The message names a person, so it is compared with the living boss's person; the rage of
    // another monster does not light the sign.
    if (boss != nullptr && e.monster != nullptr && e.monster == boss->person())
        SetActive(BossRage(), true);
}

void UIShowKillProgress::DisableBossRage() {
    SetActive(BossRage(), false);
}

void UIShowKillProgress::AnimMsgTagAppear() {
    if (auto* game = GameManager::Instance())
        game->BossAppearCameraShake();
}

void UIShowKillProgress::AnimMsgNameAppear() {
    // Both clip events end in the same shake, so one full appearance shakes the camera twice, 0.2
    // and 0.5 seconds into the template's clip.
    AnimMsgTagAppear();
}

void UIShowKillProgress::SetBossDiffculty(float value) {
    auto* game = GameManager::Instance();
    const std::uint32_t recommended =
        game != nullptr ? game->GetBattleRecommendPoint(UserData::Instance().Floor()->Value()) : 0;
    // Summed in 64 bits, so a recommendation near the 32-bit limit does not wrap. The random part
    // is drawn anew on each call, and two redraws of one floor may show slightly different
    // numbers.
    const std::int64_t point =
        static_cast<std::int64_t>(recommended) + platform::Random::Range(1, 9);
    std::string colour = "[00ff12]";
    std::string description;
    if (game != nullptr) {
        // The bands run from green through white, yellow and orange to red. Their edges: -25 is
        // still green, -10 is already yellow, 10 is orange and 20 is red.
        if (value <= -25)
            colour = "[00ff12]";
        else if (value < -10)
            colour = "[ffffff]";
        else if (value < 10)
            colour = "[ffe328]";
        else if (value < 20)
            colour = "[ff7e1f]";
        else
            colour = "[ff0f0f]";
        description = game->GetBossFloorDes();
    }
    if (ui::UiLabel* label = BossDiffculty()) {
        // The "[-]" closes the colour tag, so the colour covers the recommendation and its number
        // but not the floor's description after them.
        label->SetText(platform::Format(
            "{0}{1}[-]{2}", colour,
            UI::TranslationManager::GetTransResultById(RecommendText) + std::to_string(point),
            description));
    }
}

void UIShowKillProgress::ShowTowerBossAnim(const MessageParamTowerBossAppear& e) {
    SetActive(TowerBossAppear(), true);
    if (auto* name = TowerBossName(); name != nullptr && e.boss != nullptr)
        name->SetText(e.boss->GetGameObject()->Name());
    // The banner takes itself down after TowerBannerSeconds.
    platform::RoutineRunner::Main().StartCoroutine(HideTowerBossAppear(this));
}

// ---- the other modes ----

void UIShowKillProgress::OnKillMonsterCountChange(const MessageParamSubStoryKillMonster& e) {
    // There is no mode test here: the message itself marks the sub-story, and it brings its text
    // ready made.
    SetActive(Holder(), true);
    if (auto* bar = Progress()) {
        // Divided as floating point, since whole numbers would turn 3 of 4 into 0 instead of 0.75.
        // A target of 0 leaves the bar empty.
        bar->SetValue(e.TargetCount != 0 ? static_cast<float>(static_cast<double>(e.CurrentCount) /
                                                              static_cast<double>(e.TargetCount))
                                         : 0.0f);
    }
    if (auto* task = TaskLabel())
        task->SetText(e.ShowText);
}

void UIShowKillProgress::InitTrialMenu(const platform::rx::Observable<std::int32_t>& leftSeconds) {
    GameObject* trial = TrialHolder();
    const std::int32_t code = UserData::Instance().Trial()->Value();
    const std::int32_t progress = Config::TrialConfigTable::ParseProgress(code);
    // A failed look-up costs just the chest pictures; the line and the clock below are set up
    // regardless.
    try {
        auto trials = Loaded<Config::TrialConfigTable>();
        const auto& entry = trials->GetTrialEntryByPlayerLevel(
            trials->GetOneTrialFloorByCode(code), UserData::Instance().Level()->Value());
        const auto& chest =
            Loaded<Config::ChestConfigTable>()->GetChestByQuality(entry.chesttype());
        const std::string& quality = Config::ChestConfigTable::GetChestQuality(chest);
        for (int i = 0; i < TrialBoxes; ++i) {
            if (ui::UiSprite* box = TrialBox(i))
                box->SetSpriteName(quality);
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("UIShowKillProgress trial chests: ") + e.what());
    }
    GameObject* bar = HudLook::At<GameObject>(trial, "ProgressBar");
    GameObject* line = HudLook::At<GameObject>(trial, "Line");
    if (bar != nullptr && line != nullptr) {
        const auto* sprite = bar->GetComponent<ui::UiSprite>();
        const float width = sprite != nullptr ? static_cast<float>(sprite->Width()) : 0.0f;
        platform::Vector3 at = bar->GetTransform()->LocalPosition();
        // Progress is in percent and the bar's own position counts as its left end. In the
        // template the bar lies at -150 with a width of 300, so a progress of 40 puts the line at
        // -150 + 0.4 * 300 = -30. Bar and line share a parent, which makes the local position
        // usable for both.
        at.x += static_cast<float>(progress) / 100.0f * width;
        line->GetTransform()->SetLocalPosition(at);
    }
    // The callbacks below hold these two parts weakly and not the panel, so a tick after the parts
    // are destroyed does nothing.
    platform::WeakRef<ui::UiLabel> time = HudLook::At<ui::UiLabel>(trial, "Time/Label");
    platform::WeakRef<GameObject> effect = HudLook::At<GameObject>(trial, "effect");
    if (effect.Get() != nullptr)
        effect->SetActive(false);
    // The former clock stops before the new one starts, otherwise both would write to the same
    // label.
    _subTrial.Dispose();
    _subTrial = leftSeconds.Subscribe(
        [time, effect](std::int32_t v) {
            // From 10 seconds down the effect is on; it stays on until the stream completes.
            if (v <= 10 && effect.Get() != nullptr)
                effect->SetActive(true);
            if (time.Get() != nullptr)
                time->SetText(ConvertToTimeString(v));
        },
        nullptr,
        [time, effect] {
            // On completion the clock is set to zero here, whatever the last tick showed.
            if (time.Get() != nullptr)
                time->SetText("00:00");
            if (effect.Get() != nullptr)
                effect->SetActive(false);
        });
    // The float literal matters: it picks the trial overload, where a plain 0 would pick the kill
    // count's.
    ShowState(0.0f);
}

void UIShowKillProgress::OnTrialProgressChange(float fraction) {
    GameObject* trial = TrialHolder();
    // This also switches the trial group on, so a progress value is enough to bring it up.
    SetActive(trial, true);
    if (auto* bar = HudLook::At<ui::UiProgressBar>(trial, "ProgressBar"))
        bar->SetValue(fraction);
    // The format multiplies by 100 and rounds: 0.256 reads 26%.
    if (auto* percent = HudLook::At<ui::UiLabel>(trial, "Precent"))
        percent->SetText(platform::Format("{0:0%}", fraction));
}

void UIShowKillProgress::InitCountDown(
    const platform::rx::ReactiveProperty<std::int32_t>& seconds) {
    // The label's own object is the whole countdown group, so it is switched on here directly. The
    // callback keeps it weakly and does not need the panel.
    platform::WeakRef<ui::UiLabel> label = CountDownTime();
    if (label.Get() == nullptr)
        return;
    label->GetGameObject()->SetActive(true);
    label->SetText(Second2MmSs(seconds.Value()));
    _subCountDown.Dispose();
    _subCountDown = seconds.Subscribe([label](std::int32_t s) {
        if (label.Get() != nullptr)
            label->SetText(Second2MmSs(s));
    });
}

void UIShowKillProgress::InitPlayerTargetHp(std::int32_t targetHpPercent, Person* person) {
    SetActive(PlayerHpHolder(), true);
    if (auto* text = PlayerHpTxt())
        text->SetText(std::to_string(targetHpPercent) + "%");
    // The target bar is a fixed mark: 30 reads "30%" and fills it to 0.3. The progress bar beside
    // it follows the person's HP.
    if (auto* target = PlayerHpTargetBar())
        target->SetValue(static_cast<float>(targetHpPercent) * 0.01f);
    // Ended before the null test, so calling with no person also stops following the former one.
    _subPlayerHp.Dispose();
    if (person == nullptr)
        return;
    // Held weakly because the person can be destroyed while the subscription still exists.
    platform::WeakRef<Person> who = person;
    _subPlayerHp = person->ReactiveHp.Subscribe([this, who](float hp) {
        auto* bar = PlayerHpProgress();
        if (bar == nullptr || who.Get() == nullptr || who->PersonAttr() == nullptr)
            return;
        const float maxHp = who->PersonAttr()->MaxHp;
        bar->SetValue(maxHp > 0 ? hp / maxHp : 0);
    });
}

// ---- text formats ----

std::string UIShowKillProgress::GetFormattedHP(float hp) {
    // The first test that passes decides the suffix, so their order matters. The suffixed forms
    // keep one decimal.
    if (hp >= B)
        return platform::NumberFormat::Format(hp / B, "F1") + "B";
    if (hp >= M)
        return platform::NumberFormat::Format(hp / M, "F1") + "M";
    if (hp >= K)
        return platform::NumberFormat::Format(hp / K, "F1") + "K";
    // Rounded before the cast, which alone would cut 12.6 down to 12.
    return platform::NumberFormat::Format(static_cast<std::int64_t>(platform::Mathf::Round(hp)));
}

std::string UIShowKillProgress::HpText(float hp, float maxHp, bool showPercent) {
    // Three decimals let a loss of a thousandth of a percent still move the text. An unknown
    // maximum gives zero percent instead of a division by 0.
    if (showPercent)
        return platform::Format("{0:P3}", maxHp > 0 ? hp / maxHp : 0.0f);
    return platform::Format("{0}/{1}", GetFormattedHP(hp), GetFormattedHP(maxHp));
}

std::string UIShowKillProgress::Second2MmSs(std::int32_t timeSecond) {
    // Minutes are not carried into hours: 125 seconds read 02:05 and 3725 read 62:05.
    return platform::Format("{0:D2}:{1:D2}", timeSecond / 60, timeSecond % 60);
}

std::string UIShowKillProgress::ConvertToTimeString(std::int32_t t) {
    // Builds the four digits one by one. For 754: 754 / 600 = 1, 12 - 10 = 2, 34 / 10 = 3 and 34 %
    // 10 = 4, so 12:34. From 6000 seconds on the first part has two digits, and 6000 reads 100:00.
    return platform::Format("{0}{1}:{2}{3}", t / 600, t / 60 - (t / 600) * 10, (t % 60) / 10,
                            (t % 60) % 10);
}

// ---- timed routines ----

platform::Routine UIShowKillProgress::HideKillProgressBar(
    platform::WeakRef<UIShowKillProgress> self) {
    // The panel comes in as a weak reference by value, so the coroutine's frame keeps its own
    // copy; a reference to the caller's variable could dangle after the wait.
    GameObject* holder = self.Get() != nullptr ? self->Holder() : nullptr;
    if (holder == nullptr)
        co_return;
    if (auto* animator = holder->GetComponent<platform::Animator>())
        animator->Play("Disappear");
    // The plain `holder` pointer must not be used past the wait, since the object may be destroyed
    // in the meantime.
    platform::WeakRef<GameObject> kept = holder;
    co_await platform::WaitForSeconds{DisappearSeconds};
    if (kept.Get() != nullptr)
        kept->SetActive(false);
}

platform::Routine UIShowKillProgress::HideKillProgressAndShowBossBtn(
    platform::WeakRef<UIShowKillProgress> self) {
    // Waits for the whole fade, so the boss group does not appear over a bar that is still going.
    // The panel may have gone during that time, hence the test after it.
    co_await HideKillProgressBar(self);
    if (self.Get() == nullptr)
        co_return;
    self->ShowBossGroup(true);
    SetActive(self->BtnBoss(), true);
    self->ShowBossBtnEffect();
}

platform::Routine UIShowKillProgress::DelayShowFinger(platform::WeakRef<UIShowKillProgress> self) {
    if (self.Get() == nullptr)
        co_return;
    // The finger shows at once; the wait is the time it stays before it is hidden again.
    SetActive(self->BossBtnFinger(), true);
    co_await platform::WaitForSeconds{FingerSeconds};
    if (self.Get() != nullptr)
        SetActive(self->BossBtnFinger(), false);
}

platform::Routine UIShowKillProgress::HideTowerBossAppear(
    platform::WeakRef<UIShowKillProgress> self) {
    // Nothing of the panel is touched before the wait, so one test after it is enough.
    co_await platform::WaitForSeconds{TowerBannerSeconds};
    if (self.Get() != nullptr)
        SetActive(self->TowerBossAppear(), false);
}

}  // namespace Orvex::Data
