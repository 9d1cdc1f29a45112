/*
 * Keeps the holders, circles and projectors with which a derived skill marks the ground and later
 * finds who stands there. LayMarks pairs enemy i with holder i and circle i, InMark queries that
 * circle, and UnloadProjects ends the display. Holders and circles last until SkillDestroy,
 * projectors only until they are unloaded.
 */
#include "battle/skills/monster/MarkedBlast.h"

#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "framework/OXPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

void MarkedBlast::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                       std::shared_ptr<PersonSkillData> skillData) {
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    // Read from _cfgData because cfgData was moved into the base call.
    _radius = SkillRange::ShapeValues(*_cfgData, 1)[0];
}

void MarkedBlast::OnCasting() {
    SkillBase::OnCasting();
    ShowFloatingInfo();
}

// Projectors are appended, so those of the last cast must be cleared with UnloadProjects first, or
// Marks would count them too. A cast on 3 enemies followed by one on 5 creates two more holders
// and circles; a later cast on 2 reuses the first two.
void MarkedBlast::LayMarks(const std::vector<Person*>& enemies, const char* holderName) {
    while (_targetTrans.size() < enemies.size())
        _targetTrans.emplace_back(platform::GameObject::Create(holderName));
    while (_range.size() < enemies.size())
        _range.emplace_back(_person->GetGameObject()->AddComponent<SkillRangeCircle>());
    if (!_range.empty())
        _skillRange = _range.front().Get();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        auto* holder = Holder(i);
        auto* circle = _range[i].Get();
        if (holder == nullptr || circle == nullptr)
            continue;
        const auto* stood = enemies[i]->GetTransform();
        holder->SetPositionAndRotation(stood->Position(), stood->Rotation());
        circle->Center = holder;
        circle->Radius = _radius;
        if (ShowCircle(_radius, 360, holder) != nullptr)
            _projects.push_back(projector);
    }
}

platform::Transform* MarkedBlast::Holder(std::size_t i) const {
    auto* holder = i < _targetTrans.size() ? _targetTrans[i].Get() : nullptr;
    return holder != nullptr ? holder->GetTransform() : nullptr;
}

std::vector<Person*> MarkedBlast::InMark(std::size_t i) {
    auto* circle = i < _range.size() ? _range[i].Get() : nullptr;
    return circle != nullptr ? circle->GetEnemyInRange(EnemiesOf(*_person))
                             : std::vector<Person*>{};
}

// The entry stays in _projects, so the indices of the other projectors do not shift.
void MarkedBlast::UnloadProject(std::size_t i) {
    auto* pool = Flint::OXPoolManager::Instance();
    if (auto* shown = i < _projects.size() ? _projects[i].Get() : nullptr; shown && pool)
        pool->Unload(shown);
}

void MarkedBlast::UnloadProjects() {
    for (std::size_t i = 0; i < _projects.size(); ++i)
        UnloadProject(i);
    _projects.clear();
}

void MarkedBlast::SkillDestroy() {
    // The circles are all disposed here, the base's area among them.
    _skillRange = nullptr;
    SkillBase::SkillDestroy();
    // Projectors go back to the pool before the holders they were shown on are destroyed.
    UnloadProjects();
    for (auto& holder : _targetTrans) {
        if (auto* object = holder.Get())
            platform::GameObject::Destroy(object);
    }
    _targetTrans.clear();
    for (auto& circle : _range) {
        if (auto* area = circle.Get())
            area->Dispose();
    }
    _range.clear();
}

}  // namespace Orvex::Data
