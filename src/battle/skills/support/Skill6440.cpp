// Passive of the zone 6430: lowers the hit rate of the enemies while they stand in the zone. Each
// tick's newcomers get the row's hit-rate status for 6 s (one that refuses it is tried again at the
// next tick), those who left lose theirs, and the zone's end lifts every one it marked. The status
// is not renewed while an enemy stays.
#include <algorithm>
#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSkills.h"
#include "battle/statuses/Status2103.h"

namespace Orvex::Data {

class Skill6440 final : public SkillBasePassive {
public:
    static constexpr float STATUS_SECONDS = 6;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _attReduceRadio = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {},
                              HeroRuneLink::CallBackOf(this, &Skill6440::OnParentSkillUsed));
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        RemoveFromAllHitPersons();
    }

    float _attReduceRadio = 0;

private:
    void OnParentSkillUsed(const std::any& obj) {
        const std::vector<Person*>* inZone = nullptr;
        if (!SupportSkills::PersonsArgument(obj, _cfgData->skillid(), true, inZone))
            return;
        if (inZone == nullptr) {
            RemoveFromAllHitPersons();
            return;
        }
        const auto holds = [this](const Person* p) {
            return std::any_of(_hitPersons.begin(), _hitPersons.end(),
                               [p](const auto& h) { return h.Get() == p; });
        };
        std::vector<platform::WeakRef<Person>> leaving;
        for (const auto& h : _hitPersons)
            if (std::find(inZone->begin(), inZone->end(), h.Get()) == inZone->end())
                leaving.push_back(h);
        std::vector<Person*> entering;
        for (Person* p : *inZone)
            if (!holds(p))
                entering.push_back(p);
        const std::uint32_t status = SkillLevel::EnemyStatus(*_cfgData, 0);
        for (Person* p : entering)
            if (p->TryAddEffect(status, {std::any(_attReduceRadio), std::any(STATUS_SECONDS)}))
                _hitPersons.emplace_back(p);
        for (const auto& h : leaving) {
            if (auto* p = h.Get())
                p->DestroyStatus<Status2103>();
            std::erase(_hitPersons, h);
        }
    }
    void RemoveFromAllHitPersons() {
        auto all = std::move(_hitPersons);
        _hitPersons.clear();
        for (const auto& h : all)
            if (auto* p = h.Get())
                p->DestroyStatus<Status2103>();
    }

    // Hold this skill's status and have not left the zone since.
    std::vector<platform::WeakRef<Person>> _hitPersons;
};

ORVEX_SKILL(6440, Skill6440)

}  // namespace Orvex::Data
