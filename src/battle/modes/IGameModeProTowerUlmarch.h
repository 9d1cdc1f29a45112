// The tower's process. The hero, built from the tower character, climbs the server's floors: a
// cleared floor is reported ("/Tower/Sync"), the hero and the supporters gather on an elevator that
// leaves the floor and rises into the next one (on the same map, or a new one, which with the tower
// check on restarts the whole tower battle). A death on a boss floor reports the loss and carries
// them one floor down; a death on a wave floor starts the floor again. The floor number is never
// computed here: the report's answer sets it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Messages/TowerHookMessage.pb.h"
#include "battle/modes/IGameModePro.h"
#include "battle/modes/ModeProcessRoles.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
namespace platform::rx {
class CompositeDisposable;
}
namespace Orvex::Config {
class OneTowerStage;
}
namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}

namespace Orvex::Data {

class IMonsterTowerUlmarch;
struct MessageParamKillCount;

// Moves its object in straight lines at physics steps; nothing else moves it while a move runs.
class PlayerElevator final : public Flint::FlintBehaviour {
public:
    // Ends in the first frame after the move reached endPos; the object is not put at startPos.
    platform::Routine MoveFromOneToOther(platform::Vector3 startPos, platform::Vector3 endPos,
                                         float time);
    bool IsMoving() const { return _move; }

protected:
    void FixedUpdate() override;

private:
    float _startMoveTime = 0;
    float _moveDuration = 0;
    bool _move = false;
    platform::Vector3 _startPos;
    platform::Vector3 _endPos;
};

class IGameModeProTowerUlmarch final : public IGameModePro, public ITowerResetProcess {
public:
    static constexpr const char* ELEVATOR = "Client/TowerMode/PlayerElevator";
    static constexpr float REPORT_WAIT = 5.0f;
    static constexpr float FORCE_MOVE_COMPLETE = 5.0f;
    static constexpr float RISE = 10.0f;
    static constexpr float DESCENT = 8.0f;

    IGameModeProTowerUlmarch();
    ~IGameModeProTowerUlmarch() override;

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player& player) override;
    void onMonsterDie(Monster& monster) override;
    void Dispose() override;
    bool WaitForReset() const override { return _waitForReset; }

    // The monster resource names of a floor: melee pool, ranged pool, boss; each once.
    static std::vector<std::string> GetMonstersByFloor(std::uint32_t floor);
    static int GetRealeaseFloor() { return 4; }
    // The guide a death shows a climber high up without magic cores who holds trial coins.
    static constexpr std::uint32_t DeathGuide = 2730;
    static constexpr std::uint32_t DeathGuideFloor = 31;
    static constexpr std::uint32_t TrialCoin = 100090;
    // The button bar's tower box button, the target of the boxes' fly-in (its layout's path).
    static constexpr const char* TowerBoxButton = "ButtonRoot/BattleMenu/Tower/btnAwardBox";
    static bool DeathGuideDue();
    // The elevator with "playerPos" and "support1".."support3".
    static void RegisterResources();

    void MoveToCenter();
    void StopForceWaitMoveCenter();
    Message::OneTowerBattleMsg AllocTowerBattleMsg(bool isWin) const;

    platform::GameObject* Elevator() const { return _elevator.Get(); }
    bool IsNextFloor() const { return _isNextFloor; }
    // The floor whose fight this process last began (its start, or the end of an ascent or descent).
    std::uint32_t ArrivedFloor() const { return _arrivedFloor; }
    bool IsReporting() const { return _isReporting; }
    std::int32_t SuccessiveKillCount() const { return _successiveKillCount; }
    const Message::TowerBattleHookMsg& PendingReport() const { return _msg; }

private:
    platform::Routine NextFloor();
    platform::Routine PreFloor();
    platform::Routine Restart();
    platform::Routine Report(std::shared_ptr<DataStructs::DetailPlayerBattleInfo> record,
                             std::shared_ptr<DataStructs::DetailPlayerBattleInfo> recordVs);
    platform::Routine ProMapSame(std::uint32_t nextFloor, const Config::OneTowerStage* next);
    platform::Routine ProMapDiff(std::uint32_t nextFloor, const Config::OneTowerStage* next);
    platform::Routine WaitForceOnMoveCompleted();
    platform::Routine MoveElevator(float dy, float time);
    // A floor begins with every skill of the hero ready.
    void ResetHeroSkills();
    void LockSkillsAtTop(bool lock);
    void OnMoveCompleted();
    void SupportMoveCompleted(int index);
    void MoveComplete();
    void OnSkillCount(const MessageParamKillCount& e);
    void OnLevelChange(std::uint32_t level);
    void AttachToElevator(bool attach);
    void ResetToStartPos();
    void CheckAndDestroyEffectIfNeed(std::uint32_t floor);
    void StartReport(Monster& monster, bool boss);
    IMonsterTowerUlmarch* Generator() const;
    platform::GameObject* SupportPlace(int slot) const;

    std::unique_ptr<platform::rx::CompositeDisposable> _sub;
    platform::WeakRef<platform::GameObject> _elevator;
    platform::WeakRef<platform::Transform> _playerStandByPos;
    platform::Vector3 _lastKillMonsterPos;
    platform::Coroutine _cor1, _cor2, _cor3, _cor4;
    bool _isNextFloor = false;
    bool _skillsLockedAtTop = false;
    bool _isReporting = false;
    bool _isResponsed = false;
    bool _waitForReset = false;
    int _supportReachCount = 0;
    int _moveSupportCount = 0;
    std::uint64_t _heroMoveToken = 0;
    std::map<int, std::uint64_t> _supportMoveTokens;
    std::uint32_t _lastCheckFloor = 0;
    std::uint32_t _arrivedFloor = 0;
    Message::TowerBattleHookMsg _msg;
    std::int32_t _successiveKillCount = 0;
    std::shared_ptr<bool> _alive;
};

}  // namespace Orvex::Data
