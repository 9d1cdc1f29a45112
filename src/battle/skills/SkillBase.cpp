/*
 * Runs one active skill from binding to teardown. Init has to come first, since the other steps
 * read the owner and row it stores. UseSkillS either starts a timed cast, whose countdown calls
 * Used at zero, or fires at once; Used plays the animation, charges the cool-down and arms
 * DelayExit. SkillBegineS, EnableDamageS and SkillExitS are the later phases, and SkillExitS
 * disarms that fallback. BreakDown, Reset and SkillDestroy cut the sequence short. They all share
 * the cast subscription, the cool-down record and weak references to the shown effect and
 * projector.
 */
#include "battle/skills/SkillBase.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <string>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/statuses/PersonEffect.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Projector.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/SafeName.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

constexpr const char* PROJECTOR_CIRCLE = "Client/ProjectorCircle";
constexpr const char* PROJECTOR_RECTANGLE = "Client/ProjectorRectangle";

template <class M>
void Publish(const M& message) {
    platform::rx::MessageBroker::Default().Publish(message);
}

// The effect resource a status row shows, empty when it shows none or its name is refused.
std::string StatusEffectResource(std::uint32_t statusId) {
    const auto statuses = Config::StatusTable::Instance();
    if (statuses == nullptr)
        throw std::runtime_error("no status table for status " + std::to_string(statusId));
    const std::uint32_t effectId = statuses->GetOneStatusById(statusId).effect();
    if (effectId == 0)
        return {};
    const auto effects = Config::EffectTable::Instance();
    if (effects == nullptr)
        throw std::runtime_error("没有id为" + std::to_string(effectId) + "的特效配置");
    const std::string& name = effects->GetOneEffectConfig(effectId).effect();
    if (!platform::SafeName::IsSafeRelativePath(name)) {
        Flint::FlintLog::LogErrorForamt(
            "status {0} effect {1} not preloaded: unsafe resource name \"{2}\"", statusId, effectId,
            name);
        return {};
    }
    return std::string(PersonEffect::EFFECT_DIR) + name;
}

}  // namespace

void PreloadSkillEffects(const Config::OneSkill& row, const std::string& effectPrefab) {
    if (!effectPrefab.empty())
        BattleServices::AddToPreload(effectPrefab);
    for (const auto* list : {&row.statusonself(), &row.statusonenemy()}) {
        for (const std::uint32_t id : *list) {
            if (id == 0)
                continue;
            std::string resource;
            // The try sits inside the loop so that a status that throws costs only its own
            // preload; the remaining ids are still queued.
            try {
                resource = StatusEffectResource(id);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(e.what());
            }
            if (!resource.empty())
                BattleServices::AddToPreload(resource);
        }
    }
}

SkillBase::SkillBase() : _skillCd(std::make_shared<SkillCD>()) {}

SkillBase::~SkillBase() {
    // The cast callback captures `this`, so it has to be cut off before the object goes away.
    castSub.Dispose();
    _Subs.Dispose();
}

float SkillBase::V(int k, int j) const {
    return SkillLevel::V(*_cfgData, _levelIndex, k, j);
}

float SkillBase::S(int k, int j) const {
    return SkillLevel::S(*_cfgData, _levelIndex, k, j);
}

// --- set-up -----------------------------------------------------------------------------------

void SkillBase::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    // The two shared pointers are read only through the members from here on, because the moves
    // leave the parameters empty. The order below matters too: the level index selects the row for
    // V and S, those two feed `_skillAttr`, and MaxCD is taken from `_skillAttr`.
    _person = owner;
    _cfgData = std::move(cfgData);
    _skillData = std::move(skillData);
    _levelIndex = SkillLevel::Index(*_cfgData, _skillData->level, true);
    SR = V(0, 0);
    StaticValue = S(0, 0);
    _skillAttr.Init(_cfgData->cooldown(), SR, owner->PersonAttr(), StaticValue);
    // With ActiveInitCd the record treats InitCD as a use made now; otherwise the value is only
    // written, and it is AwakeSkill that passes it to SkillUsed.
    if (_skillData->ActiveInitCd)
        _skillCd->SkillUsed(_skillData->InitCD);
    else
        _skillCd->CD.SetValue(_skillData->InitCD);
    _skillCd->MaxCD = _skillAttr.SkillCD();
    _skillCd->MaxCastCD = _cfgData->casting();
    const auto* set = owner->personSkill();
    _skillCd->CoolDownRationAdd = set != nullptr ? set->SkillCoolDownRation() : 0;
}

std::string SkillBase::effectPrefab() const {
    if (_cfgData == nullptr)
        return {};
    // Skill id 1203 gives "Client/Characters/skilleffect_1203". InitProc preloads this name and
    // SkillBegineS plays it, so an override changes both.
    return "Client/Characters/skilleffect_" + std::to_string(_cfgData->skillid());
}

void SkillBase::InitProc() {
    PreloadSkillEffects(*_cfgData, effectPrefab());
}

void SkillBase::AwakeSkill() {
    // The entry can be null: SkillBaseOnce::Init does not store one.
    _skillCd->SkillUsed(_skillData != nullptr ? _skillData->InitCD : 0);
}

// --- use --------------------------------------------------------------------------------------

void SkillBase::OnCasting() {
    // Instant skills pass through here as well, before Used or ParentUse. Nothing in this class
    // turns movement and attack back on.
    _person->SetState(Person::PersonState::SkillPre);
    _person->ActiveMove(false);
    _person->ActiveAttack(false);
}

// True means the use was accepted, not that it has fired: with a casting time, Used runs later
// from the countdown.
bool SkillBase::UseSkillS() {
    if (!_skillCd->CanUse())
        return false;
    const float casting = _cfgData->casting();
    try {
        if (casting > 0) {
            if (!CastingAnimName().empty())
                PlayCastAnim();
            if (const std::string name = CastingEffectName(); !name.empty())
                effect = BattleServices::PlayEffectAtParent(name, _person->cachedTransform(),
                                                            casting, platform::Vector3::Zero(),
                                                            _person->ViewScale());
            // Started before subscribing, so that a 0 left by the last cast is not taken for the
            // end of this one.
            _skillCd->CountDownCast(casting);
            castSub.Dispose();
            castSub = _skillCd->CastCD.Subscribe([this](float left) {
                if (left <= 0)
                    Used();
            });
            auto* set = _person->personSkill();
            if (set != nullptr && set->ShowSkillRangle)
                ShowRangle();
            if (set != nullptr && set->ShowSkillCast && ShowSkillCast())
                Publish(MessageParamShowSkillCast{
                    _person, this, _cfgData->interruptable() == 1, true,
                    Flint::FlintExtensions::ToLocalization(_cfgData->name())});
            OnCasting();
            return true;
        }
        OnCasting();
    } catch (const std::exception&) {
        // A cast that cannot be set up does not cost the use: it goes on without casting.
    }
    // Reached without a casting time or after a failed set-up. The container returns ParentUse's
    // answer and skips Used, so no animation, cool-down or exit fallback starts here.
    if (_cfgData->skillid() == CONTAINER_SKILL_ID)
        return ParentUse();
    Used();
    return true;
}

// Fits the cast clip to the casting time through playback speed, taking each piece of a clip as
// one second long at speed 1. The divisions need a casting time above 0, which UseSkillS checks
// before calling. A cast too short for its clip is logged and still plays, at the speed already
// set.
void SkillBase::PlayCastAnim() {
    auto* animator = _person->PlayerAnim;
    if (animator == nullptr)
        return;
    const float c = _cfgData->casting();
    const std::string name = CastingAnimName();
    const float frac = c - std::floor(c);
    // Clips of `parts` pieces, the first and last fixed: the middle repeats to fill the cast.
    const auto repeated = [&](int parts, const char* tooShort) {
        const float minimum = static_cast<float>(parts - 1);
        if (c < minimum) {
            platform::EngineLog::Error(tooShort);
            return;
        }
        // Whole seconds past the minimum, plus one when the fraction is at least a half. With
        // three parts and c = 4.6, n = 2 + 1 = 3, so 5 pieces run at 5 / 4.6 = 1.09. At c = 2.3, n
        // is 0 and the clip keeps its 3 parts: 3 / 2.3 = 1.30.
        const int n = static_cast<int>(std::floor(c - minimum)) + (frac >= 0.5f ? 1 : 0);
        animator->SetSpeed(static_cast<float>(n == 0 ? parts : n + parts - 1) / c);
    };
    if (name == "cast1-2-3")
        repeated(3, "持续时间不能小于2");
    else if (name == "cast1-2")
        repeated(2, "持续时间不能小于1");
    else if (name == "cast1-3")
        animator->SetSpeed(2 / c);
    else if (name == "cast1")
        animator->SetSpeed(1 / c);
    animator->Play(name);
}

void SkillBase::Used() {
    if (auto* animator = _person->PlayerAnim) {
        // A non-zero state wins over a clip name: 3 sets SkillID to 3 and plays "skill3". A clip
        // name equal to the casting clip is skipped, so that clip is not started again.
        if (const std::int32_t state = AnimationStateName(); state != 0) {
            animator->SetInteger("SkillID", state);
            animator->Play("skill" + std::to_string(state));
        } else if (const std::string name = AnimationName();
                   !name.empty() && name != CastingAnimName()) {
            animator->Play(name);
        }
        // PlayCastAnim may have changed the speed to fit the cast; the skill itself runs at normal
        // speed.
        if (!CastingAnimName().empty())
            animator->SetSpeed(1);
    }
    const bool free = _person->PersonAttr() != nullptr && _person->PersonAttr()->NotColddown();
    _skillCd->SkillUsed(free ? 0 : _skillAttr.SkillCD());
    HideRange();
    // Covers a use that nothing else ends: after the delay the exit message is sent from here,
    // unless StopDelayExit came first.
    _corExit = StartCoroutine(DelayExit(EXIT_FALLBACK_SECONDS));
    // Disposed last, because Used may be running inside this very subscription's callback.
    castSub.Dispose();
}

platform::Routine SkillBase::DelayExit(float time) {
    co_await platform::WaitForSeconds(time);
    // The exit handler stops this fallback; it has finished by then.
    _corExit = {};
    if (auto* object = _person != nullptr ? _person->GetGameObject() : nullptr)
        object->SendMessage("AnimMsgSkilExit");
}

void SkillBase::SkillBegineS() {
    if (const std::string name = effectPrefab(); !name.empty())
        effect = BattleServices::PlayEffectAtParent(
            name, _person->cachedTransform(), 0, platform::Vector3::Zero(), _person->ViewScale());
}

void SkillBase::EnableDamageS() {
    if (_skillRange == nullptr) {
        Flint::FlintLog::LogErrorForamt("skill {0} deals area damage without an area",
                                        _cfgData->skillid());
        return;
    }
    auto* attack = _person->personAtk();
    const auto targets = _skillRange->GetEnemyInRange(attack != nullptr ? attack->GetEnemy()
                                                                        : std::vector<Person*>{});
    if (!targets.empty())
        SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), false,
                                    false);
}

void SkillBase::StopDelayExit() {
    if (_corExit.IsRunning())
        StopCoroutine(_corExit);
    _corExit = {};
}

// The fallback is stopped first; otherwise it would later send another exit message for a use that
// is already over.
void SkillBase::SkillExitS() {
    StopDelayExit();
    Publish(MessageParamSkillEffectFinish{_person, _cfgData->skillid()});
    DestroyEffect();
}

void SkillBase::PlaySound() {
    if (Sound() == Flint::AudioManager::SoundType::none || !CanPlaySound())
        return;
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Sound());
}

// Succeeds only while a cast is counting down and the row allows interruption. The full cool-down
// is charged although the skill never fired, and NotColddown is not asked as it is in Used.
bool SkillBase::BreakDown() {
    if (!(_skillCd->CastCD.Value() > 0) || _cfgData->interruptable() != 1)
        return false;
    // Cut first, so the end of the countdown can no longer call Used.
    castSub.Dispose();
    _skillCd->SkillUsed(_skillAttr.SkillCD());
    HideRange();
    Publish(MessageParamShowSkillCast{_person, this, true, false, {}});
    return true;
}

void SkillBase::Reset() {
    // Goes first so that nothing the record's reset writes to CastCD can fire the skill.
    castSub.Dispose();
    _skillCd->Reset();
    StopAllCoroutines();
    _corExit = {};
    DestroyEffect();
}

void SkillBase::SkillDestroy() {
    _skillCd->StopAll();
    if (_skillRange != nullptr)
        _skillRange->Dispose();
    // ShowCircle, ShowRectangle and EnableDamageS read null as having no area.
    _skillRange = nullptr;
    castSub.Dispose();
    if (auto* set = _person != nullptr ? _person->personSkill() : nullptr;
        set != nullptr && set->ShowSkillCast)
        Publish(
            MessageParamShowSkillCast{_person, this, _cfgData->interruptable() == 1, false, {}});
    DestroyEffect();
    HideRange();
    _Subs.Clear();
    Destroy(this);
}

void SkillBase::DestroyEffect() {
    if (auto* shown = effect.Get())
        BattleServices::DestroyEffect(shown);
    effect.Reset();
}

// --- helpers for the classes ------------------------------------------------------------------

void PublishSkillShake(const Config::OneSkill& row, Person* owner, Person* skillTarget) {
    if (row.isshaking() > 0)
        Publish(MessageParamCameraShake{owner, skillTarget});
}

void PublishSkillFloatingInfo(const Config::OneSkill& row, Person* owner) {
    Publish(
        MessageParamFloatingInfo{owner, MessageParamFloatingInfo::InfoType::Skill, row.skillid()});
}

void SkillBase::ShakeCamera(Person* skillTarget) {
    PublishSkillShake(*_cfgData, _person, skillTarget);
}

void SkillBase::ShowFloatingInfo() {
    PublishSkillFloatingInfo(*_cfgData, _person);
}

bool SkillBase::CanPlaySound() const {
    return _person->PlaySoundEnable && !BattleServices::Flow().isRunBackGround();
}

// --- the casting area -------------------------------------------------------------------------

void SkillBase::ShowRangle() {
    // Failures are caught here and not left to UseSkillS, whose handler would give up the cast and
    // fire the skill at once.
    try {
        if (_cfgData->area_size() == 0)
            return;
        // Only the first area is drawn. Its values are radius and degrees for a fan, radius for a
        // circle, and width then length for a rectangle, hence the swapped arguments there.
        const auto& area = _cfgData->area(0);
        const auto a = [&](int j) { return area.shapevalue().at(j); };
        switch (static_cast<RangleType>(area.shapetype())) {
            case RangleType::Fan:
                if (auto* fan = dynamic_cast<SkillRangeFan*>(_skillRange))
                    ShowCircle(a(0), a(1), fan->Center.Get());
                break;
            case RangleType::Circle:
                if (auto* circle = dynamic_cast<SkillRangeCircle*>(_skillRange))
                    ShowCircle(a(0), 360, circle->Center.Get());
                break;
            case RangleType::Rectangle:
                ShowRectangle(a(1), a(0));
                break;
        }
    } catch (const std::exception&) {
        // Without its values the area shows no projector; the cast goes on.
    }
}

platform::Projector* SkillBase::LoadProjector(const char* resource, platform::Transform* parent) {
    auto* pool = Flint::OXPoolManager::Instance();
    if (pool == nullptr)
        throw std::logic_error("no OXPoolManager for the skill projector");
    auto* loaded = pool->Load(resource, false);
    // Remembered before the component look-ups, so HideRange can return the template to the pool
    // even when the caller gets null.
    projector = loaded;
    Flint::FlintExtensions::setParent(loaded->GetGameObject(), parent, 1);
    if (auto* receiver = loaded->GetGameObject()->GetComponentInChildren<ProjectorReceiver>())
        receiver->Target = _person->GetGameObject();
    return loaded->GetGameObject()->GetComponentInChildren<platform::Projector>();
}

platform::Projector* SkillBase::ShowCircle(float radius, float degreen,
                                           platform::Transform* center) {
    if (_skillRange == nullptr)
        return nullptr;
    auto* shown = LoadProjector(PROJECTOR_CIRCLE, center);
    if (shown == nullptr)
        return nullptr;
    shown->SetOrthographicSize(radius);
    // The material takes the cosine of half the opening: 90 degrees gives cos 45° = 0.707, and a
    // full circle gives cos 180° = -1, the lowest a cosine can be.
    if (const auto& material = shown->material())
        material->SetFloat("_CosAngle",
                           std::cos(degreen * 0.5f * std::numbers::pi_v<float> / 180.0f));
    return shown;
}

void SkillBase::ShowRectangle(float length, float width) {
    if (_skillRange == nullptr)
        return;
    auto* shown = LoadProjector(PROJECTOR_RECTANGLE, _person->cachedTransform());
    if (shown == nullptr)
        return;
    auto* part = shown->GetTransform();
    auto local = part->LocalPosition();
    // Shifts the projector forward by half its length so the strip begins at the owner. The offset
    // is local and is multiplied by the owner's scale: length 6 at scale 1.5 needs 3 / 1.5 = 2.
    // Using x for a z offset assumes a uniformly scaled owner.
    local.z = length * 0.5f / _person->cachedTransform()->LocalScale().x;
    part->SetLocalPosition(local);
    // The size is half the length and the ratio derives the width from it: length 6 and width 2
    // give size 3 and ratio 0.33, so 1 unit to each side.
    shown->SetAspectRatio(width / length);
    shown->SetOrthographicSize(length * 0.5f);
}

void SkillBase::HideRange() {
    // Does nothing when no projector is shown, so Used, BreakDown and SkillDestroy call it without
    // checking.
    if (auto* shown = projector.Get()) {
        if (auto* pool = Flint::OXPoolManager::Instance())
            pool->Unload(shown);
    }
    projector.Reset();
}

platform::Projector* SkillBase::Projector() const {
    auto* shown = projector.Get();
    return shown != nullptr ? shown->GetGameObject()->GetComponentInChildren<platform::Projector>()
                            : nullptr;
}

}  // namespace Orvex::Data
