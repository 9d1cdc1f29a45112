// The timed boss fights on the boss arena: the world boss that other players fight at the same time
// (its HP and fighters from the world-boss manager's joined fight, supporter bonuses from the
// boss's row, first-time stories 31100 and 31110, the report through the manager), the single world
// boss of an activity (HP given at its start, stories from the activity, the report with
// "FinishSingleBoss") and the guild boss whose HP the guild shares (HP from the guild-raid
// manager's joined fight, kills and resets pushed by the server, the report through the manager).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/modes/BossRaidMode.h"
#include "battle/modes/ModeProcessRoles.h"

namespace Orvex::Message {
class GuildRaidMsg;
class SingleBossMsg;
class WorldBossMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

// What the world-boss manager calls on the fight it joined.
class IWorldBossFight {
public:
    virtual ~IWorldBossFight() = default;
    virtual void OnPlayerJoin(const SimpleUserData& joinData) = 0;
    virtual void OnPlayerQuit(std::uint32_t quitId) = 0;
    // Other players' damage in HP points.
    virtual void OnReceiveDamage(float damage) = 0;
};

// What the guild-raid manager calls on the guild fight it joined.
class IGuildBossFight {
public:
    virtual ~IGuildBossFight() = default;
    virtual void OnJoinSuccess(const Message::GuildRaidMsg& msg) = 0;
    virtual void OnJoinFail() = 0;
    virtual void OnPlayerJoin(const SimpleUserData& joinData) = 0;
    virtual void OnPlayerQuit(const SimpleUserData& quitData) = 0;
    virtual void OnReceiveDamage(float damage) = 0;
    virtual void OnBossHPChange(float hp, const std::string& hitName) = 0;
    virtual void OnBossReset() = 0;
};

class IGameModeWorldBoss final : public BossRaidMode, public IWorldBossFight {
public:
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void Dispose() override { DestroyAllPlayer(); }

    void OnPlayerJoin(const SimpleUserData& joinData) override {
        BossRaidMode::OnPlayerJoin(joinData);
    }
    void OnPlayerQuit(std::uint32_t quitId) override { BossRaidMode::OnPlayerQuit(quitId); }
    void OnReceiveDamage(float damage) override { BossRaidMode::OnReceiveDamage(damage); }

    void InitAllStatus(const Message::WorldBossMsg& msg);
    // The supporter bonuses of the boss's row on the controlled hero's supporters.
    void ApplySupporterBonuses();
    static constexpr std::uint32_t StartStory = 31100, EndStory = 31110;
    static constexpr std::int32_t BackgroundTitle = 10080;

    // The joined fight's boss row; throws without a joined fight or without the row.
    static RaidBossSetup JoinedBoss();

protected:
    RaidBossSetup BossSetup() const override { return JoinedBoss(); }

private:
    platform::Routine ReportDamageAndFinish(std::weak_ptr<int> alive,
                                            platform::WeakRef<Monster> boss);
};

// The world boss's generator: the boss of the joined fight's row.
class IMonsterWorldBoss final : public RaidBossGenerator {
public:
    IMonsterWorldBoss();
};

class IGameModeWorldBossSingle final : public BossRaidMode, public ISingleBossSetup {
public:
    void SetBoss(std::uint32_t bossId, float bossHpPercent, float bossMaxHp) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void Dispose() override {}

    void InitAllStatus();
    // The activity's story valid now, else `fixed`.
    std::uint32_t StoryNow(std::uint32_t fixed) const;
    static constexpr std::uint32_t StartStory = 33090, EndStory = 33100;
    // The row's boss for the activity id; throws without the row.
    static RaidBossSetup SingleBoss(std::uint32_t bossId);

    std::uint32_t BossId = 0;
    float BossHpPercent = 0, BossMaxHp = 0;

protected:
    RaidBossSetup BossSetup() const override { return SingleBoss(BossId); }

private:
    platform::Routine ReportDamageAndFinish(std::weak_ptr<int> alive,
                                            platform::WeakRef<Monster> boss);
};

class IMonsterWorldBossSingle final : public RaidBossGenerator, public ISingleBossSetup {
public:
    IMonsterWorldBossSingle();
    void SetBoss(std::uint32_t bossId, float bossHpPercent, float bossMaxHp) override;
    std::uint32_t BossId = 0;
    float BossHpPercent = 0, BossMaxHp = 0;
};

class IGameModeGuildBoss final : public BossRaidMode, public IGuildBossFight {
public:
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    // The other members' actors go with the battle, finished or not.
    void Dispose() override { DestroyAllPlayer(); }

    void OnJoinSuccess(const Message::GuildRaidMsg& msg) override;
    void OnJoinFail() override;
    void OnPlayerJoin(const SimpleUserData& joinData) override {
        BossRaidMode::OnPlayerJoin(joinData);
    }
    void OnPlayerQuit(const SimpleUserData& quitData) override;
    void OnReceiveDamage(float damage) override { BossRaidMode::OnReceiveDamage(damage); }
    void OnBossHPChange(float hp, const std::string& hitName) override;
    void OnBossReset() override;

    void InitAllStatus(const Message::GuildRaidMsg& msg);
    static constexpr std::int32_t SettlementGuildBoss = 10, BackgroundTitle = 10093;
    static constexpr std::int32_t KilledText = 10094, ResetText = 10095;

    static RaidBossSetup JoinedBoss();

protected:
    RaidBossSetup BossSetup() const override { return JoinedBoss(); }
    void Finish(Monster* boss) override;

private:
    void ReportDamage(Monster* boss);
    platform::Routine FinishIEnumerator(std::weak_ptr<int> alive);
    bool Fighting() const;
};

// The guild boss's generator: the boss of the joined guild fight's row and difficulty.
class IMonsterGuildBoss final : public RaidBossGenerator {
public:
    IMonsterGuildBoss();
};

}  // namespace Orvex::Data
