// Monster skill 3070, the triple blow: 0.48, 1.2 and 1.92 s after the use the monster turns to a
// random enemy, waits a frame and strikes the rectangle in front of it (A[0] + body radius across,
// A[1] along; physical), each blow with its own effect. A frame that carries the clock past two
// blow times deals only the later one; the clock stands still during a blow.
#include "battle/skills/SkillRegistry.h"

#include <array>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillRange.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

// The timing lives in TakeDamageCor, which Used starts; SkillBegineS and EnableDamageS are empty,
// so those moments add no hit of their own. The rectangle from Init is centred on the owner's
// transform, which is why turning the monster also aims the blow.
class Skill3070 final : public SkillBase {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr const char* EFFECT1 = "Client/Characters/skilleffect_6660_1";
    static constexpr const char* EFFECT2 = "Client/Characters/skilleffect_6660_2";
    static constexpr const char* EFFECT3 = "Client/Characters/skilleffect_6660_3";

    std::int32_t AnimationStateName() const override { return 3070; }
    void Used() override {
        SkillBase::Used();
        StartCoroutine(TakeDamageCor());
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        // The base must come first: it takes cfgData by move, and the lines below read the stored
        // _cfgData.
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        const auto area = SkillRange::ShapeValues(*_cfgData, 2);
        _rect = owner->GetGameObject()->AddComponent<SkillRangeRectangle>();
        _rect->Center = owner->GetTransform();
        _rect->Width = area[1];
        _rect->Length = area[0] + owner->PhysicsRadius;
        _skillRange = _rect;
    }
    void InitProc() override {
        SkillBase::InitProc();
        // effectPrefab is empty for this skill, so the three blow effects are put on the preload
        // list by name.
        for (const char* name : {EFFECT1, EFFECT2, EFFECT3})
            BattleServices::AddToPreload(name);
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {}

    // Returns the last blow whose time has passed, or -1 before the first. The comparison is
    // strict: 0.48 still gives -1, 1.3 gives 1 and 2 gives 2.
    int GetHitIndex(float time) const {
        int index = -1;
        for (int i = 0; i < static_cast<int>(_fireTime.size()); ++i) {
            if (time > _fireTime[static_cast<std::size_t>(i)])
                index = i;
        }
        return index;
    }
    static const char* GetEffect(int index) {
        return index == 0 ? EFFECT1 : index == 1 ? EFFECT2 : EFFECT3;
    }

private:
    std::vector<Person*> Enemies() {
        auto* attack = _person->personAtk();
        return attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{};
    }
    // last is the index of the latest blow dealt. If the clock jumps from 0.4 to 1.25, k is 1,
    // blow 0 is left out and the next one awaited is blow 2. The loop ends once last reaches 2.
    platform::Routine TakeDamageCor() {
        float clock = 0;
        int last = -1;
        const int lastIndex = static_cast<int>(_fireTime.size()) - 1;
        while (last < lastIndex) {
            clock += platform::Time::deltaTime();
            const int k = GetHitIndex(clock);
            if (k != -1 && last < k) {
                // One blow: turn, a frame, then the strike.
                const auto enemies = Enemies();
                if (!enemies.empty()) {
                    // The index is valid only if the upper bound is exclusive; the check for an
                    // empty list ensures there is something to pick.
                    auto* chosen = enemies[static_cast<std::size_t>(
                        platform::Random::Range(0, static_cast<std::int32_t>(enemies.size())))];
                    auto* transform = _person->GetTransform();
                    auto dir = chosen->GetTransform()->Position() - transform->Position();
                    // Dropping the height keeps the monster upright. An enemy straight above or
                    // below leaves a zero vector, which has no heading, so the old facing stays.
                    dir.y = 0;
                    if (dir.SqrMagnitude() > 0)
                        transform->SetRotation(platform::Quaternion::LookRotation(dir));
                    co_await platform::NextFrame{};
                }
                // With no enemy at all the turn and the extra frame are skipped, but the effect
                // still plays and the blow counts as dealt.
                auto* transform = _person->GetTransform();
                const auto at = transform->Position() + platform::Vector3{0, 1.63f, 0} +
                                transform->Forward() * 0.79f;
                BattleServices::PlayEffectAtPos(GetEffect(k), at, transform->Rotation(), 2, 1);
                // The enemies are gathered anew because the list above predates the frame's wait;
                // everyone in the rectangle is struck, not just the chosen one.
                const auto targets = _rect->GetEnemyInRange(Enemies());
                if (!targets.empty())
                    SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(),
                                                false, true);
                last = k;
            }
            // After the last blow the routine ends at once instead of waiting another frame.
            if (last < lastIndex)
                co_await platform::NextFrame{};
        }
    }

    // Times must stay in ascending order, since GetHitIndex keeps the last match. Another entry
    // would also need its own effect, as GetEffect answers EFFECT3 for every index other than 0
    // and 1.
    const std::array<float, 3> _fireTime{0.48f, 1.2f, 1.92f};
    SkillRangeRectangle* _rect = nullptr;
};

ORVEX_SKILL(3070, Skill3070)

}  // namespace Orvex::Data
