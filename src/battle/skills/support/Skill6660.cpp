// Three sweeps: 0.48, 1.2 and 1.92 s after the use the supporter turns to a random enemy (any of
// them, a frame to turn) and strikes those in the rectangle before it, which may miss the one it
// turned to; the timing waits while a sweep runs. The actor's passive 6670 hears each sweep's struck
// list. Hit times that one long frame passes together are all swept, in order, and the timing ends
// after the last.
#include <array>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/StruckList.h"
#include "battle/skills/support/SupportSkills.h"
#include "battle/skills/support/TimedHits.h"
#include "framework/FlintExtensions.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill6660 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr std::uint32_t PASSIVE_ID = 6670;
    static constexpr const char* EFFECT1 = "Client/Characters/skilleffect_6660_1";
    static constexpr const char* EFFECT2 = "Client/Characters/skilleffect_6660_2";
    static constexpr const char* EFFECT3 = "Client/Characters/skilleffect_6660_3";

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _range = SupportSkills::FrontRectangle(*_person, *_cfgData);
        _skillRange = _range;
        HeroRuneLink::KeepCallBack(owner, PASSIVE_ID, OnSkillUsed, _Subs);
    }
    void InitProc() override {
        SkillBaseSupport::InitProc();
        for (const char* name : {EFFECT1, EFFECT2, EFFECT3})
            BattleServices::AddToPreload(name);
    }
    void UseSupportSkillPre(Person*) override { StartCoroutine(TakeDamageCor()); }

    std::array<float, 3> _fireTime{0.48f, 1.2f, 1.92f};
    RuneCallBack OnSkillUsed;

private:
    static const char* GetEffect(int index) {
        return index == 0 ? EFFECT1 : index == 1 ? EFFECT2 : EFFECT3;
    }
    platform::Routine TakeDamageCor() {
        float elapsed = 0;
        int last = -1;
        while (last + 1 < static_cast<int>(_fireTime.size())) {
            co_await platform::NextFrame{};
            elapsed += platform::Time::deltaTime();
            const int index = GetHitIndex(_fireTime, elapsed);
            for (; last < index; ++last) {
                auto sweep = TakeDamageOne(last + 1);
                co_await std::move(sweep);
            }
        }
    }
    platform::Routine TakeDamageOne(int index) {
        auto* self = _person->GetTransform();
        auto* attack = _person->personAtk();
        const auto enemies = attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{};
        if (!enemies.empty()) {
            Person* picked = Flint::FlintExtensions::PickRandom(enemies);
            auto toward = picked->GetTransform()->Position() - self->Position();
            toward.y = 0;
            if (toward.SqrMagnitude() > 0)
                self->SetRotation(platform::Quaternion::LookRotation(toward));
            co_await platform::NextFrame{};
        }
        const auto offset = platform::Vector3::Up() * 1.63f + self->Forward() * 0.79f;
        BattleServices::PlayEffectAtPos(GetEffect(index), self->Position() + offset,
                                        self->Rotation(), 2, 1);
        auto targets = SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(),
                                              IsPhysicalHurt());
        if (!targets.empty() && OnSkillUsed)
            OnSkillUsed(StruckList::Of(std::move(targets)));
    }

    SkillRangeRectangle* _range = nullptr;
};

ORVEX_SKILL(6660, Skill6660)

}  // namespace Orvex::Data
