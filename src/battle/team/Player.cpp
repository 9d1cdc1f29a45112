// The hero's build (Init), its life (start, lock, death, respawn, destruction) and its weapon and
// artifact; the reactions to the battle are in PlayerReactions.cpp.
#include "battle/team/Player.h"

#include <cmath>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAnimator.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/actors/vCollectableMelee.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/flow/IBattleStats.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/PlayerSupport.h"
#include "battle/team/PlayerSupportAssiter.h"
#include "battle/team/PlayerTeamMember.h"
#include "battle/team/PlayerView.h"
#include "data/gear/ArtifactTable.h"
#include "data/hero/BuffData.h"
#include "data/hero/MessageParamBuffChange.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/Light.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeaponTrail.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

namespace {

using Config::ArtifactTable;
using Config::TowerLoadedTable;

// A look-up that throws here ends in a try block that logs it, in WriteArtifact, BuildSkills or
// ArtifactChange, so a bad id costs the hero that artifact's model name or skills but not the rest
// of the build.
const Config::OneArtifact& ArtifactRow(std::uint32_t id) {
    return TowerLoadedTable::Of<ArtifactTable>()->GetOneArtifactConfig(id);
}

// The container entry of an artifact at its level; none when it has no skills there.
std::shared_ptr<PersonSkillData> ArtifactEntry(const ArtifactData& artifact) {
    const auto& row = ArtifactRow(artifact.ID());
    const auto table = TowerLoadedTable::Of<ArtifactTable>();
    const auto level = artifact.Level()->Value();
    const auto skills = table->GetAllSkillsByArtifactLevel(row, level);
    // Null here has a meaning for both callers: BuildSkills still adds it so the artifact's place
    // in the list is held, and ArtifactChange turns it into a reset of that slot.
    if (skills.empty())
        return nullptr;
    auto entry = std::make_shared<PersonSkillData>();
    // The artifact's level is already expressed by which container id is chosen, so the entry's
    // own level stays at 1; ArtifactChange passes the same 1 when it swaps the entry.
    entry->ID = table->GetContainerSkillIdByLevel(row, level);
    entry->level = 1;
    entry->childSkills.emplace(skills.begin(), skills.end());
    return entry;
}

// An entry for a configured skill id; a skill the table lacks leaves the slot empty (logged).
template <class Faults, class Make>
std::shared_ptr<PersonSkillData> SkillOrEmpty(std::uint32_t id, Faults& faults, Make make) {
    try {
        // The row is not used. The call is made for its exception, so that an id without a row
        // never reaches make.
        TowerLoadedTable::Of<Config::SkillTable>()->GetSkillInfoById(id);
        return make();
    } catch (const std::exception& e) {
        faults.Error(e.what());
        return nullptr;
    }
}

}  // namespace

// The build logs each distinct fault once: an artifact without a row fails the summary, the
// skill list and the weapon alike.
class Player::FaultLog {
public:
    void Error(const std::string& text) {
        // insert reports true only for a text not yet in the set. The set lives as long as one
        // FaultLog, so a later build or weapon change logs the same fault again.
        if (_seen.insert(text).second)
            Flint::FlintLog::LogError(text);
    }

private:
    std::set<std::string> _seen;
};

Player::Player() = default;

// Defaulted here, where the include above makes SimpleUserData a complete type, which deleting
// _summary requires.
Player::~Player() = default;

// The handlers this hero left on its sibling components go with it.
void Player::OnDestroy() {
    // A hero's end ends its team, however the hero goes.
    for (auto& slot : _supports) {
        // A support that is already being destroyed is skipped, so its teardown is not started a
        // second time from here.
        if (auto* support = slot.Get(); support != nullptr && !support->IsDestroying())
            support->SafeDestroy();
        slot.Reset();
    }
    // The subscriptions hold lambdas that capture this as a raw pointer, so they must end before
    // the hero is gone.
    _supportSubs.Dispose();
    _playerSubs.Dispose();
    _artifactDisposables.Dispose();
    UnRegBattleInfoCallback();
    if (auto* attack = _personAtk.Get()) {
        // These three handlers are removed by the tokens kept in _handlers, which leaves other
        // subscribers in place, while the animation event below is emptied as a whole.
        attack->OnAttackTargetSelected.Unsubscribe(_handlers.selected);
        attack->OnAttackTargetFree.Unsubscribe(_handlers.freed);
        attack->OnStopAttack.Unsubscribe(_handlers.stop);
        attack->OnAttackAnimBegine.Clear();
    }
    if (auto* mover = _autoMove.Get()) {
        mover->OnSearchPathComplete.Unsubscribe(_handlers.pathComplete);
        mover->OnErrCheckProc.Unsubscribe(_handlers.errCheck);
    }
    if (auto* self = person())
        self->OnSkillExit.Clear();
}

// --- Init -------------------------------------------------------------------------------------

void Player::Init() {
    // Checked before anything is touched, so a call without InitData leaves the hero as it was.
    if (!InitData)
        throw std::logic_error("Player.Init needs InitData");
    FaultLog faults;
    // The model.
    _makePlayer = GetGameObject()->GetOrAddComponent<MakePlayer>();
    // The summary has to be complete before InitSkin, which dresses the model from it and may
    // write the artifact model back into it.
    BuildSummary(faults);
    MakePlayer& maker = *_makePlayer;
    maker.InitSkin(*_summary, platform::Vector3::Zero());
    // Possible only after InitSkin, since the weapon component is looked up on the weapon object
    // that the maker has just built.
    PickUpWeapon();
    maker.ActiveWeaponEffect(false);
    maker.SetViewLayer("Player");
    // Emptied so that a repeated Init does not double the subscriptions. This has to come before
    // BuildSkills, which already adds the artifact subscription to _playerSubs.
    _playerSubs.Clear();
    _supportSubs.Clear();
    // Needs the body made by InitSkin. The attack timing, the attack driver and the person below
    // all read the playerAnim set here.
    TakeAnimator();

    // The actor and its skill slots.
    auto* person = GetGameObject()->GetOrAddComponent<Person>();
    _person = person;
    // Cleared first so that repeated builds leave one handler, not one for each Init.
    person->OnSkillExit.Clear();
    person->OnSkillExit.Subscribe([this] { OnSkillUseEnd(); });
    person->PlaySoundEnable = PlaySoundEnable;
    _skills = BuildSkills(faults);

    // The attack driver, timed by the first attack clip.
    float attackTime = 0;
    if (auto* animator = playerAnim.Get(); animator && animator->runtimeAnimatorController()) {
        for (const auto& clip : animator->runtimeAnimatorController()->animationClips()) {
            // A case-sensitive substring match: "attack01" counts, "Attack01" does not. The first
            // match in the controller's order wins, and with no match attackTime stays 0.
            if (clip.name.find("attack") != std::string::npos) {
                attackTime = clip.length;
                break;
            }
        }
    }
    auto* attack = GetGameObject()->GetOrAddComponent<PersonAttack>();
    _personAtk = attack;
    attack->targetType = AtkTargetType.Value();
    attack->AttackDis = ATTACK_DIS;
    attack->UseAnimSpeed = true;
    attack->AttackAnimBaseTime = attackTime;
    attack->AttackAnim = playerAnim.Get();
    WireAttack();
    attack->Init();

    // The attribute store, shared with the player's model.
    auto* attr = dynamic_cast<PersonAttribute*>(InitData->PersonAttr().Get());
    // The cast gives null both when the model has no store yet and when it holds another type of
    // component. The new store is then written back to InitData, so the hero and the model work on
    // the same one.
    if (attr == nullptr) {
        attr = GetGameObject()->GetOrAddComponent<PersonAttribute>();
        InitData->SetPersonAttr(platform::WeakRef<platform::Component>(attr));
    }
    _attr = attr;
    // InitAttributes works on _attr, so the assignment above must come first, and the values must
    // be in place before person->Init receives the store.
    InitAttributes(*InitData->AllBuff(), true);

    person->PlayerAnim = playerAnim.Get();
    auto* view = maker.CurrentView();
    person->ViewRootBone = view != nullptr ? view->Get(view->RootBone) : nullptr;
    person->Init(attr, _skills, IsAutoUseSkill, false, false, 1, GetPlayerElement());
    person->IsPlayer = true;
    person->ShowHitEffect = false;
    person->DisableElementRestrain = DisableElementRestrain;

    auto& broker = platform::rx::MessageBroker::Default();
    broker.Receive<MessageParamDie>()
        .Subscribe([this](const MessageParamDie& m) { OnDie(m); })
        .AddTo(_playerSubs);
    broker.Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) { OnKillAllMonster(); })
        .AddTo(_playerSubs);
    broker.Receive<MessageParamBuffChange>()
        .Subscribe([this](const MessageParamBuffChange& m) { OnBuffChange(m); })
        .AddTo(_playerSubs);

    WireMover();

    // The node is optional. Where it or its trail is absent, the later users of X_EffectSpeedUp
    // find null and skip it.
    if (auto* node = GetTransform()->Find("SpeedUpEffect")) {
        X_EffectSpeedUp = node->GetGameObject()->GetComponent<platform::WeaponTrail>();
        if (auto* trail = X_EffectSpeedUp.Get()) {
            trail->Init();
            trail->Deactivate();
        }
    }

    InitTeam();

    // Only the signed-in player's own hero lights itself.
    if (auto* light = GetGameObject()->GetComponentInChildren<platform::Light>(true))
        light->SetEnabled(InitData->ID()->Value() == UserData::Instance().ID()->Value());

    WatchPlayer();
    RegBattleInfoCallback();
    // Until StartRun sets this again, TryUseSkill refuses every skill, also after a rebuild of a
    // hero that had been running.
    isStarted = false;
    BattleEventLog::Add("spawn", {person->Name()}, {person->HP()});
}

void Player::BuildSummary(FaultLog& faults) {
    if (!_summary)
        _summary = std::make_unique<SimpleUserData>();
    try {
        *_summary = InitData->SimpleData();
    } catch (const std::exception& e) {
        // The summary's own look-ups failed (an artifact without a row): the hero is dressed from
        // the model's look with the default weapon.
        faults.Error(e.what());
        // The object is reused between builds, so fields of an earlier summary have to be wiped
        // before the fallback fills in its few values.
        _summary->Clear();
        _summary->set_id(InitData->ID()->Value());
        _summary->set_gender(InitData->Gender()->Value());
        const auto fashions = InitData->GetFashions();
        _summary->set_fashion1(fashions[0]);
        _summary->set_fashion2(fashions[1]);
        _summary->set_fashion3(fashions[2]);
        _summary->set_fashion4(fashions[3]);
        _summary->mutable_dbsimpledata()->set_artifact(0);
    }
    // Runs after both the normal and the fallback path, so a temporary artifact replaces whatever
    // artifact either of them put in the summary.
    if (UseTmpArtifact) {
        if (const auto& temp = InitData->TempArtifact()->Value())
            WriteArtifact(*temp, faults);
    }
}

void Player::WriteArtifact(const ArtifactData& artifact, FaultLog& faults) {
    _summary->mutable_dbsimpledata()->set_artifact(artifact.ID());
    try {
        // A failed look-up is logged and leaves the model name untouched.
        _summary->set_artifactmodel(ArtifactTable::GetModuleName(ArtifactRow(artifact.ID())));
    } catch (const std::exception& e) {
        faults.Error(e.what());
    }
}

// The position in the list is the skill index used elsewhere: 0 to 2 are the hero's own skills, 3
// is the artifact's container, and promotion skills follow from 4. With the second skill unset the
// list reads skill 1, null, skill 3, artifact, and so on.
std::shared_ptr<SkillList> Player::BuildSkills(FaultLog& faults) {
    auto list = std::make_shared<SkillList>();
    for (int n = 1; n <= 3; ++n) {
        const auto& skill = InitData->Skill(n)->Value();
        if (!skill || skill->ID() == 0) {
            // Null holds the place; leaving it out would move the artifact away from index 3,
            // where ArtifactChange writes.
            list->Add(nullptr);
            continue;
        }
        list->Add(SkillOrEmpty(skill->ID(), faults,
                               [&] { return PersonSkillData::MakeSkillData(*skill); }));
    }
    const auto& slot = UseTmpArtifact ? InitData->TempArtifact() : InitData->Artifact();
    const auto artifact = slot->Value();
    std::shared_ptr<PersonSkillData> container;
    if (artifact && artifact->ID() != 0) {
        try {
            container = ArtifactEntry(*artifact);
        } catch (const std::exception& e) {
            faults.Error(e.what());
        }
        WatchArtifactLevel(artifact);
        // Skip(1) drops the current value that is delivered on subscribing, because the container
        // for that artifact has just been built above. Only later swaps reach UpdateArtifact.
        slot->Skip(1)
            .Subscribe([this](const std::shared_ptr<ArtifactData>& a) { UpdateArtifact(a); })
            .AddTo(_playerSubs);
    }
    // Added even when null, so that promotion skills cannot slide into index 3.
    list->Add(container);
    try {
        const auto promotions = TowerLoadedTable::Of<Config::PromotionConfigTable>();
        const auto& stage = promotions->GetPromotionConfigByLevel(InitData->Level()->Value());
        const auto& inner = promotions->GetInternalStage(stage, InitData->InternalLevel()->Value());
        for (std::uint32_t id : inner.proskill()) {
            if (id == 0)
                continue;
            // Unlike the first four places, a promotion skill without a row is left out instead of
            // holding an empty slot.
            if (auto entry = SkillOrEmpty(id, faults, [id] {
                    auto e = std::make_shared<PersonSkillData>();
                    e->ID = id;
                    e->level = 1;
                    return e;
                }))
                list->Add(std::move(entry));
        }
    } catch (const std::exception& e) {
        // A failure in the promotion look-ups keeps the entries added so far, so the hero still
        // gets its own skills and the artifact.
        faults.Error(e.what());
    }
    return list;
}

void Player::InitAttributes(const std::vector<BuffData>& buffs, bool firstBuild) {
    auto* attr = _attr.Get();
    if (attr == nullptr)
        return;
    const auto converted =
        BattleServices::ConvertToPlayerBuff(buffs, BattleServices::Flow().IsDuel());
    // The store may come from the player's model and carry values of an earlier build, so the
    // first build empties it before filling it. Other calls initialise it without that step.
    if (firstBuild)
        attr->Dispose();
    attr->Init(&converted, *InitData->Level(), GlobalHpAddRation, GlobalAttackRation,
               GlobalAttackRation, true, 0, true);
}

void Player::TakeAnimator() {
    auto* view = _makePlayer ? _makePlayer->CurrentView() : nullptr;
    // Without a body this becomes null, which is why the users of playerAnim test it each time.
    playerAnim = view != nullptr ? view->GetComponent<platform::Animator>() : nullptr;
}

// --- the run, lock and respawn ----------------------------------------------------------------

void Player::StartRun() {
    // Makes repeated calls harmless: the roster sync and the automatic skills start once per
    // build.
    if (isStarted)
        return;
    isStarted = true;
    // The creator has filled the roster entry by now.
    SyncRosterSupports();
    if (auto* trail = X_EffectSpeedUp.Get())
        trail->Deactivate();
    if (IsAutoUseSkill) {
        if (auto* skills = person() != nullptr ? person()->personSkill() : nullptr)
            skills->AutoUseSkills();
    }
}

bool Player::TryUseSkill(int index, std::function<void()> onExit) {
    auto* self = person();
    // The order matters: the person's TryUseSkill, which really starts the skill, is reached only
    // when the run has begun and a person exists.
    if (!isStarted || self == nullptr || !self->TryUseSkill(index))
        return false;
    if (auto* maker = Maker())
        maker->ActiveWeaponEffect(false);
    // Stored only after the skill was accepted. A refused attempt drops the new callback and keeps
    // the one stored earlier.
    OnSkillExit = std::move(onExit);
    return true;
}

void Player::OnSkillChange(std::uint32_t ID, std::int32_t level, int index,
                           std::optional<PersonSkillData::ChildSkills> child) {
    auto* self = person();
    if (self != nullptr && self->personSkill() != nullptr)
        self->personSkill()->OnSkillChange(ID, level, index, std::move(child));
}

void Player::GotoLock(bool lock) {
    auto* self = person();
    if (self == nullptr)
        return;
    if (lock) {
        // UnlockState takes the state to enter: Lock here, Idle in the other branch.
        self->UnlockState(Person::PersonState::Lock);
        self->ActiveMove(false);
        self->ActiveAttack(false);
        StopRunAndAttackAnim();
        SetAnimInt("SkillID", 0);
        // Supports are sent to idle on locking only; releasing the lock does not touch them.
        for (const auto& slot : _supports) {
            if (auto* support = slot.Get())
                support->SetIdle();
        }
    } else {
        self->UnlockState(Person::PersonState::Idle);
        self->ActiveMove(true);
        self->ActiveAttack(true);
    }
}

void Player::GotoIdle(bool isIdle) {
    if (auto* self = person())
        self->GotoIdle(isIdle, false);
    // With false, only the person is told; the animation parameters stay as they are.
    if (isIdle) {
        StopRunAndAttackAnim();
        SetAnimInt("SkillID", 0);
    }
}

void Player::RestartWhenSpawned() {
    GotoLock(false);
    if (auto* self = person()) {
        self->ActiveMove(true);
        self->ActiveAttack(true);
    }
}

void Player::ReSpawn() {
    auto* self = person();
    if (self == nullptr)
        return;
    if (auto* maker = Maker()) {
        // The model is hung back on its bone first, then the weapon component is told it is held,
        // the reverse of DropWeapon.
        maker->HoldWeapon();
        PickUpWeapon();
        maker->ActiveWeaponEffect(false);
    }
    self->UnlockState(Person::PersonState::Idle);
    StopRunAndAttackAnim();
    if (auto* animator = playerAnim.Get())
        animator->CrossFade("Idle", 0.2f);
    if (auto* attr = _attr.Get())
        self->SetHP(attr->MaxHp);
    self->SetIsDie(false);
    allMonsterKilled = false;
    // Die switched the controller off, so without this the revived hero would have no active
    // controller.
    if (auto* controller = self->characterController())
        controller->SetEnabled(true);
    // The hero comes back locked, with moving and attacking off, until RestartWhenSpawned or
    // GotoLock(false) releases it.
    GotoLock(true);
    BattleEventLog::Add("respawn", {self->Name()}, {self->HP()});
    OnPlayerRespawn.Invoke();
}

void Player::Die() {
    auto* self = person();
    DropWeapon();
    self->isInSkill = false;
    self->ActiveMove(false);
    self->ActiveAttack(false);
    // Clears the last input, so the mover does not carry a dead hero onward.
    if (auto* mover = AutoMove())
        mover->SetInputVelocity(platform::Vector3::Zero());
    if (auto* animator = self->personAnimator())
        animator->Reset();
    StopRunAndAttackAnim();
    if (auto* animator = playerAnim.Get())
        animator->CrossFade("Death", 0.2f);
    // The battle flow hears of the death before the subscribers of OnPlayerDie do.
    BattleServices::Flow().OnPlayerDie(*this);
    if (auto* maker = Maker())
        maker->ActiveWeaponEffect(false);
    if (auto* controller = self->characterController())
        controller->SetEnabled(false);
    OnPlayerDie.Invoke();
}

// --- attributes -------------------------------------------------------------------------------

void Player::UpdateGlobalHpAddRation(float ratio) {
    auto* self = person();
    auto* attr = _attr.Get();
    if (self == nullptr || attr == nullptr)
        return;
    // Current and maximum health are read before the ratio changes, since the store's MaxHp is
    // expected to be new afterwards.
    const float hp = self->HP();
    const float oldMax = attr->MaxHp;
    GlobalHpAddRation = ratio;
    attr->SetGlobalHpAddRation(ratio);
    // Keeps the share of health, not the amount: 300 of 400 becomes 450 when the maximum rises to
    // 600. Fractions are cut, so 100 of 300 at a new maximum of 500 gives 166. The test above
    // avoids a division by zero.
    if (oldMax > 0)
        self->SetHP(std::trunc(hp / oldMax * attr->MaxHp));
}

void Player::SetLevelSuppressBuff(float hurtReduce, float attAddRatio) {
    // Taking the old bonus off first makes a second call replace it: 0.2 followed by 0.3 leaves
    // 0.3, not 0.5.
    RemoveLevelSuppressBuff();
    auto* attr = _attr.Get();
    if (attr == nullptr)
        return;
    _isLevelSupressAdd = true;
    // Remembered because the removal works by adding the exact negatives; the ids and amounts in
    // both methods must stay paired.
    _hurtReduce = hurtReduce;
    _attAddRatio = attAddRatio;
    attr->AddBuffValue(120, hurtReduce);
    attr->AddBuffValue(101, attAddRatio);
    attr->AddBuffValue(112, attAddRatio);
    for (const auto& slot : _supports) {
        if (auto* support = slot.Get())
            support->SetLevelSuppressBuff(hurtReduce, attAddRatio);
    }
}

void Player::RemoveLevelSuppressBuff() {
    auto* attr = _attr.Get();
    // The flag makes a removal without a bonus, or a second one, do nothing; otherwise the
    // negatives would push the values below their base.
    if (!_isLevelSupressAdd || attr == nullptr)
        return;
    attr->AddBuffValue(120, -_hurtReduce);
    attr->AddBuffValue(101, -_attAddRatio);
    attr->AddBuffValue(112, -_attAddRatio);
    _isLevelSupressAdd = false;
    for (const auto& slot : _supports) {
        if (auto* support = slot.Get())
            support->RemoveLevelSuppressBuff();
    }
}

// --- artifact and weapon ----------------------------------------------------------------------

void Player::UpdateArtifact(const std::shared_ptr<ArtifactData>& artifact) {
    if (!artifact)
        return;
    // Ends the level watch on the previous artifact. Otherwise a level change there would still
    // overwrite the skill slot of the new one.
    _artifactDisposables.Clear();
    WatchArtifactLevel(artifact);
    ArtifactChange(artifact);
    ChangeWeaponMode(artifact);
}

void Player::WatchArtifactLevel(const std::shared_ptr<ArtifactData>& artifact) {
    // The closure is held by a subscription to the artifact's own level. A shared pointer in it
    // could keep the artifact alive through itself, so a weak one is captured and locked for each
    // change.
    std::weak_ptr<ArtifactData> watched = artifact;
    artifact->Level()
        ->Skip(1)
        .Subscribe([this, watched](std::uint32_t) {
            if (auto a = watched.lock())
                ArtifactChange(a);
        })
        .AddTo(_artifactDisposables);
}

void Player::ArtifactChange(const std::shared_ptr<ArtifactData>& artifact) {
    if (!artifact)
        return;
    try {
        auto entry = ArtifactEntry(*artifact);
        // Index 3 is the fourth entry of the list from BuildSkills. An artifact with no skills at
        // its level sends id 0, level 0 and no children instead.
        if (entry)
            OnSkillChange(entry->ID, 1, 3, std::move(entry->childSkills));
        else
            OnSkillChange(0, 0, 3, std::nullopt);
    } catch (const std::exception& e) {
        // When a look-up throws, the slot is not changed and keeps the skills of before.
        Flint::FlintLog::LogError(e.what());
    }
}

void Player::ChangeWeaponMode(const std::shared_ptr<ArtifactData>& artifact) {
    // PickUpWeapon searches only when this reference is empty, so it is reset to make it find the
    // component of the new weapon.
    Weapon.Reset();
    auto* maker = Maker();
    if (maker == nullptr || !_summary)
        return;
    // The summary follows the artifact as the model's own summary does.
    if (artifact) {
        FaultLog faults;
        WriteArtifact(*artifact, faults);
    }
    // Must follow WriteArtifact, as the maker picks the weapon from the summary. With a null
    // artifact the summary is used as it stands.
    maker->ChangeWeapon(*_summary);
    PickUpWeapon();
}

void Player::PickUpWeapon() {
    // The reference is kept across a drop, so a respawned hero takes up the same weapon without a
    // new search.
    if (!Weapon) {
        auto* weapon = Maker() != nullptr ? Maker()->WeaponGo() : nullptr;
        Weapon = weapon != nullptr ? weapon->GetComponent<vCollectableMelee>() : nullptr;
    }
    if (auto* weapon = Weapon.Get())
        weapon->HoldWeapon();
}

void Player::DestroyWeapon() {
    if (auto* weapon = Maker() != nullptr ? Maker()->WeaponGo() : nullptr)
        platform::GameObject::Destroy(weapon);
}

void Player::DropWeapon() {
    // Two parts have to let go: the maker releases the model from the body, and the weapon
    // component is told separately.
    if (auto* maker = Maker())
        maker->DropWeapon();
    if (auto* weapon = Weapon.Get())
        weapon->DropWeapon();
}

platform::GameObject* Player::GetAGhostCopy() {
    return Flint::FlintExtensions::Clone(GetGameObject());
}

// --- the end ----------------------------------------------------------------------------------

void Player::SafeDestroy() {
    auto* self = person();
    if (self != nullptr && self->personSkill() != nullptr)
        self->personSkill()->Dispose();
    // Asks the maker for the weapon object, so it has to run before OnReuse makes the maker give
    // everything back.
    DestroyWeapon();
    for (int slot = 0; slot < static_cast<int>(_supports.size()); ++slot)
        DestroySlot(slot);
    _supportSubs.Dispose();
    _playerSubs.Clear();
    _artifactDisposables.Clear();
    UnRegBattleInfoCallback();
    if (auto* maker = Maker())
        maker->OnReuse();
    if (self != nullptr)
        self->ReUse();
    // The object itself may go back to the pool, so the components added for this hero are removed
    // one by one. The list contains this hero too, and members are still used below, so the code
    // relies on Destroy not freeing it at once.
    for (platform::Component* part : std::initializer_list<platform::Component*>{
             _personAtk.Get(), _autoMove.Get(), self, this}) {
        if (part != nullptr)
            platform::Component::Destroy(part);
    }
    if (auto* member = GetComponent<PlayerTeamMember>())
        platform::Component::Destroy(member);
    RemoveAssiter();
    // With no pool to return to, the whole object is destroyed instead.
    if (auto* pool = Flint::OXPoolManager::Instance())
        pool->Unload(GetTransform());
    else
        platform::GameObject::Destroy(GetGameObject());
}

}  // namespace Orvex::Data
