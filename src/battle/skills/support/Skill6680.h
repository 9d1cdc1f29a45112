// Ghost double: the supporter vanishes for half a second and comes back beside a ghost of itself (a
// second supporter of its kind for the same hero, without skills, its attack and HP scaled by the
// skill's ratios, drawn as a ghost) that draws the enemies' attacks aimed at the supporter. A ghost
// ends after `_duration`, a frame after its death, or with the skill's reset or end. The two spawn
// points are a free pair on the ground beside the supporter (front and right, else back and left);
// after a ghost goes the newest one left is the decoy. A use on an actor that is not a supporter,
// or whose model cannot be had, makes no ghost and shows the supporter again.
#pragma once

#include <array>
#include <vector>

#include "battle/skills/SkillBaseSupport.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/RaycastHit.h"

namespace Orvex::Data {

class PlayerSupport;
struct MessageParamDie;

class Skill6680 final : public SkillBaseSupport {
public:
    static constexpr const char* EFFECT1 = "Client/Characters/skilleffect_6680_0";
    static constexpr const char* SUPPORT_DIR = "Client/Characters/Support/";

    ~Skill6680() override;
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6680_1"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillDestroy() override;
    void Reset() override;
    void UseSupportSkill(Person* target) override;

    // Both points changed only for a free pair.
    bool GetSpawnPos(platform::Vector3& pos1, platform::Vector3& pos2);
    bool IsOutsideRoom(const platform::Vector3& pos);
    // The living ghosts, oldest first.
    std::vector<PlayerSupport*> Ghosts() const;

    float _attackRation = 0;
    float _hpRation = 0;
    float _duration = 0;

private:
    struct Ghost {
        platform::WeakRef<PlayerSupport> support;
        PlayerSupport* key = nullptr;  // compared only
        platform::Coroutine timer;
    };

    platform::Routine SpawnAGhost();
    // The ghost of `owner` at `at`, set up; null (logged) when it cannot be made.
    PlayerSupport* MakeGhost(PlayerSupport& owner, const platform::Vector3& at);
    platform::Routine dealyDestroy(PlayerSupport* ghost);
    platform::Routine DelayDestroy(platform::WeakRef<PlayerSupport> ghost);
    void DestroyAll();
    void DestroyGhostSupport(PlayerSupport* ghostSupport);
    void OnPersonDie(const MessageParamDie& e);
    void ShowOwner();

    std::vector<Ghost> _allGhostSupports;  // in the order they were made
    std::array<platform::RaycastHit, 5> _hitInfo{};
    bool _ownerHidden = false;
};

}  // namespace Orvex::Data
