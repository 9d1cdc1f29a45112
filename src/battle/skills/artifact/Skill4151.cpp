// The knock-back at the guard stance's end: the enemies within A[0] plus their own radius
// take a physical hit of its own ratio V[0][0] and the row's first enemy status, a stun of
// V[0][1] + 0.15 s per second the stance lasted; the hit list is announced (MessageParamBeatBack).
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "framework/FlintUtils.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

// Measures how long the stance of Skill4150 lasts and answers its end with a blow around the
// owner. The handler registered in InitProc stores the start time on true and calls BeatBack on
// false, which picks the enemies, then damages, stuns and announces them.
class Skill4151 final : public ArtifactPassive {
public:
    static constexpr float STUN_PER_SECOND = 0.15f;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_4151"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        InitWrapped(owner, std::move(cfgData), std::move(skillData));
        InitOwn(_skillAttr);
        _stunTime = V(0, 1);
        // Read through _cfgData, since the cfgData parameter was moved from above.
        _range = SkillRange::ShapeValues(*_cfgData, 1)[0];
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        Announce(this, &Skill4151::OnParentUseSkillSuccess);
    }

private:
    void OnParentUseSkillSuccess(const std::any& argument) {
        bool flag = false;
        // An argument not accepted for 4151 leaves the stored state untouched.
        if (!HeroRuneLink::BoolArgument(argument, 4151, flag))
            return;
        if (flag) {
            isBuffAdded = true;
            useSkillTime = platform::Time::time();
        } else if (isBuffAdded) {
            // Cleared before the blow, so each start allows one blow at most; an end without a
            // start does nothing.
            isBuffAdded = false;
            BeatBack();
        }
    }
    void BeatBack() {
        const float now = platform::Time::time();
        const auto at = _person->cachedTransform()->Position();
        std::vector<Person*> hit;
        // Height is ignored and the edge counts as inside: with _range 3 and an enemy radius of
        // 0.5, a distance of 3.5 is a hit and 3.6 is not. The targets are gathered first, so no
        // damage is dealt while the enemy list is being walked.
        for (Person* enemy : ArtifactSkills::Enemies(*_person)) {
            if (enemy != nullptr &&
                Flint::FlintUtils::DistanceIgnoreY(at, enemy->cachedTransform()->Position()) <=
                    _range + enemy->PhysicsRadius)
                hit.push_back(enemy);
        }
        // The effect shows even when nobody is in reach; the message and the camera shake need at
        // least one hit.
        ArtifactSkills::PlayOn(*_person, effectPrefab(), 3);
        if (hit.empty())
            return;
        SkillDamage::TakeDamageList(_person, _skillAttr, hit, _cfgData->skillid(), false, true);
        // With _stunTime 1 and a stance of 4 s the stun is 1 + 4 * 0.15 = 1.6 s. A stance
        // cancelled early therefore stuns for less time.
        ArtifactSkills::GiveAll(hit, SkillLevel::EnemyStatus(*_cfgData, 0),
                                {std::any(_stunTime + (now - useSkillTime) * STUN_PER_SECOND)});
        platform::rx::MessageBroker::Default().Publish(MessageParamBeatBack{_person, hit});
        ShakeCamera(nullptr);
    }

    SkillAttribute _skillAttr;
    float _range = 0;
    float _stunTime = 0;
    bool isBuffAdded = false;
    float useSkillTime = 0;
};

ORVEX_SKILL(4151, Skill4151)

}  // namespace Orvex::Data
