// The hero's team: the supporters of the player's line-up, the shared element, member points, shared
// maximum HP and leader skills recomputed after every line-up change, the assist supporter, and
// following a captain as a team member.
//
// Data faults of the line-up never stop the hero: a supporter without a config row, or one that is
// already shown in another slot, leaves its slot empty with one error, and the recomputations run
// without it. A slot refused for a duplicate gets its supporter once the other slot lets it go.
#include <algorithm>
#include <exception>
#include <string>

#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "battle/team/PlayerSupportAssiter.h"
#include "battle/team/PlayerTeamMember.h"
#include "data/gear/SupportTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

namespace {

using Config::SupporterCareer;
using Config::SupportTable;
using Config::TowerLoadedTable;

constexpr const char* SupportDir = "Client/Characters/Support/";
constexpr int SupportSlots = 4;
// The line-up counts from 1 and the slots from 0, so line-up place 1 is shown in slot 0. InitTeam
// and RespawnSupport fill slots 0 to 2.
constexpr int LineUpSlots = 3;

bool ValidSlot(int slot) {
    return slot >= 0 && slot < SupportSlots;
}

// Two supporters of the line-up may share a look: then each is named by its id as well, so the
// battle log names every actor once.
std::string SupportName(UserData& lineUp, std::uint32_t id, const std::string& ani) {
    // Looks at the line-up and not at the supporters already shown, so the result doesn't depend
    // on the order of spawning. With ids 11 and 12 sharing the look "X", the names are "X-11" and
    // "X-12", including for the one that spawns first.
    for (int slot = 1; slot <= LineUpSlots; ++slot) {
        const auto& other = lineUp.Supporter(slot)->Value();
        if (!other || other->ID() == id || other->ID() == 0)
            continue;
        try {
            const auto& row =
                TowerLoadedTable::Of<SupportTable>()->GetSupporterConfigById(other->ID());
            if (SupportTable::GetCommonAni(row) == ani)
                return ani + "-" + std::to_string(id);
        } catch (const std::exception&) {
            // A slot without a row spawns nothing, and logs that itself.
        }
    }
    return ani;
}

}  // namespace

// Returns a pointer into the loaded table, which the caller doesn't own, or null if the lookup
// throws.
const Config::OneSupporter* Player::SupporterConfig(std::uint32_t id) const {
    try {
        return &TowerLoadedTable::Of<SupportTable>()->GetSupporterConfigById(id);
    } catch (const std::exception& e) {
        // The insert succeeds just once per id, which limits the log to one error although the
        // recomputations ask for the same row repeatedly.
        if (_missingSupporters.insert(id).second)
            Flint::FlintLog::LogError(e.what());
        return nullptr;
    }
}

// Goes by the first supporter of the line-up, not by what slot 0 shows, so a supporter that still
// waits for its slot already sets the hero's element.
Config::ElementType Player::GetPlayerElement() const {
    if (!IsUseSupport || !InitData)
        return Config::ElementType::None;
    const auto& first = InitData->Supporter(1)->Value();
    if (!first || first->ID() == 0)
        return Config::ElementType::None;
    const auto* row = SupporterConfig(first->ID());
    return row != nullptr ? SupportTable::GetElementType(*row) : Config::ElementType::None;
}

// --- the line-up ------------------------------------------------------------------------------

void Player::InitTeam() {
    AddSupportModle(InitData->Supporter(1), 0);
    if (UseMutilSupport) {
        AddSupportModle(InitData->Supporter(2), 1);
        AddSupportModle(InitData->Supporter(3), 2);
    }
    // AddSupportModle doesn't recompute anything itself, so one pass here covers the slots filled
    // above.
    RecomputeTeam();
    if (IsUseAssistSupport)
        InitAssistSupportSkill();
}

void Player::AddSupportModle(const SupporterSlot& data, int slot) {
    if (!IsUseSupport || !data)
        return;
    if (!ValidSlot(slot)) {
        Flint::FlintLog::LogError("no supporter slot " + std::to_string(slot));
        return;
    }
    // Remembered so that RefillRefusedSlots can read the slot's current supporter later, when no
    // event for this slot is under way.
    _slotData[static_cast<std::size_t>(slot)] = data;
    // Skip(1) leaves the present value to the code below; later values go through
    // UpdateSupportCore, which also recomputes the team.
    const auto watch = data->Skip(1).Subscribe(
        [this, slot](const std::shared_ptr<SupporterData>& s) { UpdateSupportCore(s, slot); });
    watch.AddTo(_playerSubs);
    // Held in a second container so that DestroySupport can end the line-up subscriptions without
    // touching the other ones in _playerSubs.
    watch.AddTo(_supportSubs);
    // A hero built again replaces what it showed before.
    DestroySlot(slot);
    const auto& supporter = data->Value();
    if (supporter && supporter->ID() != 0)
        FillSlot(supporter, slot);
}

void Player::UpdateSupport(const std::shared_ptr<SupporterData>& data, int slot) {
    UpdateSupportCore(data, slot);
}

// Brings a slot in line with its new record: keep, replace or empty. A null record and one with id
// 0 both empty the slot.
void Player::UpdateSupportCore(const std::shared_ptr<SupporterData>& newSupport, int slot) {
    if (!ValidSlot(slot))
        return;
    auto* current = _supports[static_cast<std::size_t>(slot)].Get();
    if (newSupport && newSupport->ID() != 0) {
        const auto* row = SupporterConfig(newSupport->ID());
        // The same supporter stays; another one on the same model is still another supporter.
        if (current != nullptr && row != nullptr && current->CfgData() &&
            current->CfgData()->ID() == newSupport->ID())
            return;
        // The old supporter goes even when the new one has no row, so the slot doesn't go on
        // showing someone who has left the line-up.
        DestroySlot(slot);
        if (row != nullptr)
            FillSlot(newSupport, slot);
    } else {
        DestroySlot(slot);
    }
    // Runs before the recomputations so that a supporter which gets its slot now is counted in
    // them.
    RefillRefusedSlots();
    RecomputeTeam();
}

// The slot number isn't checked here; callers pass a valid one. An empty slot is fine.
void Player::DestroySlot(int slot) {
    auto& held = _supports[static_cast<std::size_t>(slot)];
    if (auto* support = held.Get())
        support->SafeDestroy();
    // Empties the slot at once, so the duplicate check and the recomputations that follow don't
    // count the old supporter.
    held.Reset();
    // A slot that is being emptied no longer waits. If its next supporter is a duplicate too,
    // FillSlot sets the bit again.
    _refusedSlots &= ~(1 << slot);
}

// Shows a supporter unless another slot already shows the same id. Expects the slot itself to be
// empty, since the old supporter would be overwritten without being destroyed.
void Player::FillSlot(const std::shared_ptr<SupporterData>& data, int slot) {
    for (int other = 0; other < SupportSlots; ++other) {
        auto* shown = _supports[static_cast<std::size_t>(other)].Get();
        if (other != slot && shown != nullptr && shown->CfgData() &&
            shown->CfgData()->ID() == data->ID()) {
            // A line-up swap moves its supporters one slot at a time: the slot waits for the
            // other to let the supporter go (RefillRefusedSlots), not a fault of its own.
            Flint::FlintLog::LogWarning("supporter " + std::to_string(data->ID()) +
                                        " is still in slot " + std::to_string(other) + ": slot " +
                                        std::to_string(slot) + " waits for it");
            _refusedSlots |= 1 << slot;
            return;
        }
    }
    // Assigned after SpawnSupport returns, so code that runs during the supporter's Init doesn't
    // find it in _supports yet; the recomputation afterwards counts it. A failed spawn stores
    // null.
    _supports[static_cast<std::size_t>(slot)] = SpawnSupport(data, slot + 1);
}

// Gives waiting slots another try. Take slots A, B changing to B, A. Slot 0 drops A but must wait,
// since B is still in slot 1. When slot 1 then drops B and takes A, this pass reads B from
// _slotData[0] and fills slot 0.
void Player::RefillRefusedSlots() {
    for (int slot = 0; slot < SupportSlots; ++slot) {
        if ((_refusedSlots & (1 << slot)) == 0)
            continue;
        // Cleared before the try; FillSlot sets it again if the supporter is still shown
        // elsewhere.
        _refusedSlots &= ~(1 << slot);
        const auto& data = _slotData[static_cast<std::size_t>(slot)];
        const auto& supporter = data ? data->Value() : nullptr;
        if (supporter && supporter->ID() != 0 && !_supports[static_cast<std::size_t>(slot)])
            FillSlot(supporter, slot);
    }
}

// Builds a supporter at the hero's position, or returns null with the error logged. The caller
// stores the result in the slot.
PlayerSupport* Player::SpawnSupport(const std::shared_ptr<SupporterData>& data, int pointIndex) {
    const auto* row = SupporterConfig(data->ID());
    if (row == nullptr)
        return nullptr;
    const std::string& ani = SupportTable::GetCommonAni(*row);
    // Declared outside the try block so that the handler can remove an object that was created
    // before something failed.
    platform::GameObject* object = nullptr;
    try {
        auto prefab = platform::Resources::Load<platform::Prefab>(SupportDir + ani);
        if (!prefab)
            throw std::runtime_error(platform::Resources::FailureText(SupportDir + ani));
        object = prefab->Instantiate();
        if (object == nullptr)
            throw std::runtime_error("the template was unloaded");
        object->SetName(SupportName(*InitData, data->ID(), ani));
        object->GetTransform()->SetPosition(GetTransform()->Position() +
                                            platform::Vector3::Up() * 0.1f);
        object->GetTransform()->SetRotation(platform::Quaternion::Identity());
        platform::GameObject::DontDestroyOnLoad(object);
        auto* support = object->GetComponent<PlayerSupport>();
        if (support == nullptr)
            throw std::runtime_error("the template has no supporter component");
        support->Init(this, data, pointIndex, IsInTowerMode,
                      IsUseAssistSupport ? GetAssistDataBySupportIndex(pointIndex) : nullptr);
        // Comes after Init and, like the suppression below, copies the hero's present setting to a
        // supporter that may join in the middle of a battle.
        support->person()->DisableElementRestrain = DisableElementRestrain;
        if (_isLevelSupressAdd)
            support->SetLevelSuppressBuff(_hurtReduce, _attAddRatio);
        return support;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogErrorForamt("SpawnSupport err id={0},ani={1},msg={2},trace={3}",
                                        data->ID(), ani, e.what(), "");
        // Cleans up what was built so far: with a supporter component through its SafeDestroy,
        // otherwise by destroying the bare object. Without this a failed spawn would leave its
        // object behind.
        if (object != nullptr) {
            if (auto* support = object->GetComponent<PlayerSupport>())
                support->SafeDestroy();
            else
                platform::GameObject::Destroy(object);
        }
        return nullptr;
    }
}

void Player::DestroySupport() {
    for (int slot = 0; slot < SupportSlots; ++slot)
        DestroySlot(slot);
    if (auto* self = person()) {
        self->SetElement(Config::ElementType::None);
        self->IsElementMax = false;
    }
    // From here on line-up changes spawn nothing, until RespawnSupport subscribes again through
    // AddSupportModle.
    _supportSubs.Clear();
    SyncRosterSupports();
}

void Player::RespawnSupport() {
    // A supporter in slot 0 means the team is still there, and going on would subscribe to the
    // line-up a second time. The assist supporter isn't set up again, as its subscription is in
    // _playerSubs, which DestroySupport leaves alone.
    if (_supports[0])
        return;
    AddSupportModle(InitData->Supporter(1), 0);
    if (UseMutilSupport) {
        AddSupportModle(InitData->Supporter(2), 1);
        AddSupportModle(InitData->Supporter(3), 2);
    }
    RecomputeTeam();
}

// --- the recomputations -----------------------------------------------------------------------

void Player::RecomputeTeam() {
    if (auto* self = person())
        self->SetElement(GetPlayerElement());
    CheckAndSetMaxElement();
    AdjustSupportPostion();
    AdjustMaxHP();
    CheckAndAddSupportLeaderSkill();
    SyncRosterSupports();
}

void Player::CheckAndSetMaxElement() {
    int count = 0;
    bool same = true;
    auto remembered = Config::ElementType::None;
    for (const auto& slot : _supports) {
        auto* support = slot.Get();
        if (support == nullptr || support->person() == nullptr)
            continue;
        ++count;
        const auto element = support->person()->Element();
        if (remembered != Config::ElementType::None && element != remembered)
            same = false;
        remembered = element;
    }
    // Exactly three supporters must be shown: two of the same element aren't enough, and one that
    // differs from its predecessor spoils the result.
    const bool max = count == LineUpSlots && same;
    if (auto* self = person())
        self->IsElementMax = max;
    // Needs a second loop because the answer is known only after the last supporter has been
    // looked at.
    for (const auto& slot : _supports) {
        if (auto* support = slot.Get(); support != nullptr && support->person() != nullptr)
            support->person()->IsElementMax = max;
    }
}

void Player::AdjustSupportPostion() {
    ReleaseAllPoint();
    // Shared by both calls of place, so the second group continues where the first stopped. Mage,
    // Warrior, Archer in slots 0 to 2 get the points 2, 1 and 3. Within a group the slot order
    // decides.
    int point = 1;
    auto place = [&](std::initializer_list<SupporterCareer> careers) {
        for (const auto& slot : _supports) {
            auto* support = slot.Get();
            if (support == nullptr)
                continue;
            for (auto career : careers) {
                if (support->GetCareer() == career) {
                    support->AdjustAttachPoint(point++);
                    break;
                }
            }
        }
    };
    place({SupporterCareer::Warrior, SupporterCareer::Assassin});
    place({SupporterCareer::Mage, SupporterCareer::Archer, SupporterCareer::Oracle});
}

float Player::SupportersMaxHp() const {
    float sum = 0;
    for (const auto& slot : _supports) {
        auto* support = slot.Get();
        auto* actor = support != nullptr ? support->person() : nullptr;
        if (actor != nullptr && actor->PersonAttr() != nullptr)
            sum += actor->PersonAttr()->MaxHp;
    }
    return sum;
}

// Passes the whole sum and not a difference, so CalcBuffs of a single supporter can call this
// after each of its own changes. Supporters that stand alone don't share their HP with the hero.
void Player::AdjustMaxHP() {
    auto* self = person();
    auto* attr = self != nullptr ? self->PersonAttr() : nullptr;
    if (IsSupportStandAlone || attr == nullptr)
        return;
    attr->SetGlobalHpAddAbs(SupportersMaxHp());
}

// Undoes the share that AdjustMaxHP put in: a MaxHp of 1500 with supporters of 200 and 300 gives
// 1000. Standing alone there is no share to take off.
float Player::GetMaxHpBeforeAdjust() const {
    auto* self = person();
    auto* attr = self != nullptr ? self->PersonAttr() : nullptr;
    if (attr == nullptr)
        return 0;
    if (IsSupportStandAlone)
        return attr->MaxHp;
    return attr->MaxHp - SupportersMaxHp();
}

void Player::CheckAndAddSupportLeaderSkill() {
    if (!UseSupportLeaderSkill)
        return;
    // Takes one leader skill out of one skill list. A missing entry is reported for the hero
    // alone: a supporter that joined since the last run can't have the old entries yet.
    auto takeOut = [this](PersonSkill* skills, const std::shared_ptr<PersonSkillData>& entry,
                          bool report) {
        if (skills == nullptr)
            return;
        auto& list = *skills->AllSkills();
        const int index = list.IndexOf(entry);
        if (index < 0) {
            if (report)
                Flint::FlintLog::LogError(GetGameObject()->Name() +
                                          " player has  none leader skill");
            return;
        }
        // At the moment of removal the place already holds _emptySkill instead of the leader
        // skill.
        list.Set(index, _emptySkill);
        list.RemoveAt(index);
    };
    auto* self = person();
    for (const auto& entry : _leaderSkills) {
        takeOut(self != nullptr ? self->personSkill() : nullptr, entry, true);
        for (const auto& slot : _supports) {
            auto* actor = slot ? slot->person() : nullptr;
            takeOut(actor != nullptr ? actor->personSkill() : nullptr, entry, false);
        }
    }
    // The old skills are gone before the returns below, so a line-up without a first supporter
    // ends up with no leader skills.
    _leaderSkills.clear();

    const auto& first = InitData ? InitData->Supporter(1)->Value() : nullptr;
    if (!first)
        return;
    const auto* row = SupporterConfig(first->ID());
    if (row == nullptr)
        return;
    const auto& leaders = row->skill().leaderskill();
    // The position in the row is also what the unlock check takes, so skipping an empty or locked
    // entry must not shift the index of the next one.
    for (int i = 0; i < leaders.size(); ++i) {
        const std::uint32_t id = leaders.Get(i);
        if (id == 0 || !SupportTable::IsCaptainSkillUnlocked(first->Level()->Value(),
                                                             first->Rank()->Value(), i))
            continue;
        // One entry is shared by the hero and the supporters, and _leaderSkills keeps it as well,
        // so the next run can look up that same entry in each list.
        auto entry = std::make_shared<PersonSkillData>();
        entry->ID = id;
        entry->level = 1;
        if (self != nullptr && self->personSkill() != nullptr)
            self->personSkill()->AllSkills()->Add(entry);
        for (const auto& slot : _supports) {
            auto* actor = slot ? slot->person() : nullptr;
            if (actor != nullptr && actor->personSkill() != nullptr)
                actor->personSkill()->AllSkills()->Add(entry);
        }
        _leaderSkills.push_back(std::move(entry));
    }
}

void Player::SyncRosterSupports() {
    auto* self = person();
    if (self == nullptr)
        return;
    for (auto* entry : BattleServices::Roster().AllPlayers) {
        if (entry == nullptr || entry->person != self)
            continue;
        // Rebuilt with one entry per slot, null for an empty one, so an index in Supports equals
        // the slot number.
        entry->Supports.clear();
        for (const auto& slot : _supports)
            entry->Supports.push_back(slot ? slot->person() : nullptr);
    }
}

// --- the assist supporter ---------------------------------------------------------------------

void Player::InitAssistSupportSkill() {
    AddAssiter();
    // AddAssiter has handled the present value, so the first one delivered is skipped. Later
    // changes rebuild the assist supporter.
    InitData->AssistSupporter(0)
        ->Skip(1)
        .Subscribe([this](const std::shared_ptr<SupporterData>& a) { OnAssisterChange(a); })
        .AddTo(_playerSubs);
}

void Player::AddAssiter() {
    // Place 0 belongs to the hero's own assist supporter; places 1 to 3 go to the supporters
    // through GetAssistDataBySupportIndex.
    const auto& slot = InitData->AssistSupporter(0);
    if (!slot->Value())
        return;
    auto* object = platform::GameObject::Create("Assiter-player");
    Flint::FlintExtensions::setParent(object, GetTransform(), 1);
    auto* assiter = object->AddComponent<PlayerSupportAssiter>();
    _assiter = assiter;
    assiter->Init(person(), slot, {}, InitData);
}

void Player::RemoveAssiter() {
    if (auto* assiter = _assiter.Get())
        assiter->SafeDestroy();
    _assiter.Reset();
}

void Player::OnAssisterChange(const std::shared_ptr<SupporterData>&) {
    // The old one is removed first, because AddAssiter overwrites _assiter. It reads the slot
    // again, so the event's value isn't needed, and an emptied slot leaves no assist supporter.
    RemoveAssiter();
    AddAssiter();
}

Player::SupporterSlot Player::GetAssistDataBySupportIndex(int pointIndex) const {
    // Point indexes are slot + 1, so slots 0 to 2 have assist data and slot 3 (index 4) gets null.
    if (pointIndex < 1 || pointIndex > 3 || !InitData)
        return nullptr;
    return InitData->AssistSupporter(pointIndex);
}

platform::Routine Player::UseSupportSkill(int slot) {
    // A wrong or empty slot ends the routine at once; otherwise it lasts as long as the
    // supporter's UseSkill.
    auto* support = ValidSlot(slot) ? _supports[static_cast<std::size_t>(slot)].Get() : nullptr;
    if (support == nullptr)
        co_return;
    co_await support->UseSkill();
}

// --- member points and captains ---------------------------------------------------------------

int Player::AllocTeamMemberAttachPoint() {
    // Point n uses bit n - 1 and the lowest free one is taken. With points 1 and 3 in use the mask
    // is 5, so the result is 2 and the mask becomes 7. With four in use the result is 0, which
    // ReleaseATeamMemberPoint ignores.
    for (int point = 1; point <= 4; ++point) {
        const int bit = 1 << (point - 1);
        if ((_attachPointIndexUsed & bit) == 0) {
            _attachPointIndexUsed |= bit;
            return point;
        }
    }
    return 0;
}

platform::Transform* Player::GetTeamMemberAttachPoint(int pointIndex) {
    // An index out of range, such as the 0 of a full team, falls back to point 4. Marking a point
    // that is already reserved changes nothing.
    if (pointIndex < 1 || pointIndex > 4)
        pointIndex = 4;
    _attachPointIndexUsed |= 1 << (pointIndex - 1);
    return GetTransform()->Find("MemberPoint" + std::to_string(pointIndex));
}

void Player::ReleaseATeamMemberPoint(int pointIndex) {
    if (pointIndex < 1 || pointIndex > 4)
        return;
    _attachPointIndexUsed &= ~(1 << (pointIndex - 1));
}

void Player::BeTeamMember(Player* captain, bool useOwerPos) {
    IsTeamMember = true;
    auto* member = GetComponent<PlayerTeamMember>();
    // The hero's own reactions are switched off when the component is first added. A later call
    // for another captain finds it there and just initialises it again.
    if (member == nullptr) {
        member = GetGameObject()->AddComponent<PlayerTeamMember>();
        WireOwnReactions(false);
    }
    member->Init(captain, useOwerPos);
    if (auto* self = person())
        self->InitPhysicalLayer("OnlyGround");
}

void Player::BeCaptain() {
    IsTeamMember = false;
    // Without the component the hero wasn't following anyone and its reactions were left as they
    // were, so there is nothing to wire again.
    if (auto* member = GetComponent<PlayerTeamMember>()) {
        platform::Component::Destroy(member);
        WireOwnReactions(true);
    }
    if (auto* self = person())
        self->InitPhysicalLayer("Player");
}

// Connects or disconnects the hero's own answers to target and movement events. The old handlers
// are removed in both cases, so wiring twice doesn't make an event arrive twice. The attack and
// the mover are handled separately, as either may be absent.
void Player::WireOwnReactions(bool wire) {
    auto* attack = _personAtk.Get();
    auto* mover = AutoMove();
    if (attack != nullptr) {
        attack->OnAttackTargetSelected.Unsubscribe(_handlers.selected);
        attack->OnAttackTargetFree.Unsubscribe(_handlers.freed);
        _handlers.selected = _handlers.freed = 0;
        if (wire) {
            _handlers.selected = attack->OnAttackTargetSelected.Subscribe(
                [this](Person* t) { OnAttackTargetSelect(t); });
            _handlers.freed =
                attack->OnAttackTargetFree.Subscribe([this] { OnAttackTargetFree(); });
        }
    }
    if (mover != nullptr) {
        mover->OnErrCheckProc.Unsubscribe(_handlers.errCheck);
        _handlers.errCheck = 0;
        if (wire)
            _handlers.errCheck =
                mover->OnErrCheckProc.Subscribe([this](platform::Transform*) { OnErrProc(); });
    }
}

}  // namespace Orvex::Data
