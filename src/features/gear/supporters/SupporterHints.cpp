/*
 * Builds and plays two short pop-ups, one for a supporter's new level and one for its rank
 * counting up. The shared base finds the parts by name, swaps atlases on the sprites and awaits
 * animator states; each hint adds its own sequence, from entry through the number to exit,
 * clean-up and callback. The level sequence runs on the hint itself, whereas the rank sequence
 * runs on the main routine runner and so tests a weak reference before it touches the hint again.
 * The rank number travels through a subject, from a counter routine to the label.
 */
#include "features/gear/supporters/SupporterHints.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "framework/CommonExtensions.h"
#include "features/gear/supporters/LayoutParts.h"
#include "framework/RecycleAtlas.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Supporters {
namespace {

constexpr float kMinStep = 1.0f / 60.0f;

// The hint's entry and exit, and the number's entry, exit and rest, each a short clip that reports
// its progress.
constexpr const char* kHintStates = R"({
  "clips": [{"name": "In", "length": 0.3}, {"name": "Out", "length": 0.3}],
  "layers": [{"states": [
    {"name": "SupporterUpgradeHint", "clip": "In", "behaviours": ["ObservableStateMachineTrigger"]},
    {"name": "SupporterUpgradeHint_die", "clip": "Out",
     "behaviours": ["ObservableStateMachineTrigger"]}]}]})";
constexpr const char* kLabelStates = R"({
  "clips": [{"name": "In", "length": 0.2}, {"name": "Out", "length": 0.2},
            {"name": "Rest", "length": 1, "loop": true}],
  "layers": [{"defaultState": "Default", "states": [
    {"name": "Default", "clip": "Rest"},
    {"name": "Label", "clip": "In", "behaviours": ["ObservableStateMachineTrigger"]},
    {"name": "Label_die", "clip": "Out", "behaviours": ["ObservableStateMachineTrigger"]}]}]})";

// RecycleAtlas is told of the change from the old atlas to the new one, so that call must come
// before SetAtlas, while the sprite still holds the old atlas. A sprite the layout lacks is passed
// over.
void TakeAtlas(platform::ui::UiSprite* sprite, platform::ui::UiAtlas* atlas,
               const std::string& name) {
    if (!sprite)
        return;
    Flint::RecycleAtlas::ChangeAtlas(sprite->Atlas(), atlas);
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(name);
}

// The counterpart of TakeAtlas: reports a change from the held atlas to none, in the same order,
// then empties the sprite.
void GiveBack(platform::ui::UiSprite* sprite) {
    if (!sprite)
        return;
    Flint::RecycleAtlas::ChangeAtlas(sprite->Atlas(), nullptr);
    sprite->SetAtlas(nullptr);
}

void Play(platform::Animator* animator, const char* state) {
    if (animator)
        animator->Play(state, 0, 0.0f);
}

}  // namespace

// ---- Shared ----

void SupporterHintBase::Awake() {
    Bind();
}

void SupporterHintBase::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _icon, "Icon");
    UI::FindPart(root, _bg, "Bg");
    UI::FindPart(root, _bg2, "Bg2");
    UI::FindPart(root, _lv, "Lv");
    UI::FindPart(root, _frame, "Frame");
    UI::FindPart(root, _hintAnim, "HintAnim");
}

// Without an animator the routine ends at once, so a layout that lacks the part still runs through
// the rest of its sequence.
platform::Routine SupporterHintBase::PlayAnim(platform::Animator* animator, std::string stateName) {
    if (!animator)
        co_return;
    co_await Flint::CommonExtensions::PlayAnim(animator, std::move(stateName), 0);
}

void SupporterHintBase::SetUpSprites(std::uint32_t id, const char* title) {
    const auto table = Config::SupportTable::Instance();
    if (auto* icon = _icon.Get()) {
        // An id without a row throws here and ends the sequence at its set-up.
        const auto& row = table->GetSupporterConfigById(id);
        TakeAtlas(icon, _iconAtlas.Get(), Config::SupportTable::GetCommonAni(row));
    }
    if (_bg && _bg2) {
        TakeAtlas(_bg.Get(), _bgAtlas.Get(), "Lv_UpDi");
        TakeAtlas(_bg2.Get(), _bgAtlas.Get(), "Lv_UpDi");
    }
    TakeAtlas(_lv.Get(), _bgAtlas.Get(), title);
    TakeAtlas(_frame.Get(), _frameAtlas.Get(), "frame_1");
}

void SupporterHintBase::GiveAtlasesBack() {
    // Covers the same five sprites that SetUpSprites may fill; a sprite added there needs adding
    // here, or its atlas is not reported back.
    for (const auto& sprite : {_icon, _bg, _bg2, _lv, _frame})
        GiveBack(sprite.Get());
}

// ---- Level-up ----

SupporterLvUpHint* SupporterLvUpHint::InitSupporter(std::uint32_t id, std::uint32_t level,
                                                    Callback finishPop) {
    // Binding here does not rely on Awake, since BuildHint hands the root over inactive.
    Bind();
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _level, "Level");
    UI::FindPart(root, _maxRank, "MaxRank");
    // The label and its animator sit on one object, so both lookups use the same name.
    UI::FindPart(root, _levelAnim, "Level");
    root->SetActive(true);
    StartCoroutine(PopLevel(id, level, std::move(finishPop)));
    return this;
}

platform::Routine SupporterLvUpHint::PopLevel(std::uint32_t id, std::uint32_t level,
                                              Callback finishPop) {
    SetUpSprites(id, "Lv_Up2");
    if (auto* label = _maxRank.Get()) {
        const auto evolve = Config::SupportEvolveTable::Instance();
        const auto& row = evolve->GetSupporterEvolveConfigByID(id);
        label->SetText(UI::TranslationManager::FormatById(kMaxRankTextId,
                                                          evolve->GetMaxRankByLevel(row, level)));
    }
    co_await PlayAnim(_hintAnim.Get(), "SupporterUpgradeHint");
    // Set after the hint's entry and right before the number's own entry, so that the number comes
    // in with its text in place.
    if (auto* label = _level.Get())
        label->SetText(std::to_string(level));
    co_await PlayAnim(_levelAnim.Get(), "Label");
    co_await PlayAnim(_levelAnim.Get(), "Label_die");
    co_await PlayAnim(_hintAnim.Get(), "SupporterUpgradeHint_die");
    Play(_levelAnim.Get(), "Default");
    GiveAtlasesBack();
    platform::GameObject::Destroy(GetGameObject());
    // The callback is the routine's own parameter, so calling it needs nothing from the hint,
    // which has already been given up for destruction.
    if (finishPop)
        finishPop();
}

// ---- Rank-up ----

namespace {

// The parts both hints' layouts share: the sprites and the hint's animator.
platform::GameObject* BuildHint(platform::GameObject* parent, const char* name) {
    using namespace LayoutParts;
    platform::GameObject* root = Child(parent, name);
    root->AddComponent<platform::ui::UiPanel>()->SetDepth(200);
    Child(root, "HintAnim")
        ->AddComponent<platform::Animator>(
            platform::AnimatorController::FromJson("SupporterUpgradeHint", kHintStates));
    Sprite(root, "Bg", "", 500, 200, 0, 0);
    Sprite(root, "Bg2", "", 500, 200, 0, 0);
    Sprite(root, "Icon", "", 120, 120, -160, 0);
    Sprite(root, "Frame", "", 130, 130, -160, 0);
    Sprite(root, "Lv", "", 160, 50, 40, 50);
    root->SetActive(false);
    return root;
}

platform::ui::UiLabel* AnimatedLabel(platform::GameObject* parent, const char* name, float y) {
    platform::ui::UiLabel* label = LayoutParts::Label(parent, name, 300, 40, y, 30);
    label->GetGameObject()->AddComponent<platform::Animator>(
        platform::AnimatorController::FromJson(name, kLabelStates));
    return label;
}

}  // namespace

SupporterLvUpHint* SupporterLvUpHint::Build(platform::GameObject* parent) {
    platform::GameObject* root = BuildHint(parent, "SupporterLvUpHint");
    AnimatedLabel(root, "Level", -10);
    LayoutParts::Label(root, "MaxRank", 300, 40, -60, 18);
    return root->AddComponent<SupporterLvUpHint>();
}

SupporterUpgradeHint* SupporterUpgradeHint::Build(platform::GameObject* parent) {
    platform::GameObject* root = BuildHint(parent, "SupporterUpgradeHint");
    // The rank counts up right after its caption.
    platform::ui::UiLabel* caption = LayoutParts::Label(root, "RankCaption", 120, -40, -20, 26);
    caption->SetText("等级");
    caption->SetAlignment(platform::ui::TextAlignment::Right);
    AnimatedLabel(root, "Rank", -20);
    return root->AddComponent<SupporterUpgradeHint>();
}

// Returns null without building anything when the rank has not risen or there is no UI root. The
// check also keeps the counter's ends in order: with 10 before and 13 now, the count runs from 11
// up to 13.
SupporterUpgradeHint* SupporterUpgradeHint::PopRankUp(std::uint32_t rankBefore,
                                                      const Data::SupporterData& supporter) {
    const std::uint32_t rank = supporter.Rank()->Value();
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    if (rank <= rankBefore || !global || !global->UIRootTrans())
        return nullptr;
    SupporterUpgradeHint* hint = Build(global->UIRootTrans()->GetGameObject());
    return hint->InitSupporter(rankBefore, rank, supporter.ID(), {});
}

SupporterUpgradeHint::~SupporterUpgradeHint() {
    levelUpDis.Dispose();
}

void SupporterUpgradeHint::OnDestroy() {
    levelUpDis.Dispose();
    SupporterHintBase::OnDestroy();
}

SupporterUpgradeHint* SupporterUpgradeHint::InitSupporter(std::uint32_t oldRank,
                                                          std::uint32_t newRank, std::uint32_t id,
                                                          Callback finishPop) {
    Bind();
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _rank, "Rank");
    UI::FindPart(root, _rankAnim, "Rank");
    Me = this;
    _haveNextPop = false;
    ShowingId = id;
    root->SetActive(true);
    // The sequence belongs to no component of the hint: it goes on after the hint's own routines.
    platform::RoutineRunner::Main().StartCoroutine(
        PopRanks(oldRank, newRank, id, std::move(finishPop)));
    return this;
}

// Since this runs on the main runner it can resume after the hint has been destroyed, so self is
// tested before members are used again. If the hint goes early, the routine ends there and
// finishPop is not called.
platform::Routine SupporterUpgradeHint::PopRanks(std::uint32_t oldRank, std::uint32_t newRank,
                                                 std::uint32_t id, Callback finishPop) {
    platform::WeakRef<SupporterUpgradeHint> self = this;
    SetUpSprites(id, "Lv_Up");
    co_await ShowLevelUp(oldRank + 1, newRank);
    if (!self)
        co_return;
    co_await PlayAnim(_hintAnim.Get(), "SupporterUpgradeHint_die");
    if (!self)
        co_return;
    Play(_rankAnim.Get(), "Default");
    platform::GameObject::Destroy(GetGameObject());
    GiveAtlasesBack();
    if (finishPop)
        finishPop();
}

platform::Routine SupporterUpgradeHint::ShowHint() {
    co_await PlayAnim(_hintAnim.Get(), "SupporterUpgradeHint");
}

platform::Routine SupporterUpgradeHint::ShowLevelUp(std::uint32_t start, std::uint32_t end) {
    platform::WeakRef<SupporterUpgradeHint> self = this;
    // Started beside this routine and not awaited: the number begins 0.2 seconds in, while the 0.3
    // second entry clip is still running.
    StartCoroutine(ShowHint());
    co_await platform::WaitForSeconds(0.2f);
    if (!self)
        co_return;
    if (auto* label = _rank.Get())
        label->SetText(std::to_string(start));
    co_await PlayAnim(_rankAnim.Get(), "Label");
    if (!self)
        co_return;
    // An earlier count is shut down before a new subject is made; its listener is dropped first,
    // so it does not hear the completion.
    levelUpDis.Dispose();
    if (progress)
        progress->OnCompleted();
    progress = std::make_shared<platform::rx::Subject<std::uint32_t>>();
    platform::WeakRef<platform::ui::UiLabel> label = _rank.Get();
    levelUpDis = progress->Subscribe([label](std::uint32_t value) {
        if (label)
            label->SetText(std::to_string(value));
    });
    // The counter holds its own share of the subject and can run on if the hint goes meanwhile;
    // the test of self follows both waits.
    co_await GetCounter(start, end, progress);
    co_await platform::WaitForSeconds(0.5f);
    if (!self)
        co_return;
    co_await PlayAnim(_rankAnim.Get(), "Label_die");
}

// Gives the wait between two numbers: at least kMinStep, then shortened if the whole count would
// exceed MaxTweenSeconds. The total wins over the floor: were the limit 2 seconds, 300 steps of
// 1/60 would take 5, so each becomes about 0.0067. Equal ends give n = 0, which skips the
// division; end must not be below start, as the subtraction is unsigned.
float SupporterUpgradeHint::StepSeconds(std::uint32_t start, std::uint32_t end,
                                        std::optional<float> tweenSeconds) const {
    float interval = std::max(kMinStep, tweenSeconds.value_or(TweenSeconds));
    const auto n = static_cast<float>(end - start);
    if (interval * n > MaxTweenSeconds)
        interval = MaxTweenSeconds / n;
    return interval;
}

platform::Routine SupporterUpgradeHint::GetCounter(
    std::uint32_t start, std::uint32_t end,
    std::shared_ptr<platform::rx::Subject<std::uint32_t>> sink, std::optional<float> tweenSeconds) {
    // Members are read here, before the first wait; after that the loop uses just its parameters
    // and locals, so it does not depend on the hint staying alive.
    const float interval = StepSeconds(start, end, tweenSeconds);
    std::uint32_t current = start;
    // From 11 to 13 the loop sends 12 and 13, since ShowLevelUp has already written 11.
    while (current != end) {
        ++current;
        co_await platform::WaitForSeconds(interval);
        sink->OnNext(current);
    }
    // Sent even when the loop did not run, so equal ends still yield one value; otherwise the last
    // number arrives twice.
    sink->OnNext(end);
    sink->OnCompleted();
}

}  // namespace Orvex::Supporters
