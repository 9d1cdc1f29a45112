// The script of the first scripted battle, a component of the scene "TeachMap": the preset hero
// fights the scene's dragon while the main story timeline plays; its event clips call the
// operations below by name (a supporter's hits on the boss, the boss's small monsters, three
// guided clicks on the artifact button), the closing story follows and the end hands over to the
// town. Only a skip is reported (tutorial step 1005); this tutorial sends no finish.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class PlayableDirector;
namespace ui {
class UiCollider;
}
}  // namespace platform

namespace Orvex::Data {
class ChangeUserData;
class Monster;
}  // namespace Orvex::Data

namespace Orvex::UI {
class CommonMenuLogic;
}

namespace Orvex::Guide {

class FirstLoginTutorial final : public Flint::FlintBehaviour {
public:
    static constexpr std::uint32_t BOSS_FIGHT_ID = 1000;
    static constexpr std::uint32_t SMALL_MONSTER_ID = 1001;
    static constexpr const char* kArtifactButton = "3";
    static constexpr const char* kGuideFinger = "UI/GuideFinger";
    static constexpr float kGuideDelay = 0.2f;
    static constexpr float kAutoClickTime = 2.0f;
    static constexpr int kArtifactClicks = 3;
    static constexpr float kStory5Delay = 2.5f;
    // The boss's hits as shown, whatever HP they take.
    static constexpr float kShownHits[3] = {20000, 50000, 99999};

    FirstLoginTutorial();
    ~FirstLoginTutorial() override;

    // Settings of the scene.
    std::vector<platform::WeakRef<platform::GameObject>> SpawnPosForSmallMonsters;
    platform::WeakRef<platform::PlayableDirector> MainSequencer;
    platform::WeakRef<platform::PlayableDirector> SubSequencer;
    // Where the scene's dragon stands; the dragon itself comes from the battle's pool when the
    // battle generates its boss.
    platform::WeakRef<platform::GameObject> BossDragonMark;

    // The scene's one script, or nullptr.
    static FirstLoginTutorial* Instance();

    // The start steps, once the scene is built: the preset hero in, analytics and the idle
    // manager's away handling off, the battle awaited.
    void Begin();
    // The scene's dragon for the boss row at the hero's rank, placed on its mark; nullptr when the
    // table or the pool lacks it (the battle then places a boss of its own).
    Data::Monster* TakeBossDragon();
    Data::Monster* BossDragon() const;

    void Dialog1End();
    void OnGuideSkillFinish();
    // `hitInfo` carries the HitBossInfo of the event (the boss's animation and the HP it keeps).
    void SupportUseSkill(platform::GameObject* hitInfo);
    void BossSpawnMonsters();
    void BeginArtifactGuide();
    void BeginStory5();
    void OnTutorialFinish();
    void Skip();

    // Guides one click on the battle menu's button `btnName`; ends once it is clicked (by the
    // player, or for them after `autoClickTime`). A button the menu lacks ends it at once.
    platform::Routine StartBattleGuide(float delayTime, std::string btnName, float autoClickTime,
                                       std::string effectPrefab, bool onlyGuideBtnCanClick);
    void OnGuideBtnClicked();

    bool HasFinished() const { return _isTutorailFinished; }
    platform::PlayableDirector* CurrentStory() const { return _currentStory.Get(); }
    platform::ui::UiCollider* GuidedButton() const { return _guidedBtn.Get(); }
    platform::GameObject* GuideEffect() const { return _effect.Get(); }
    std::size_t SkillEffectCount() const;

    const platform::OperationTable* Operations() const override;

protected:
    void OnDestroy() override;

private:
    platform::Routine waitForGameStart();
    platform::Routine ShowBossHit(float bossFinalHp);
    platform::Routine BossMad();
    platform::Routine ArtifactGuide();
    platform::Routine delayPlay5();
    platform::Routine autoClick(float time);
    void SkilTimeLine();

    std::unique_ptr<Data::ChangeUserData> _changerData;
    platform::WeakRef<platform::PlayableDirector> _currentStory;
    platform::WeakRef<UI::CommonMenuLogic> _skipMenu;
    std::vector<platform::WeakRef<platform::GameObject>> _uiSkillEffect;
    bool _isTutorailFinished = false;
    platform::WeakRef<platform::ui::UiCollider> _guidedBtn;
    std::uint64_t _guidedTap = 0;
    platform::Coroutine _cor;
    platform::WeakRef<platform::GameObject> _effect;
    bool _isFinished = false;
    std::vector<platform::WeakRef<platform::ui::UiCollider>> _btnDisenabled;
    platform::WeakRef<Data::Monster> _bossDragon;
};

// The scene kind "FirstLoginTutorial" of the timeline scenes (TimelineSceneKinds), and the finger
// template its guided clicks show.
void RegisterFirstLoginTutorialKind();

}  // namespace Orvex::Guide
