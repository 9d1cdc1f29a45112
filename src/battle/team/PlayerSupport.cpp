// The supporter's set-up, its reactions to its owner, driver and mover, its animation messages,
// looks, assist supporter, statistics and tear-down.
#include "battle/team/PlayerSupport.h"

#include <string>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/flow/IBattleStats.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupportAssiter.h"
#include "data/gear/SupportTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

namespace {

using Config::SupportTable;
using Config::TowerLoadedTable;

// Ordered by quality, starting at quality 3; AddGroundRing subtracts 3 to get the index.
constexpr const char* GroundRings[] = {"Client/Characters/Support/GroundEffectBlue",
                                       "Client/Characters/Support/GroundEffectPurple",
                                       "Client/Characters/Support/GroundEffectOrange"};
// Only the start of the path: BeGhost appends the supporter's id.
constexpr const char* GhostMaterials = "Client/Characters/Materials/supportGhost";

// Takes in the renderers of inactive children too. Without an animator the list is empty, so the
// look changes below simply do nothing.
std::vector<platform::SkinnedMeshRenderer*> Renderers(platform::Animator* animator) {
    if (animator == nullptr)
        return {};
    return animator->GetGameObject()->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true);
}

void SetShader(platform::Animator* animator, const char* shaderName) {
    // Looked up before any renderer is touched: with a missing shader the supporter keeps its
    // present look and the name is logged.
    auto shader = platform::Shader::Find(shaderName);
    if (!shader) {
        Flint::FlintLog::LogError(std::string("shader missing: ") + shaderName);
        return;
    }
    for (auto* renderer : Renderers(animator)) {
        if (const auto& material = renderer->material())
            material->SetShader(shader);
    }
}

}  // namespace

PlayerSupport::PlayerSupport() = default;

// Copies the settings that describe the supporter's kind: distances, effect names and hand bones.
// The owner, data, tokens and subscriptions are not in the list and start at their defaults, so a
// copy shares no handlers with its source and needs its own Init. A new setting must be added here
// by hand, or copies will miss it.
PlayerSupport::PlayerSupport(const PlayerSupport& other)
    : Flint::FlintBehaviour(other),
      PlayerSupportSkillView(other),
      EFFECT_DIR(other.EFFECT_DIR),
      ATTACH_DISTANCE(other.ATTACH_DISTANCE),
      _AttackDistance(other._AttackDistance),
      _StopDistance(other._StopDistance),
      _SkillEffect(other._SkillEffect),
      _playSkillOutOfParent(other._playSkillOutOfParent),
      _AttackEffect(other._AttackEffect),
      _AttackEffectWithIndex(other._AttackEffectWithIndex) {
    LeftHandBone.CopyFrom(other.LeftHandBone, other.GetGameObject());
    RightHandBone.CopyFrom(other.RightHandBone, other.GetGameObject());
}

PlayerSupport::~PlayerSupport() = default;

// 0 stands for a supporter that has no data yet.
std::uint32_t PlayerSupport::SupporterId() const {
    return _data != nullptr ? _data->ID() : 0;
}

Player* PlayerSupport::SkillAttachPlayer() const {
    return AttachPlayer.Get();
}

SkillAttackType PlayerSupport::SkillAtkType() const {
    // Every attack type other than Magic counts as Physical.
    return AtkType == Config::AttackType::Magic ? SkillAttackType::Magic
                                                : SkillAttackType::Physical;
}

// --- set-up -----------------------------------------------------------------------------------

Person* PlayerSupport::SharedHpPlayer(const Person& companion) {
    // Gives the hero whose HP this companion shares. The result is null when the actor is not a
    // supporter, when its owner is gone, or when the owner lets supporters stand alone with their
    // own HP.
    auto* support = companion.GetComponent<PlayerSupport>();
    auto* owner = support != nullptr ? support->AttachPlayer.Get() : nullptr;
    return owner != nullptr && !owner->IsSupportStandAlone ? owner->person() : nullptr;
}

// The owner must not be null, and the order matters. The owner link and attach point come first,
// the animator before WireAttack, which hands it to the driver, and the actor and driver before
// the statistics hooks, which subscribe to both.
void PlayerSupport::Init(Player* owner, std::shared_ptr<SupporterData> supportData,
                         int attachPointIndex, bool isInTower, SupporterSlot assister) {
    _data = std::move(supportData);
    AttachPlayer = owner;
    _isInTower = isInTower;
    _assistData = std::move(assister);
    LockMove = false;

    // AttachPlayer already names the new owner, so a repeated Init for the same owner drops its
    // earlier handlers here and does not answer each event twice.
    UnwireOwner();
    _tokens.ownerDie = owner->OnPlayerDie.Subscribe([this] { OnOwnerDie(); });
    _tokens.ownerRespawn = owner->OnPlayerRespawn.Subscribe([this] { OnOwnerRespawn(); });
    _tokens.ownerAttacking =
        owner->OnAttacking.Subscribe([this](Person* target) { OnPlayerIntoAttack(target); });
    auto* ownerPerson = owner->person();
    // A hero that died before this supporter joined has already raised OnPlayerDie, so the result
    // OnOwnerDie would have had is set by hand.
    if (ownerPerson != nullptr && ownerPerson->isDie() && owner->IsSupportStandAlone)
        _isStandAlone = true;

    _attachIndex = attachPointIndex;
    // Also marks the point as taken on the owner; SafeDestroy gives it back through _attachIndex.
    _attachPos = owner->GetTeamMemberAttachPoint(attachPointIndex);
    // Covers joining in mid-fight, when the owner's OnAttacking for the present target has already
    // gone out.
    _isOwnerInAttack =
        ownerPerson != nullptr && ownerPerson->state() == Person::PersonState::Attacking;

    // The broker carries messages from the whole battle and outlives this supporter, so these
    // subscriptions go into _lifeSubs, which OnDestroy disposes.
    auto& broker = platform::rx::MessageBroker::Default();
    // This is where the flag falls at a wave's end, as OnPlayerIntoAttack passes over the null the
    // hero sends when it stops attacking.
    broker.Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) { _isOwnerInAttack = false; })
        .AddTo(_lifeSubs);
    broker.Receive<MessageParamTargetSelect>()
        .Subscribe([this](const MessageParamTargetSelect& m) {
            auto* ownerActor = AttachPlayer ? AttachPlayer->person() : nullptr;
            // Only a target chosen by the own hero counts. Both sides must be non-null, otherwise
            // a message without an owner would match a hero whose actor is gone.
            if (m.owner != nullptr && m.owner == ownerActor && m.target != nullptr)
                CalcAdjustPos();
        })
        .AddTo(_lifeSubs);
    broker.Receive<MessageParamSpawnNewMonsters>()
        .Subscribe([this](const MessageParamSpawnNewMonsters&) {
            if (auto* mover = AutoMove())
                mover->ResetAutoSearch();
        })
        .AddTo(_lifeSubs);

    InitPos();

    // A model without this child leaves playerAnim as it was; the code that uses the animator
    // tests it for null first.
    if (auto* view = GetTransform()->Find("viewHolder/view"))
        playerAnim = view->GetGameObject()->GetComponent<platform::Animator>();

    _person = GetGameObject()->GetOrAddComponent<Person>();
    // What a skill that moves the supporter through the actors puts it back on.
    _person->InitPhysicalLayer(SUPPORT_LAYER);
    WireAttack(*owner);
    WireMover(*owner);
    AddPersonSkill(*owner, *_data);
    if (_assistData)
        InitAssistSupport();

    // Effects are registered ahead so that the first hit or skill does not have to wait for
    // loading. Empty names are left out, since the directory alone names no effect.
    if (!_SkillEffect.empty())
        BattleServices::AddToPreload(EFFECT_DIR + _SkillEffect);
    if (!_AttackEffect.empty())
        BattleServices::AddToPreload(EFFECT_DIR + _AttackEffect);
    for (const auto& effect : _AttackEffectWithIndex)
        BattleServices::AddToPreload(EFFECT_DIR + effect);

    const auto table = TowerLoadedTable::Of<SupportTable>();
    const auto& row = table->GetSupporterConfigById(_data->ID());
    AddGroundRing(SupportTable::GetQuality(row));
    Career = SupportTable::GetCareer(row);
    AtkType = SupportTable::GetAtkType(row);
    // The driver takes its attack type from the config row, which is read only now, after
    // WireAttack has created the driver.
    _personAtk->AtkType = AtkType;
    if (BattleServices::Flow().IsControllPlayer(owner))
        BeXray();
    // No blob shadows: this build has no shadow manager.
    RegBattleInfoCallback();
    // Left out for stand-alone supporters, whose HP is their own.
    if (!owner->IsSupportStandAlone)
        _person->AddHitLess(8);
    BattleEventLog::Add("spawn", {_person->Name()}, {_person->HP()});
}

// Fills in the driver's settings, handlers and base time, and calls its Init last, so that Init
// finds them all in place.
void PlayerSupport::WireAttack(Player& owner) {
    auto* attack = GetGameObject()->GetOrAddComponent<PersonAttack>();
    _personAtk = attack;
    attack->targetType = owner.AtkTargetType.Value();
    attack->AttackDis = _AttackDistance;
    attack->UseAnimSpeed = true;
    attack->AttackAnim = playerAnim.Get();
    _tokens.selected =
        attack->OnAttackTargetSelected.Subscribe([this](Person* t) { OnAttackTargetSelect(t); });
    _tokens.freed = attack->OnAttackTargetFree.Subscribe([this] { OnAttackTargetFree(); });
    _tokens.enable = attack->OnAttackEnable.Subscribe([this](int i) { OnEnableAttack(i); });
    _tokens.begin = attack->OnAttackAnimBegine.Subscribe([this](int i) { OnAttackBegine(i); });
    attack->SetIsSupport(true);
    // Keeps the target type in step with the hero when it changes later. The subscription sits on
    // the owner, so it is held in _attachSubs, which SafeDestroy clears before the object itself
    // ends.
    owner.AtkTargetType
        .Subscribe([this](PersonAttack::TargetType type) {
            if (auto* a = _personAtk.Get())
                a->targetType = type;
        })
        .AddTo(_attachSubs);

    // Takes the length of the first clip whose name contains "attack" or "Attack". With clips run
    // (0.6 s), attack01 (1.2 s) and Attack02 (0.9 s) the base time is 1.2. It stays 0 without an
    // animator, a controller or such a clip.
    float attackTime = 0;
    if (auto* animator = playerAnim.Get(); animator && animator->runtimeAnimatorController()) {
        for (const auto& clip : animator->runtimeAnimatorController()->animationClips()) {
            if (clip.name.find("attack") != std::string::npos ||
                clip.name.find("Attack") != std::string::npos) {
                attackTime = clip.length;
                break;
            }
        }
    }
    attack->AttackAnimBaseTime = attackTime;
    attack->Init();
}

void PlayerSupport::WireMover(Player& owner) {
    auto* mover = GetGameObject()->GetOrAddComponent<AutoMoveHero>();
    _autoMove = mover;
    mover->MoveSpeed.SetValue(AutoMoveHero::PLAYER_MOVE_SPEED);
    mover->turningSpeed = AutoMoveHero::PLAYER_TRUNING_SPEED;
    _tokens.errCheck =
        mover->OnErrCheckProc.Subscribe([this](platform::Transform*) { OnMoveErrProc(); });
    mover->EnableErrCheck = true;
    mover->repathRate = 0.7f;
    // The supporter copies each speed of the hero's mover, so a speed-up and its end carry over
    // and the team stays together. Without that mover it keeps the base speed set above.
    if (auto* ownerMover = owner.AutoMove()) {
        ownerMover->MoveSpeed
            .Subscribe([this](float speed) {
                if (auto* m = _autoMove.Get())
                    m->MoveSpeed.SetValue(speed);
            })
            .AddTo(_attachSubs);
    }
}

// Qualities 3 to 5 have a ring: quality 4 gives index 1, the purple one. Others get none, and the
// early return also keeps the index inside the array.
void PlayerSupport::AddGroundRing(std::int32_t quality) {
    if (quality < 3 || quality > 5)
        return;
    const char* ring = GroundRings[quality - 3];
    platform::GameObject* object = nullptr;
    if (auto* pool = Flint::OXPoolManager::Instance()) {
        object = pool->Load(ring)->GetGameObject();
        // Remembers where the ring came from, because SafeDestroy returns a pooled ring to the
        // pool, while an instantiated one ends with the supporter.
        _ringPooled = true;
    } else if (auto prefab = platform::Resources::Load<platform::Prefab>(ring)) {
        object = prefab->Instantiate();
    }
    if (object == nullptr)
        return;
    Flint::FlintExtensions::setParent(object, GetTransform(), 1);
    _groundEffect = object;
}

// Used when the line-up moves up. Taking the new point marks it on the owner, but the old point is
// not released here. From now on _attachIndex names the point that SafeDestroy will release.
void PlayerSupport::AdjustAttachPoint(int pointIndex) {
    _attachIndex = pointIndex;
    if (auto* owner = AttachPlayer.Get())
        _attachPos = owner->GetTeamMemberAttachPoint(pointIndex);
    InitPos();
}

// --- reactions --------------------------------------------------------------------------------

void PlayerSupport::OnOwnerDie() {
    auto* owner = AttachPlayer.Get();
    // A stand-alone supporter has its own HP and fights on without the hero. One that shares the
    // hero's HP drops its fight and skill flags and stops its animations.
    if (owner != nullptr && owner->IsSupportStandAlone) {
        _isStandAlone = true;
        return;
    }
    _isOwnerInAttack = _isEnemyInRange = _isInSkill = false;
    SetAnimBool("IsAttack", false);
    SetAnimBool("IsRun", false);
}

void PlayerSupport::OnPlayerIntoAttack(Person* target) {
    // Null means that the hero lost its target. It is passed over, so the supporter stays in the
    // fight between two targets; the flag falls when the wave is cleared or a hero with shared HP
    // dies.
    if (target != nullptr)
        _isOwnerInAttack = true;
}

// Which target it is does not matter here: the flag and the event only say that the driver has an
// enemy.
void PlayerSupport::OnAttackTargetSelect(Person*) {
    _isEnemyInRange = true;
    InAttackState.Invoke(true);
}

void PlayerSupport::OnAttackTargetFree() {
    _isEnemyInRange = false;
    InAttackState.Invoke(false);
}

void PlayerSupport::OnMoveErrProc() {
    // The error moves from the mover's flag to the supporter's own. The hero differs: it leaves
    // isError set for 1.5 s while it searches without the modifier.
    _isMoveError = true;
    if (auto* mover = AutoMove())
        mover->isError = false;
}

// One effect for every attack, whichever index comes in; OnAttackBegine plays those that depend on
// the index.
void PlayerSupport::OnEnableAttack(int) {
    if (!_AttackEffect.empty())
        BattleServices::PlayEffectAtParent(EFFECT_DIR + _AttackEffect, GetTransform(), 2,
                                           platform::Vector3::Zero(), 1);
}

void PlayerSupport::OnAttackBegine(int index) {
    // An attack may have no effect of its own. With two names in the list, indices 0 and 1 play
    // theirs and index 2 plays nothing.
    if (index < 0 || index >= static_cast<int>(_AttackEffectWithIndex.size()))
        return;
    BattleServices::PlayEffectAtParent(EFFECT_DIR + _AttackEffectWithIndex[index], GetTransform(),
                                       1, platform::Vector3::Zero(), 1);
}

// --- animation messages and the skill animation ------------------------------------------------

void PlayerSupport::AnimMsgOnEnterRun() {
    auto* mover = AutoMove();
    // A run message that arrives during a skill must not start the mover that UseSkill has just
    // stopped.
    if (_isInSkill || mover == nullptr)
        return;
    mover->ActiveMove(true);
    mover->SetTarget(_moveTarget.Get(), 0.5f, platform::Vector3::Zero());
}

void PlayerSupport::AnimMsgOnSupportEnterSkill() {
    if (_SkillEffect.empty())
        return;
    const std::string effect = EFFECT_DIR + _SkillEffect;
    // Outside the parent the effect stays where the skill began; otherwise it is attached to the
    // supporter and moves along with it.
    if (_playSkillOutOfParent)
        BattleServices::PlayEffectAtPos(effect, GetTransform(), 4, 1, true);
    else
        BattleServices::PlayEffectAtParent(effect, GetTransform(), 4, platform::Vector3::Zero(), 1);
}

// Sent by the skill animation at its end; clearing the flag is what ends the wait in UseSkill.
void PlayerSupport::AnimMsgOnSupportExitSkill() {
    _isInSkill = false;
}

platform::Routine PlayerSupport::UseSkill() {
    // The caller may outlive this supporter: every step looks it up again.
    const platform::WeakRef<PlayerSupport> self(this);
    // Set before the trigger, so that from the start of the animation AnimMsgOnEnterRun leaves the
    // mover alone.
    _isInSkill = true;
    if (auto* animator = playerAnim.Get())
        animator->SetTrigger("SkillTrig");
    if (auto* mover = AutoMove())
        mover->ActiveMove(false);
    const float start = platform::Time::time();
    // Ends on the exit message, on the supporter's end or after 3 s. An animation that reports its
    // exit after 1.2 s ends the wait at the next frame; one that never reports holds the caller
    // for 3 s at most. `self` is tested first because no member may be touched once the supporter
    // is gone.
    while (self && self->_isInSkill && platform::Time::time() - start < 3)
        co_await platform::NextFrame{};
    if (auto* alive = self.Get())
        alive->_isInSkill = false;
}

// --- looks ------------------------------------------------------------------------------------

void PlayerSupport::BeXray() {
    SetShader(playerAnim.Get(), "Custom/Unlit-Depth-LightProb-Rim-XRay");
}

void PlayerSupport::BeTransparent() {
    SetShader(playerAnim.Get(), "Unlit/Transparent");
}

void PlayerSupport::BeGhost() {
    std::shared_ptr<platform::Material> ghost;
    // The id picks the material: id 12 loads the path ending in supportGhost12. All the
    // supporter's renderers then share that one material.
    if (_data)
        ghost = platform::Material::Load(GhostMaterials + std::to_string(_data->ID()));
    for (auto* renderer : Renderers(playerAnim.Get()))
        renderer->SetSharedMaterial(ghost);
}

// --- the assist supporter ---------------------------------------------------------------------

void PlayerSupport::InitAssistSupport() {
    // The present occupant is handled directly, so Skip(1) passes over the value delivered on
    // subscribing; without it the assist supporter would be made, removed and made again.
    AddAssiter();
    _assistData->Skip(1)
        .Subscribe([this](const std::shared_ptr<SupporterData>& a) { OnAssisterChange(a); })
        .AddTo(_lifeSubs);
}

void PlayerSupport::AddAssiter() {
    auto* owner = AttachPlayer.Get();
    // An empty assist slot is normal and makes nothing; a later change of the slot comes back here
    // through OnAssisterChange.
    if (!_assistData || !_assistData->Value() || owner == nullptr)
        return;
    auto* object = platform::GameObject::Create("Assiter-" + GetGameObject()->Name());
    Flint::FlintExtensions::setParent(object, GetTransform(), 1);
    auto* assiter = object->AddComponent<PlayerSupportAssiter>();
    _assiter = assiter;
    // The callback lets the assist supporter ask for a new shared maximum HP when its buffs
    // change. It goes through AssiterCalcBuff, which looks the owner up at that moment and does
    // nothing if the hero has gone.
    assiter->Init(
        person(), _assistData, [this] { AssiterCalcBuff(); }, owner->InitData);
}

void PlayerSupport::AssiterCalcBuff() {
    if (auto* owner = AttachPlayer.Get())
        owner->AdjustMaxHP();
}

void PlayerSupport::RemoveAssiter() {
    if (auto* assiter = _assiter.Get())
        assiter->SafeDestroy();
    // The link is cleared at once, so nobody reaches the assist supporter while it is being torn
    // down.
    _assiter.Reset();
}

// The new value is not needed as an argument, since AddAssiter reads it from the slot. The old one
// goes first, so that two never stand side by side.
void PlayerSupport::OnAssisterChange(const std::shared_ptr<SupporterData>&) {
    RemoveAssiter();
    AddAssiter();
}

// --- statistics -------------------------------------------------------------------------------

PlayerSupport& PlayerSupport::Credited() {
    // Looked up at each hit, not when the hooks are set, so an AttachSupport assigned after Init
    // still receives the credit. Without one the supporter is credited itself.
    auto* other = AttachSupport.Get();
    return other != nullptr ? *other : *this;
}

void PlayerSupport::RegBattleInfoCallback() {
    // Makes a repeated call harmless to the figures: the old hooks come off before the new ones go
    // on, and no hit is counted twice.
    UnRegBattleInfoCallback();
    auto* self = person();
    _tokens.normalHurt = self->OnNormalHurtResult.Subscribe([this](bool, float hurt, Person*) {
        BattleServices::Stats().AddSupportBattleInfoHurt(Credited(), hurt, false);
    });
    _tokens.skillHurt = self->OnSkillHurtResult.Subscribe([this](bool, float hurt, Person*) {
        BattleServices::Stats().AddSupportBattleInfoHurt(Credited(), hurt, true);
    });
    _tokens.normalHit = _personAtk->OnHitEnemyNormal.Subscribe([this](Person*, float damage) {
        BattleServices::Stats().AddSupportBattleInfoTakeHurt(Credited(), damage, false);
    });
    _tokens.skillHit = self->OnHitEnemySkill.Subscribe([this](Person*, float damage) {
        BattleServices::Stats().AddSupportBattleInfoTakeHurt(Credited(), damage, true);
    });
    _tokens.restored = self->OnHpRestored.Subscribe([this](Person*, float hp) {
        BattleServices::Stats().AddSupportTakedRestoreHp(Credited(), hp);
    });
}

void PlayerSupport::UnRegBattleInfoCallback() {
    // Called from SafeDestroy and again from OnDestroy, where the sibling components may already
    // have ended, so each is tested on its own.
    if (auto* self = person()) {
        self->OnNormalHurtResult.Unsubscribe(_tokens.normalHurt);
        self->OnSkillHurtResult.Unsubscribe(_tokens.skillHurt);
        self->OnHitEnemySkill.Unsubscribe(_tokens.skillHit);
        self->OnHpRestored.Unsubscribe(_tokens.restored);
    }
    if (auto* attack = _personAtk.Get())
        attack->OnHitEnemyNormal.Unsubscribe(_tokens.normalHit);
}

// --- tear-down --------------------------------------------------------------------------------

void PlayerSupport::UnwireOwner() {
    // An owner that is gone took its events with it, so there is nothing left to remove.
    if (auto* owner = AttachPlayer.Get()) {
        owner->OnPlayerDie.Unsubscribe(_tokens.ownerDie);
        owner->OnPlayerRespawn.Unsubscribe(_tokens.ownerRespawn);
        owner->OnAttacking.Unsubscribe(_tokens.ownerAttacking);
    }
}

void PlayerSupport::SafeDestroy() {
    // A second call must not get through: it would release the member point again, which may
    // belong to another supporter by then.
    if (_destroyed)
        return;
    _destroyed = true;
    _attachSubs.Clear();
    _subArtifact.Dispose();
    _supporterGodWordComp.Dispose();
    AttachSupport.Reset();
    LockMove = false;
    if (auto* owner = AttachPlayer.Get()) {
        // The handlers come off before the point is given back, so the owner's events no longer
        // reach a supporter that has lost its place.
        UnwireOwner();
        owner->ReleaseATeamMemberPoint(_attachIndex);
    }
    if (auto* mover = AutoMove())
        mover->OnErrCheckProc.Unsubscribe(_tokens.errCheck);
    // The skills are disposed while the actor still exists, ahead of the destruction of the object
    // that carries both.
    if (auto* self = person(); self != nullptr && self->personSkill() != nullptr)
        self->personSkill()->Dispose();
    UnRegBattleInfoCallback();
    RemoveAssiter();
    if (auto* self = person())
        BattleEventLog::Add("destroy", {self->Name()});
    // The steps after this still use the supporter's fields and transform, so they rely on the
    // object ending later than this call.
    platform::GameObject::Destroy(GetGameObject());
    // The helper targets are objects of their own and are destroyed by name here; OnDestroy does
    // the same for a supporter that ends without SafeDestroy.
    if (auto* adjust = _adjustTarget.Get())
        platform::GameObject::Destroy(adjust->GetGameObject());
    if (auto* detour = _detour.Get())
        platform::GameObject::Destroy(detour->GetGameObject());
    // A pooled ring goes back out from under the supporter, so that its object's end does not take
    // it; any other ring (or one whose pool is gone) ends with the supporter.
    auto* pool = _ringPooled ? Flint::OXPoolManager::Instance() : nullptr;
    if (auto* ring = _groundEffect.Get(); ring != nullptr && pool != nullptr) {
        ring->GetTransform()->SetParent(nullptr);
        pool->Unload(ring->GetTransform());
    }
    _groundEffect.Reset();
}

// Handlers left on the owner and on sibling components go with the supporter, however it ends.
void PlayerSupport::OnDestroy() {
    // These handlers hold a bare `this`, and the broker and the owner can live longer than the
    // supporter; a message after its end would otherwise reach a dead object.
    _lifeSubs.Dispose();
    _attachSubs.Dispose();
    _subArtifact.Dispose();
    _supporterGodWordComp.Dispose();
    UnwireOwner();
    UnRegBattleInfoCallback();
    if (auto* attack = _personAtk.Get()) {
        attack->OnAttackTargetSelected.Unsubscribe(_tokens.selected);
        attack->OnAttackTargetFree.Unsubscribe(_tokens.freed);
        attack->OnAttackEnable.Unsubscribe(_tokens.enable);
        attack->OnAttackAnimBegine.Unsubscribe(_tokens.begin);
    }
    if (auto* mover = AutoMove())
        mover->OnErrCheckProc.Unsubscribe(_tokens.errCheck);
    if (auto* adjust = _adjustTarget.Get())
        platform::GameObject::Destroy(adjust->GetGameObject());
    if (auto* detour = _detour.Get())
        platform::GameObject::Destroy(detour->GetGameObject());
}

const platform::OperationTable* PlayerSupport::Operations() const {
    // The strings must match the messages the animations send. Without the exit message's entry,
    // for example, _isInSkill would stay set until UseSkill runs into its 3 s limit.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("AnimMsgOnEnterRun", &PlayerSupport::AnimMsgOnEnterRun)
            .Add("AnimMsgOnSupportEnterSkill", &PlayerSupport::AnimMsgOnSupportEnterSkill)
            .Add("AnimMsgOnSupportExitSkill", &PlayerSupport::AnimMsgOnSupportExitSkill);
    return &table;
}

}  // namespace Orvex::Data
