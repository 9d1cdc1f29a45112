/*
 * Sets up an assisting supporter as an actor with a skill and attribute values but no active
 * attack or movement, and keeps part of its values added to the fighter in AttachPerson. Init
 * fills the fields and then calls AddPersonSkill, which builds the skill list, computes the buffs
 * and subscribes to the supporter's record. From then on a change of level, rank, artifact or god
 * word leads through Recalc to CalcBuffs, which swaps the old contribution on the fighter for the
 * new one. SafeDestroy takes the last contribution back, so it has to run while both attribute
 * tables still exist.
 */
#include "battle/team/PlayerSupportAssiter.h"

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/PlayerSupport.h"
#include "data/gear/SupportTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BuffData.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

namespace {

using Config::BattlePointRules;
using Config::SupportTable;
using Config::TowerLoadedTable;

// The assister's own buff and the assisted fighter's one it feeds, in the order they are moved.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 3> Passed{
    {{PlayerSupportAssiter::ATTCK_BUFF_ID, 150},
     {PlayerSupportAssiter::SKILL_ATT_BUFF_ID, 152},
     {PlayerSupportAssiter::HP_BUFF_ID, 151}}};

const Config::OneSupporter& Row(std::uint32_t id) {
    return TowerLoadedTable::Of<SupportTable>()->GetSupporterConfigById(id);
}

}  // namespace

PlayerSupportAssiter::PlayerSupportAssiter() = default;
PlayerSupportAssiter::~PlayerSupportAssiter() = default;

std::uint32_t PlayerSupportAssiter::SupporterId() const {
    // Gives 0 before Init has stored a record, the same id that AddPersonSkill treats as no
    // supporter.
    return _data != nullptr ? _data->ID() : 0;
}

SkillAttackType PlayerSupportAssiter::SkillAtkType() const {
    // Every attack type other than Magic counts as Physical here.
    return AtkType == Config::AttackType::Magic ? SkillAttackType::Magic
                                                : SkillAttackType::Physical;
}

void PlayerSupportAssiter::Init(Person* owner, const SupporterSlot& assister,
                                std::function<void()> calcBuffCallBack,
                                std::shared_ptr<UserData> userData) {
    // An empty slot returns before any field is set or component added.
    if (!assister || !assister->Value())
        return;
    // These fields and _person are set before AddPersonSkill runs: CalcBuffs returns early without
    // _data or _userData, and person() is dereferenced there.
    AttachPerson = owner;
    _data = assister->Value();
    _calcBuffCallBack = std::move(calcBuffCallBack);
    _userData = std::move(userData);
    _person = GetGameObject()->GetOrAddComponent<Person>();
    auto* attack = GetGameObject()->GetOrAddComponent<PersonAttack>();
    _personAtk = attack;
    // Without an owner, or an owner without an attack component, targetType stays as the component
    // has it.
    if (auto* ownerAttack = owner != nullptr ? owner->personAtk() : nullptr)
        attack->targetType = ownerAttack->targetType;
    attack->SetEnabled(false);
    auto* mover = GetGameObject()->GetOrAddComponent<AutoMoveHero>();
    _autoMove = mover;
    mover->SetEnabled(false);
    try {
        // If this lookup throws, AtkType keeps its Physical default and AddPersonSkill is not
        // reached, so there is no skill, no buffs and no subscriptions.
        AtkType = SupportTable::GetAtkType(Row(_data->ID()));
        AddPersonSkill(*_data);
    } catch (const std::exception& e) {
        // A supporter without a row assists with nothing.
        Flint::FlintLog::LogError(e.what());
    }
}

PersonSkillData::ChildSkills PlayerSupportAssiter::GetChildSkill(std::uint32_t skillId,
                                                                 std::uint32_t skillLevel) {
    return PlayerSupport::GetChildSkill(skillId, skillLevel);
}

void PlayerSupportAssiter::AddPersonSkill(const SupporterData& assistData) {
    if (assistData.ID() == 0)
        return;
    const std::uint32_t support = Row(assistData.ID()).skill().supportskill();
    auto skills = std::make_shared<SkillList>();
    std::shared_ptr<PersonSkillData> entry;
    if (support != 0) {
        const std::uint32_t level = assistData.SkillLevel()->Value();
        entry = std::make_shared<PersonSkillData>();
        entry->ID = support;
        entry->level = static_cast<std::int32_t>(level);
        entry->InitCD = 5;
        entry->ActiveInitCd = true;
        // Caught here and not left to Init, so that a failed child skill lookup costs only the
        // skill: buffs and subscriptions below are still set up.
        try {
            entry->childSkills = GetChildSkill(support, level);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
            entry.reset();
        }
    }
    // The list gets exactly one entry, which is null when the supporter has no support skill or
    // its child skills failed to load.
    skills->Add(entry);
    auto* attr = GetGameObject()->GetOrAddComponent<PersonAttribute>();
    _attr = attr;
    // The attribute is filled before the actor is initialised with it.
    CalcBuffs(*attr);
    person()->Init(attr, skills, false, false, false, 1,
                   SupportTable::GetElementType(Row(assistData.ID())));

    // Skip(1) passes over the current value, which CalcBuffs has just used. The artifact's level
    // has a handle of its own because it must be replaced when the artifact changes, while the
    // subscriptions in _subs last as long as the assister.
    if (const auto& artifact = assistData.SupporterArtifact()->Value())
        _subAssistArtifact =
            artifact->Level()->Skip(1).Subscribe([this](std::uint32_t) { Recalc(); });
    assistData.SupporterArtifact()
        ->Skip(1)
        .Subscribe(
            [this](const std::shared_ptr<SupporterArtifactData>& a) { UpdateAssistArtifact(a); })
        .AddTo(_subs);
    SubscribeGodWord(assistData.GodWordId()->Value(), _supporterAssistGodWordComp);
    assistData.GodWordId()
        ->Skip(1)
        .Subscribe([this](const std::shared_ptr<GodWordData>& w) { UpdateAssistGodWord(w); })
        .AddTo(_subs);
    assistData.Level()->Skip(1).Subscribe([this](std::uint32_t) { Recalc(); }).AddTo(_subs);
    assistData.Rank()->Skip(1).Subscribe([this](std::uint32_t) { Recalc(); }).AddTo(_subs);
}

void PlayerSupportAssiter::Recalc() {
    // Once the attribute component is gone nothing is computed and the callback does not run
    // either.
    if (auto* attr = _attr.Get())
        CalcBuffs(*attr);
}

void PlayerSupportAssiter::CalcBuffs(PersonAttribute& personAttr) {
    if (!_userData || !_data)
        return;
    BattlePointRules::BuffDictionary buffs;
    try {
        BattlePointRules::AddAssistSupporterBuffs(*_userData, _data->ID(), &buffs);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError("assist supporter " + std::to_string(_data->ID()) +
                                  " buffs: " + e.what());
    }
    // The old values must be read before personAttr.Init below rebuilds the table, since they are
    // what the fighter still holds from the previous run.
    std::array<float, Passed.size()> before{};
    for (std::size_t i = 0; i < Passed.size(); ++i)
        before[i] = personAttr.BuffValue(Passed[i].first);
    std::vector<BuffData> list;
    for (const auto& [id, value] : buffs)
        BattleServices::AddToBuff(list, id, value);
    personAttr.Init(&list, *_userData->Level(), 0, 0, 0, false, 0, false);
    if (auto* fighter = AttachPerson.Get(); fighter != nullptr && fighter->PersonAttr()) {
        for (std::size_t i = 0; i < Passed.size(); ++i) {
            const auto found = buffs.find(Passed[i].first);
            if (found == buffs.end())
                continue;
            auto* target = fighter->PersonAttr();
            // Removing the old share and adding the new one leaves the fighter's other parts of
            // the value alone. If buff 100 goes from 40 to 55, the fighter's 150 gets -40 and then
            // +55, a net gain of 15.
            target->AddBuffValue(Passed[i].second, -before[i]);
            target->AddBuffValue(Passed[i].second, found->second);
        }
    }
    // Runs last, so the callback sees the fighter's updated values; it also runs when there is no
    // fighter to feed.
    if (_calcBuffCallBack)
        _calcBuffCallBack();
}

void PlayerSupportAssiter::UpdateAssistArtifact(
    const std::shared_ptr<SupporterArtifactData>& data) {
    Recalc();
    // The old artifact's subscription ends here, so later level changes of a replaced artifact
    // cause no recalculation. With null data the handle stays empty.
    _subAssistArtifact.Dispose();
    _subAssistArtifact = {};
    if (data)
        _subAssistArtifact = data->Level()->Skip(1).Subscribe([this](std::uint32_t) { Recalc(); });
}

void PlayerSupportAssiter::UpdateAssistGodWord(const std::shared_ptr<GodWordData>& data) {
    Recalc();
    // Clear ends the old subscriptions but keeps the container usable; after Dispose, a
    // subscription added to it would be ended at once.
    _supporterAssistGodWordComp.Clear();
    SubscribeGodWord(data, _supporterAssistGodWordComp);
}

void PlayerSupportAssiter::SubscribeGodWord(const std::shared_ptr<GodWordData>& data,
                                            platform::rx::CompositeDisposable& compSubs) {
    if (!data)
        return;
    // The record's inserts are plain values without a change stream: its level is what is watched.
    data->Level()->Skip(1).Subscribe([this](std::uint32_t) { Recalc(); }).AddTo(compSubs);
}

void PlayerSupportAssiter::SafeDestroy() {
    if (_destroyed)
        return;
    // Set before the take-back, as a second call would subtract the same contribution twice.
    _destroyed = true;
    auto* attr = _attr.Get();
    auto* fighter = AttachPerson.Get();
    // A fighter torn down first has a zeroed table that holds no contribution to take back:
    // subtracting from it would leave negative entries for the attribute's next user.
    if (attr != nullptr && fighter != nullptr && fighter->PersonAttr() != nullptr &&
        fighter->PersonAttr()->IsSubscribed()) {
        // The assister's own table still holds what CalcBuffs last added, so negating it cancels
        // the share: a fed 55 on buff 150 is removed as -55.
        for (const auto& [own, fed] : Passed)
            fighter->PersonAttr()->AddBuffValue(fed, -attr->BuffValue(own));
    }
    if (auto* self = person(); self != nullptr && self->personSkill() != nullptr)
        self->personSkill()->Dispose();
    // The subscriptions end along with the take-back, because a later change would run Recalc and
    // feed the fighter again.
    _subAssistArtifact.Dispose();
    _supporterAssistGodWordComp.Dispose();
    _subs.Dispose();
    platform::GameObject::Destroy(GetGameObject());
}

// Covers an object destroyed by another route than SafeDestroy: the callbacks capture this and
// must not outlive it. After SafeDestroy it only repeats the disposal.
void PlayerSupportAssiter::OnDestroy() {
    _subAssistArtifact.Dispose();
    _supporterAssistGodWordComp.Dispose();
    _subs.Dispose();
}

}  // namespace Orvex::Data
