#include "battle/skills/PersonSkill.h"

#include <exception>
#include <string>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/AutoUseSkill.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {

PersonSkill::PersonSkill() = default;

PersonSkill::~PersonSkill() {
    _subs.Dispose();
}

void PersonSkill::Init(std::shared_ptr<SkillList> skills, bool autoUse, bool showSkillRangle,
                       bool showSkillCast) {
    Release();
    ShowSkillRangle = showSkillRangle;
    ShowSkillCast = showSkillCast;
    _allSkills = skills ? std::move(skills) : std::make_shared<SkillList>();
    _autoUse = autoUse;
    if (_allSkills->Count() > 0)
        MakeSkills();
    // Skills made for a change are built from the changed list already.
    _allSkills->ObserveReplace()
        .Subscribe(
            [this](
                const platform::rx::CollectionReplaceEvent<std::shared_ptr<PersonSkillData>>& e) {
                if (!MakeSkills())
                    _skills->ChangeSkill(e.NewValue, e.Index);
            })
        .AddTo(_subs);
    _allSkills->ObserveAdd()
        .Subscribe(
            [this](const platform::rx::CollectionAddEvent<std::shared_ptr<PersonSkillData>>& e) {
                if (!MakeSkills())
                    _skills->AddSkill(e.Value);
            })
        .AddTo(_subs);
}

bool PersonSkill::MakeSkills() {
    if (_skills)
        return false;
    _skills =
        BattleServices::MakeSkills(*this, *_allSkills, _autoUse, ShowSkillRangle, ShowSkillCast);
    return true;
}

bool PersonSkill::UseSkill(int index) {
    if (index < 0 || index >= SkillCount())
        return false;
    return _skills->UseSkill(index);
}

void PersonSkill::Release() {
    _subs.Clear();
    if (_skills) {
        _skills->Dispose();
        _skills.reset();
    }
}

void PersonSkill::Dispose() {
    Release();
    if (auto* autoUse = _autoUseSkill.Get())
        Component::Destroy(autoUse);
    _autoUseSkill.Reset();
}

void PersonSkill::ResetAllSkill() {
    try {
        auto* person = GetComponent<Person>();
        if (person != nullptr)
            person->isInSkill = false;
        if (_skills)
            _skills->ResetAllSkill();
        if (person != nullptr)
            person->OnSkillExit.Invoke();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ResetAllSkill Err:") + e.what());
    }
}

void PersonSkill::AwakeAllSkills() {
    if (_skills)
        _skills->AwakeAllSkills();
}

void PersonSkill::OnSkillChange(std::uint32_t ID, std::int32_t level, int index,
                                std::optional<PersonSkillData::ChildSkills> child) {
    if (index < 0) {
        Flint::FlintLog::LogError("OnSkillChange: no skill slot " + std::to_string(index));
        return;
    }
    auto entry = std::make_shared<PersonSkillData>();
    entry->ID = ID;
    entry->level = level;
    entry->childSkills = std::move(child);
    if (index >= _allSkills->Count())
        _allSkills->Add(std::move(entry));
    else
        _allSkills->Set(index, std::move(entry));
}

void PersonSkill::AutoUseSkills() {
    if (!_autoUse)
        return;
    auto* autoUse = _autoUseSkill.Get();
    if (autoUse == nullptr || autoUse->IsDestroying()) {
        autoUse = GetComponent<AutoUseSkill>();
        if (autoUse == nullptr || autoUse->IsDestroying())
            autoUse = GetGameObject()->AddComponent<AutoUseSkill>();
        _autoUseSkill = autoUse;
    }
    autoUse->Init(4);
}

void PersonSkill::EnableAutoUse(bool enable) {
    if (auto* autoUse = _autoUseSkill.Get())
        autoUse->CanUse = enable;
}

std::optional<SkillCoolDown> PersonSkill::CurrentCd(int index) const {
    if (!_skills || index < 0 || index >= _skills->SkillCount())
        return std::nullopt;
    return _skills->CurrentCd(index);
}

}  // namespace Orvex::Data
