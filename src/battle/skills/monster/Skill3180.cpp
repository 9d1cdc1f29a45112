// Monster skill 3180, the shot volley: from the damage moment of its "SpecialAttack" three piercing
// shots, 1 s apart, fly A[1] straight ahead at 17 and hit each enemy of the launch once (physical,
// ratios V[0][0..2] of the first row whatever the level). The three shot objects are the skill's:
// a launch with none at rest is skipped. The exit recalls the shots in flight while the volley
// itself runs on, so shots launched after it fly their full way; a Reset stops the volley.
#include "battle/skills/SkillRegistry.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/DistantAttack.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

class Skill3180 final : public SkillBase {
public:
    static constexpr int SHOT_COUNT = 3;
    float SHOT_MOVE_SPEED = 17;

    std::string effectPrefab() const override {
        return "Client/Monsters/Effect/Monster0SpecialAttack";
    }
    std::string AnimationName() const override { return "SpecialAttack"; }
    void Used() override {
        SkillBase::Used();
        effect = PlayAttached(effectPrefab(), _person->cachedTransform(), 1);
    }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
        auto* circle = SkillRangeCircle::FromArea(*owner, *_cfgData);
        circle->Radius *= 0.5f;
        _skillRange = circle;
        for (int i = 0; i < SHOT_COUNT; ++i) {
            auto* shot = platform::GameObject::Create("skill3180ShotGo" + std::to_string(i));
            shot->AddComponent<DistantShotGoSkill>();
            shot->SetActive(false);
            _shotGoCache.emplace_back(shot);
        }
    }
    void OnCasting() override {
        SkillBase::OnCasting();
        ShowFloatingInfo();
    }
    void SkillBegineS() override {}
    void EnableDamageS() override { StartCoroutine(SpawnShotGoCoroutine()); }
    void SkillExitS() override {
        SkillBase::SkillExitS();
        ReuseAllShot();
    }
    void SkillDestroy() override {
        SkillBase::SkillDestroy();
        DestroyAllShot();
    }

    std::size_t InFlight() const { return _useingShotGo.size(); }

private:
    platform::Routine SpawnShotGoCoroutine() {
        const auto area = SkillRange::ShapeValues(*_cfgData, 2);
        const float radius = area[0] * 0.5f;
        const float moveDis = area[1];
        const auto ratios = SkillLevel::Values(*_cfgData, 0, 0);
        const auto ratio = [&](std::size_t j) { return j < ratios.size() ? ratios[j] : 0.0f; };
        Launch(radius, moveDis, ratio(0));
        co_await platform::WaitForSeconds(1);
        Launch(radius, moveDis, ratio(1));
        co_await platform::WaitForSeconds(1);
        Launch(radius, moveDis, ratio(2));
    }
    void Launch(float radius, float moveDis, float sr) {
        auto* shot = GetAShot();
        if (shot == nullptr)
            return;
        auto* go = shot->GetComponent<DistantShotGoSkill>();
        go->IsSupportSkill = false;
        go->IsPhysicalHurt = true;
        // The shot reads the list it is given for its whole flight; its end action keeps it alive.
        auto targets = std::make_shared<const std::vector<Person*>>(EnemiesOf(*_person));
        platform::WeakRef<Skill3180> self(this);
        go->Init(radius, moveDis, sr, _person, SHOT_MOVE_SPEED, _cfgData->skillid(), false,
                 StaticValue, targets.get(),
                 [self, targets](platform::GameObject* object, Person* target) {
                     if (auto* skill = self.Get())
                         skill->DestroyAShot(object, target);
                 });
        const auto* controlled = BattleServices::Roster().ControllPlayer;
        ShakeCamera(controlled != nullptr ? controlled->person : nullptr);
    }
    platform::GameObject* GetAShot() {
        while (!_shotGoCache.empty() && !_shotGoCache.back())
            _shotGoCache.pop_back();
        if (_shotGoCache.empty())
            return nullptr;
        auto* shot = _shotGoCache.back().Get();
        _shotGoCache.pop_back();
        _useingShotGo.emplace_back(shot);
        auto* at = _person->GetTransform();
        shot->GetTransform()->SetPositionAndRotation(at->Position() + platform::Vector3{0, 1, 0},
                                                     at->Rotation());
        shot->SetActive(true);
        return shot;
    }
    void DestroyAShot(platform::GameObject* shot, Person*) {
        std::erase(_useingShotGo, shot);
        shot->SetActive(false);
        _shotGoCache.emplace_back(shot);
    }
    void ReuseAllShot() {
        for (auto& flying : _useingShotGo) {
            if (auto* shot = flying.Get()) {
                shot->SetActive(false);
                _shotGoCache.emplace_back(shot);
            }
        }
        _useingShotGo.clear();
    }
    void DestroyAllShot() {
        for (auto* list : {&_useingShotGo, &_shotGoCache}) {
            for (auto& held : *list) {
                if (auto* shot = held.Get())
                    platform::GameObject::Destroy(shot);
            }
            list->clear();
        }
    }

    std::vector<platform::WeakRef<platform::GameObject>> _shotGoCache;
    std::vector<platform::WeakRef<platform::GameObject>> _useingShotGo;
};

ORVEX_SKILL(3180, Skill3180)

}  // namespace Orvex::Data
