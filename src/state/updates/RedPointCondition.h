// Red-point keys: the named conditions, grouped by domain; numbered families add their slot to a
// base. The registry also holds derived keys (14600 + supporter-artifact id, 70000 and 71000 +
// hero growth task id) that are not named here.
#pragma once

#include <array>
#include <cstdint>

namespace Orvex::Data {

// Each entry gives a name and its key, and the list is expanded twice below, once for the enum and
// once for the array. A repeated name fails to compile, but a repeated value compiles and makes
// two conditions share one key, so check the number before adding an entry. Every line but the
// last ends in a backslash: an entry added at the end needs one on the line before it, and a line
// comment between entries would swallow the rest of the list.
#define ORVEX_RED_POINT_CONDITIONS(X)         \
    X(Announcement, 1)                        \
    X(Character_Evolve, 100)                  \
    X(Equip_BagFull, 112)                     \
    X(Equip_Fashion, 114)                     \
    X(Item_Special, 116)                      \
    X(Item_SpecialB, 117)                     \
    X(Equip_Better1, 1101)                    \
    X(Equip_Better2, 1102)                    \
    X(Equip_Better3, 1103)                    \
    X(Equip_Better4, 1104)                    \
    X(Equip_Better5, 1105)                    \
    X(Equip_Better6, 1106)                    \
    X(Equip_Better7, 1107)                    \
    X(Equip_Better8, 1108)                    \
    X(Equip_Upgrade1, 1111)                   \
    X(Equip_Upgrade2, 1112)                   \
    X(Equip_Upgrade3, 1113)                   \
    X(Equip_Upgrade4, 1114)                   \
    X(Equip_Upgrade5, 1115)                   \
    X(Equip_Upgrade6, 1116)                   \
    X(Equip_Upgrade7, 1117)                   \
    X(Equip_Upgrade8, 1118)                   \
    X(Equip_InsertGem1, 11301)                \
    X(Equip_InsertGem2, 11302)                \
    X(Equip_InsertGem3, 11303)                \
    X(Equip_InsertGem4, 11304)                \
    X(Equip_InsertGem5, 11305)                \
    X(Equip_InsertGem6, 11306)                \
    X(Equip_InsertGem7, 11307)                \
    X(Equip_InsertGem8, 11308)                \
    X(Equip_InsertGem9, 11309)                \
    X(Equip_InsertGem10, 11310)               \
    X(Equip_InsertGem11, 11311)               \
    X(Equip_InsertGem12, 11312)               \
    X(Equip_InsertGem13, 11313)               \
    X(Equip_InsertGem14, 11314)               \
    X(Equip_InsertGem15, 11315)               \
    X(Equip_InsertGem16, 11316)               \
    X(Equip_InsertGem17, 11317)               \
    X(Equip_InsertGem18, 11318)               \
    X(Equip_InsertGem19, 11319)               \
    X(Equip_InsertGem20, 11320)               \
    X(Equip_InsertGem21, 11321)               \
    X(Equip_InsertGem22, 11322)               \
    X(Equip_InsertGem23, 11323)               \
    X(Equip_InsertGem24, 11324)               \
    X(Equip_PunchSocket1, 11501)              \
    X(Equip_PunchSocket2, 11502)              \
    X(Equip_PunchSocket3, 11503)              \
    X(Equip_PunchSocket4, 11504)              \
    X(Equip_PunchSocket5, 11505)              \
    X(Equip_PunchSocket6, 11506)              \
    X(Equip_PunchSocket7, 11507)              \
    X(Equip_PunchSocket8, 11508)              \
    X(Equip_PunchSocket9, 11509)              \
    X(Equip_PunchSocket10, 11510)             \
    X(Equip_PunchSocket11, 11511)             \
    X(Equip_PunchSocket12, 11512)             \
    X(Equip_PunchSocket13, 11513)             \
    X(Equip_PunchSocket14, 11514)             \
    X(Equip_PunchSocket15, 11515)             \
    X(Equip_PunchSocket16, 11516)             \
    X(Equip_PunchSocket17, 11517)             \
    X(Equip_PunchSocket18, 11518)             \
    X(Equip_PunchSocket19, 11519)             \
    X(Equip_PunchSocket20, 11520)             \
    X(Equip_PunchSocket21, 11521)             \
    X(Equip_PunchSocket22, 11522)             \
    X(Equip_PunchSocket23, 11523)             \
    X(Equip_PunchSocket24, 11524)             \
    X(Skill_Learn, 120)                       \
    X(Skill_Upgrade, 121)                     \
    X(Skill_RuneResearch, 122)                \
    X(Skill_New, 124)                         \
    X(Skill_LearnA, 1200)                     \
    X(Skill_UpgradeA, 1210)                   \
    X(Skill_RuneResearchA, 1220)              \
    X(Skill_EquipRune1, 1231)                 \
    X(Skill_EquipRune2, 1232)                 \
    X(Skill_EquipRune3, 1233)                 \
    X(Artifact_UpgradeTo10, 130)              \
    X(Artifact_UpgradeEquiped, 132)           \
    X(Artifact_UpgradeTo10A, 1300)            \
    X(Smithy_Build_New, 151)                  \
    X(Smithy_BuildArtifact_Finish, 152)       \
    X(Smithy_Bless1, 1501)                    \
    X(Smithy_Bless2, 1502)                    \
    X(Smithy_Bless3, 1503)                    \
    X(Smithy_Bless4, 1504)                    \
    X(Smithy_Bless5, 1505)                    \
    X(Smithy_Bless6, 1506)                    \
    X(Smithy_Bless7, 1507)                    \
    X(Smithy_Bless8, 1508)                    \
    X(GemAtk, 501)                            \
    X(GemHp, 502)                             \
    X(GemSkill, 503)                          \
    X(GemCrit, 504)                           \
    X(GemAtkSpeed, 505)                       \
    X(GemArmBreak, 506)                       \
    X(GemPenetrate, 507)                      \
    X(Supporter_Upgrade1, 1401)               \
    X(Supporter_Upgrade2, 1402)               \
    X(Supporter_Upgrade3, 1403)               \
    X(Supporter_Evolve1, 1411)                \
    X(Supporter_Evolve2, 1412)                \
    X(Supporter_Evolve3, 1413)                \
    X(Supporter_EquipSupporter1, 1421)        \
    X(Supporter_EquipSupporter2, 1422)        \
    X(Supporter_EquipSupporter3, 1423)        \
    X(Supporter_EquipSupporter4, 1424)        \
    X(Supporter_EquipSupporter5, 1425)        \
    X(Supporter_EquipSupporter6, 1426)        \
    X(Supporter_UpgradeSkillLevel1, 1451)     \
    X(Supporter_UpgradeSkillLevel2, 1452)     \
    X(Supporter_UpgradeSkillLevel3, 1453)     \
    X(Supporter_EquipGodword1, 1471)          \
    X(Supporter_EquipGodword2, 1472)          \
    X(Supporter_EquipGodword3, 1473)          \
    X(Supporter_EquipArtifact1, 14401)        \
    X(Supporter_EquipArtifact2, 14402)        \
    X(Supporter_EquipArtifact3, 14403)        \
    X(Supporter_EquipArtifact21, 14404)       \
    X(Supporter_EquipArtifact22, 14405)       \
    X(Supporter_EquipArtifact23, 14406)       \
    X(Supporter_EquipArtifact31, 14407)       \
    X(Supporter_EquipArtifact32, 14408)       \
    X(Supporter_EquipArtifact33, 14409)       \
    X(Supporter_EquipArtifact41, 14410)       \
    X(Supporter_EquipArtifact42, 14411)       \
    X(Supporter_EquipArtifact43, 14412)       \
    X(Supporter_New1, 14301)                  \
    X(Supporter_New2, 14302)                  \
    X(Supporter_New3, 14303)                  \
    X(Supporter_New4, 14304)                  \
    X(Supporter_New5, 14305)                  \
    X(Supporter_New6, 14306)                  \
    X(Supporter_New7, 14307)                  \
    X(Supporter_New8, 14308)                  \
    X(Supporter_New9, 14309)                  \
    X(Supporter_New10, 14310)                 \
    X(Supporter_New11, 14311)                 \
    X(Supporter_New12, 14312)                 \
    X(Supporter_New13, 14313)                 \
    X(Supporter_New14, 14314)                 \
    X(Supporter_New15, 14315)                 \
    X(Supporter_Artifact_NewBase, 14600)      \
    X(Building_UpgradeSmithy, 1602)           \
    X(Building_UpgradeCastle, 1603)           \
    X(Building_UpgradeTavern, 1604)           \
    X(Building_UpgradeLibrary, 1605)          \
    X(Building_UpgradeVault, 1606)            \
    X(Building_RewardCastle, 1613)            \
    X(Building_RewardTavern, 1614)            \
    X(Building_RewardLibrary, 1615)           \
    X(Building_RewardVault, 1616)             \
    X(Building_AnyRewardCastle, 1623)         \
    X(Building_AnyRewardTavern, 1624)         \
    X(Building_AnyRewardLibrary, 1625)        \
    X(Building_AnyRewardVault, 1626)          \
    X(Mission_Arrange, 162)                   \
    X(Mission_Reward, 163)                    \
    X(BlackMarket_Refresh, 164)               \
    X(DailyTask_Reward, 240)                  \
    X(DailyTask_ActiveReward, 241)            \
    X(HeroTaskRewardBase, 70000)              \
    X(HeroTaskUnlockBase, 71000)              \
    X(Mail_Read, 260)                         \
    X(Mail_Reward, 261)                       \
    X(Vip_Reward, 262)                        \
    X(Online_Reward, 263)                     \
    X(Activity_DailyLogin, 400)               \
    X(Activity_MonthCardHint, 402)            \
    X(Activity_SevenDayLogin, 403)            \
    X(Activity_SevenCarnival, 404)            \
    X(Activity_FirstChargeDoubleHint, 405)    \
    X(Activity_DailyCharge, 407)              \
    X(Activity_TotalCharge, 408)              \
    X(Activity_DiamondConsume, 409)           \
    X(Activity_TreasureBoxKey, 410)           \
    X(Activity_Point, 411)                    \
    X(Activity_Xinshou, 412)                  \
    X(Activity_Haohua, 413)                   \
    X(Activity_TreasureBoxReward, 414)        \
    X(Activity_Consume, 415)                  \
    X(Activity_Vow, 416)                      \
    X(Activity2Ticket, 508)                   \
    X(Activity_DailyGift, 603)                \
    X(Activity_Template, 610)                 \
    X(Activity_FirstCharge_Reward, 4010)      \
    X(Activity_FirstCharge_Hint, 4011)        \
    X(Activity_GrowthFoundation_Reward, 4060) \
    X(Activity_GrowthFoundation_Hint, 4061)   \
    X(Activity_Achievement_Reward, 4062)      \
    X(Draw_FreeFriend, 498)                   \
    X(Ten_Draw, 499)                          \
    X(Daily_Draw, 500)                        \
    X(VitalityHP, 509)                        \
    X(NewFans, 600)                           \
    X(GuildNewApplicant, 601)                 \
    X(BookReward, 602)                        \
    X(Limit_Gift, 604)                        \
    X(PlayMethod_DuelNew, 3001)               \
    X(PlayMethod_MonsterFestivalNew, 3002)    \
    X(PlayMethod_TrialNew, 3003)              \
    X(PlayMethod_RaidNew, 3004)               \
    X(PlayMethod_Tower, 3005)                 \
    X(PlayMethod_GuildBoss, 3006)             \
    X(PlayMethod_DuelChance, 3007)            \
    X(PlayMethod_MonsterFestivalChance, 3008) \
    X(PlayMethod_TrialChance, 3009)           \
    X(PlayMethod_RaidChance, 3010)            \
    X(PlayMethod_TowerChance, 3011)           \
    X(PlayMethod_GuildBossChance, 3012)       \
    X(PlayMethod_MonsterFestivalNewMonster, 3013)

// The fixed 32-bit type lets a derived key be held without an enumerator: artifact id 7 gives
// 14607, which can be cast to RedPointCondition and back unchanged. Numbered families mostly count
// from 1 above a round base, so Equip_Better3 is 1100 + 3 and Equip_InsertGem24 is 11300 + 24. The
// Supporter_EquipArtifact names do not work that way: their values run on in groups of three, so
// 21 is 14404, 31 is 14407 and 41 is 14410. Adding the number in the name to 14400 would give a
// wrong key there.
enum class RedPointCondition : std::int32_t {
// Turns an entry such as X(Mail_Read, 260) into "Mail_Read = 260,"; the comma left after the last
// entry is allowed in an enum.
#define ORVEX_RED_POINT_VALUE(Name, Value) Name = Value,
    // Each value is explicit, so moving an entry changes no key, only its place in
    // AllRedPointConditions. The list is not sorted by number: 120 comes after 11524. No entry
    // uses 0, so a zero-initialized condition is not a named one.
    ORVEX_RED_POINT_CONDITIONS(ORVEX_RED_POINT_VALUE)
#undef ORVEX_RED_POINT_VALUE
};

// Every named condition, in list order.
inline constexpr std::array<RedPointCondition, 214> AllRedPointConditions{
#define ORVEX_RED_POINT_ITEM(Name, Value) RedPointCondition::Name,
    ORVEX_RED_POINT_CONDITIONS(ORVEX_RED_POINT_ITEM)
#undef ORVEX_RED_POINT_ITEM
};

// Whether the number is one of the named conditions (a derived key is not).
constexpr bool IsNamedRedPoint(RedPointCondition condition) {
    // A linear scan over the list, which can also run at compile time. It relies on the array size
    // 214 being equal to the number of entries. With one entry more the array fails to compile;
    // with one fewer it compiles, but its last element becomes 0 and this loop would then report 0
    // as a named condition. Change the size together with the list.
    for (RedPointCondition c : AllRedPointConditions) {
        // The bases are entries of the list themselves, so 14600, 70000 and 71000 return true,
        // while 14601 or 70005 return false.
        if (c == condition)
            return true;
    }
    // False does not mean that a key is invalid, since derived keys end here as well.
    return false;
}

// The same number as the enumerator Supporter_Artifact_NewBase, as a plain integer so that an id
// can be added without a cast; the sum must be cast to become a RedPointCondition. Nothing ties
// the two together, so change both at once. 14600 is the highest named key below 70000, so the
// sums meet no other named key while ids stay between 1 and 55399.
inline constexpr std::int32_t SupporterArtifactNewBase = 14600;
// Repeats the enumerator of the same name; the enum is scoped, so the two names do not clash. Task
// id 12 gives 70012. The reward keys stay apart from the unlock keys only while task ids are below
// 1000, because 70000 + 1000 is already the unlock base.
inline constexpr std::int32_t HeroTaskRewardBase = 70000;
// Also equal to its enumerator, and to be changed with it. Task id 12 gives 71012, exactly 1000
// above its reward key. This is the highest named key, so an entry added above it could collide
// with a derived unlock key.
inline constexpr std::int32_t HeroTaskUnlockBase = 71000;

}  // namespace Orvex::Data
