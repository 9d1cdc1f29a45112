// The tower mode's own character: level, experience, magic core, floors, artifact, skills,
// supporters, bought passive skills and reward boxes, as reactive members in the manner of the
// player model. While the tower mode runs, its changes become combat-power updates, skill messages
// and combat-power hints. It is also the view the tower rules read, the store the tower replies
// write, and a player model for the tower battle and ranking.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/idle/ITowerCharacterData.h"
#include "data/idle/ITowerStateSink.h"
#include "platform/base/DateTime.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class ArtifactData;
class BuffData;
class SkillData;
class SupporterData;
class TowerBoxData;
class TowerCharacterDataProto;
class TowerPassiveSkillData;
class UpdateTowerWeekMsg;
class UserData;

class TowerUserData final : public ITowerCharacterData {
public:
    using BuffList = std::shared_ptr<std::vector<BuffData>>;
    using BoxRef = std::shared_ptr<TowerBoxData>;
    using PassiveRef = std::shared_ptr<TowerPassiveSkillData>;
    using PassiveMap = std::unordered_map<std::uint32_t, PassiveRef>;
    using BoxMap = std::map<std::uint32_t, BoxRef>;
    using BoxList = std::vector<BoxRef>;
    using ArtifactRef = std::shared_ptr<ArtifactData>;
    using SkillRef = std::shared_ptr<SkillData>;
    using SupporterRef = std::shared_ptr<SupporterData>;

#define ORVEX_TOWER_USER_DATA_MEMBERS(X)                                 \
    X(K, BuffList, Buffs, std::make_shared<std::vector<BuffData>>())     \
    X(K, BoxList, CachedBoxes, )                                         \
    X(V, std::int32_t, CurrentWeek, 0)                                   \
    X(K, PassiveMap, CachedPassiveSkill, )                               \
    X(K, BoxMap, CachedTowerBoxes, )                                     \
    X(C, BoxRef, TowerBoxes, )                                           \
    X(C, PassiveRef, PassiveSkills, )                                    \
    X(V, std::uint32_t, Id, 0)                                           \
    X(R, double, CombatPoint, 0)                                         \
    X(R, double, Exp, 0)                                                 \
    X(R, std::uint32_t, CurrentLevel, 0)                                 \
    X(R, double, MagicCore, 0)                                           \
    X(R, std::uint32_t, Floor, 0)                                        \
    X(R, std::uint32_t, TowerWeeklyBuffProgress, 0)                      \
    X(R, ArtifactRef, Artifact, )                                        \
    X(F1, SkillRef, Skill, 3)                                            \
    X(F1, SupporterRef, Supporter, 3)                                    \
    X(V, platform::DateTime, LastLogin, platform::DateTime::MinValue())  \
    X(V, platform::DateTime, LastReport, platform::DateTime::MinValue()) \
    X(R, std::uint32_t, BestFloor, 0)                                    \
    X(R, double, MagicCoreConsume, 0)

    TowerUserData();
    ~TowerUserData() override;
    ORVEX_RECORD_MEMBERS(ORVEX_TOWER_USER_DATA_MEMBERS)

    static const std::shared_ptr<TowerUserData>& Instance();
    static void SetInstance(std::shared_ptr<TowerUserData> instance);

    const std::shared_ptr<const UpdateTowerWeekMsg>& WeekReward() const {
        return _weekReward;
    }
    // The week's reward draw is taken (a record is made when the login brought none).
    void MarkWeekRewardDrawn();

    void InitWithProto(const TowerCharacterDataProto& proto);
    void Clear();
    void UpdateBuffData();
    void AddBoxFromCacheData();
    std::shared_ptr<UserData> ToUserData(bool isBestFloor) const;

    // ---- ITowerCharacterData ----
    std::uint32_t GetRank() const override;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> GetPassiveSkills() const override;
    std::uint32_t GetWeeklyBuffProgress() const override;
    std::array<std::uint32_t, 3> GetSupporters() const override;
    std::array<std::uint32_t, 3> GetSupporterRanks() const override;
    std::uint32_t GetFloor() const override;
    std::array<std::uint32_t, 3> GetSupporterSkillLevels() const override;
    double GetMagicCoreConsume() const override;
    // 0 without an artifact.
    std::uint32_t GetArtifactId() const override;
    std::uint32_t GetArtifactLevel() const override;

    // The store the tower replies write (its reads and writes in the replies' terms).
    ITowerStateSink& StateSink();

private:
    void InitCaches();
    void SubscribeGameMode();
    void SubscribeDataChange();
    void SkillChange(const SkillRef& data, int skillIndex);
    void UpdateArtifact(const ArtifactRef& arti);
    void ArtifactChange(const ArtifactRef& data);
    void PopBattlePointInfo(const std::vector<BuffData>& previousAllBuff,
                            std::uint32_t previousPoint);
    friend class TowerStateSink;

    std::shared_ptr<const UpdateTowerWeekMsg> _weekReward;
    platform::rx::CompositeDisposable _cacheCompositeDisposable;
    platform::rx::CompositeDisposable _characterDisposable;
    platform::rx::CompositeDisposable _artifactDisposables;
    platform::rx::CompositeDisposable _passiveSkillDisposables;
    std::array<platform::rx::CompositeDisposable, 3> _skillDisposables;
    platform::rx::Disposable _modeDis;
    std::unique_ptr<ITowerStateSink> _sink;
};

}  // namespace Orvex::Data
