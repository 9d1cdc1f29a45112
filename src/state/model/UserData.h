// The reactive model of one player character: the signed-in player (Instance), other players built
// from their summaries, saved loadouts made battle-ready and the tower character. Its members come
// from one member table (ORVEX_USER_DATA_MEMBERS); the record's fill, the reward appliers, the red
// points and the menus read and write them on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/core/ICharacterData.h"
#include "platform/base/DateTime.h"
#include "platform/base/Event.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "state/model/ModelMembers.h"
#include "state/model/SortType.h"

namespace platform::sdk {
// Only declared here, so this header does not pull in the SDK. ToSDKRoleInfo returns it by value:
// a file that defines or calls that method needs the full definition first.
struct RoleInfo;
}

namespace Orvex::Config {
// The fixed underlying type makes this a complete type without its enumerators, so the model can
// hold a Reactive of it by value. The definition must name the same underlying type, std::int32_t,
// or the two declarations conflict.
enum class ElementType : std::int32_t;
}

namespace Orvex::Data {

// These records are only named here. The shared_ptr aliases below accept incomplete types, so a
// change inside a record need not rebuild the files that merely include this header; code that
// creates a record or reads its fields must include that record's own header.
class ActivityData;
class ActivityData2;
class ActivityPointData;
class ActivityShopData;
class ArtifactBookData;
class ArtifactBuildInfo;
class ArtifactBuildInfoData;
class ArtifactBuildProto;
class ArtifactData;
class BigActivityData;
class BlackMarketGoodData;
class BlessChestData;
class BossFightData;
class BuffData;
class BuildingData;
class CharacterDataProto;
class DailyGiftData;
class DbSimpleUserData;
class DrawCountProto;
class EquipData;
class ExchangeHeroData;
class ExtraParamData;
class FanData;
class FashionData;
class FluctProto;
class FriendData;
class FriendDataForUI;
class FriendInteractionData;
class GiftData;
class GodWordData;
class GrowthData;
struct GroupRoomData;
class GuideData;
class GuildData;
class GuildMissionProto;
class HeroTaskData;
class ItemData;
class LimitGiftData;
class MailData;
class MissionData;
class OnsaleGiftData;
class PlotData;
class PointTaskData;
class PVPData;
class RuneData;
class SearchMapDataDefine;
class SearchMapWeekTaskDefine;
class SimpleUserData;
class SingleBossFightData;
class SkillData;
class SuperfluousSupporterData;
class SupporterArtifactData;
class SupporterArtifactDataForUI;
class SupporterData;
class SupporterProto;
class SupporterArtifactProto;
class GodWordProto;
class TaskData;

// Red-point keys: named values and derived keys (the full list lives with the red-point registry).
enum class RedPointCondition : std::int32_t;

// A member is added by one line in the table below, which both the declaration here and the
// definition in the source file expand. Code reaches a table member by its name plus an
// underscore: Level is Level_, and _tempArtifact is _tempArtifact_. R members are reactive and
// read through Value(); V members are read directly. The aliases come first because the table uses
// them, and because a macro splits its arguments at commas: a type with a comma in it, such as a
// map, needs an alias to pass as one argument.
class UserData final : public ICharacterData {
public:
    using u32 = std::uint32_t;
    using i32 = std::int32_t;
    using i64 = std::int64_t;
    using Text = std::optional<std::string>;  // a text that may have no value
    using DateTime = platform::DateTime;
    using Group = platform::rx::CompositeDisposable;
    using GroupPtr = std::shared_ptr<platform::rx::CompositeDisposable>;
    using BossFightRef = std::shared_ptr<::Orvex::Data::BossFightData>;
    using MissionDictionary = Dictionary<u32, std::shared_ptr<MissionData>>;
    using ChargeInfoMap = std::map<u32, Reactive<bool>>;
    using FlagMap = std::map<u32, Reactive<bool>>;
    using CarnivalConditionMap = std::map<i32, Reactive<bool>>;
    using ReactiveIntList = std::vector<Reactive<i32>>;
    using IntList = std::vector<i32>;
    using FashionList = std::vector<std::shared_ptr<FashionData>>;
    using EquipList = std::vector<std::shared_ptr<EquipData>>;
    using ChestList = std::vector<std::shared_ptr<BlessChestData>>;
    using BuffList = std::shared_ptr<std::vector<BuffData>>;
    using BuffValues = std::unordered_map<u32, float>;
    using BlackListMap = std::unordered_map<u32, bool>;
    using FriendUiMap = std::unordered_map<u32, std::shared_ptr<FriendDataForUI>>;
    using HandBookMap = std::unordered_map<u32, std::shared_ptr<ArtifactBookData>>;
    using SupporterArtifactUiMap = std::map<u32, std::shared_ptr<SupporterArtifactDataForUI>>;
    using BuildInfoUiMap = std::map<u32, std::shared_ptr<ArtifactBuildInfoData>>;
    using RedPointMap = std::map<RedPointCondition, Reactive<bool>>;
    using RedPointGroups = std::map<RedPointCondition, GroupPtr>;
    using NewMonsterMap = std::unordered_map<u32, Reactive<bool>>;
    using GuideCache = std::shared_ptr<std::unordered_map<u32, std::shared_ptr<GuideData>>>;
    using Handle = std::optional<platform::rx::Disposable>;
    using OptionalTime = std::optional<DateTime>;
    using PersonAttribute = platform::WeakRef<platform::Component>;
    using GuideFinishedEvent = platform::Event<u32>;
    using SkillRef = std::shared_ptr<SkillData>;
    using SupporterRef = std::shared_ptr<SupporterData>;
    using ArtifactRef = std::shared_ptr<ArtifactData>;
    using EquipRef = std::shared_ptr<EquipData>;
    using FashionRef = std::shared_ptr<FashionData>;
    using ElementKind = Config::ElementType;

// The member table: kind (ModelMembers.h), type, name, initial value (a family: its size).
// Members named with a leading underscore are the model's own working state.
#define ORVEX_USER_DATA_MEMBERS(X)                                                 \
    /* Identity and account */                                                     \
    X(R, u32, ID, 0)                                                               \
    X(R, Text, Name, )                                                             \
    X(R, Text, Avatar, )                                                           \
    X(R, u32, Gender, 0)                                                           \
    X(R, Text, Mood, )                                                             \
    X(V, DateTime, RegisterTime, )                                                 \
    X(V, DateTime, LastLogin, )                                                    \
    X(R, u32, TotalLogin, 0)                                                       \
    X(R, i32, NameChangeCount, 0)                                                  \
    X(R, Text, InviteCode, )                                                       \
    X(R, i32, InvitedCount, 0)                                                     \
    X(R, i32, InviteCodeUseCount, 0)                                               \
    X(R, bool, GotInviteReward, false)                                             \
    X(R, u32, LogCaptureMask, 0)                                                   \
    X(R, u32, TovrikTestTenDay, 0)                                                 \
    X(R, bool, SubsciptionTrialUsed, false)                                        \
    X(C, std::shared_ptr<FluctProto>, FluctInfo, )                                 \
    /* Hero progress */                                                            \
    X(R, u32, Level, 1)                                                            \
    X(R, u32, CurrentLevel, 0)                                                     \
    X(R, i32, InternalLevel, 1)                                                    \
    X(R, double, Exp, 0)                                                           \
    X(R, u32, CombatPoint, 0)                                                      \
    X(R, u32, BlessLevel, 0)                                                       \
    X(R, u32, RaceLevel, 0)                                                        \
    X(R, i64, SystemUnlock, 0)                                                     \
    X(R, u32, Floor, 1)                                                            \
    X(V, i32, TowerFloor, 0)                                                       \
    X(R, i32, Trial, 0)                                                            \
    X(R, u32, SubStoryLevel, 0)                                                    \
    X(R, u32, SubStoryRank, 0)                                                     \
    X(N, ::Orvex::Data::PlotData, PlotData, )                                      \
    X(R, double, ShowedExp, 0)                                                     \
    X(R, u32, ShowedCurrentLevel, 0)                                               \
    /* Currencies and spending */                                                  \
    X(R, i64, Gold, 0)                                                             \
    X(R, i64, Coin, 0)                                                             \
    X(R, i64, Diamond, 0)                                                          \
    X(R, i64, Page, 0)                                                             \
    X(R, i64, ShowedGold, 0)                                                       \
    X(R, i64, DiamondConsume, 0)                                                   \
    X(R, i64, ValuableDiamond, 0)                                                  \
    X(R, u32, VipPoint, 0)                                                         \
    X(R, i32, TotalRecharge, 0)                                                    \
    X(R, i32, DailyRecharge, 0)                                                    \
    X(R, i32, TotalGoldBuyTimes, 0)                                                \
    /* Hero build slots */                                                         \
    X(F1, SkillRef, Skill, 3)                                                      \
    X(R, ArtifactRef, Artifact, )                                                  \
    X(F1, EquipRef, Equip, 8)                                                      \
    X(F1, u32, Upgrade, 8)                                                         \
    X(F1, u32, EquipEvolveLevel, 8)                                                \
    X(F1, u32, Gem, 24)                                                            \
    X(R, i32, EquipSocket, 0)                                                      \
    X(R, i32, BagExpansion, 0)                                                     \
    X(F1, FashionRef, Fashion, 5)                                                  \
    X(L, FashionList, Fashions, )                                                  \
    X(R, i32, BlessSocket, 0)                                                      \
    X(F1, u32, BlessSuit, 8)                                                       \
    X(R, std::shared_ptr<RuneData>, ResearchingRune, )                             \
    X(R, std::shared_ptr<ArtifactBuildProto>, ArtifactBuild, )                     \
    X(V, i32, ArtifactBuildCount, 0)                                               \
    X(V, DateTime, ArtifactUnlockTime, )                                           \
    /* Team */                                                                     \
    X(F1, SupporterRef, Supporter, 3)                                              \
    X(F0, SupporterRef, AssistSupporter, 4)                                        \
    X(F1, u32, GuildMissionSupporter, 3)                                           \
    X(K, Reactive<ElementKind>, CharacterElementType, MakeReactive<ElementKind>()) \
    X(K, Reactive<bool>, IsElementMax, MakeReactive<bool>(false))                  \
    /* Owned things */                                                             \
    X(C, std::shared_ptr<ItemData>, Items, )                                       \
    X(C, EquipRef, Equips, )                                                       \
    X(C, SkillRef, Skills, )                                                       \
    X(C, std::shared_ptr<RuneData>, Runes, )                                       \
    X(C, ArtifactRef, Artifacts, )                                                 \
    X(C, SupporterRef, Supporters, )                                               \
    X(C, std::shared_ptr<SuperfluousSupporterData>, SuperfluousSupporters, )       \
    X(C, std::shared_ptr<ExchangeHeroData>, ExchangedHeros, )                      \
    X(C, std::shared_ptr<SupporterArtifactData>, SupporterArtifacts, )             \
    X(C, std::shared_ptr<ArtifactBookData>, SupporterArtifactHandBook, )           \
    X(C, std::shared_ptr<GodWordData>, GodWords, )                                 \
    X(C, std::shared_ptr<BlessChestData>, BlessChests, )                           \
    X(C, std::shared_ptr<ArtifactBuildInfo>, MarkedBuildInfos, )                   \
    X(C, std::shared_ptr<BuildingData>, Buildings, )                               \
    X(C, std::shared_ptr<DrawCountProto>, DrawPoolData, )                          \
    /* Tasks, guides and missions */                                               \
    X(C, std::shared_ptr<TaskData>, DailyTasks, )                                  \
    X(C, std::shared_ptr<GrowthData>, GrowthTasks, )                               \
    X(C, std::shared_ptr<HeroTaskData>, HeroTasks, )                               \
    X(C, std::shared_ptr<PointTaskData>, PointTasks, )                             \
    X(C, std::shared_ptr<GuideData>, Guides, )                                     \
    X(R, u32, DailyTaskTotalActive, 0)                                             \
    X(R, u32, DailyTaskRewardGet, 0)                                               \
    X(D, MissionDictionary, Missions, )                                            \
    X(V, i32, MissionArrangeCount, 0)                                              \
    X(R, i32, MissionRefreshDaily, 0)                                              \
    /* Play modes: attempts and counters */                                        \
    X(R, i32, PVPChance, 0)                                                        \
    X(R, i32, BossFightChance, 0)                                                  \
    X(R, u32, BossFightBuyDaily, 0)                                                \
    X(R, i32, TrialChance, 0)                                                      \
    X(R, u32, TrialBuyDaily, 0)                                                    \
    X(R, i32, RaidChance, 0)                                                       \
    X(R, u32, RaidBuyDaily, 0)                                                     \
    X(R, i32, RaidDifficulty, 0)                                                   \
    X(R, i32, RaidAssistantChance, 0)                                              \
    X(R, i32, DailyRaidAssistTime, 0)                                              \
    X(R, i32, GuildBossFightChance, 0)                                             \
    X(R, i32, ResourceRaidChance, 0)                                               \
    X(R, i32, ResourceRaidBuyDaily, 0)                                             \
    X(R, i32, WorldBossChance, 0)                                                  \
    X(R, i32, WorldBossBuyDaily, 0)                                                \
    X(R, i32, SingleBossChance, 0)                                                 \
    X(R, i32, SingleBossBuyDaily, 0)                                               \
    X(R, i32, DailyFloorHelpCount, 0)                                              \
    X(R, i32, TotalFastBattleCount, 0)                                             \
    X(R, i32, DailyFastBattleCount, 0)                                             \
    X(R, i32, QuickBattle, 0)                                                      \
    X(R, i32, CoinReward, 0)                                                       \
    X(R, i32, CastleRewardDaily, 0)                                                \
    X(R, i32, GreetCount, 0)                                                       \
    X(V, i32, MeltCount, 0)                                                        \
    X(V, i32, RaidCount, 0)                                                        \
    X(V, i32, BlackMarketBuyCount, 0)                                              \
    X(V, i32, FastBattleCount, 0)                                                  \
    X(V, i32, MissionCount, 0)                                                     \
    X(V, i32, EncounterCount, 0)                                                   \
    X(V, i32, DuelWinCount, 0)                                                     \
    X(R, i32, TotalRaidCount, 0)                                                   \
    X(R, i32, TotalBlackMarketBuyCount, 0)                                         \
    X(R, i32, TotalMissionCount, 0)                                                \
    X(R, i32, TotalEncounterCount, 0)                                              \
    X(R, i32, TotalDuelWinCount, 0)                                                \
    X(V, i32, DailyEncounterCount, 0)                                              \
    X(V, DateTime, LastEncounter, )                                                \
    X(N, ::Orvex::Data::BossFightData, BossFightData, )                            \
    X(C, std::shared_ptr<SingleBossFightData>, SingleBosses, )                     \
    X(P, PVPData, PVPInfo, )                                                       \
    X(V, i32, PVPRanking, 0)                                                       \
    X(V, DateTime, LastReport, )                                                   \
    X(R, i32, VitalityHP, 0)                                                       \
    X(R, i32, VitalityHPCost, 0)                                                   \
    X(V, DateTime, VitalityHPTime, )                                               \
    X(R, platform::TimeSpan, VitalityHPTimeObservable, )                           \
    X(R, i32, VitalitySucessCount, 0)                                              \
    X(R, i32, VitalityExpansion, 0)                                                \
    X(N, SearchMapDataDefine, SearchMapData, )                                     \
    X(N, SearchMapWeekTaskDefine, SearchMapWeekTask, )                             \
    X(R, bool, InEncounter, false)                                                 \
    X(P, UserData, EncounterOpponent, )                                            \
    X(P, GroupRoomData, GroupRoom, )                                               \
    /* Shops, draws, charges and cards */                                          \
    X(C, std::shared_ptr<GiftData>, Gifts, )                                       \
    X(C, std::shared_ptr<GiftData>, TowerShopData, )                               \
    X(C, std::shared_ptr<GiftData>, GuildShopData, )                               \
    X(C, std::shared_ptr<GiftData>, DuelShopData, )                                \
    X(C, std::shared_ptr<BlackMarketGoodData>, BlackMarketGoods, )                 \
    X(R, i32, BlackRefreshDaily, 0)                                                \
    X(V, OptionalTime, BlackExpireTime, )                                          \
    X(C, std::shared_ptr<OnsaleGiftData>, OnsaleGifts, )                           \
    X(C, std::shared_ptr<LimitGiftData>, LimitGifts, )                             \
    X(C, std::shared_ptr<ActivityShopData>, ActivityShops, )                       \
    X(R, i32, TotalDrawCount, 0)                                                   \
    X(R, i32, TotalTenConsecutivelyDrawCount, 0)                                   \
    X(R, i32, DailyFreeDrawCount, 0)                                               \
    X(R, i32, DrawCountBeforeLegendInActivity, 0)                                  \
    X(R, bool, HaveDrawTargetLegendInActivity, false)                              \
    X(V, DateTime, DrawUnlockTime, )                                               \
    X(R, i32, DailyFreeFriendDrawCount, 0)                                         \
    X(V, DateTime, MonthCardCutOff, )                                              \
    X(V, DateTime, SeasonCardCutOff, )                                             \
    X(R, bool, IsPermanentCard, false)                                             \
    X(R, bool, IsBuyFreeMonthCard, false)                                          \
    X(R, u32, MonthCardPurchaseCount, 0)                                           \
    X(R, bool, VipRewardDaily, false)                                              \
    X(R, bool, FirstChargeRewardGet, false)                                        \
    X(R, bool, IsDiamond1Charged, false)                                           \
    X(R, bool, IsDiamond2Charged, false)                                           \
    X(R, bool, IsDiamond3Charged, false)                                           \
    X(R, bool, IsDiamond4Charged, false)                                           \
    X(R, bool, IsDiamond5Charged, false)                                           \
    X(R, bool, IsDiamond6Charged, false)                                           \
    X(R, bool, IsDiamond7Charged, false)                                           \
    X(L, ChargeInfoMap, ChargeInfo, )                                              \
    X(C, std::shared_ptr<ExtraParamData>, ExtraParams, )                           \
    X(R, i32, GrowthFoundationRewardGet, 0)                                        \
    X(R, i32, DailySignRewardGet, 0)                                               \
    /* Activities */                                                               \
    X(C, std::shared_ptr<ActivityData>, ActivityDatas, )                           \
    X(C, std::shared_ptr<ActivityData>, ActivityChargeDatas, )                     \
    X(N, ActivityData2, ActivityDatas2, )                                          \
    X(N, ::Orvex::Data::BigActivityData, BigActivityData, )                        \
    X(N, ::Orvex::Data::ActivityPointData, ActivityPointData, )                    \
    X(N, ::Orvex::Data::ActivityPointData, ActivityConsumeData, )                  \
    X(N, ::Orvex::Data::ActivityPointData, ActivityBeginning7DaysData, )           \
    X(N, ::Orvex::Data::DailyGiftData, DailyGiftData, )                            \
    X(N, ::Orvex::Data::BossFightData, SummerBoxChance, )                          \
    X(N, ::Orvex::Data::BossFightData, ActivityDrawData, )                         \
    X(R, i32, SevenDaysRewardGet, 0)                                               \
    X(L, IntList, SevenDaysCarnivalRewardGet, IntList(7, 0))                       \
    X(K, ReactiveIntList, SevenDaysCarnivalRewardGetObservable, )                  \
    X(K, CarnivalConditionMap, AllSevenDaysCarnivalCondition, )                    \
    X(K, FlagMap, _allAchievementConditions, )                                     \
    X(K, NewMonsterMap, MonsterFestivalNewMonsterObservable, )                     \
    X(V, i32, _monsterFestivalNewMonsterShowed, 0)                                 \
    X(R, i32, OnlineRewardCount, 0)                                                \
    X(V, DateTime, LastOnlineRewardTime, )                                         \
    /* Friends, guild and loadouts */                                              \
    X(C, std::shared_ptr<FriendData>, Friends, )                                   \
    X(C, std::shared_ptr<FanData>, Fans, )                                         \
    X(C, std::shared_ptr<FriendInteractionData>, Interactions, )                   \
    X(C, std::shared_ptr<MailData>, Mails, )                                       \
    X(K, Reactive<i32>, TotalFollowers, MakeReactive<i32>(0))                      \
    X(K, BlackListMap, BlackList, )                                                \
    X(K, FriendUiMap, CachedFriendDataForUIs, )                                    \
    X(R, std::shared_ptr<::Orvex::Data::GuildData>, GuildData, )                   \
    X(R, u32, GuildLevel, 0)                                                       \
    X(P, GuildMissionProto, GuildMission, )                                        \
    X(C, std::shared_ptr<DbSimpleUserData>, BattleConfig, )                        \
    X(R, u32, BattleCfgBossFight, 0)                                               \
    X(R, u32, BattleCfgMystery, 0)                                                 \
    X(R, u32, BattleCfgVsPlayer, 0)                                                \
    X(R, u32, BattleCfgGuild, 0)                                                   \
    X(R, u32, BattleCfgEncounter, 0)                                               \
    X(R, u32, BattleCfgHunter, 0)                                                  \
    /* Battle-side state, caches and subscription groups */                        \
    X(K, PersonAttribute, PersonAttr, )                                            \
    X(K, BuffList, AllBuff, std::make_shared<std::vector<BuffData>>())             \
    X(K, BuffValues, _buffs, )                                                     \
    X(K, Reactive<i32>, BlessChestCount, MakeReactive<i32>(0))                     \
    X(K, EquipList, EquipsInBag, )                                                 \
    X(K, EquipList, EquipQueue, )                                                  \
    X(K, ChestList, ChestQueue, )                                                  \
    X(K, Reactive<ArtifactRef>, _tempArtifact, MakeReactive<ArtifactRef>())        \
    X(K, SupporterArtifactUiMap, CachedSupporterArtifacts, )                       \
    X(K, HandBookMap, CachedSupporterArtifactHandBooks, )                          \
    X(K, BuildInfoUiMap, CachedMarkedBuildInfos, )                                 \
    X(K, RedPointMap, RedPointSubjects, )                                          \
    X(K, RedPointGroups, _redPointObservers, )                                     \
    X(K, GroupPtr, CharacterDisposables, std::make_shared<Group>())                \
    X(K, GroupPtr, EquipDisposables, std::make_shared<Group>())                    \
    X(K, GroupPtr, SupporterDisposables, std::make_shared<Group>())                \
    X(K, GroupPtr, _skillDisposables1, std::make_shared<Group>())                  \
    X(K, GroupPtr, _skillDisposables2, std::make_shared<Group>())                  \
    X(K, GroupPtr, _skillDisposables3, std::make_shared<Group>())                  \
    X(K, GroupPtr, _supportDisposables, std::make_shared<Group>())                 \
    X(K, GroupPtr, _blessSuitComposite, std::make_shared<Group>())                 \
    X(K, Handle, _dis1000, )                                                       \
    X(K, Handle, _dis1010, )                                                       \
    X(K, Handle, _dis1022, )                                                       \
    X(K, Handle, _dis1024, )                                                       \
    X(K, Handle, _dis1160, )                                                       \
    X(K, Handle, _dis1161, )                                                       \
    X(K, Handle, _dis1302, )                                                       \
    X(K, Handle, _dis2002, )                                                       \
    X(K, Handle, _dis2110, )                                                       \
    X(K, Handle, _countDownVitalityHPTimeCouroutine, )                             \
    X(K, Handle, _huntRegeneration, )                                              \
    X(K, GuideCache, _cachedGuides, )                                              \
    X(K, GuideCache, _cachedUnFinishedGuides, )                                    \
    X(K, GuideCache, _cachedFinishedGuides, )

    // A complete model at its initial values.
    UserData();
    ~UserData() override;
    // With copying deleted and a destructor declared, there is no implicit move either. A model
    // keeps one address for its whole life, so callers pass it by reference or shared_ptr; another
    // player's model is built anew and then filled, for example by InitWithSimpleData.
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // The signed-in player's model: made on first use, never replaced; logout clears it in place.
    static UserData& Instance();
    // The owning form of Instance. The reset hook empties the slot, after which a reference from
    // Instance dangles unless someone still owns the model; a holder that may live past a reset
    // should keep this pointer. It then keeps the old model, not the one made by the next call.
    static std::shared_ptr<UserData> SharedInstance();
    // Id of the game server the character lives on; kept across logouts.
    static i32 ServerId();
    // The id sits in a static of its own and not in the model, which is why Clear leaves it alone.
    // It is 0 until first set, and one value serves the whole process, whichever player a model
    // describes.
    static void SetServerId(i32 value);

    // The source file must pass the same table to ORVEX_RECORD_MEMBERS_DEFINE. The constructor
    // runs InitMembersOnce and then InitializeReactives, while Clear repeats only the second. A
    // member made by the first step alone therefore keeps its content across a logout unless Clear
    // resets it by hand, as it does for EquipsInBag_.
    ORVEX_RECORD_MEMBERS(ORVEX_USER_DATA_MEMBERS)

    // ---- Access by family and number: ("Gem", 10) is Gem10; outside the family, null ----
    template <class T>
    const Reactive<T>* FamilyMember(std::string_view family, int number) const;
    // The slot group of skill slot 1 to 3 (family "_skillDisposables"); null outside.
    const GroupPtr* SkillDisposables(int number) const;

    // The charge flag of diamond package 1 to 7.
    const Reactive<bool>& IsDiamondCharged(int n) const;

    // The evolution-level and blessing-suit properties of slots 1 to 8, built on first use and kept
    // until Clear.
    const std::array<Reactive<u32>, 8>& EquipEvolves();
    // The array counts from 0 while the slots count from 1: slot 1 is element 0 and slot 8 is
    // element 7. The returned reference points into the cached array, so it must not be kept
    // across Clear, which destroys that array; ask again afterwards.
    const std::array<Reactive<u32>, 8>& BlessSuits();
    // Whether the smart idle mode may be used: its unlock bit, else a month card valid today.
    bool CanSmartOnHook() const;
    // The guide event raised when a guide finishes.
    GuideFinishedEvent& OnGuideFinished() {
        // Returned by reference, so listeners and the code raising the event share one object. It
        // is not part of the member table, so InitializeReactives does not replace it, and a
        // listener attached before a logout stays on the same event object.
        return _onGuideFinished;
    }

    // ---- Construction and clearing ----
    // The logout reset of Instance: groups cleared, reactive members re-created, red points dropped.
    void Clear();
    // Clears the model's subscription groups, keeping them usable.
    void ClearObservers();
    // Empties the three maps but keeps the map objects and the pointers to them, so a cache that
    // was built stays non-null and merely holds nothing. A null cache pointer therefore means not
    // built, while an empty map does not.
    void ClearGuideCache();

    // ---- Filling from the character record (the login step calls this once) ----
    // Copies the record into the model by member name and runs the login set-up; see UserDataFill.
    void InitWithProto(const CharacterDataProto& record);

    // ---- Item and resource look-ups ----
    i64 GetItemCount(u32 itemid) const override;
    // Counts are 64-bit here and in GetItemCount, like the Gold, Coin and Diamond balances. This
    // method is not const, so it cannot be called through a const model; use GetItemCount there
    // for a one-off value.
    platform::rx::Observable<i64> GetItemCountObservable(u32 itemid);
    // `count` is 64-bit, but the product handed to it may not be: with 32-bit operands, 100000 *
    // 50000 = 5000000000 overflows before the conversion. Widen one factor first.
    bool HaveEnoughResource(u32 resourceId, i64 count) const;
    bool HaveEnoughItem(u32 itemId, i64 count) const;
    std::shared_ptr<ItemData> GetItem(u32 itemid) const;
    std::shared_ptr<ItemData> GetItemSafely(u32 itemid);
    SkillRef GetSkill(u32 skillId) const;
    std::shared_ptr<RuneData> GetRune(u32 runeId) const;
    SupporterRef GetSupporter(u32 supporterid) const;
    std::shared_ptr<GodWordData> GetGodWord(u32 id) const;
    std::shared_ptr<BlessChestData> GetBlessChest(u32 id) const;
    std::shared_ptr<DrawCountProto> GetDrawCountSafely(u32 poolId);
    std::shared_ptr<ExchangeHeroData> GetExchangeHeroData(u32 heroId);
    std::vector<SupporterRef> GetUnusedSupporters() const;
    i32 GetUniqueLevel() const;
    std::map<u32, i64> GetAllGems() const;
    static void AddToDic(std::map<u32, i64>& dic, u32 key, i64 count);
    // The four artifacts share one type and are told apart by position alone, so the compiler does
    // not catch a swapped pair; pass them in slot order. Each is a shared_ptr taken by value, so
    // the callee holds its own share, and a pointer the caller copies in stays valid on the
    // caller's side.
    SupporterRef CreateSupporterData(const SupporterData& source,
                                     std::shared_ptr<SupporterArtifactData> arti1,
                                     std::shared_ptr<SupporterArtifactData> arti2,
                                     std::shared_ptr<SupporterArtifactData> arti3,
                                     std::shared_ptr<SupporterArtifactData> arti4,
                                     std::shared_ptr<GodWordData> god) const;
    void MarkSupporterArtifactCache();
    // The artifact the hero carries in story battles: the branch's lent artifact, else the default weapon.
    const Reactive<ArtifactRef>& TempArtifact();

    // ---- Character view ----
    u32 GetRank() const override;
    std::array<u32, 2> GetLevel() const override;
    std::array<u32, 8> GetAllEquipUpgradeLevels() const override;
    std::array<u32, 8> GetAllEquipEvolveLevels() const override;
    i64 GetGemCountByLevel(u32 level) const override;
    Ids GetArtifactLevels() const override;
    u32 GetBlessLevel() const override;
    i32 GetSupporterCount() const override;
    Ids GetSupportersLevel() const override;
    Ids GetSupportersRank() const override;
    i32 GetDungeonProgress() const override;
    Ids GetAllSkillsLevel() const override;
    i32 GetPVPWin() const override;
    u32 GetBuildingLevelByID(u32 id) const override;
    Ids GetSkills() const override;
    std::vector<std::shared_ptr<ISkillData>> GetEquipSkills() const override;
    Ids GetRunes() const override;
    i32 GetSupporterLevelById(u32 id) const override;
    i32 GetSupporterRankById(u32 id) const override;
    i32 GetSupporterIntimacyById(u32 id) const override;
    std::array<u32, 8> GetEquips() const override;
    // 24 entries, the size of the Gem family, against eight for GetEquips. An index that is valid
    // here can be out of range there: element 10 exists in this array but not in the other.
    std::array<u32, 24> GetEquipedGems() const override;
    std::shared_ptr<IArtifactData> GetCurrentArtifact() const override;
    std::vector<std::shared_ptr<IArtifactData>> GetArtifacts() const override;
    std::array<u32, 3> GetSupportersInTeam() const override;
    i32 GetCombatPoint() const override;
    i32 GetEquipCountInBag() const override;
    // The optional keeps an empty result apart from a real level 0. Test it before use or take
    // value_or: reading an empty optional with * is undefined, and value() throws
    // std::bad_optional_access.
    std::optional<u32> GetEquipLevelById(u32 id) const override;
    u32 GetEquipDropLevel(u32 id) const override;
    std::optional<u32> GetEquipEID(u32 id) const override;
    u32 GetGuildLevel() const override;
    bool IsGuideFinished(u32 id) const override;
    // MeltCount is a plain V member, so it is returned as it stands, without the Value() call a
    // reactive member needs, and the member itself notifies nobody when it changes. The same goes
    // for the other inline counters below.
    i32 GetMeltCount() const override {
        return MeltCount_;
    }
    i32 GetRaidCount() const override {
        return RaidCount_;
    }
    i32 GetBlackMarketBuyCount() const override {
        return BlackMarketBuyCount_;
    }
    i32 GetFastBattleCount() const override {
        return FastBattleCount_;
    }
    i32 GetMissionCount() const override {
        return MissionCount_;
    }
    i32 GetEncounterCount() const override {
        return EncounterCount_;
    }
    i32 GetTrialProgress() const override;
    i32 GetSeniorSupporterCount() const override;
    i32 GetDuelWinCount() const override {
        return DuelWinCount_;
    }
    // Kept apart from GetDuelWinCount: the table has both a plain DuelWinCount and a reactive
    // TotalDuelWinCount, and setting one does not move the other. Choose the one the condition at
    // hand really counts.
    i32 GetTotalDuelWinCount() const override;
    Ids GetArtifactsWithExtraAttribute() const override;
    i32 GetBossFightProgress(u32 stage) const override;
    // The answer is 0 for every model, whatever VipPoint holds. A check such as GetVipLevel() >= 1
    // is therefore false for all players; code that depends on the points has to read VipPoint
    // itself.
    u32 GetVipLevel() const override {
        return 0;
    }
    // CanSmartOnHook falls back on this when the unlock bit is not set, so a change in what counts
    // as a valid card also changes who may use the smart idle mode.
    bool HaveMonthCard() const override;
    bool HaveSeasonCard() const override;
    bool IsBranchFinished(u32 id) const override;
    i32 GetGrowthTaskReward(u32 id) const override;
    u32 GetCurrentBlessID() const override;
    // Plain numbers by value, in contrast to BlessSuits above, which returns live properties, may
    // build its cache during the call and is not const.
    std::array<u32, 8> GetBlessSuits() const override;
    u32 GetSupporterSkillLevel(u32 id) const override;
    i32 GetSuperfluousSupporterCount(u32 id) const override;
    u32 GetTotalLogin() const override;
    i32 GetInviteCodeUseCount() const override;
    bool HaveBlessSuit() const override;
    // The four getters make one set: this one has no number, and the others carry 2 to 4. They are
    // separate virtual functions and not one with an index, so code that walks all four positions
    // must call each by name.
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact(u32 id) const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact2(u32 id) const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact3(u32 id) const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact4(u32 id) const override;
    i32 GetBagExpansion() const override;
    i32 GetBuildingExpandTimes(u32 id) const override;
    i32 GetVitalityExpansion() const override;
    std::shared_ptr<IGodWordData> GetEquipedGodWord(u32 supporterId) const override;
    // Four entries, while the Fashion family in the member table has five. Bound loops by the size
    // of this array and not by the family's: index 4 is valid for the family but past the end
    // here.
    std::array<u32, 4> GetFashions() const override;
    // Four entries, like the AssistSupporter family, the one family in the table that is numbered
    // from 0 instead of 1: its members run from 0 to 3, so member number and index into the
    // family's array are the same.
    std::array<u32, 4> GetAssistSupporters() const override;
    // The optional separates no answer for this id from an answer that is an empty list. Check
    // has_value() first; an empty Ids inside a filled optional is still a result.
    std::optional<Ids> GetSupporterPassive(u32 id) const override;
    std::shared_ptr<IArtifactData> GetArtifact(u32 id) const override;
    u32 GetFloor() const override;
    i32 GetBestPvpRank() const override;
    std::vector<std::shared_ptr<ISupporterData>> GetSupporters() const override;
    // Recycled-list and sort views.
    UserData& Data() {
        return *this;
    }
    // The key is passed on each call and the model stores none, since SetMainSortType below
    // ignores what it is given. A list that sorts by several keys has to ask once per key.
    i32 GetSortOrder(SortType type) const;
    void SetMainSortType(SortType) {}

    // ---- Player summaries ----
    SimpleUserData ToSimpleData() const;
    SimpleUserData SimpleData() const;
    // Fills a newly constructed model from another player's summary.
    void InitWithSimpleData(const SimpleUserData& data);
    void CopyBattleDataFromOtherData(UserData& other, bool useTmpArtifact);

    // ---- Saved battle loadouts ----
    std::shared_ptr<DbSimpleUserData> GetDbSimpleUserDataByCfgId(u32 id) const;
    std::shared_ptr<DbSimpleUserData> GetDefaultDbSimpleUserData() const;
    // The result is a UserData of its own behind a shared_ptr, so it can be readied for battle
    // apart from the signed-in player's model. It lives as long as its holders: keep the pointer
    // for as long as references into it are in use.
    std::shared_ptr<UserData> MakeUseDataByBattleConfigId(u32 id);
    SimpleUserData GetSimpleUserDataByCfgId(u32 id) const;
    // Static, with the results going into the caller's three lists. All three are vectors of u32,
    // so swapped arguments compile: keep the order ids, eids, levels, the same order in which
    // MakeSupportArtiData takes its three numbers.
    static void AddAllArtifact(std::vector<u32>& ids, std::vector<u32>& eids,
                               std::vector<u32>& levels, const SupporterData* supporter);
    std::shared_ptr<SupporterArtifactData> MakeSupportArtiData(u32 id, u32 eid, u32 level) const;
    // Takes raw pointers to the Proto records. They carry no ownership, so the caller must keep
    // the records alive for the whole call. CreateSupporterData is the counterpart that works from
    // model objects held by shared_ptr. The four artifact arguments are again told apart by
    // position alone.
    SupporterRef MakeSupportData(const SupporterProto* supporter,
                                 const SupporterArtifactProto* arti1,
                                 const SupporterArtifactProto* arti2,
                                 const SupporterArtifactProto* arti3,
                                 const SupporterArtifactProto* arti4, const GodWordProto* god);
    // Answers false for every id without looking at the loadout; the parameter is unnamed because
    // it is not used. A caller's branch for a loadout with missing parts is therefore not taken.
    bool IsBattleConfigLostSomething(u32) const {
        return false;
    }

    // ---- Red-point registry ----
    // Builds the registry for the signed-in player: every named condition and the derived keys, false.
    void InitRedPointSubjects();
    // Records the current state of each listed (registered) flag in the local data file; saves once
    // when anything changed.
    void UpdateBClassRedpoint(std::initializer_list<RedPointCondition> conditions);
    // The condition's subscription group, made on first use and cleared for a new computation.
    const GroupPtr& PrepareRedPointGroup(RedPointCondition condition);
    // Copies the recorded states of registered conditions into their flags.
    void RestoreRecordedRedPoints();

    // ---- Post-processing at login: derived members, the one-second tick, the 05:00 re-login prompt ----
    void UserdataPostProcess();
    // Rune research completion asked for and not yet answered, by rune id (one request per rune).
    std::uint32_t FinishingRune() const {
        return _finishingRune;
    }
    // There is room for a single id: if 7 is set while 5 is stored, 5 is forgotten. The field
    // starts at 0.
    void SetFinishingRune(std::uint32_t id) {
        _finishingRune = id;
    }

    // ---- Store mutators ----
    // The guide cache: every guide by id, the finished ones and the others (the same records).
    void InitGuideCache();
    // The cache holds a guide's record in two places: in the map of all guides, and in either the
    // finished or the unfinished map. Whatever adds, finishes or updates a guide must keep these
    // in step, otherwise a look-up by id and one by state disagree.
    void AddGuide(const std::shared_ptr<GuideData>& guide);
    void AddGuide(u32 id);
    void FinishGuide(u32 id);
    void UpdateGuide(const std::shared_ptr<GuideData>& guide);
    // Hands out the record by shared_ptr, so changing its state through this pointer does not move
    // it between the finished and unfinished maps. That is the work of the mutators above.
    std::shared_ptr<GuideData> GetGuide(u32 id) const;
    // The rune red point of hero skill slot `skillIndex` (0 to 2) and the slot's skill message.
    void SkillChange(const SkillRef& data, int skillIndex);
    static platform::TimeSpan HourCostToTimeSpan(i32 hours);
    // Adds `value` to the progress of the daily task of `type` (its ID is the type's number).
    void UpdateDailyTask(u32 type, i32 value);
    i32 GetDailyFastBattleChance() const;
    // Returns nothing: despite its name it does not hand pieces to the caller. The queue and the
    // bag list, EquipQueue and EquipsInBag, are members of the model, and Clear empties both, so
    // pieces still queued at logout are dropped.
    void GetEquipsFromQueue();
    // The combat power of one owned piece alone, valued at the hero's rank (its drop level, or the
    // rank when none is recorded); 0 for id 0 and for a piece not owned.
    float CalculateEquipBuff(u32 pieceId) const;
    void GetChestFromQueue();
    // Starts the one regeneration countdown: `property` gains a point every `cd` minutes up to
    // `max`, counted from `dt`; `countDown` shows the time until full.
    void SetVitalityHPTime(const Reactive<i32>& property, DateTime dt,
                           const Reactive<platform::TimeSpan>& countDown, i32 cd, i32 max);
    // Starts the stored hunts' own regeneration from `VitalityHP` and `VitalityHPTime`: a hunt
    // every `ApCd` minutes up to the cap with its raises; `VitalityHPTimeObservable` shows the
    // time until full.
    void StartHuntRegeneration();
    Reactive<i32> GetSuperfluousSupporterCountObservable(u32 id);
    std::shared_ptr<HeroTaskData> GetHeroTask(u32 id) const;
    std::shared_ptr<PointTaskData> GetPointTask(u32 id) const;
    std::shared_ptr<LimitGiftData> GetLimitGift(u32 key) const;
    std::shared_ptr<ActivityShopData> GetActivityShopData(u32 key);
    // Not a pure look-up: an unknown id can add an entry to the store, so it is no test for
    // whether a boss is already known.
    std::shared_ptr<SingleBossFightData> GetOrAddSingleBoss(u32 activityId);
    void ClearGuildData();
    // The guild-kick notice once: bit 1 of the guild's KickMsg.
    void ShowKickMsg();
    i32 GetMaxPvpChance() const;
    std::shared_ptr<SupporterArtifactData> GetSupporterArtifact(u32 id) const;
    std::shared_ptr<ArtifactBuildInfoData> GetMarkedArtifactBuildInfo(u32 id) const;
    std::vector<i32> FindEmpty() const;
    platform::sdk::RoleInfo ToSDKRoleInfo() const;

    // ---- Red points of hero and gear ----
    void RecacluateSpecialItemRedPoint();
    // The red-point flags live in RedPointSubjects, one per condition, and the subscriptions that
    // feed them in _redPointObservers. A recalculation that takes its group from
    // PrepareRedPointGroup can be repeated without stacking up subscriptions, because the group is
    // cleared first. ClearSubjects empties both maps at logout, so the flags have to be registered
    // again before they can be used for the next player.
    void RecalculateSkillLearnRedPoint();
    void RecalculateSkillUpgradeRedPoint();
    void RecalculateRuneResearchRedPoint();
    void RecalculateAllArtifactRedPoints();
    void RecalculateEquipedArtifactRedPoint();
    void RecalculateEquipExchangeRedPoint();
    // Slot numbers start at 1 in FamilyMember and at 0 in the arrays, and an int does not tell
    // which is meant, so check the numbering before passing one on.
    void RecalculateEquipUpgradeRedPoint(int index);
    void RecalculateAllGemRedPoint();
    void RecalculateAllSockets();
    void RecalculateSocketPunchRedPoint(int index);
    void RecalculateGemComposeRedPoint();
    void RecalculateBlessRedPoint();
    // The argument decides which overload runs: leaving it out selects the version without a
    // socket, not socket 0, and the compiler does not complain.
    void RecalculateBlessRedPoint(int socket);
    void RecalculateAllBuilding();
    void RecalculateBuildingUpgradeRedPoint(u32 buildingId);
    void CheckArtifacts();
    // ---- Red points of companions ----
    void RecalculateAllSupportersRedPoint();
    // The supporter is passed in beside its index, so the caller decides which record is examined.
    // SupporterRef is a shared_ptr whose default is null, so the null case has to be expected
    // before anything is read from it, here and in the two methods below.
    void RecalculateSupporterRedPoint(int index, const SupporterRef& supporter);
    void RecalculateSupporterArtifactRedPoint(int index, const SupporterRef& supporter);
    void RecalculateSupporterGodwordRedPoint(int index, const SupporterRef& supporter);
    void RecalculateAllSupporterArtifacts();
    void RecalculateAllSupporterGodword();
    // The Add and Cancel calls come in pairs and work per id: lower a point with the id it was
    // raised for. Supporter ids and supporter-artifact ids are both u32, so the compiler does not
    // notice when one is passed for the other.
    void AddNewSupporterRedPoint(u32 id);
    void CancelNewSupporterRedPoint(u32 id);
    void AddNewSupporterArtifactRedPoint(u32 id);
    void CancelNewSupporterArtifactRedPoint(u32 id);
    void CalculateElement();
    // ---- Red points of tasks, achievements and missions ----
    void RecalculateDailyTasks();
    void RecalculateAchievement();
    void RecalculateHeroTasks();
    void RecalculateHeroTaskRedPoint(u32 id);
    void RecalculateMissionRewardRedPoint();
    // ---- Red points of purchases, login rewards and the black market ----
    void RecalculateFirstCharge();
    void RecalculateMonthCard();
    void RecalculateVipRedPoint();
    void RecalculateDailyLogin();
    void RecalculateSevenDays();
    void RecalculateSevenDaysCarnival();
    // Takes a single key, unlike the method above. The carnival members use two kinds of
    // container: a reward list that starts with seven zeros, index 0 to 6, and a map of conditions
    // keyed by i32. A map can hold a key the list has no place for, so check the range before
    // using a key as a list index.
    void ReCalculateOneSevenDayCarnival(int key);
    void RecalculateOnlineRewardRedPoint();
    void RecalculateBlackMarketRedPoint();
    // The growth foundation's point, when its menu asks.
    void CalculateGrowthFoundationReward();
    // ---- Red points of activities ----
    void RecalculateActivityTemplate();
    void RecalculateActivityDailyGift();
    void RecalculateActivityConsume();
    void RecalculateActivityPoint();
    // The point rewards' red point against the activity points held, given each reward's Point.
    void CheckActivityPoint(const std::vector<i32>& points);
    void RecalculateTreasureBoxKey();
    void RecalculateTreasureBoxReward();
    void RecalculateActivityVow();
    void RecalculateDailyActivityTicket();
    // ---- Red points of play methods, mail and social ----
    void RecalculateAllPlayMethodChance();
    void RecalculateMonsterFestivalNewMonster();
    // The flags sit in an unordered_map keyed by u32. Using [] with an absent key inserts a
    // default entry, so use find where no new flag is wanted. An entry must hold a property that
    // was really made, because ClearSubjects calls Dispose through each one without a null test.
    void UpdateMonsterFestivalNewMonster(u32 key);
    void RecalculateVitalityHP();
    void RecalculateNewMail();
    void RecalculateNewFans();
    void RecalculateGuildNewApplicant();

    // ---- Change subscriptions ----
    void SubscribeDataChange();
    // A subscription follows the property object that was there when it was made. Logout
    // re-creates the reactive members, so subscriptions to those have to be made again for the
    // next player; old ones do not carry over to the new properties.
    void SubscribeBlackList();
    void SubscribeFollowersCount();

private:
    // Shared by the constructor and Clear. It makes new property objects at their initial values
    // and carries no subscribers over, so whoever kept a handle to an old property stays on the
    // old one. It also rebuilds ChargeInfo, which refers to seven of the new properties.
    void InitializeReactives();
    // The last step of Clear. The red-point groups are both cleared and disposed because the map
    // that holds them is emptied as well; a later use has to make new groups. The artifact-unlock
    // watchers are told to forget this model too.
    void ClearSubjects();
    // Combat power and battle buffs recomputed from this model's view.
    void RecomputeBattlePoint();

    // Empty until EquipEvolves is first called, which is how that method knows it still has to
    // copy the properties. It is not a table member, so CreateMembers cannot refresh it; Clear
    // resets it before the properties are re-created, and without that the next player would be
    // shown the properties of the last.
    std::optional<std::array<Reactive<u32>, 8>> _equipEvolves;
    // Follows the same rule as _equipEvolves, for BlessSuits and the BlessSuit family.
    std::optional<std::array<Reactive<u32>, 8>> _blessSuits;
    GuideFinishedEvent _onGuideFinished;
    // A plain number without subscribers: code that shows a waiting completion has to ask again
    // through FinishingRune.
    std::uint32_t _finishingRune = 0;
};

// Defined in the header because each T is instantiated where it is used. T must be the value type
// of the family: FamilyMember<u32> finds Gem, Upgrade and EquipEvolveLevel, while Skill needs
// SkillRef and the two supporter families need SupporterRef. A wrong T still compiles and yields
// null. The pointer refers into the model's own array, so it must not outlive the model.
template <class T>
const Reactive<T>* UserData::FamilyMember(std::string_view family, int number) const {
    // Stays null when no family matches, when the number is out of range or when T is not the
    // family's value type. The caller has to test for null and cannot tell the three cases apart.
    const Reactive<T>* found = nullptr;
    // A generic lambda, as the families are arrays of different element types and lengths. `first`
    // is the number of the family's first member: 1 for five of the six families below and 0 for
    // AssistSupporter.
    auto look = [&](const auto& members, std::string_view name, int first) {
        using Member = typename std::remove_cvref_t<decltype(members)>::value_type;
        // Decided at compile time, because for T = u32 the address of a Skill element cannot be
        // stored in `found`, and under an ordinary if that assignment would still have to compile.
        // The test depends on the lambda's own parameter type, so it is decided afresh for each
        // array type.
        if constexpr (std::is_same_v<Member, Reactive<T>>) {
            // Turns the number into an array index. For ("Gem", 10) it is 10 - 1 = 9, the tenth
            // member; for ("AssistSupporter", 0) it is 0 - 0 = 0. Number 0 in a family that starts
            // at 1 gives -1, hence the signed type.
            const int index = number - first;
            // The lower bound is tested while the index is still signed; cast to size_t first, -1
            // would turn into a huge value. For Gem the numbers 1 to 24 pass, and 25 gives index
            // 24, which equals the size and is refused.
            if (family == name && index >= 0 && index < static_cast<int>(members.size()))
                found = &members[static_cast<std::size_t>(index)];
        }
    };
    // Only the families listed here can be found by name; one that is not listed, such as
    // BlessSuit, gives null even for a valid slot. To add one, pass its array, its exact name and
    // its first number. The names differ, so at most one call sets `found`.
    look(Gem_, "Gem", 1);
    look(Upgrade_, "Upgrade", 1);
    look(EquipEvolveLevel_, "EquipEvolveLevel", 1);
    look(Skill_, "Skill", 1);
    look(Supporter_, "Supporter", 1);
    // The first number is 0 because this family is declared F0 in the table: 0 to 3 are valid and
    // 4 gives null. With 1 here, number 0 would be refused and 1 to 3 would each return the member
    // before the one asked for.
    look(AssistSupporter_, "AssistSupporter", 0);
    return found;
}

}  // namespace Orvex::Data
