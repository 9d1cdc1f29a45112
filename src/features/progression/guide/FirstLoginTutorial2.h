// The script of the second scripted first battle, a component of the scene "TeachPart": five story
// timelines between fights, two monster portals whose waves the preset team fights, the hero
// walking back to the protected centre after each cleared wave, and the hand-over to the town.
// The steps are reported as tutorial steps 1001 to 1004, a skip as 1005, the end as a finished
// tutorial. The timelines' event clips call the operations by name.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace platform {
class PlayableDirector;
}

namespace Orvex::Data {
class ChangeUserData;
class Person;
class PlayerCameraSimpleFollow;
}  // namespace Orvex::Data

namespace Orvex::UI {
class CommonMenuLogic;
}

namespace Orvex::Guide {

class SpawnPortaInfo;
class SpawnWaveMonsterInfo;

class FirstLoginTutorial2 final : public Flint::FlintBehaviour {
public:
    // Hero camera offset of the follow view.
    static constexpr float kFollowX = -13.1f, kFollowY = 22.0f, kFollowZ = 21.7f;
    static constexpr float kSkipMenuDelay = 6.0f;
    static constexpr float kStory1Lead = 3.5f;
    static constexpr float kStory4Delay = 15.0f;

    FirstLoginTutorial2();
    ~FirstLoginTutorial2() override;

    // Settings of the scene.
    std::array<platform::WeakRef<platform::PlayableDirector>, 5> Stories;  // Story1 ... Story5
    platform::WeakRef<platform::PlayableDirector> SkillGuideStroy;
    platform::WeakRef<SpawnWaveMonsterInfo> port1, port2;
    std::vector<platform::WeakRef<SpawnPortaInfo>> portals;
    platform::WeakRef<platform::GameObject> PlayerProtectPoint;
    platform::WeakRef<platform::GameObject> UseCamera;
    bool debug = false;

    // The scene's one script, or nullptr.
    static FirstLoginTutorial2* Instance();

    // The start steps, once the scene is built and before the battle spawns the hero: the preset
    // team in, the town camera off, the main routine started, the kill-all message watched.
    void Begin();

    void OnGuideSkillFinish();
    void SupportUseSkill();
    void OnTutorialFinish();
    void Skip();
    void OnKillAllMonster();
    void MoveToCenter(bool withMoveComplete);
    void OnMoveCompleted();
    void SwitchCameraToStory();
    void SwitchCameraToBattle();
    void StopTimeLine();

    std::int32_t CurrentPlayStory() const { return _currentPlayStory; }
    bool HasFinished() const { return _hasFinished; }
    UI::CommonMenuLogic* SkipMenu() const;

    const platform::OperationTable* Operations() const override;

protected:
    void OnDestroy() override;

private:
    platform::Routine waitForGameStart();
    platform::Routine PopSkipMenu();
    platform::Routine ShowBossHit(float bossFinalHp, platform::WeakRef<Data::Person> monster);
    void Log(const std::string& text) const;
    void LogTimed(const std::string& text) const;
    void PlayStory(int index);
    void ActivateBattleGroup(bool active);
    void RegisterMoveCompleted(bool on);

    std::unique_ptr<Data::ChangeUserData> _changerData;
    std::int32_t _currentPlayStory = 0;
    platform::WeakRef<UI::CommonMenuLogic> _skipMenu;
    bool _story2Started = false, _story3Started = false, _story5Started = false;
    platform::WeakRef<Data::PlayerCameraSimpleFollow> _cameraFollow;
    std::vector<platform::WeakRef<platform::GameObject>> _uiSkillEffect;
    bool _hasFinished = false;
    platform::rx::Disposable _killAll;
    std::uint64_t _moveHook = 0;  // the hero mover's arrival subscription
};

// The scene kind "FirstLoginTutorial2" of the timeline scenes (TimelineSceneKinds).
void RegisterFirstLoginTutorial2Kind();

}  // namespace Orvex::Guide
