// Hero skill 513: the hero vanishes, the enemies freeze and every enemy in the circle (A[0]) takes
// four physical-valued hits at 0.1, 0.2, 0.3 and 5/12 s (one per frame at most), all critical or
// none as the first hit with targets decides; the kills are reported once after the last hit. The
// timed exit at 0.5 s shows the hero and releases the enemies. Rune 1065 is called back at the
// exit, rune 1066 sets the ratio while one enemy is left, rune 1067 cuts the remaining cool-down
// per kill.
//
// Reset also releases the enemies and puts back the ratio: a reset mid-flurry drops the timed exit
// and the flurry's end, and the freeze and rune 1066's ratio would otherwise outlast the skill.
#pragma once

#include <vector>

#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Player;

class Skill513 final : public SkillBase {
public:
    static constexpr const char* effectPrefabGirl = "Client/Characters/skilleffect_513_girl";

    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill513;
    }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

    const std::vector<float> times{0.1f, 0.2f, 0.3f, 5.0f / 12.0f};

private:
    void OnRuneChangeSkill(const MessageParamSkillInterface& message);
    void PlayEffect();
    platform::Routine TakeCorDamage(std::vector<float> damageTimes);
    void Release();
    // Puts back a ratio that rune 1066 replaced for the flurry.
    void RestoreRatio();

    int _dieCount = 0;
    SendSkillMsgManual skillMsg;
    platform::WeakRef<Player> _player;
    bool _playerLooked = false;
    RuneCallBack OnSkillFinish;
    float _newSr = 0;
    float _reduceCdWhenKill = 0;
    float _oldRatio = 0;
    bool _ratioChanged = false;
};

}  // namespace Orvex::Data
