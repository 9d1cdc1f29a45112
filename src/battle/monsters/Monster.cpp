/*
 * Drives one pooled enemy through its life by wiring events of its attack driver, mover and Person
 * to handlers here. Init builds the parts and leaves the monster asleep; the PlayerCheck routine
 * then wakes and activates it by distance. From there the attack driver's events switch the
 * Person's state between chasing and attacking, and the handlers act according to that state. A
 * death arrives through the message broker and goes to the manager. ReUse undoes what Init scaled,
 * added and subscribed, so the two must be changed together.
 */
#include "battle/monsters/Monster.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Configs/MonsterProperty.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/MonsterAttackEffects.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAnimator.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/flow/IBattleStats.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/monsters/GraphUpdateArea.h"
#include "battle/monsters/MonsterHunter1.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/MoveRules.h"
#include "battle/skills/PersonSkill.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "data/idle/MonsterPropertyTable.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MaterialProperties.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/OperationTable.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

using Config::MonsterPropertyTable;
using State = Person::PersonState;
using platform::Vector3;

constexpr std::uint32_t RageSkillId = 550;
// As a bit mask, -3 is ...11111101: every bit set but bit 1, which leaves out tag 1.
constexpr int AllTagsButPreventMonster = -3;

// A component of the kind that is not on its way out, added when there is none: a monster back
// from the pool within the frame of its return still carries the old one until the frame ends.
template <class T>
T* Fresh(platform::GameObject& object) {
    auto* found = object.GetComponent<T>();
    if (found != nullptr && found->IsDestroying()) {
        platform::Component::DestroyImmediate(found);
        found = nullptr;
    }
    // A live component comes back as it stands, with its old values and handlers, so callers set
    // what they rely on.
    return found != nullptr ? found : object.AddComponent<T>();
}

// Drops a component of the kind that is on its way out (see Fresh), so that the next look-up makes
// a new one.
template <class T>
void DropLeaving(platform::GameObject& object) {
    if (auto* found = object.GetComponent<T>(); found != nullptr && found->IsDestroying())
        platform::Component::DestroyImmediate(found);
}

// A ratio of the row: 1 without a ratio block or below 0.
float RatioOr1(const Config::OneMonsterProperty& row,
               float (Config::OneMonsterProperty::RatioInfo::*value)() const) {
    if (!row.has_ratio())
        return 1;
    const float v = (row.ratio().*value)();
    // Only negative values fall back: -1 gives 1, while 0 stays 0.
    return v < 0 ? 1 : v;
}

}  // namespace

Monster::Monster() = default;

// Copies the template's values alone. Component references, coroutines, tokens, the move rule and
// the runtime flags start from their defaults, because they belong to one instance and Init makes
// them anew.
Monster::Monster(const Monster& other)
    : Flint::FlintBehaviour(other),
      DiscoverDis(other.DiscoverDis),
      EffectSkill3003(other.EffectSkill3003),
      EffectSkill3003Cast(other.EffectSkill3003Cast),
      EffectSkill3003Weapon(other.EffectSkill3003Weapon),
      EffectSkill3003Hand(other.EffectSkill3003Hand),
      EffectSkill3040Weapon(other.EffectSkill3040Weapon),
      EffectSkill3040Body(other.EffectSkill3040Body),
      EffectSkill3040Hand(other.EffectSkill3040Hand),
      MoveSpeed(other.MoveSpeed),
      DisableElementRestrain(other.DisableElementRestrain),
      type(other.type),
      moveRule(other.moveRule),
      _groupId(other._groupId) {
    // The child references go through CopyFrom with the source's object, since a reference is
    // resolved against an owner object (see AttackRange).
    const auto* owner = other.GetGameObject();
    for (auto [to, from] :
         std::initializer_list<std::pair<Node*, const Node*>>{{&AttackDisPos, &other.AttackDisPos},
                                                              {&WeaponHolder, &other.WeaponHolder},
                                                              {&LeftHand, &other.LeftHand},
                                                              {&RightHand, &other.RightHand},
                                                              {&Neck, &other.Neck},
                                                              {&Body, &other.Body}})
        to->CopyFrom(*from, owner);
}

Monster::~Monster() {
    // The death handler captures this, so its subscription must not outlive the monster.
    IDie.Dispose();
}

void Monster::Awake() {
    BattleServices::AddToPreload(EffectSkill3003);
    BattleServices::AddToPreload(EffectSkill3003Cast);
    for (const auto* effect :
         {&EffectSkill3003Weapon, &EffectSkill3003Hand, &EffectSkill3040Hand}) {
        if (!effect->empty())
            BattleServices::AddToPreload(*effect);
    }
    _iMonsterNormalAtt = GetComponent<IMonsterNormalAttack>();
    _allChild.clear();
    // Walks the tree with an explicit stack. The root itself is not recorded, which is why
    // SetLayer handles its node apart, and children added after Awake are not in the list.
    std::vector<platform::Transform*> open{GetTransform()};
    while (!open.empty()) {
        auto* node = open.back();
        open.pop_back();
        for (auto* child : node->Children()) {
            _allChild.emplace_back(child);
            open.push_back(child);
        }
    }
}

void Monster::OnDestroy() {
    IDie.Dispose();
    // The rule releases what it watches while the monster still exists; its own destruction comes
    // later, with the members.
    if (_iMoveRule)
        _iMoveRule->Destroy();
    if (auto* manager = MonsterManager::Instance())
        manager->Forget(*this);
}

// Looked up on first use and again if the cached one is gone. It is null as long as the object has
// no Person; Init adds one if needed.
Person* Monster::person() {
    if (!_person)
        _person = GetComponent<Person>();
    return _person.Get();
}

float Monster::AttackRange() const {
    auto* marker = AttackDisPos.Get(GetGameObject());
    if (marker == nullptr)
        return 0;
    // A marker 2 away with a view scale of 1.5 gives a range of 3. Without a marker the range is
    // 0, and PlayerCheck then wakes the monster at a distance of 1.
    const float scale = _view ? _view->LocalScale().x : 1.0f;
    return Vector3::Distance(marker->Position(), GetTransform()->Position()) * scale;
}

platform::Transform* Monster::FindRootBone() const {
    auto* animator = playAnim.Get();
    return animator != nullptr ? animator->GetTransform() : nullptr;
}

// --- Init -------------------------------------------------------------------------------------

void Monster::Init(const std::vector<BuffData>& buffs, std::shared_ptr<SkillList> skills,
                   std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>> level,
                   std::uint32_t rank, const Config::OneMonsterProperty& property, float hpGolbal,
                   float atkGolbal, float skillGolbal, float armorRatio, float resistRatio) {
    // An exception stops here and does not reach the caller. Steps already done are not rolled
    // back, so the monster may be left partly set up.
    try {
        _level = std::move(level);
        // InitSteps dereferences _level, so a missing level becomes one of the monster's own,
        // starting at 1.
        if (!_level)
            _level = std::make_shared<platform::rx::ReactiveProperty<std::uint32_t>>(1);
        InitSteps(buffs, std::move(skills), rank, property, hpGolbal, atkGolbal, skillGolbal,
                  armorRatio, resistRatio);
    } catch (const std::exception& e) {
        // No stack trace in this build: the message alone.
        Flint::FlintLog::LogError(std::string("Init monster Err:") + e.what());
    }
}

// The order matters: the view is scaled before the range is read, the Person exists before the
// graph area asks for its radius, and the mover and the Person are ready before the move rule is
// bound to this monster.
void Monster::InitSteps(const std::vector<BuffData>& buffs, std::shared_ptr<SkillList> skills,
                        std::uint32_t rank, const Config::OneMonsterProperty& property,
                        float hpGolbal, float atkGolbal, float skillGolbal, float armorRatio,
                        float resistRatio) {
    auto& object = *GetGameObject();
    playAnim = GetComponentInChildren<platform::Animator>(true);
    // A pooled monster's animator starts again from its default state: one that died mid-skill
    // would otherwise come back in that skill's state and send its messages to a set without it.
    if (auto* animator = playAnim.Get()) {
        animator->Rebind();
        animator->SetEnabled(true);
    }
    ArmorRatio = armorRatio;
    ResistRatio = resistRatio;

    float viewScale = 1;
    if (type == MonsterType::boss)
        viewScale = MonsterManager::BOSS_SCALE;
    else if (type == MonsterType::goblinsGreen || type == MonsterType::goblinsRed)
        viewScale = MonsterManager::ELITE_SCALE;
    _view = GetTransform()->Find("view");
    // Written for types of scale 1 as well, so an object that last served as a boss returns to
    // normal size.
    if (auto* view = _view.Get())
        view->SetLocalScale(Vector3::One() * viewScale);

    auto* attack = Fresh<PersonAttack>(object);
    _personAtk = attack;
    attack->SetEnabled(true);
    attack->targetType = PersonAttack::TargetType::player;
    // Read once, after _view is set, because AttackRange multiplies by the view's scale. A later
    // change of scale does not reach the driver by itself.
    attack->AttackDis = AttackRange();
    attack->AttackAnim = playAnim.Get();
    attack->UseAnimSpeed = true;
    attack->AttackAnimBaseTime = 1;
    WireAttack();
    attack->Init();

    DropLeaving<PersonSkill>(object);
    auto* self = object.GetOrAddComponent<Person>();
    _person = self;
    _rank = rank;
    _rageTime = property.rage();
    CfgType = MonsterPropertyTable::GetMonsterType(property);
    self->PlayerAnim = playAnim.Get();
    self->ViewRootBone = FindRootBone();
    _hooks.normalHurt = self->OnNormalHurtResult.Subscribe(
        [this](bool isDie, float, Person* attacker) { OnHurtSound(isDie, attacker); });
    _hooks.skillHurt = self->OnSkillHurtResult.Subscribe(
        [this](bool isDie, float, Person* attacker) { OnHurtSound(isDie, attacker); });

    const float hpRatio = RatioOr1(property, &Config::OneMonsterProperty::RatioInfo::hpratio);
    const float attackRatio =
        RatioOr1(property, &Config::OneMonsterProperty::RatioInfo::attackratio);
    const float skillRatio = RatioOr1(property, &Config::OneMonsterProperty::RatioInfo::skillratio);
    self->DisableElementRestrain = DisableElementRestrain;
    // The three strengths are passed as an offset from 1: a row ratio of 1.5 with a global factor
    // of 2 gives 3, passed as 2, and 1 with 1 gives 0, no change.
    self->Init(&buffs, std::move(skills), *_level, viewScale, hpRatio * hpGolbal - 1,
               attackRatio * atkGolbal - 1, skillRatio * skillGolbal - 1,
               property.controlledlevel(), MonsterPropertyTable::GetElementType(property),
               MonsterPropertyTable::GetRacial(property));
    self->ShowHitEffect = true;
    self->IsShowHpWhenSelected = type == MonsterType::normal || type == MonsterType::bossSpawned;
    self->ShowView(true);
    // The same offset form: an armorRatio of 1.2 adds 0.2, and a ratio of 1 adds nothing.
    self->PersonAttr()->AddBuffValue(137, armorRatio - 1);
    self->PersonAttr()->AddBuffValue(138, resistRatio - 1);

    if (auto* animator = playAnim.Get()) {
        if (auto* body = animator->GetGameObject()
                             ->GetComponentInChildren<platform::SkinnedMeshRenderer>()) {
            platform::MaterialPropertyBlock block;
            // The current block is read first because SetPropertyBlock replaces the whole block;
            // other overrides on the renderer would be lost otherwise.
            body->GetPropertyBlock(block);
            block.SetFloat("_ApplyColor", 0);
            body->SetPropertyBlock(block);
        }
    }

    WireMover();

    // The previous subscription goes before the new one is made, so a second Init does not leave
    // two handlers for one death.
    IDie.Dispose();
    IDie = platform::rx::MessageBroker::Default()
               .Receive<MessageParamDie>()
               .TakeUntilDestroy(GetGameObject())
               .Subscribe([this](const MessageParamDie& e) { OnDie(e); });

    // Stopping the old routine first keeps a single distance check per monster. FallCheck below is
    // restarted the same way.
    StopCoroutine(_playerCheck);
    _playerCheck = StartCoroutine(PlayerCheck());

    ChooseMoveRule();
    InitGraphArea();

    if (auto* agent = GetComponent<platform::RVOController>()) {
        // The agent's size follows the object's own scale, not the view's. The factor is kept
        // because ReUse divides by it: radius 0.5 at scale 2 becomes 1 and then 0.5 again. Without
        // that a pooled object would grow with each use.
        localScale = GetTransform()->LocalScale().x;
        agent->radius *= localScale;
        agent->height *= localScale;
        agent->center = agent->center * localScale;
    }
    _isSpecialAttack = false;
    _isLevelSupressAdd = false;

    StopCoroutine(_errCheck);
    _errCheck = StartCoroutine(FallCheck());

    // Takes back the "Invisiable" layer that ReUse put on the object.
    BeVisiable(GetTransform());

    // Both tokens are kept so that UnRegStatistics can remove these handlers when the monster goes
    // back to the pool.
    _hooks.hitNormal =
        attack->OnHitEnemyNormal.Subscribe([this](Person*, float damage) { OnHurtOther(damage); });
    _hooks.hitSkill =
        self->OnHitEnemySkill.Subscribe([this](Person*, float damage) { OnHurtOther(damage); });
    // A Rogue wave's monsters run away through portals.
    if (type == MonsterType::goblinsGreen)
        object.GetOrAddComponent<MonsterHunter1>()->Init(this);
}

// The driver's events steer the fight: a selected target halts the mover and starts AttackLoop, a
// freed one resumes the chase, a stop ends the loop and plays "Idle", and each animation start
// goes to the normal-attack presenter.
void Monster::WireAttack() {
    auto* attack = _personAtk.Get();
    attack->OnAttackTargetSelected.Subscribe([this](Person* t) { OnAttackTargetSelect(t); });
    attack->OnAttackTargetFree.Subscribe([this] { OnAttackTargetFree(); });
    attack->OnStopAttack.Clear();
    attack->OnStopAttack.Subscribe([this] { OnStopAttack(); });
    attack->OnAttackAnimBegine.Subscribe([this](int index) { OnAttackBegine(index); });
}

void Monster::WireMover() {
    auto* mover = Fresh<AutoMoveHero>(*GetGameObject());
    _autoMove = mover;
    mover->MoveSpeed.SetValue(MoveSpeed);
    // Cleared before subscribing, since Fresh may return a live mover that still carries handlers
    // from an earlier Init.
    mover->OnLocomotionAnimation.Clear();
    mover->OnLocomotionAnimation.Subscribe([this](const Vector3& v) { LocomotionAnimation(v); });
    mover->EnableErrCheck = true;
    mover->OnErrCheckProc.Clear();
    mover->OnErrCheckProc.Subscribe([this](platform::Transform*) { OnMoveErrProc(); });
    // Off until ActiveMonster turns it on, so a sleeping monster stays where it is.
    mover->SetEnabled(false);
    mover->repathRate = 2;
}

void Monster::ChooseMoveRule() {
    // Any other value keeps the rule there is and binds it again.
    std::unique_ptr<IMonsterMove> rule;
    switch (moveRule) {
        case MoveRule::near:
            rule = std::make_unique<MoveRuleNear>();
            break;
        case MoveRule::farest:
            rule = std::make_unique<MoveRuleFarest>();
            break;
        case MoveRule::runAway:
            rule = std::make_unique<MoveRuleRunAway>();
            break;
        case MoveRule::moveOften:
            rule = std::make_unique<MoveRuleMoveOften>();
            break;
    }
    // The old rule lets go before it is replaced. When no new one was made, the same object is
    // ended here and bound again below, so a rule must allow Init after Destroy.
    if (_iMoveRule)
        _iMoveRule->Destroy();
    if (rule)
        _iMoveRule = std::move(rule);
    // Set before the rule's Init, which therefore sees a sleeping monster.
    sleep = true;
    if (_iMoveRule)
        _iMoveRule->Init(*this);
}

void Monster::InitGraphArea() {
    // The points are set once, when the area is first found; later Inits keep them.
    if (!guo) {
        guo = GetComponent<GraphUpdateArea>();
        if (auto* area = guo.Get()) {
            const float r = person()->PhysicsRadius;
            // A square of side 4r around the object: a radius of 0.5 puts the corners at -1 and 1.
            // The corners are not listed in walking order, which GraphUpdateArea::Apply sorts out,
            // and four is the fewest it accepts.
            area->points = {Vector3{2 * r, 0.05f, 2 * r}, Vector3{2 * r, 0.05f, -2 * r},
                            Vector3{-2 * r, 0.05f, 2 * r}, Vector3{-2 * r, 0.05f, -2 * r}};
        }
    }
    if (auto* area = guo.Get()) {
        // Done at each Init, because the area may have been given another tag during the last use.
        area->modifyTag = true;
        area->setTag = 0;
    }
}

// --- waking and activation --------------------------------------------------------------------

platform::Routine Monster::PlayerCheck() {
    co_await platform::WaitForSeconds{0.2f};
    // Looks every 0.2 s until the monster is activated, then ends. A missing driver or target just
    // means another try.
    for (;;) {
        auto* attack = _personAtk.Get();
        auto* target = attack != nullptr ? attack->TargetPerson() : nullptr;
        if (target != nullptr) {
            const float d =
                Vector3::Distance(target->GetTransform()->Position(), GetTransform()->Position());
            // With a range of 2 and a DiscoverDis of 10, a target at 2.5 is within 3, so the
            // monster wakes and is activated in the same pass. At 8 it is activated only if
            // something else has already woken it.
            if (d <= AttackRange() + 1)
                AwakeMonster();
            if (!sleep && d <= DiscoverDis) {
                ActiveMonster();
                co_return;
            }
        }
        co_await platform::WaitForSeconds{0.2f};
    }
}

void Monster::AwakeMonster() {
    // Before the battle starts nothing changes; PlayerCheck asks again at its next step while the
    // target is near enough.
    if (!BattleServices::Flow().isGameStart() || !sleep)
        return;
    sleep = false;
    auto* self = person();
    if (auto* skills = self != nullptr ? self->personSkill() : nullptr) {
        skills->AutoUseSkills();
        skills->AwakeAllSkills();
    }
}

void Monster::ActiveMonster() {
    if (_isAcitive)
        return;
    // Set before the manager is told: if activating the group calls back into this monster, the
    // check above ends it at once instead of recursing.
    _isAcitive = true;
    auto* mover = _autoMove.Get();
    if (mover == nullptr)
        return;
    mover->SetEnabled(true);
    if (auto* manager = MonsterManager::Instance())
        manager->MonsterActive(*this);
    if (auto* attack = _personAtk.Get())
        attack->CheckAttack();
    // The hero is passed with the sum of both physics radii: 0.5 and 0.7 give 1.2.
    if (auto* hero = BattleServices::Flow().ControllPlayer(); hero != nullptr && hero->person())
        mover->SetTarget(hero->GetTransform(),
                         hero->person()->PhysicsRadius + person()->PhysicsRadius, Vector3::Zero());
    // Told after the chase target is set, so a target the rule sets here replaces it.
    if (_iMoveRule)
        _iMoveRule->MonsterActive();
    // A rage time of 0 or less means the monster does not enrage. The handle is kept for StopRage.
    if (_rageTime > 0)
        RageCor = StartCoroutine(Rage());
    if (auto* seeker = GetComponent<platform::Seeker>())
        seeker->SetTraversableTags(AllTagsButPreventMonster);
}

// Moving and attacking are switched together, through the Person rather than directly on the mover
// and the attack driver.
void Monster::GotoLock(bool isLock) {
    auto* self = person();
    if (self == nullptr)
        return;
    if (isLock) {
        self->UnlockState(State::Lock);
        self->ActiveMove(false);
        self->ActiveAttack(false);
    } else {
        self->UnlockState(State::Idle);
        self->ActiveMove(true);
        self->ActiveAttack(true);
    }
}

platform::Routine Monster::Rage() {
    co_await platform::WaitForSeconds{_rageTime};
    // Looked up after the wait, since the Person or its skills may have changed in the meantime.
    auto* skills = person() != nullptr ? person()->personSkill() : nullptr;
    // The current skill count is the third argument: with three skills it is 3, the first index
    // past them.
    if (skills != nullptr)
        skills->OnSkillChange(RageSkillId, 1, skills->AllSkills()->Count(), std::nullopt);
}

// --- attack -----------------------------------------------------------------------------------

void Monster::OnAttackTargetSelect(Person*) {
    // Ignored unless the monster is active, alive and either idle or moving, so a selection cannot
    // break into a lock or into an attack already under way.
    auto* self = person();
    if (!_isAcitive || self == nullptr || self->isDie() ||
        (self->state() != State::Idle && self->state() != State::Moveing))
        return;
    self->SetState(State::Attacking);
    if (auto* mover = _autoMove.Get())
        mover->ActiveMove(false);
    // A loop still running is kept, so a new selection does not restart the swing or shorten the
    // interval.
    if (!_AttackCor.IsRunning())
        _AttackCor = StartCoroutine(AttackLoop());
    if (_iMoveRule)
        _iMoveRule->MonsterAttack();
}

// Has no end of its own: OnAttackTargetFree, OnStopAttack or ReUse stops it.
platform::Routine Monster::AttackLoop() {
    for (;;) {
        auto* self = person();
        // The zero start time replays the animation from its beginning, even if the last swing is
        // still showing.
        if (self != nullptr && self->PlayerAnim != nullptr)
            self->PlayerAnim->Play("Attack", 0, 0);
        const float speed = self != nullptr && self->PersonAttr() != nullptr
                                ? self->PersonAttr()->AttackSpeed.Value()
                                : 1.0f;
        // The speed is read each round, so a buff counts from the next swing. A speed of 2 waits
        // 0.5 s; a speed of 20 waits 0.05 s and then 0.05 s more, 0.1 s in total.
        const float t = 1 / speed;
        co_await platform::WaitForSeconds{t};
        // Never more often than every 0.1 s.
        if (t < 0.1f)
            co_await platform::WaitForSeconds{0.1f - t};
    }
}

void Monster::OnAttackBegine(int index) {
    // The presenter is optional, and it stays quiet while a special attack is marked.
    if (_iMonsterNormalAtt != nullptr && !_isSpecialAttack && person() != nullptr)
        _iMonsterNormalAtt->OnAttack(*person(), index);
}

void Monster::OnAttackTargetFree() {
    auto* self = person();
    auto* attack = _personAtk.Get();
    if (!_isAcitive || self == nullptr || attack == nullptr ||
        (self->state() != State::Attacking && self->state() != State::Idle))
        return;
    // The target has to exist still, since the monster goes back to chasing it. With none, the
    // state and the attack loop stay as they are.
    auto* target = attack->TargetPerson();
    if (target == nullptr)
        return;
    self->SetState(State::Moveing);
    if (auto* mover = _autoMove.Get()) {
        mover->ActiveMove(true);
        // Unlike at activation, the distance passed is 0, without the body radii.
        mover->SetTarget(target->GetTransform(), 0, Vector3::Zero());
    }
    StopCoroutine(_AttackCor);
}

void Monster::OnStopAttack() {
    // With no loop running, "Idle" is not played, as it would cut off a run or skill animation.
    // The Person's state is not touched here.
    if (!_AttackCor.IsRunning())
        return;
    StopCoroutine(_AttackCor);
    if (auto* animator = playAnim.Get())
        animator->Play("Idle");
}

// --- movement ---------------------------------------------------------------------------------

void Monster::LocomotionAnimation(const Vector3& moving) {
    auto* self = person();
    // No movement changes nothing: this handler starts the run but does not go back to "Idle".
    if (moving == Vector3::Zero() || self == nullptr)
        return;
    auto* animator = self->personAnimator();
    if (self->state() == State::Idle) {
        if (animator != nullptr)
            animator->CrossFade("Run", 0.1f);
        self->SetState(State::Moveing);
    } else if (self->state() == State::Moveing && animator != nullptr) {
        // The state can be Moveing while another animation shows, for example the "Idle" from
        // OnStopAttack, so the animator's own state name decides whether to fade again.
        auto* engine = playAnim.Get();
        if (engine == nullptr || engine->GetCurrentAnimatorStateInfo(0).name != "Run")
            animator->CrossFade("Run", 0.1f);
    }
}

void Monster::OnMoveErrProc() {
    auto* self = person();
    if (self == nullptr || self->state() != State::Moveing)
        return;
    // The navmesh is cut anew first, then the manager updates the graph if this monster has an
    // area. The error mark is cleared last, once both are done.
    BattleServices::MapManager().NavmeshCut();
    if (guo) {
        if (auto* manager = MonsterManager::Instance())
            manager->UpdateGraph();
    }
    if (auto* mover = _autoMove.Get())
        mover->isError = false;
}

platform::Routine Monster::FallCheck() {
    // Runs twice a second until the monster's coroutines are stopped. A round without a map or a
    // Person is skipped, not the end of the check.
    for (;;) {
        co_await platform::WaitForSeconds{0.5f};
        auto* map = BattleServices::MapManager().CurrentMap();
        auto* self = person();
        if (map == nullptr || self == nullptr)
            continue;
        // Catches a monster that has dropped out of the level: with the map at height 0, one at
        // -301 dies and one at -300 does not. The death has no attacker and carries the reason
        // ErrCheck.
        if (map->GetTransform()->Position().y - GetTransform()->Position().y > 300) {
            self->SetHP(0);
            self->Death(nullptr, Person::DeathReason::ErrCheck);
        }
    }
}

platform::Routine Monster::UseSupportSkill() {
    // The monster may be destroyed while this routine waits, so after the first wait members are
    // reached through this weak reference and not through this.
    platform::WeakRef<Monster> self(this);
    _isInSkill = true;
    if (auto* animator = playAnim.Get())
        animator->SetTrigger("SkillTrig");
    if (auto* mover = _autoMove.Get())
        mover->ActiveMove(false);
    const float start = platform::Time::time();
    // The reference is tested first, before the flag is read through it. The flag is cleared by
    // AnimMsgOnSupportExitSkill; the 3 s limit covers an animation that does not send it.
    while (self && self->_isInSkill && platform::Time::time() - start < 3)
        co_await platform::NextFrame{};
    if (auto* monster = self.Get())
        monster->_isInSkill = false;
}

// --- level suppression ------------------------------------------------------------------------

void Monster::SetLevelSuppressBuff(float hurtReduce, float attAddRatio, float miss) {
    auto* self = person();
    if (self == nullptr || self->PersonAttr() == nullptr)
        return;
    // Buff values add up, so the earlier set is taken off before the new one goes on.
    if (_isLevelSupressAdd)
        RemoveLevelSuppressBuff();
    auto* attr = self->PersonAttr();
    _isLevelSupressAdd = true;
    // The amounts are remembered because removal works by adding their negatives; it needs exactly
    // what was added here.
    _hurtReduce = hurtReduce;
    _attAddRatio = attAddRatio;
    _miss = miss;
    attr->AddBuffValue(120, hurtReduce);
    attr->AddBuffValue(101, attAddRatio);
    attr->AddBuffValue(112, attAddRatio);
    // The miss value joins from a reduction of 0.3 up: with 0.4 it is added to 119, with 0.2 value
    // 119 is left alone.
    if (hurtReduce >= 0.3f)
        attr->AddBuffValue(119, miss);
}

// Tests the stored reduction against the same 0.3 as SetLevelSuppressBuff, so 119 is lowered only
// if it was raised. The two limits must stay equal. The flag makes a second call do nothing.
void Monster::RemoveLevelSuppressBuff() {
    auto* self = person();
    if (!_isLevelSupressAdd || self == nullptr || self->PersonAttr() == nullptr)
        return;
    auto* attr = self->PersonAttr();
    _isLevelSupressAdd = false;
    attr->AddBuffValue(120, -_hurtReduce);
    attr->AddBuffValue(101, -_attAddRatio);
    attr->AddBuffValue(112, -_attAddRatio);
    if (_hurtReduce >= 0.3f)
        attr->AddBuffValue(119, -_miss);
}

// --- death, sounds, statistics ----------------------------------------------------------------

void Monster::OnDie(const MessageParamDie& e) {
    auto* self = person();
    // The broker carries every death in the battle, so other targets are filtered out.
    if (self == nullptr || e.target != self)
        return;
    // Played before the manager is told, while the monster is still in its place; the manager
    // sends it back to the pool.
    BattleServices::PlayEffectAtPos(type == MonsterType::boss ? "Client/Monsters/bossdie_effect"
                                                              : "Client/Monsters/monsterdie_effect",
                                    GetTransform(), 1.5f, 1, true);
    if (auto* manager = MonsterManager::Instance())
        manager->KillMonster(*this);
}

void Monster::OnHurtSound(bool isDie, Person* attacker) {
    auto& flow = BattleServices::Flow();
    auto* hero = flow.ControllPlayer();
    if (flow.isRunBackGround() || hero == nullptr)
        return;
    // Heard only for hits by the controlled hero that do not kill, and not while the battle runs
    // in the background.
    if (attacker == hero->person() && !isDie) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySoundRandomPitch(Flint::AudioManager::SoundType::monsterHurt);
    }
}

void Monster::OnHurtOther(float damage) {
    // Damage dealt by other types is not counted.
    if (type == MonsterType::boss)
        BattleServices::Stats().AddVsTakeHurt(damage);
}

// Needs _personAtk to unsubscribe the normal hit, so ReUse calls it before dropping that
// reference. The tokens then return to 0, their value without a subscription.
void Monster::UnRegStatistics() {
    auto* self = _person.Get();
    if (self == nullptr)
        return;
    self->OnHitEnemySkill.Unsubscribe(_hooks.hitSkill);
    if (auto* attack = _personAtk.Get())
        attack->OnHitEnemyNormal.Unsubscribe(_hooks.hitNormal);
    _hooks.hitNormal = _hooks.hitSkill = 0;
}

// --- pool return ------------------------------------------------------------------------------

void Monster::SetLayer(platform::Transform* node, const char* layer) {
    if (node == nullptr)
        return;
    const int index = platform::LayerMask::NameToLayer(layer);
    node->GetGameObject()->SetLayer(index);
    // Recorded children that have since been destroyed give null and are skipped. IsChildOf keeps
    // the change to the part of the tree below the node.
    for (const auto& child : _allChild) {
        if (auto* c = child.Get(); c != nullptr && c != node && c->IsChildOf(node))
            c->GetGameObject()->SetLayer(index);
    }
}

void Monster::BeVisiable(platform::Transform* node) {
    SetLayer(node, "Monster");
}

void Monster::BeInvisiable(platform::Transform* node) {
    SetLayer(node, "Invisiable");
}

// The reverse of Init. The Person stays on the object and is only reset, while the mover and the
// attack driver are removed.
void Monster::ReUse() {
    if (auto* agent = GetComponent<platform::RVOController>()) {
        agent->radius /= localScale;
        agent->height /= localScale;
        agent->center = agent->center / localScale;
        // With the factor back at 1, a second ReUse without an Init between does not shrink the
        // agent again.
        localScale = 1;
    }
    StopCoroutine(_AttackCor);
    _AttackCor = {};
    _isAcitive = false;
    DisableElementRestrain = false;
    UnRegStatistics();
    // Destroy takes effect at the end of the frame, so an Init in the same frame still finds both
    // parts; Fresh deals with that. The references are dropped right away.
    for (platform::Component* part :
         std::initializer_list<platform::Component*>{_autoMove.Get(), _personAtk.Get()}) {
        if (part != nullptr)
            platform::Component::Destroy(part);
    }
    _autoMove.Reset();
    _personAtk.Reset();
    if (auto* animator = playAnim.Get())
        animator->SetEnabled(false);
    if (auto* self = person()) {
        self->ReUse();
        if (auto* animator = self->personAnimator())
            animator->Reset();
    }
    if (guo) {
        if (auto* manager = MonsterManager::Instance())
            manager->RestoreUpdateGraph();
    }
    // Raised before StopAllCoroutines, so a coroutine that a listener starts on this monster here
    // is stopped as well.
    OnReuse.Invoke();
    StopAllCoroutines();
    BeInvisiable(GetTransform());
    // The rule is ended but the object is kept, and ChooseMoveRule or OnDestroy will call Destroy
    // on it again, so a rule's Destroy must stand being repeated.
    if (_iMoveRule)
        _iMoveRule->Destroy();
    IDie.Dispose();
}

const platform::OperationTable* Monster::Operations() const {
    // Built once and shared by all monsters: the base class's operations plus the animation
    // message that ends UseSupportSkill. The message is found by this text, so it must match the
    // name the animation sends.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("AnimMsgOnSupportExitSkill", &Monster::AnimMsgOnSupportExitSkill);
    return &table;
}

}  // namespace Orvex::Data
