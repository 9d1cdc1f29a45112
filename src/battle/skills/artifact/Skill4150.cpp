// The guard stance: the owner takes the stance status (Status300: [V[0][0] reduction, V[0][2] s,
// physical skill attack returned]) and keeps moving. A lasting state with its cancel
// (ArtifactLasting): the stance holds the charge, and with 4151 present its remaining share shows in
// BoradCD and a refused slot-3 use after the first second ends it. 4151 and 4153 hear true at the
// start and false at the end. A refused stance status is no stance: the charge comes back at once.
#include "battle/skills/SkillRegistry.h"

#include <any>
#include <memory>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "battle/statuses/Status300.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

class Skill4150 final : public SkillBase {
public:
    std::string effectPrefab() const override { return {}; }
    Flint::AudioManager::SoundType Sound() const override {
        return Flint::AudioManager::SoundType::skill4150_1;
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        ration = V(0, 0);
        duraion = V(0, 2);
        // The returned damage uses V[0][1] (a rescale from V[0][0] would divide by it).
        _skillAttr._SkillRatio.SetValue(V(0, 1));
        HeroRuneLink::Listen(
            owner, [this](const MessageParamSkillInterface& m) { On4151Added(m); }, _Subs);
        ArtifactSkills::OnSlotRefused(
            owner, [this] { OnUseSkillFailed(); }, _Subs);
    }
    void OnCasting() override {}
    void Used() override {
        _lasting.Begin(*_skillCd);
        _interrupt = false;
        if (_person->TryAddEffect(
                SkillLevel::SelfStatus(*_cfgData, 0),
                {std::any(ration), std::any(duraion), std::any(_skillAttr.SkillAttackPhysical)})) {
            if (auto* status = _person->GetStatus<Status300>())
                _status300 = std::static_pointer_cast<StatusBase>(status->shared_from_this());
            StartCoroutine(WaitForNextCD());
            if (is4151Added)
                _cor = StartCoroutine(CountDownStatus());
            ArtifactSkills::CallAll(OnSkillUse, true);
        } else {
            ArtifactLasting::GiveBack(*_skillCd);
        }
        SendSkillMsgManual::SendMsgDelayFrameCount(1, this);
        PlaySound();
        ShakeCamera(nullptr);
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {}
    void SkillExitS() override { StopDelayExit(); }
    void SkillDestroy() override {
        SkillBase::SkillDestroy();
        if (_cor.IsRunning())
            StopCoroutine(_cor);
        _cor = {};
    }

    float duraion = 0;
    float ration = 0;
    bool is4151Added = false;
    std::vector<RuneCallBack> OnSkillUse;

private:
    void On4151Added(const MessageParamSkillInterface& message) {
        if (message.Id != 4151 && message.Id != 4153)
            return;
        if (message.Id == 4151)
            is4151Added = true;
        if (message.CallBack)
            OnSkillUse.push_back(message.CallBack);
    }
    void OnUseSkillFailed() {
        if (!is4151Added || !_lasting.Cancellable())
            return;
        _interrupt = true;
        if (auto status = _status300.lock())
            status->Destroy();
        _status300.reset();
    }
    platform::Routine WaitForNextCD() {
        float timer = 0;
        while (timer < duraion && !_interrupt) {
            timer += platform::Time::deltaTime();
            co_await platform::NextFrame{};
        }
        ArtifactSkills::CallAll(OnSkillUse, false);
        ArtifactLasting::End(*_skillCd, *_person, _skillAttr.SkillCD());
        if (CanPlaySound()) {
            if (auto* audio = Flint::AudioManager::Instance())
                audio->PlaySound(Flint::AudioManager::SoundType::skill4150_3);
        }
    }
    platform::Routine CountDownStatus() {
        auto& shown = _skillCd->BoradCD;
        shown.SetValue(1);
        float mark = platform::Time::time();
        while (shown.Value() > 0 && !_interrupt) {
            const float now = platform::Time::time();
            shown.SetValue(shown.Value() - (now - mark) / duraion);
            mark = now;
            if (shown.Value() > 0 && !_interrupt)
                co_await platform::NextFrame{};
        }
        shown.SetValue(0);
        _cor = {};
    }

    platform::Coroutine _cor;
    std::weak_ptr<StatusBase> _status300;
    bool _interrupt = false;
    ArtifactLasting _lasting;
};

ORVEX_SKILL(4150, Skill4150)

}  // namespace Orvex::Data
