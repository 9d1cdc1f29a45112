/*
 * Ties a boss fight to one artifact by listening to the boss's hurt, HP and reuse events and to
 * the equipped artifact. A change of artifact either cuts the team's attack or restores it, and
 * _isAdded records which state holds; the hurt handler shields the boss while it is set. Boss
 * death, reuse and the component's own end all lead to Destroy, which drops the hooks and then
 * undoes the cut. The optional guide runs beside this as a coroutine.
 */
#include "battle/modes/BossArtifactDemand.h"

#include <memory>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/statuses/Status150.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/WaitForSeconds.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/ArtifactData.h"

namespace Orvex::Data {
namespace {

constexpr float kGuideDelay = 15.0f;
constexpr float kPopGuideDelay = 2.0f;
constexpr float kRefillSeconds = 2.0f;
constexpr float kLowHpShare = 0.1f;

Player* Hero() {
    auto* game = GameManager::Instance();
    return game != nullptr ? game->ControllPlayer() : nullptr;
}

// r becomes (r + 1) * 0.1 - 1: the multiplier 1 + r drops to a tenth.
float Cut(float r) {
    // With r = 0.5 the multiplier 1.5 becomes 0.15, so the result is -0.85; Restore turns -0.85
    // back into -8.5 + 9 = 0.5.
    return (r + 1) * 0.1f - 1;
}
// The inverse of Cut.
float Restore(float r) {
    return r * 10 + 9;
}

void Apply(PersonAttribute* attr, float (*change)(float)) {
    if (attr == nullptr)
        return;
    attr->SetGlobalAttackRationValue(change(attr->GlobalAttackRation()));
    attr->SetGlobalSkillAttackRationValue(change(attr->GlobalSkillAttackRation()));
}

void ApplyToTeam(Player* hero, float (*change)(float)) {
    if (hero == nullptr)
        return;
    PersonAttribute* attr = hero->person() != nullptr ? hero->person()->PersonAttr() : nullptr;
    Apply(attr, change);
    // The hero holds its own copy of the ratio, which must follow the attribute after both the cut
    // and the restore.
    if (attr != nullptr)
        hero->GlobalAttackRation = attr->GlobalAttackRation();
    for (const auto& slot : hero->Supports()) {
        if (PlayerSupport* support = slot.Get(); support != nullptr && support->person() != nullptr)
            Apply(support->person()->PersonAttr(), change);
    }
}

}  // namespace

void SpecailBossProcess::Start() {
    auto* monster = GetComponent<Monster>();
    if (monster == nullptr || monster->person() == nullptr)
        return;
    _monster = monster;
    Person* boss = monster->person();
    // The handler's return value replaces the damage, which is how hits are weakened or swallowed.
    _hurt = boss->OnHurt.Subscribe(
        [this](float damage, Person* owner) { return OnPersonHurt(damage, owner); });
    _subHp = boss->ReactiveHp.Subscribe([this](float hp) { HpChange(hp); });
    _subArt = UserData::Instance().Artifact()->Subscribe(
        [this](const std::shared_ptr<ArtifactData>& artifact) {
            // No artifact at all is passed on as none, which counts as the wrong one and brings
            // the cut.
            OnArticatChange(artifact != nullptr ? std::optional<std::uint32_t>(artifact->ID())
                                                : std::nullopt);
        });
    _reuse = monster->OnReuse.Subscribe([this] { Destroy(); });
    if (TrigGuideAfter15Seconds != 0)
        StartCoroutine(StartSpecailGuide());
}

void SpecailBossProcess::OnDestroy() {
    Destroy();
}

void SpecailBossProcess::OnArticatChange(std::optional<std::uint32_t> equipped) {
    // The sign is tested before the cast: -1 would turn into 4294967295 and be compared as a real
    // id.
    if (equipped && ArtifactIdMustUse >= 0 &&
        *equipped == static_cast<std::uint32_t>(ArtifactIdMustUse))
        RestoreForceFromPlayer();
    else
        AddForceToPlayer();
}

void SpecailBossProcess::AddForceToPlayer() {
    // A second cut would leave a hundredth of the strength, and the single restore would bring
    // back just a tenth.
    if (_isAdded)
        return;
    _cutHero = platform::WeakRef<Player>(Hero());
    ApplyToTeam(_cutHero.Get(), &Cut);
    _isAdded = true;
}

void SpecailBossProcess::RestoreForceFromPlayer() {
    if (!_isAdded)
        return;
    // Lifts the immunity a swallowed lethal hit may have set, so the boss can be killed again.
    if (Monster* monster = _monster.Get(); monster != nullptr && monster->person() != nullptr)
        monster->person()->RemoveHitless(HitLessBit);
    ApplyToTeam(_cutHero.Get(), &Restore);
    _cutHero.Reset();
    _isAdded = false;
}

float SpecailBossProcess::OnPersonHurt(float damage, Person*) {
    Monster* monster = _monster.Get();
    if (!_isAdded || monster == nullptr || monster->person() == nullptr)
        return damage;
    Person* boss = monster->person();
    // Tested before the low-HP rule, and equality counts as lethal: at 50 HP a hit of 50 gives 0
    // and sets the immunity bit.
    if (damage >= boss->HP()) {
        boss->AddHitLess(HitLessBit);
        return 0;
    }
    const float max = boss->PersonAttr() != nullptr ? boss->PersonAttr()->MaxHp : 0;
    // At a tenth of the maximum or less a hit counts as 1: with 100 of 1000 HP left, 40 becomes 1,
    // while at 150 HP it stays 40. The test for max > 0 avoids dividing by zero.
    if (max > 0 && boss->HP() / max <= kLowHpShare)
        return 1;
    return damage;
}

void SpecailBossProcess::HpChange(float hp) {
    if (hp <= 0)
        Destroy();
}

void SpecailBossProcess::Destroy() {
    if (_destroyed)
        return;
    // Set first, because the calls below can lead back here, as can OnDestroy after the component
    // is removed.
    _destroyed = true;
    if (Monster* monster = _monster.Get()) {
        if (monster->person() != nullptr)
            monster->person()->OnHurt.Unsubscribe(_hurt);
        monster->OnReuse.Unsubscribe(_reuse);
    }
    // The artifact subscription ends before the restore, so a later change cannot cut the team
    // again.
    _subHp.Dispose();
    _subArt.Dispose();
    RestoreForceFromPlayer();
    if (!IsDestroying())
        Component::Destroy(this);
}

bool SpecailBossProcess::ArtifactEquippedOnHero() const {
    Player* hero = Hero();
    if (hero == nullptr || hero->InitData == nullptr || ArtifactIdMustUse < 0)
        return false;
    const auto& artifact = hero->InitData->Artifact()->Value();
    return artifact != nullptr && artifact->ID() == static_cast<std::uint32_t>(ArtifactIdMustUse);
}

platform::Routine SpecailBossProcess::StartSpecailGuide() {
    co_await platform::WaitForSeconds{kGuideDelay};
    Player* hero = Hero();
    auto* monsters = MonsterManager::Instance();
    Monster* boss = monsters != nullptr ? monsters->Boss() : nullptr;
    if (hero == nullptr || boss == nullptr || hero->person() == nullptr || hero->person()->isDie())
        co_return;
    if (BattleGuideSeam::GuideFinished(TrigGuideAfter15Seconds))
        co_return;
    hero->GotoLock(true);
    boss->GotoLock(true);
    if (boss->person() != nullptr)
        boss->person()->DestroyStatus<Status150>();
    boss->StopRage();
    BattleHudTargets::Current().DisableBossRage();
    // Runs as its own coroutine, so the loop below already watches for the artifact while the
    // guide's delay passes.
    StartCoroutine(DelayPopGuide(TrigGuideAfter15Seconds));
    auto* game = GameManager::Instance();
    // The manager is fetched again after each frame, since it may be replaced or gone; the fight
    // also stays locked while the game runs in the background.
    while (game == nullptr || game->isRunBackGround() || !ArtifactEquippedOnHero()) {
        co_await platform::NextFrame{};
        game = GameManager::Instance();
    }
    // Hero and boss are looked up afresh, because the wait has no time limit and the earlier
    // pointers may be stale.
    if (Player* again = Hero()) {
        again->GotoLock(false);
        if (again->person() != nullptr)
            again->person()->RestoreHp(kRefillSeconds);
    }
    if (Monster* still = monsters != nullptr ? monsters->Boss() : nullptr)
        still->GotoLock(false);
}

platform::Routine SpecailBossProcess::DelayPopGuide(std::uint32_t id) {
    co_await platform::WaitForSeconds{kPopGuideDelay};
    BattleGuideSeam::StartGuide(id);
}

}  // namespace Orvex::Data
