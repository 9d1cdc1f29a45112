/*
 * Splits a temporary ghost off the supporter: a second PlayerSupport with the owner's data, scaled
 * attributes and emptied skills. SpawnAGhost hides the owner, lets MakeGhost build the copy,
 * places both and shows the owner again. Living ghosts are kept in `_allGhostSupports` together
 * with the timer that ends them. The timer, a ghost's death, Reset and SkillDestroy all end in
 * DestroyGhostSupport, which also keeps the owner's GhostPerson up to date.
 */
#include "battle/skills/support/Skill6680.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "Configs/Skill.pb.h"
#include "Configs/Support.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/DeathCollider.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/SkillTeamSeams.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/gear/SupportTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/SafeName.h"
#include "platform/rx/MessageBroker.h"
#include "state/records/SupporterData.h"

namespace Orvex::Data {

ORVEX_SKILL(6680, Skill6680)

namespace {
// Level suppression (120, 101) and an assisting hero's bonuses (150-152), which a ghost does not
// get by itself.
constexpr std::uint32_t COPIED_BUFFS[] = {120, 101, 150, 151, 152};
constexpr int GHOST_ATTACH_POINT = 4;
}  // namespace

Skill6680::~Skill6680() {
    // Ended without SkillDestroy: its ghosts end with it; the owner may be gone already.
    for (const auto& g : _allGhostSupports)
        if (auto* ghost = g.support.Get()) {
            // The watch is given the GameObject by reference, so it has to let go before the ghost
            // is destroyed.
            TowerFloorWatch::Current().Remove(*ghost->GetGameObject());
            ghost->SafeDestroy();
        }
}

void Skill6680::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    // The attack ratio serves both the attack and the skill attack of the ghost; health has its
    // own ratio.
    _attackRation = V(0, 0);
    _hpRation = V(0, 1);
    _duration = V(0, 2);
    // The handler captures `this`, so the subscription is tied to `_Subs` and must not outlive the
    // skill.
    platform::rx::MessageBroker::Default()
        .Receive<MessageParamDie>()
        .Subscribe([this](const MessageParamDie& e) { OnPersonDie(e); })
        .AddTo(_Subs);
}

void Skill6680::InitProc() {
    SkillBaseSupport::InitProc();
    BattleServices::AddToPreload(EFFECT1);
}

void Skill6680::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    if (dynamic_cast<PlayerSupport*>(_support.Get()) == nullptr) {
        Flint::FlintLog::LogErrorForamt("skill 6680 on {0}: not a supporter, no ghost",
                                        _person->Name());
        return;
    }
    StartCoroutine(SpawnAGhost());
}

platform::Routine Skill6680::SpawnAGhost() {
    using platform::Vector3;
    _person->ShowView(false);
    // Remembers that the view is off, so Reset or SkillDestroy can bring the owner back if they
    // come during the half-second wait.
    _ownerHidden = true;
    auto* self = _person->GetTransform();
    BattleServices::PlayEffectAtParent(EFFECT1, self, 1.5f, {}, 1);
    co_await platform::WaitForSeconds(0.5f);

    // Both positions default to where the owner stands. GetSpawnPos leaves them alone when it
    // finds no room, and then owner and ghost share that spot.
    Vector3 pos1 = self->Position();
    Vector3 pos2 = pos1;
    GetSpawnPos(pos1, pos2);
    // Cast again after the wait, since the supporter checked in UseSupportSkill may be gone by
    // now.
    auto* owner = dynamic_cast<PlayerSupport*>(_support.Get());
    PlayerSupport* ghost = owner != nullptr ? MakeGhost(*owner, pos1) : nullptr;
    if (ghost != nullptr) {
        // The entry goes in before its timer starts, because dealyDestroy looks the ghost up by
        // key. The handle is then written back by key too, so no reference into the vector has to
        // survive the start of the coroutine.
        _allGhostSupports.push_back({ghost, ghost, {}});
        const auto timer = StartCoroutine(dealyDestroy(ghost));
        for (auto& g : _allGhostSupports)
            if (g.key == ghost)
                g.timer = timer;
        TowerFloorWatch::Current().Add(*ghost->GetGameObject());
        _person->GhostPerson = ghost->person();
        // Puts the ghost exactly on the spot; MakeGhost had created it 0.1 higher.
        ghost->GetTransform()->SetPosition(pos1);
        BattleServices::PlayEffectAtParent(effectPrefab(), ghost->GetTransform(), 1.5f, {}, 1);
    }
    // Move and show happen with or without a ghost, so a failed copy never leaves the owner
    // hidden.
    self->SetPosition(pos2);
    ShowOwner();
    BattleServices::PlayEffectAtParent(effectPrefab(), self, 1.5f, {}, 1);
    if (ghost == nullptr)
        co_return;
    const platform::WeakRef<PlayerSupport> made = ghost;
    // The ghost may be destroyed during the hold, so it is looked up on both calls and its parts
    // are tested one by one.
    const auto hold = [&made](bool enable) {
        auto* g = made.Get();
        if (g == nullptr || g->person() == nullptr)
            return;
        if (auto* mover = g->AutoMove())
            mover->SetEnabled(enable);
        if (auto* body = g->person()->characterController())
            body->SetEnabled(enable);
    };
    hold(false);
    // The hold counts against the ghost's lifetime, whose timer is already running: with a
    // duration of 10 s it can move for about 9.4 s.
    co_await platform::WaitForSeconds(0.6f);
    hold(true);
}

// Returns a finished ghost, or null after logging the reason. It does not list the ghost, start
// its timer or add it to the floor watch; the caller does that.
PlayerSupport* Skill6680::MakeGhost(PlayerSupport& owner, const platform::Vector3& at) {
    auto* player = owner.AttachPlayer.Get();
    const auto& data = owner.CfgData();
    if (player == nullptr || !data) {
        Flint::FlintLog::LogErrorForamt(
            "skill 6680 on {0}: the supporter follows no hero, no ghost", _person->Name());
        return nullptr;
    }
    // Declared outside the try so that the handler can destroy a half-built object.
    platform::GameObject* object = nullptr;
    try {
        const auto& row =
            Config::TowerLoadedTable::Of<Config::SupportTable>()->GetSupporterConfigById(
                data->ID());
        const std::string& ani = Config::SupportTable::GetCommonAni(row);
        // The name becomes part of a resource path, so it is checked before the two are joined.
        if (!platform::SafeName::IsPlainName(ani))
            throw std::invalid_argument("the model name \"" + ani + "\" is not a plain name");
        const std::string path = SUPPORT_DIR + ani;
        auto prefab = platform::Resources::Load<platform::Prefab>(path);
        if (!prefab)
            throw std::runtime_error(platform::Resources::FailureText(path));
        object = prefab->Instantiate();
        if (object == nullptr)
            throw std::runtime_error("the template was unloaded");
        object->GetTransform()->SetPosition(at + platform::Vector3::Up() * 0.1f);
        object->GetTransform()->SetRotation(platform::Quaternion::Identity());
        object->SetName(ani + "Ghost");
        auto* ghost = object->GetComponent<PlayerSupport>();
        if (ghost == nullptr)
            throw std::runtime_error("the template has no supporter component");
        // Init has to come before the ghost's person and attributes are read below.
        ghost->Init(player, data, GHOST_ATTACH_POINT,
                    BattleServices::Flow().CurrentMode() == GameMode::TowerUlmarch, nullptr);
        auto* ghostPerson = ghost->person();
        auto* ghostAttr = ghostPerson != nullptr ? ghostPerson->PersonAttr() : nullptr;
        auto* ownerAttr = _person->PersonAttr();
        if (ghostAttr == nullptr || ownerAttr == nullptr)
            throw std::runtime_error("the ghost has no attributes");
        ghostPerson->DisableElementRestrain = player->DisableElementRestrain;
        // This link to the owner is what OnPersonDie later uses to tell a ghost from an ordinary
        // supporter.
        ghost->AttachSupport = &owner;
        platform::GameObject::DontDestroyOnLoad(object);
        for (const std::uint32_t id : COPIED_BUFFS)
            ghostAttr->Buff(id).SetValue(ownerAttr->BuffValue(id));
        if (auto* skills = ghostPerson->personSkill()) {
            const auto empty = std::make_shared<PersonSkillData>();
            auto& list = *skills->AllSkills();
            // One shared empty record fills each slot, so the list keeps its length while the
            // ghost carries none of the owner's skills.
            for (int i = 0; i < list.Count(); ++i)
                list.Set(i, empty);
        }
        // The stored value is a bonus on top of 1, so it is turned into a factor, scaled and
        // turned back. An owner bonus of 0.5 with a ratio of 0.4 gives 1.5 * 0.4 - 1 = -0.4, a
        // factor of 0.6, which is 40% of the owner's 1.5. Scaling the bonus alone would give 1.2
        // instead.
        ghostAttr->SetGlobalAttackRationValue(
            (ownerAttr->GlobalAttackRation() + 1) * _attackRation - 1);
        ghostAttr->SetGlobalHpAddRationValue((ownerAttr->GlobalHpAddRation() + 1) * _hpRation - 1);
        ghostAttr->SetGlobalSkillAttackRationValue(
            (ownerAttr->GlobalSkillAttackRation() + 1) * _attackRation - 1);
        ghost->BeGhost();
        return ghost;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogErrorForamt("skill 6680 on {0}: no ghost of supporter {1}: {2}",
                                        _person->Name(), data->ID(), e.what());
        if (object != nullptr) {
            // An object that already has its supporter component ends through SafeDestroy, like a
            // finished ghost; one without it is destroyed directly.
            if (auto* ghost = object->GetComponent<PlayerSupport>())
                ghost->SafeDestroy();
            else
                platform::GameObject::Destroy(object);
        }
        return nullptr;
    }
}

// Tries two fixed pairs, front with right and then back with left, 2 units from the owner. At the
// origin facing +z these are (0, 0, 2) with (2, 0, 0), then (0, 0, -2) with (-2, 0, 0). Both spots
// of a pair must be inside, the pairs are not mixed, and on false the arguments keep their values.
bool Skill6680::GetSpawnPos(platform::Vector3& pos1, platform::Vector3& pos2) {
    auto* self = _person->GetTransform();
    const auto at = self->Position();
    const auto forward = self->Forward() * 2;
    const auto right = self->Right() * 2;
    const platform::Vector3 front = at + forward, back = at - forward, rightPos = at + right,
                            left = at - right;
    if (!IsOutsideRoom(front) && !IsOutsideRoom(rightPos)) {
        pos1 = front;
        pos2 = rightPos;
        return true;
    }
    if (!IsOutsideRoom(back) && !IsOutsideRoom(left)) {
        pos1 = back;
        pos2 = left;
        return true;
    }
    return false;
}

// A spot counts as outside when the probe finds no ground below it, or when what it finds is a
// lone deadly collider.
bool Skill6680::IsOutsideRoom(const platform::Vector3& pos) {
    const auto below = DeathCollider::ProbeGround(pos, _hitInfo);
    return below.count == 0 || below.IsLoneDeadly();
}

// The pointer serves as a key after the wait. DestroyGhostSupport stops the timer when it removes
// an entry, so this wakes while its ghost is still listed.
platform::Routine Skill6680::dealyDestroy(PlayerSupport* ghost) {
    co_await platform::WaitForSeconds(_duration);
    // The running timer is not stopped from inside itself.
    for (auto& g : _allGhostSupports)
        if (g.key == ghost)
            g.timer = {};
    DestroyGhostSupport(ghost);
}

platform::Routine Skill6680::DelayDestroy(platform::WeakRef<PlayerSupport> ghost) {
    // One frame's delay keeps the ghost from being destroyed while the death message is still
    // being handled.
    co_await platform::NextFrame{};
    if (auto* g = ghost.Get())
        DestroyGhostSupport(g);
}

// Deaths of others arrive here as well. They are passed over unless the dead one is a supporter
// whose AttachSupport is set.
void Skill6680::OnPersonDie(const MessageParamDie& e) {
    auto* dead = e.target;
    auto* attack = dead != nullptr ? dead->personAtk() : nullptr;
    if (attack == nullptr || !attack->IsSupport())
        return;
    auto* support = dead->GetComponent<PlayerSupport>();
    if (support != nullptr && support->AttachSupport.Get() != nullptr)
        StartCoroutine(DelayDestroy(support));
}

// For a listed ghost the weak reference decides whether it still exists, so its key may be stale.
// A pointer that is not listed is used as it is and therefore has to be alive.
void Skill6680::DestroyGhostSupport(PlayerSupport* ghostSupport) {
    const auto it = std::find_if(_allGhostSupports.begin(), _allGhostSupports.end(),
                                 [ghostSupport](const Ghost& g) { return g.key == ghostSupport; });
    auto* alive = it != _allGhostSupports.end() ? it->support.Get() : ghostSupport;
    if (alive != nullptr) {
        TowerFloorWatch::Current().Remove(*alive->GetGameObject());
        alive->SafeDestroy();
    }
    if (it != _allGhostSupports.end()) {
        // Stopped before the entry with its handle is erased; otherwise the timer would wake later
        // for a ghost no longer listed.
        StopCoroutine(it->timer);
        _allGhostSupports.erase(it);
    }
    // GhostPerson falls back to the newest ghost still alive. With A, B and C made in that order,
    // removing C leaves B and removing A leaves C; with none left it stays null.
    _person->GhostPerson = nullptr;
    for (auto g = _allGhostSupports.rbegin(); g != _allGhostSupports.rend(); ++g)
        if (auto* left = g->support.Get()) {
            _person->GhostPerson = left->person();
            break;
        }
}

void Skill6680::DestroyAll() {
    // The keys are copied first because DestroyGhostSupport erases from the list that would
    // otherwise be walked.
    std::vector<PlayerSupport*> all;
    for (const auto& g : _allGhostSupports)
        all.push_back(g.key);
    for (auto* ghost : all)
        DestroyGhostSupport(ghost);
    _allGhostSupports.clear();
}

std::vector<PlayerSupport*> Skill6680::Ghosts() const {
    std::vector<PlayerSupport*> out;
    for (const auto& g : _allGhostSupports)
        if (auto* s = g.support.Get())
            out.push_back(s);
    return out;
}

// The flag makes repeated calls harmless, so the normal course, Reset and SkillDestroy can each
// call it.
void Skill6680::ShowOwner() {
    if (!_ownerHidden)
        return;
    _ownerHidden = false;
    if (_person != nullptr)
        _person->ShowView(true);
}

void Skill6680::Reset() {
    SkillBaseSupport::Reset();
    ShowOwner();
    DestroyAll();
}

void Skill6680::SkillDestroy() {
    SkillBaseSupport::SkillDestroy();
    ShowOwner();
    DestroyAll();
}

}  // namespace Orvex::Data
