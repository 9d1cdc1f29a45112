// The owner of the running battle: the mode with its process and monster generator, the controlled
// hero and the other heroes on the field, the camera, floor counters, the sub-flows' flags, the
// battle statistics and records, and a few pieces of global data other areas keep on it (friend
// summaries, the current guild and its applicants, the new-mail pair). It has no per-frame work;
// what it does runs in routines it starts and in broker handlers the battle start subscribes.
// Menus, modes and network callbacks read and write its public fields directly.
//
// Install() makes it the battle actors' flow, statistics and roster, the player state's, tower
// state's and pop-ups' game manager, the combat-power pop-up gate, and registers it with the
// application manager by name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "battle/actors/BattleRoster.h"
#include "battle/flow/BattleInfo.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/flow/IBattleStats.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveCollection.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class CharacterController;
class GameObject;
class SystemRandom;
class Transform;
}  // namespace platform
namespace Orvex::Config {
class OneMapStyleConfig;
class OneStage;
class HunterDifficultyConfig;
class OneTypeBonusHunger;
enum class BonusHunterType : std::int32_t;
}  // namespace Orvex::Config
namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}
namespace Orvex::Message {
class BossReward;
class GuildMemberMsg;
class PlayMethodMsg;
}  // namespace Orvex::Message
namespace Flint {
struct PoolRes;
}
namespace platform::rx {
template <class T>
class Subject;
}

namespace Orvex::App {
class MapLoadingMenu;
}

namespace Orvex::Data {

class EncounterManager;
class GuildInfo;
class IGameModePro;
class IMonsterManager;
class IPlayerCamera;
class MysteryModeManager;
class Person;
class PersonAttackArgs;
class Player;
class PlayerSupport;
class RaidManager;
class RaidManagerSolo;
class Room;
class ResourceRaidManager;
class SimpleUserData;
class UserData;
struct MessageParamSkillData;
struct MessageParamTargetSelect;

class GameManager final : public Flint::FlintSingleton<GameManager>,
                          public Flint::IManager,
                          public IBattleFlow,
                          public IBattleStats {
public:
    using GameMode = Orvex::Data::GameMode;
    using IntCallBack = std::function<std::int32_t(std::int32_t floor)>;
    using DetailRecord = DataStructs::DetailPlayerBattleInfo;

    // ---- Class data ----
    static constexpr std::uint32_t VS_PLAYER_MAP_ID = 90000;
    static constexpr std::uint32_t VS_BOSS_MAP_ID = 20000;
    static constexpr std::uint32_t GUILD_BOSS_MAP_ID = 100000;
    static constexpr std::uint32_t GemMinID = 102001;
    static constexpr std::uint32_t GemMaxID = 102070;
    static constexpr std::uint32_t DefaultWeaponID = 1000;
    static inline float HP_ADD_RATION_FOR_VSPLAYER = 19.0f;
    static inline float ATTACK_ADD_RATION_FOR_ENCOUNTER = 0.5f;
    static inline float HP_ADD_RATION_FOR_ENCOUNTER = 19.0f;
    static constexpr float ENVIRONMENT_LERP_TIME = 2.0f;
    static constexpr std::array<float, 4> MAIN_FOG_COLOR{0.3529412f, 0.8392157f, 1.0f, 1.0f};
    static inline float MAIN_FOG_START = 46.8f;
    static inline float MAIN_FOG_END = 259.8f;
    static std::map<std::uint32_t, std::shared_ptr<SimpleUserData>>& AllFriendData();
    // Run by ClearAndReset (logout) after the summary cache is emptied: process-wide state that
    // later screens keep beside it, one reset a name (an install run again replaces its own).
    static std::map<std::string, std::function<void()>, std::less<>>& LogoutResets();
    static std::map<std::int32_t, std::map<std::uint32_t, std::shared_ptr<SimpleUserData>>>&
    OtherServerSimpleUserData();
    // Replaced by Clear(): readers take the current property at each use.
    static platform::rx::ReactiveProperty<std::pair<bool, bool>>& IsNewMail();
    static platform::rx::ReactiveProperty<std::shared_ptr<GuildInfo>>& CurrentGuildInfo();
    static platform::rx::ReactiveCollection<std::shared_ptr<Message::GuildMemberMsg>>&
    GuildApplicants();
    static constexpr std::array<std::int32_t, 3> TIME_SCALER{1, 2, 5};

    // New properties holding null, none and (false, false); subscribers of the old ones stay there.
    static void Clear();

    GameManager();
    ~GameManager() override;

    // ---- State (declaration order of the battle manager) ----
    Player* ControllPlayer_ = nullptr;
    Player* GhostPlayer = nullptr;
    Player* VSPlayer = nullptr;
    std::shared_ptr<UserData> VsPlayerData;
    std::vector<Player*> FriendPlayers;
    std::vector<std::shared_ptr<UserData>> FriendPlayersData;
    std::vector<Player*> AllPlayers;
    std::map<platform::GameObject*, platform::CharacterController*> _allCharacters;
    std::uint32_t BossFightProgress = 0;
    IPlayerCamera* _playerCamera = nullptr;
    std::int32_t _gameRandomSeed = 0;
    platform::SystemRandom* GameRandomStream = nullptr;
    bool RandomDebug = false;
    std::int32_t DebugSeed = 0;
    bool LockFightFloorBoss = false;
    platform::rx::ReactiveProperty<std::int32_t> ShowCurrentFloor{1};
    platform::rx::ReactiveProperty<std::uint32_t> ShowTowerFloor{1};
    platform::rx::ReactiveProperty<std::uint32_t> ShowTowerMonsterWave{0};
    std::int32_t _currentFloor = 0;
    platform::rx::CompositeDisposable _disposables;
    // The mode pair on the field and the long-lived slots the mode table hands out.
    IMonsterManager* _iMonsterGenerator = nullptr;
    IGameModePro* _iGameModeProcess = nullptr;
    std::shared_ptr<IMonsterManager> _iMonsterVsBoss, _iMonsterUlmarch, _iMonsterMystery,
        _iMonsterRaid, _iMonsterRaidSolo, _iMonsterResourceRaid, _iMonsterSubStory,
        _iMonsterActivity, _iMonsterGuildBoss, _iMonsterWorldBoss, _iMonsterWorldBossSingle,
        _iMonsterTowerUlmarch;
    std::shared_ptr<IGameModePro> _iModeUlmarch, _iModeVsBoss, _iModeVsPlayer, _iModeMystery,
        _iModeRaid, _iModeEncounter, _iModeHunter, _iModeActivity, _iModeRaidSolo,
        _iModeResourceRaid, _iModeSubStoryKillMonster, _iModeSubStoryKillBoss,
        _iModeSubStoryKillMonsterInTime, _iModeSubStoryKeepHp, _iModeSubStoryGetItem,
        _iModeSubStoryTripleKill, _iModeSubStoryQuadrupleKill, _iModeSubStoryKillBossInTime,
        _iModeGuildBoss, _iModeWorldBoss, _iModeWorldBossSingle, _iModeTowerUlmarch;
    // The encounter scheduler; the encounter feature makes and installs it.
    std::shared_ptr<Orvex::Data::EncounterManager> EncounterManager;
    platform::rx::ReactiveProperty<GameMode> CurrentMode_{GameMode::None};
    bool _isInEncounter = false;
    platform::rx::ReactiveProperty<bool> isRunBackGround_{false};
    bool isGameStart_ = false;
    bool canPopBattlePointChange = false;
    std::uint32_t timeCannotPop = 0;
    bool _isInHunter = false;
    bool _isInNextFloor = false;
    const Config::OneTypeBonusHunger* _hunterCfgInfo = nullptr;
    const Config::HunterDifficultyConfig* _hunterInfo = nullptr;
    Config::BonusHunterType _hunterType{};
    std::shared_ptr<DetailRecord> _detailPlayerInfo;
    std::shared_ptr<DetailRecord> _detailVsPlayerInfo;
    std::map<std::uint32_t, PlayerBattleInfo> _allBattleInfo;
    std::shared_ptr<Orvex::Data::RaidManager> RaidManager;
    std::shared_ptr<Orvex::Data::RaidManagerSolo> RaidManagerSolo;
    std::shared_ptr<Orvex::Data::ResourceRaidManager> ResourceRaidManager;
    std::int32_t _activityIndex = 0;
    bool _isResetingTower = false;
    IntCallBack _getBattleRequirement;
    std::uint32_t _endGuide = 0;
    platform::Transform* _bossBox = nullptr;
    std::int32_t _lastCheckFloor = 0;
    platform::rx::Disposable _subDoor;
    bool _isRespawning = false;
    std::shared_ptr<MysteryModeManager> MysteryManager;
    bool isEncountFinish = false;
    bool _isDrugAdded = false;
    bool _isSmartBattleAdded = false;
    platform::rx::Disposable _drugSub;
    std::array<std::int64_t, 5> rewardCount{};
    platform::rx::ReactiveProperty<float> ReactiveMonsterBuffAdd{0.0f};
    float _monsterHurtReduce = 0;
    float _monsterAttAdd = 0;
    float MONSTER_MISS_BUFF = 0.1f;
    platform::rx::ReactiveProperty<std::int32_t> CurrentTimeScale{1};
    std::int32_t _currentTimeIndex = 0;
    float _battleInfoBegineTime = 0;
    float BattleInfoRecordTime = 0;

    // The fighters the battle actors read; the battle start fills it.
    BattleRoster Roster;

    // ---- Queries ----
    std::int32_t CurrentFloor() const { return _currentFloor; }
    GameMode _currentMode() const { return CurrentMode_.Value(); }
    void _currentMode(GameMode mode) { CurrentMode_.SetValue(mode); }
    bool IsInEncounter() const override { return _isInEncounter; }
    bool IsInHunter() const override { return _isInHunter; }
    bool IsInNextFloor() const { return _isInNextFloor; }
    bool IsDrugAdded() const override { return _isDrugAdded; }
    const Config::HunterDifficultyConfig* HunterInfo() const { return _hunterInfo; }
    Config::BonusHunterType HunterType() const { return _hunterType; }
    const std::shared_ptr<DetailRecord>& DetailVsPlayerInfo() const { return _detailVsPlayerInfo; }
    const std::map<std::uint32_t, PlayerBattleInfo>& AllBattleInfos() const {
        return _allBattleInfo;
    }
    bool IsPlayingSubStory() const;
    // False without the hero (or for no actor), else whether `person` is its actor.
    using IBattleFlow::IsControllPlayer;
    bool IsControllPlayer(const Person* person) const;
    bool IsGhostPlayer(const Person* person) const;

    // ---- The battle actors' view (IBattleFlow) ----
    GameMode CurrentMode() const override { return _currentMode(); }
    bool isRunBackGround() const override { return isRunBackGround_.Value(); }
    bool isGameStart() const override { return isGameStart_; }
    Player* ControllPlayer() const override { return ControllPlayer_; }
    void OnPlayerDie(Player& player) override;
    // After the generator and the kill-all message: the running process hears of the death.
    void onMonsterDie(Monster& monster) override;

    // ---- Targeting and battle checks ----
    // Broker handlers the battle start subscribes.
    void OnPlayerCritical(const PersonAttackArgs& args);
    void OnTargetSelect(const MessageParamTargetSelect& param);
    // The critical, target-select and skill-change handlers subscribed into _disposables.
    void SubscribeBattleMessages();
    void HighlightTarget(Person* person);
    // The combat point the installed callback recommends for the floor; 0 without one.
    std::uint32_t GetBattleRecommendPoint(std::uint32_t floor) const;
    // The owned supporter's leader skill is not unlocked (false for a supporter not owned).
    bool IsSupportLockedLeadSkill(std::uint32_t supportId, std::uint32_t leadSkillId) const;
    // The first supporter slot does not give the unlocked leader skill (true when empty).
    bool IsSupportInErrPos(std::uint32_t leadSkillId) const;
    // The first registration of an object stays.
    void AddCharacterC(platform::GameObject* go, platform::CharacterController* cc);
    platform::CharacterController* GetCharacterC(platform::GameObject* go) const;
    // Waits in game time; the caller starts the routine.
    static platform::Routine DelayAction(std::function<void()> action, float delaySeconds);
    static platform::Routine AsyncDelayAction(std::function<platform::Routine()> function,
                                              float delaySeconds);

    // ---- Battle statistics (IBattleStats and the detailed records) ----
    void AddPlayerTakedRestoreHp(Player& player, float hp) override;
    void AddPlayerBattleInfoHurt(Player& player, float damage, bool isSkill) override;
    void AddPlayerBattleInfoTakeHurt(Player& player, float damage, bool isSkill) override;
    void AddSupportTakedRestoreHp(PlayerSupport& support, float hp) override;
    void AddSupportBattleInfoHurt(PlayerSupport& support, float damage, bool isSkill) override;
    void AddSupportBattleInfoTakeHurt(PlayerSupport& support, float damage, bool isSkill) override;
    void AddVsTakeHurt(float damage) override;
    void EnsureVsPlayerInfo(float bossMaxHp) override;
    static void AddHeal(DetailRecord& info, std::uint32_t id, float hp);
    static void AddHurt(DetailRecord& info, std::uint32_t id, float damage, bool isSkill);
    static void AddTakeHurt(DetailRecord& info, std::uint32_t id, float damage, bool isSkill);
    static void AddHealSupport(DetailRecord& info, std::uint32_t supportId, float hp);
    static void AddHurtSupport(DetailRecord& info, std::uint32_t supportId, float damage,
                               bool isSkill);
    static void AddTakeHurtSupport(DetailRecord& info, std::uint32_t supportId, float damage,
                                   bool isSkill);
    void ClearBattleInfo();
    // Starts the signed-in hero's entry of the own record: a fight ended by its first blow books
    // that blow only after the kill is recorded, and the record still holds the hero.
    void OpenPlayerRecord();
    void ResetBattleInfo();
    static void ResetDetailBattleInfo(DetailRecord& info);

    // ---- Battle records ----
    void OnBattleEnd();
    // The manager's own records: later events and resets still change them.
    std::shared_ptr<DetailRecord> MakeBattleRecord();
    std::shared_ptr<DetailRecord> MakeBattleRecordVs();
    void RecordVsTotalHurt(const Person* person);

    // ---- Pop-up suppression and the bless box ----
    void BeginTimeCannotPop();
    void EndTimeCannotPop();
    void PlayBlessBoxAnim(std::function<void()> onFinish, platform::Vector3 boxStartPos,
                          platform::Transform* effectHolderUI, platform::Transform* targetPosUI);
    platform::Routine BlessBoxAnim(std::function<void()> onFinish, platform::Vector3 boxStartPos,
                                   platform::Transform* effectHolderUI,
                                   platform::Transform* targetPosUI);

    // ---- Mode table ----
    // Retires the pair on the field (Destroy, Dispose) and installs the mode's; a mode without a
    // row leaves the retired pair in place.
    void SetIGameModeProByMode(GameMode mode);
    GameMode GetSubStoryModeBySublineId(std::uint32_t sublineId) const;
    // The process of a sub-story mode, or null; SubStorySubmit gets a new one at every call.
    std::shared_ptr<IGameModePro> GetSubStoryIModeBySublineId(GameMode mode) const;
    // The map style of the mode on the field; null for modes without one and, with the table's
    // message logged, for an id the tables lack.
    const Config::OneMapStyleConfig* GetCurrentMapStyle() const;

    // ---- Battle start ----
    using Progress = std::function<void(float)>;
    // The one start of every battle; the caller runs the routine on this manager.
    platform::Routine StartGame(GameMode mode, std::string mapName,
                                const Config::OneMapStyleConfig* mapStyle, Progress onProgress,
                                bool runBackGround = false, std::uint32_t battleCfgId = 0,
                                std::shared_ptr<UserData> useData = nullptr);
    // The reduced start of the second tutorial battle: no camera, HUD or previous battle.
    platform::Routine StartGameTutorial(GameMode mode, std::string mapName,
                                        const Config::OneMapStyleConfig* mapStyle,
                                        Progress onProgress, bool runBackGround = false,
                                        std::uint32_t battleCfgId = 0,
                                        std::shared_ptr<UserData> useData = nullptr);

    // ---- Mode entry points and resume ----
    // Each resumes a battle of its mode running behind the town, or decides the map, the hero model
    // and the background flag and runs the one start on this manager.
    void StartGameTutorial2(Progress onProgress);
    void StartGameTutorial(Progress onProgress);
    void StartGameFirstInUlmarch(Progress onProgress);
    void StartGameUlmarch(Progress onProgress, bool runBackGround = false);
    void StartGameVSPlayer(Progress onProgress, std::uint32_t battleCfgId = 0);
    void StartGameVSBoss(std::uint32_t bossFightProgress, Progress onProgress,
                         std::uint32_t battleCfgId = 0);
    void StartGameMystery(Progress onProgress, std::uint32_t battleCfgId = 0);
    // The raids need their managers, which this build does not make: after the resume checks the
    // start is refused, naming the missing class.
    void StartGameRaid(std::shared_ptr<UserData> captain,
                       std::vector<std::shared_ptr<UserData>> teammates, Progress onProgress);
    void StartGameRaidSolo(std::uint32_t mapId, std::uint32_t battleCfgId, Progress onProgress);
    void StartGameResourceRaid(std::uint32_t entryMapId, std::uint32_t battleCfgId,
                               std::int32_t type, Progress onProgress);
    void StartGameActivity(std::int32_t activityIndex, Progress onProgress);
    void StartGameGuildBoss(std::uint32_t battleCfgId = 0);
    void StartGameWorldBoss(std::uint32_t battleCfgId = 0);
    void StartGameWorldBossSingle(std::uint32_t bossId, float bossHpPercent, float bossMaxHp,
                                  std::uint32_t battleCfgId = 0);
    void StartGameTowerUlmarch(Progress onProgress);
    void StartGameSubStory(Progress onProgress);
    void SubStorySubmit();
    platform::Routine LoadAndSubmitSubStory();
    // Ends at once outside the tower or while a reset runs; the caller starts the routine.
    platform::Routine ResetGameTowerUlmarch(Progress onProgress);
    void ReleaseTowerPair();
    void ReportFirstGameEnd(std::uint32_t guideId);
    void restoreGame();
    void Restore();
    void RestoreGameImmediate();
    // The main battle's start behind its offline-reward question; the caller starts the routine.
    platform::Routine StartGameUlmarchDelay(Progress onProgress, bool runBackGround);
    // The map style of a mode from the state its entry has set; null for modes without one and,
    // with the table's message logged, for an id the tables lack.
    const Config::OneMapStyleConfig* MapStyleOf(GameMode mode) const;
    // The battle manager as the application's game flow and the pop-ups' restore.
    static void InstallGameFlow();

    // ---- Level suppression ----
    void InitLevelSupress();
    void CheckLevelSuppress(std::uint32_t playerPoint, std::uint32_t recommendPoint);
    void AddLevelSuppressMonster(std::uint32_t playerPoint, std::uint32_t recommendPoint);
    void RemoveLevelSuppressMonster();
    void AddLevelSuppressPlayer(std::uint32_t playerPoint, std::uint32_t recommendPoint);
    void RemoveLevelSuppressPlayer();
    void AddToMonster(float hurtReduce, float attAdd, float miss);
    void RemoveFromMonster();
    void OnSpawnNewMonster();

    // ---- Battle speed ----
    std::int32_t GetMaxTimeScaleIndexByUser() const;
    void ShowTimeScaleForVsMode();
    void InitTimeScaleForVsMode();
    void AddTimeScale();

    // ---- Preload and camera ----
    void InitCamera(platform::GameObject* player, GameMode mode);
    // The battle camera while its object lives, else null.
    IPlayerCamera* LiveCamera();
    static std::vector<Flint::PoolRes> GetPreLoadRes();
    // The distinct monster models of a main floor at the player's level (first seen first); empty,
    // with the table's message logged, for a floor the tables lack.
    std::vector<std::string> GetMonstersByFloor(std::uint32_t floor) const;
    void AllPlayerRun();
    platform::Routine DelayStartRun(Player* player);

    // ---- Leaving and resetting ----
    using ProgressSubject = platform::rx::Subject<float>;
    // For the town behind a fade; the battle keeps running in the background.
    void QuitGame(std::function<void()> onQuit = {});
    void MaskQuit();
    void Quit();
    // Ends and destroys the battle; completes `progressSub` at its end, after an error too.
    void RealQuitGame(const ProgressSubject* progressSub);
    // The logout reset: the battle, its subscriptions, counters and routines.
    void ClearAndReset() override;
    void ReuseCamera();
    platform::Routine OnPlayLogicFinish();
    platform::Routine PlayFailStory();

    // ---- Map style on the field ----
    // Applies a style at once; none turns colour grading and fog off. Errors are logged, the parts
    // already applied stay.
    void SetEnvironment(const Config::OneMapStyleConfig* style);
    // Blends into the style over ENVIRONMENT_LERP_TIME of unscaled time, then applies it; nothing
    // while the battle runs behind the town. The caller starts the routine.
    platform::Routine LerpToNewEnvironment(const Config::OneMapStyleConfig* newStyle);
    void SetFog(bool isOpen);
    // Shadows and battle fog for an image quality; none takes the current floor's style.
    void SetQuality(bool isHigh, const Config::OneMapStyleConfig* mapStyle);
    // The town's fog while no battle is in front; off in battle at low quality.
    void SetMainSenceFog();
    // Installs the field targets: the map style of the manager of the moment, the town menus.
    static void InstallFieldTargets();

    // ---- The floor boss ----
    // Refused without a hero, while it is dead or respawning, in an encounter or hunter wave,
    // with a boss present, with too few kills (logged) or an owned key artifact not equipped.
    bool CanFightWithFloorBoss();
    // Starts the challenge (after a pre-boss guide when one is unfinished); false when refused.
    bool FightWithBoss(std::shared_ptr<SimpleUserData> helper = nullptr);
    bool FightWithBossCore(std::shared_ptr<SimpleUserData> helper);
    void OnGuideBeforeBossFinished(std::uint32_t guide);
    platform::Routine FightWithBossAfterAnim();
    // The help player's hero swapped in, the 3.5 s pause (none while a potion runs), the boss bar.
    platform::Routine WaitBeforeBoss(std::shared_ptr<SimpleUserData> helper);
    void BossAppearCameraShake();
    // The HUD's boss-rage marker off, while the HUD is open.
    void DisableBossRage() override;
    std::string GetBossFloorDes() const;
    void PlayMusicWhenBossSpawn();
    void PlayMusicWhenBossDie();
    void PlayMusicWhenEnterBattle();

    // ---- The finish of the boss-fight mode ----
    static constexpr std::uint32_t BOSS_FIGHT_WIN_GUIDE = 2080;
    // A reply the report has not given in this much unscaled time counts as refused.
    static constexpr float BOSS_FIGHT_REPORT_WAIT = 30.0f;
    // The boss is dead: the hero locked and untouchable for 2 s, the victory finish started.
    void VsBossSuccess();
    // The report (on a victory) and result, then the town; the caller starts the routine.
    platform::Routine OnBossFightFinish(bool success);

    // ---- Floors of the main battle ----
    // Starts the after-boss routine: slow motion, the boss reward, the chest, the settlement, an
    // optional guide between the floors, then the floor transition.
    void NextFloor(platform::Vector3 bossPos);
    platform::Routine NextFloorCoroutine(platform::Vector3 bossPos);
    // The floor transition; the same stage twice keeps the map.
    platform::Routine NextFloor(const Config::OneStage& cfgStage,
                                const Config::OneStage& cfgNextStage, bool showMisk);
    platform::Routine NextFloorAfterAnim(const Config::OneStage& cfgStage,
                                         const Config::OneStage& cfgNextStage, bool showMisk,
                                         std::uint32_t guideId);
    void OnGuideAfterBossFinished(std::uint32_t guide);
    // Time scale 0.2 for 0.2 s of game time in front; a plain 1 s wait behind the town.
    platform::Routine SlowAfterKillBoss();
    platform::Routine PopBossBox(platform::Vector3 bossPos);
    platform::Routine DelayDestroyBossBox();
    // While a potion runs: the floor's kill requirement preset without notifying.
    void OnCurrentFloorChange(std::int32_t floor);
    std::int32_t GetBattleRequirementUlmarch(std::int32_t floor) const;
    void returnToUlmarch();
    void OnSkillChange(const MessageParamSkillData& e);
    platform::Routine CheckAndDestroyEffectIfNeed(std::int32_t floor);
    static constexpr std::int32_t GetRealeaseFloor() { return 4; }
    static constexpr std::uint32_t BOSS_REWARD_GOLD_ID = 100001;
    // The reward pairs of a boss reward: gold, the equipment (count 0), then the items.
    static std::vector<std::pair<std::uint32_t, std::int64_t>> RewardList(
        const Message::BossReward& reward);

    // ---- Death and respawn ----
    void ReSpawn(Player* player);
    platform::Routine ReSpawnCor(Player* player);
    bool IsRespawning() const { return _isRespawning; }
    platform::Routine SpawnEffect();
    platform::Routine ReplacePlayer(std::shared_ptr<UserData> data, std::string playerName);

    // ---- The duel's opponent ----
    // A pooled hero "VSPlayer" 0.1 above `at` with the opponent's model, not yet built (the caller
    // sets its flags and calls Init, then EnterVsPlayer); null without a hero object.
    Player* TakeVsPlayer(const platform::Vector3& at, const platform::Quaternion& rotation,
                         std::shared_ptr<UserData> data);
    // The built opponent as VSPlayer, VsPlayerData and the actors' opponent entry (its supporters
    // followed from its run on).
    void EnterVsPlayer(Player* opponent);

    // ---- Encounters, hunter waves and the activity finish ----
    // Refused silently while respawning, dead or changing floors; with a floating text while a boss,
    // an encounter or a hunter wave is on. A fake friend goes to the server as teammate 0.
    void FightWithEncounter(std::shared_ptr<UserData> vsPlayer,
                            std::shared_ptr<UserData> friendData, std::uint32_t battleCfgId = 0);
    platform::Routine StartEncounter(std::shared_ptr<UserData> vsPlayer,
                                     std::shared_ptr<UserData> friendData);
    bool CanStartGameHunter();
    // An unknown type or a difficulty past its row's list is refused (logged), nothing changed.
    void StartGameHunter(Config::BonusHunterType type, std::int32_t diffculty);
    platform::Routine DelaySpawnHunterMonster();
    void OnHunterStart();
    void OnHunterEnd();
    // The caller starts it on this manager.
    platform::Routine OnActivityFinish(bool win, std::int32_t activityIndex);
    // A raid member's hero: a pooled "Client/Characters/Player" at `at`, named, kept across scene
    // loads, not yet built.
    Player* TakeRaidMember(const platform::Vector3& at, const platform::Quaternion& rotation,
                           const std::string& name);
    // A built friend hero joins FriendPlayers, FriendPlayersData and the actors' roster (with its
    // supporters as they are now).
    void AddFriendPlayer(Player* mate, std::shared_ptr<UserData> data);

    // ---- Battle potion and smart idle ----
    static constexpr std::uint32_t DRUG_ITEM_ID = 100019;
    void TakeDrug();
    void DrugAddReward(const Message::BossReward& reward);
    void DrugTimeOver();
    platform::Routine PopDrugResultMenu();
    void OnSmartHookChange(bool isSmart);
    void AddSmartBattle();
    void RemoveSmartBattle();
    bool IsSmartBattleAdded() const { return _isSmartBattleAdded; }

    // Registers the manager by name and installs the seams it answers.
    static void Install();
    // The encounter start and the activity challenge's reward through OXRestClient.
    static void InstallSideFlowRequests();
    // This manager as the battle actors' flow, statistics and roster, until it is destroyed.
    void InstallBattleServices();

private:
    bool _servicesInstalled = false;
    // The fresh process and generator of the modes the table makes new, kept until the next switch.
    std::shared_ptr<IGameModePro> _freshProcess;
    std::shared_ptr<IMonsterManager> _freshGenerator;
    // The battle camera's object, to notice it went away.
    platform::WeakRef<platform::GameObject> _cameraObject;
    bool _cameraMade = false;
    // The controlled hero's entry in the roster the actors read.
    RosterPlayer _heroEntry;
    // OnPlayLogicFinish's completions, for as long as the manager lives.
    platform::rx::CompositeDisposable _finishSubs;

    // The hunter wave's own generator while it runs.
    std::shared_ptr<IMonsterManager> _hunterGenerator;
    // The encounter's opponent and friends as the actors' roster sees them.
    RosterPlayer _vsEntry;
    std::vector<std::unique_ptr<RosterPlayer>> _friendEntries;
    void ClearEncounterRoster();
    // A pooled "Client/Characters/Player" 0.1 above `at`, named, kept across scene loads.
    Player* TakeOtherHero(const platform::Vector3& at, const platform::Quaternion& rotation,
                          const std::string& name);

    void MakeModeSlots();
    // The entries' shared steps: the resume of a battle of `mode` behind the town (true when it
    // resumed), the idle reset, the start on this manager, and the start behind "LoadingMenu2".
    bool ResumeIfBehind(GameMode mode);
    void IdleReset();
    // A start without a map style is refused with the error logged.
    void Launch(GameMode mode, const Config::OneMapStyleConfig* style, Progress onProgress,
                bool runBackGround = false, std::uint32_t battleCfgId = 0,
                std::shared_ptr<UserData> useData = nullptr);
    // The start behind "LoadingMenu2" with the loadout model.
    void LaunchWithLoadingMenu(GameMode mode, std::uint32_t battleCfgId);
    // The guild boss and the world boss: a new process in `slot`, its manager's callbacks bound.
    void StartGroupBoss(GameMode mode, std::shared_ptr<IGameModePro>& slot,
                        const char* processClass, const std::function<void(IGameModePro&)>& bind,
                        std::uint32_t battleCfgId);
    // Disposes the slot's process and drops it as current when it is the current one.
    void RetireProcess(std::shared_ptr<IGameModePro>& slot);
    // The loadout model of a battle configuration (the default saved loadout for 0).
    static std::shared_ptr<UserData> LoadoutModel(std::uint32_t battleCfgId);
    // "LoadingMenu2" on the global group; `opened` hears it (null when it cannot open).
    platform::Routine OpenLoadingMenu(std::function<void(App::MapLoadingMenu*)> opened);
    std::uint64_t _firstGameEndToken = 0;
    // The stored speed index limited to what the player may use, shown on CurrentTimeScale.
    void LoadTimeScaleIndex();
    // The camera while its object lives; clears the field once it is gone.
    // The controlled hero in the roster, or out of it.
    void SetControllPlayer(Player* hero);
    // A start that cannot go on: the error logged, nothing of it left, the menus back in the town.
    void FailStart(const std::string& error);
    // The start with its errors turned into FailStart.
    platform::Routine StartGuarded(GameMode mode, std::string mapName,
                                   const Config::OneMapStyleConfig* mapStyle, Progress onProgress,
                                   bool runBackGround, std::uint32_t battleCfgId,
                                   std::shared_ptr<UserData> useData, bool tutorial);
    platform::Routine StartGameCore(GameMode mode, std::string mapName,
                                    const Config::OneMapStyleConfig* mapStyle, Progress onProgress,
                                    bool runBackGround, std::uint32_t battleCfgId,
                                    std::shared_ptr<UserData> useData, bool tutorial);
    // Seeds the battle's random stream from the clock, or DebugSeed when RandomDebug is set.
    std::int32_t SeedBattle();
    // Loads the map and fails the start (throws) on the map manager's error.
    platform::Routine LoadMap(std::string mapName, Progress onProgress);
    // Takes the hero from the pool at the start room and makes it the controlled hero.
    Player* SpawnHero(std::uint32_t battleCfgId, const std::shared_ptr<UserData>& useData);
    // A hero object from the pool 0.1 above `at`, named, built from nothing yet, made the
    // controlled hero.
    Player* TakeHero(const platform::Vector3& at, const platform::Quaternion& rotation,
                     const std::string& name, std::shared_ptr<UserData> data);
    // The mode's phase or a stand-in's error: one error naming the missing class.
    void CheckModeClasses() const;
    // The hero, the opponent and the friends taken down, as both teardowns do.
    void DestroyHeroes();
    void ReturnBossBox();
    // The transition's abort: the loading menu closed when open, the floor change over.
    void AbortNextFloor();
    // The hero and its supporters hidden or shown with the appear effect.
    void ShowTeam(bool show);
    platform::Routine NextFloorNewMap(std::string nextMap, const Config::OneMapStyleConfig* style);
    platform::Routine NextFloorSameMap(const Config::OneMapStyleConfig* style);
    void ShowHeroAgain();
    // The hero shown again with half a second to land; the change aborted when it went away.
    platform::Routine ReappearHero();
    // Sends the boss-fight report and waits for its answer (refused when none comes in time).
    platform::Routine AwaitBossFightReport(std::shared_ptr<Message::PlayMethodMsg> reply);
    // The boss-fight variant of the floor's style blended in; lookup errors logged.
    void LerpToBossEnvironment();
    void SpawnNextFloor(Room* room);
    void FinishNextFloor();
    // The floor change's guide gate off UserData.OnGuideFinished.
    void DropGuideGate();
    std::uint64_t _guideToken = 0;

    // The signed-in player's store, which lives as long as the engine's world (as this manager).
    std::shared_ptr<UserData> _signedIn;

    enum class Counter { Healed, Taken, Dealt };
    struct Booking {
        std::uint32_t playerId = 0;
        std::uint32_t supportId = 0;
        DetailRecord* detail = nullptr;
    };
    // The hero's player id and its detailed record, or none (one error) for a hero without a model.
    bool BookHero(const Player& player, Booking& booking) const;
    bool BookSupport(const PlayerSupport& support, Booking& booking) const;
    DetailRecord* DetailFor(std::uint32_t playerId) const;
    // The summary entry of a player, made when missing; the last one is kept at hand because
    // every hit books one.
    PlayerBattleInfo& Entry(std::uint32_t playerId);
    BattleInfo& SupportTotals(std::uint32_t playerId, std::uint32_t supportId);
    std::uint32_t _lastEntryId = 0;
    PlayerBattleInfo* _lastEntry = nullptr;
    static void AddDetail(DetailRecord& info, std::uint32_t id, Counter counter, float amount,
                          bool isSkill);
    static void AddDetailSupport(DetailRecord& info, std::uint32_t supportId, Counter counter,
                                 float amount, bool isSkill);
    void FillHp(DetailRecord& record, const Player* hero, bool withDeathReason) const;
};

}  // namespace Orvex::Data
