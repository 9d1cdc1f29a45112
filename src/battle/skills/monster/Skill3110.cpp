/*
 * Used asks for the skill message one frame ahead and leaves the blast to a coroutine that runs on
 * by itself. The coroutine walks the marks by index, so entry i of marked, Holder, UnloadProject
 * and InMark must stay the same mark until the end.
 */
#include "battle/skills/monster/Skill3110.h"
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

ORVEX_SKILL(3110, Skill3110)

void Skill3110::Used() {
    SkillBase::Used();
    SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
    StartCoroutine(durationEffect());
}

platform::Routine Skill3110::durationEffect() {
    const auto enemies = EnemiesOf(*_person);
    if (enemies.empty())
        co_return;
    // Weak references, because persons may vanish during the 2.5 s of waiting; the raw pointers in
    // enemies are not used after the first wait.
    std::vector<platform::WeakRef<Person>> marked(enemies.begin(), enemies.end());
    LayMarks(enemies, "3110Target");
    co_await platform::WaitForSeconds(2);
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (auto* holder = Holder(i))
            BattleServices::PlayEffectAtPos(effectPrefab(), holder->Position(), holder->Rotation(),
                                            2.5f, 1);
    }
    co_await platform::WaitForSeconds(0.5f);
    for (std::size_t i = 0; i < marked.size(); ++i) {
        UnloadProject(i);
        const auto targets = InMark(i);
        ShakeCamera(marked[i].Get());
        // Each mark deals its own hit, so a person returned for two overlapping marks is hit
        // twice.
        if (!targets.empty())
            SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), false,
                                        false);
    }
    _projects.clear();
}

}  // namespace Orvex::Data
