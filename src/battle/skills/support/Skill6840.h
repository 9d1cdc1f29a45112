// Dash: the supporter charges straight ahead at 40 units a second on the layer "OnlyGround"
// (through the actors), stopped at the physics step by its distance, a contact at its side or
// 5 s, and then hurts the enemies that stood in the rectangle ahead of it when it set off,
// wherever they are now. Once the passive 6850 has linked, its chance (a draw of the engine's
// generator) gives a second dash back: the supporter turns round, waits 0.5 s and dashes again
// with a new rectangle. After the cast, or when the skill ends or is reset mid-cast, the supporter
// is back on its own layer, its velocity cleared and its path searched again.
#pragma once

#include <string>
#include <vector>

#include "battle/skills/SkillBaseSupport.h"
#include "platform/base/Vector3.h"

namespace Orvex::Data {

class SkillRangeRectangle;

class Skill6840 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6850;
    static constexpr const char* ATT_EFFECT = "Client/Characters/skilleffect_6840_2";
    static constexpr const char* DASH_LAYER = "OnlyGround";
    static constexpr float DASH_SPEED = 40;
    static constexpr float MAX_DASH_SECONDS = 5;
    static constexpr float TURN_WAIT = 0.5f;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6840_1"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillDestroy() override;
    void Reset() override;
    void UseSupportSkillPre(Person* target) override;
    void UseSupportSkill(Person* target) override;

    bool Dashing() const { return moveBegine; }
    bool InCast() const { return _inCast; }
    int DashCount() const { return _dashes; }
    float Distance() const { return distance; }
    float SecondRation() const { return _secondRation; }

protected:
    void FixedUpdate() override;

private:
    platform::Routine TakeDamageCor();
    platform::Routine BegineSecond(platform::Vector3 moveDir);
    void MoveBegine(const platform::Vector3& moveDir);
    // Waits while the dash moves, up to its time limit, then hits the snapshot.
    platform::Routine FinishDash();
    void StopDash();
    void EndCast();

    SkillRangeRectangle* _rect = nullptr;
    float distance = 0;
    float _secondRation = 0;
    bool moveBegine = false;
    bool _inCast = false;
    int _dashes = 0;
    std::vector<platform::WeakRef<Person>> _enemyInRange;
    platform::Vector3 startPos;
};

}  // namespace Orvex::Data
