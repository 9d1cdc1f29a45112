/*
 * Puts several child skills behind one slot: a row of active stages, used one after another, and
 * passives that accompany them. Init makes the children and sorts them into the two lists, and the
 * cast calls then go first to the stage at `activeIndex` and after it to the passives. SkillExitS
 * moves the index on, or back to the first stage after the last one or when a stage's time runs
 * out. With several stages the container keeps its own cool-down, while a single stage shares its
 * cool-down object with the container.
 */
#include "battle/skills/common/Skill100000.h"

#include <algorithm>
#include <string>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillBaseOnce.h"
#include "battle/skills/SkillCD.h"
#include "framework/FlintLog.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(100000, Skill100000)

Skill* Skill100000::Current() const {
    // Null for an empty list and for a stage that was never made or is gone, so callers test the
    // result before use.
    if (activeIndex < 0 || static_cast<std::size_t>(activeIndex) >= _skills.size())
        return nullptr;
    return _skills[static_cast<std::size_t>(activeIndex)].Get();
}

template <class Fn>
void Skill100000::ForEachPassive(Fn fn) const {
    for (const auto& passive : _passiveSkills) {
        if (auto* skill = passive.Get())
            fn(*skill);
    }
}

void Skill100000::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                       std::shared_ptr<PersonSkillData> skillData) {
    _person = owner;
    _cfgData = std::move(cfgData);
    const auto& data = *skillData;
    _entryId = data.ID;
    // Returning here leaves both lists empty, so Current() yields null and ParentUse refuses each
    // use.
    if (!data.childSkills || data.childSkills->empty()) {
        Flint::FlintLog::LogError("no child skill data in container,id=" + std::to_string(data.ID));
        return;
    }
    std::vector<std::uint32_t> activeIds, passiveIds;
    for (const auto& stage : _cfgData->skillcontainer()) {
        if (stage.activeskill() != 0)
            activeIds.push_back(stage.activeskill());
        for (const std::uint32_t id : stage.passiveskill()) {
            // A passive may be named by several stages: {7, 8} and {8, 9} are collected as 7, 8,
            // 9.
            if (id != 0 && std::find(passiveIds.begin(), passiveIds.end(), id) == passiveIds.end())
                passiveIds.push_back(id);
        }
    }
    const auto contains = [](const std::vector<std::uint32_t>& ids, std::uint32_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    auto* set = owner->personSkill();
    // The stages line up in the order of childSkills; the row only decides which ids count as
    // active and which as passive.
    for (const auto& [id, level] : *data.childSkills) {
        auto child = std::make_shared<PersonSkillData>();
        child->ID = id;
        child->level = static_cast<std::int32_t>(level);
        child->InitCD = data.InitCD;
        child->ActiveInitCd = data.ActiveInitCd;
        Skill* made = set != nullptr ? set->InitOne(child) : nullptr;
        if (contains(activeIds, id)) {
            // Added even when `made` is null, so that _skills and _skillEntryIds keep matching
            // indexes. A passive that could not be made is simply left out.
            _skills.emplace_back(made);
            _skillEntryIds.push_back(id);
        } else if (contains(passiveIds, id)) {
            if (made != nullptr)
                _passiveSkills.emplace_back(made);
        } else {
            Flint::FlintLog::LogErrorForamt(
                " child skill data  not config in skill.xls child Id={0},containerId={1}", id,
                data.ID);
            // Kept in neither list it would still hear the bus and act unseen.
            if (made != nullptr)
                made->SkillDestroy();
        }
    }
    Skill* first = _skills.empty() ? nullptr : _skills.front().Get();
    const bool shared = _skills.size() == 1 && first != nullptr && first->CurrentCd() != nullptr;
    if (shared) {
        // The child's own set-up has started its initial cool-down already.
        _skillCd = first->CurrentCd();
    } else {
        // Only the limits are copied from the first stage; the running cool-down stays the
        // container's own and is started here if the data asks for it.
        if (first != nullptr && first->CurrentCd() != nullptr) {
            _skillCd->MaxCD = first->CurrentCd()->MaxCD;
            _skillCd->MaxCastCD = first->CurrentCd()->MaxCastCD;
        }
        if (data.ActiveInitCd)
            _skillCd->SkillUsed(data.InitCD);
    }
    _skillCd->CoolDownRationAdd = set != nullptr ? set->SkillCoolDownRation() : 0;
}

// Runs after Init has made the children, so a child can look up its siblings here whatever their
// order. Stages come before passives.
void Skill100000::InitProc() {
    SkillBase::InitProc();
    for (const auto& active : _skills) {
        if (auto* skill = active.Get())
            skill->InitProc();
    }
    ForEachPassive([](Skill& skill) { skill.InitProc(); });
}

// Only announces the stage and leaves `activeIndex` as it is. An index past the end sends a null
// row, and an owner without a skill set sends slot -1.
void Skill100000::ShowStage(std::size_t index) {
    const Skill* stage = index < _skills.size() ? _skills[index].Get() : nullptr;
    auto* set = _person->personSkill();
    platform::rx::MessageBroker::Default().Publish(
        MessageParamChangeSkillInfo{_person, stage != nullptr ? stage->SkillCfg() : nullptr,
                                    set != nullptr ? set->IndexOf(this) : -1});
}

// If the stage refuses, nothing changes and no passive is told. Otherwise, with three stages,
// using index 0 or 1 leaves CD at 0 and already shows the next stage, though the index moves only
// in SkillExitS; using index 2 leaves CD at MaxCD.
bool Skill100000::ParentUse() {
    Skill* current = Current();
    if (current == nullptr || !current->UseSkillS())
        return false;
    if (_skills.size() >= 2) {
        _skillCd->CD.SetValue(_skillCd->MaxCD);
        if (static_cast<std::size_t>(activeIndex) + 1 < _skills.size()) {
            _skillCd->CD.SetValue(0);
            ShowStage(static_cast<std::size_t>(activeIndex) + 1);
        }
    }
    // The passives' results are ignored: 4152, for one, returns false after doing its work.
    ForEachPassive([](Skill& skill) { skill.UseSkillS(); });
    return true;
}

void Skill100000::SkillBegineS() {
    if (Skill* current = Current()) {
        current->SkillBegineS();
        ForEachPassive([](Skill& skill) { skill.SkillBegineS(); });
    }
}

void Skill100000::EnableDamageS() {
    if (Skill* current = Current()) {
        current->EnableDamageS();
        ForEachPassive([](Skill& skill) { skill.EnableDamageS(); });
    }
}

void Skill100000::PlaySound() {
    if (Skill* current = Current())
        current->PlaySound();
}

void Skill100000::SkillExitS() {
    Skill* current = Current();
    if (current == nullptr)
        return;
    current->SkillExitS();
    // With three stages, leaving index 0 opens index 1 with CD at 0 and starts its countdown;
    // leaving index 2 takes the other branch, back to the first stage.
    if (static_cast<std::size_t>(activeIndex) + 1 < _skills.size()) {
        ++activeIndex;
        _skillCd->CD.SetValue(0);
        Skill* next = Current();
        if (auto* stage = dynamic_cast<SkillBaseOnce*>(next)) {
            // The callbacks are stored in the stage, which may outlive the container, so they hold
            // a weak reference and do nothing once it is gone.
            const platform::WeakRef<Skill100000> self = this;
            stage->OnSubSkillTimeOut = [self] {
                if (auto* container = self.Get())
                    container->OnSubSkillTimeOut();
            };
            stage->OnSubSkillTimeCountDown = [self](float progress) {
                if (auto* container = self.Get())
                    container->OnSubSkillTimeCountDown(progress);
            };
            stage->StartCountDown();
        } else {
            Flint::FlintLog::LogErrorForamt(
                "container {0}: stage child {1} is no timed stage; back to the first stage",
                _entryId, _skillEntryIds[static_cast<std::size_t>(activeIndex)]);
            // Without a countdown nothing would bring an unused stage back to the first, so the
            // sequence is ended here.
            ReturnFirstSkill();
        }
    } else {
        ReturnFirstSkill();
    }
    ForEachPassive([](Skill& skill) { skill.SkillExitS(); });
}

void Skill100000::ReturnFirstSkill() {
    if (activeIndex > 0)
        ShowStage(0);
    activeIndex = 0;
    // A single stage manages its own cool-down; starting it here as well would count the use
    // twice.
    if (_skills.size() <= 1)
        return;
    const bool free = _person->PersonAttr() != nullptr && _person->PersonAttr()->NotColddown();
    const Skill* first = _skills.front().Get();
    const float maxCd = first != nullptr && first->CurrentCd() ? first->CurrentCd()->MaxCD : 0;
    // The whole sequence costs the first stage's MaxCD, or 0 if the owner is free of cool-downs or
    // that stage is missing.
    _skillCd->SkillUsed(free ? 0 : maxCd);
}

void Skill100000::OnSubSkillTimeCountDown(float progress) {
    _skillCd->BoradCD.SetValue(progress);
}

void Skill100000::OnSubSkillTimeOut() {
    // A timeout that comes when the container is already back at the first stage must not start
    // the cool-down again.
    if (activeIndex != 0)
        ReturnFirstSkill();
}

void Skill100000::Reset() {
    // Goes back without ReturnFirstSkill, which would start the cool-down of a sequence that is
    // being reset.
    if (activeIndex > 0) {
        ShowStage(0);
        activeIndex = 0;
    }
    for (const auto& active : _skills) {
        if (auto* skill = active.Get())
            skill->Reset();
    }
    ForEachPassive([](Skill& skill) { skill.Reset(); });
    // Cleared after the children's resets, so the slot ends up ready whatever they wrote; for a
    // single stage this is the child's own cool-down too.
    _skillCd->CD.SetValue(0);
    _skillCd->BoradCD.SetValue(0);
    _skillCd->CastCD.SetValue(0);
    StopAllCoroutines();
}

// The children are taken down before the base class part of the container.
void Skill100000::SkillDestroy() {
    for (const auto& active : _skills) {
        if (auto* skill = active.Get())
            skill->SkillDestroy();
    }
    ForEachPassive([](Skill& skill) { skill.SkillDestroy(); });
    SkillBase::SkillDestroy();
}

}  // namespace Orvex::Data
