// The rows of the small combat-power game of battle_point_fixture.h.
#include "battle_point_fixture.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/WordsTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"

namespace Orvex::Config::BattlePointTest {

// Publishes one table after another from JSON literals. The rows refer to one another by number,
// and two kinds of number must be kept apart: lists such as Properties or AttackValue name a row
// key of BuffsPropertyTable, while BuffId and an equipment Type name the attribute itself. Key 2
// thus leads to attribute 105, and key 3 to 110. The tower fixture calls this first and then adds
// tables whose rows point at buff entries 1 and 2 and at skills 901 and 911, so renumbering a row
// here also breaks expectations worked out by hand elsewhere.
void BattlePointWorld::LoadWorld() {
    // Buff entries: key -> attribute. 1: 100 = 10 × level, 2: 105 = level (levels 1-10), 3: 110 = 100,
    // 4: 101 = 0.1, 5: 130 = 1000, 6: 131 = 2000, 7: 250 = 2, 8: 350 = 3 (levels 1 only).
    Load<BuffsPropertyTable>(R"({"Contents":{
    "1":{"BuffId":100,"BuffValue":[{"Lv":1,"Value":10},{"Lv":2,"Value":20},{"Lv":3,"Value":30},{"Lv":4,"Value":40},
      {"Lv":5,"Value":50},{"Lv":6,"Value":60},{"Lv":7,"Value":70},{"Lv":8,"Value":80},{"Lv":9,"Value":90},{"Lv":10,"Value":100}]},
    "2":{"BuffId":105,"BuffValue":[{"Lv":1,"Value":1},{"Lv":2,"Value":2},{"Lv":3,"Value":3},{"Lv":4,"Value":4},
      {"Lv":5,"Value":5},{"Lv":6,"Value":6},{"Lv":7,"Value":7},{"Lv":8,"Value":8},{"Lv":9,"Value":9},{"Lv":10,"Value":10}]},
    "3":{"BuffId":110,"BuffValue":[{"Lv":1,"Value":100}]},
    "4":{"BuffId":101,"BuffValue":[{"Lv":1,"Value":0.1}]},
    "5":{"BuffId":130,"BuffValue":[{"Lv":1,"Value":1000}]},
    "6":{"BuffId":131,"BuffValue":[{"Lv":1,"Value":2000}]},
    "7":{"BuffId":250,"BuffValue":[{"Lv":1,"Value":2}]},
    "8":{"BuffId":350,"BuffValue":[{"Lv":1,"Value":3}]}}})");
    // Weights at promotion level 1 (and 4 for the tower): 100 × 1, 105 × 2, 110 ÷ 2; 130 counts for
    // magic supporters only, 131 for physical ones; 501 is a skill row; 350 is valued as it stands.
    Load<BattlePointTable>(R"({"Contents":{
    "1":{"BuffId":100,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":1},{"Lv":4,"Point":10}],"Type":1},
    "2":{"BuffId":105,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":2}],"Type":1},
    "3":{"BuffId":110,"Denominator":2,"BuffPoint":[{"Lv":1,"Point":1}],"Type":1},
    "4":{"BuffId":130,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":1}],"Type":1,"AffectType":2},
    "5":{"BuffId":131,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":1}],"Type":1,"AffectType":1},
    "6":{"BuffId":501,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":1}],"Type":2,"Index":0},
    "7":{"BuffId":350,"Denominator":1,"BuffPoint":[{"Lv":1,"Point":1}],"Type":1}}})");
    // Skills: 501 an equipped skill; 601 a promotion buff (105 + 7); 2003 an artifact attribute (110
    // + 10 × stage); 2001 an artifact skill; 801 and 802 supporter passives (100 + 5, and one above
    // 500, and 803 with id 500 itself); 901 the tower passive (105 + stage); 911 a weekly buff (100 + 4).
    Load<SkillTable>(R"({"Contents":{
    "501":{"SkillId":501,"Properties":[{"SkillLevel":1,"SkillValue":[{"Value":[40]}]},{"SkillLevel":2,"SkillValue":[{"Value":[60]}]}]},
    "601":{"SkillId":105,"Properties":[{"SkillLevel":1,"SkillValue":[{"Value":[7]}]}]},
    "2003":{"SkillId":110,"Properties":[{"SkillLevel":1,"SkillValue":[{"Value":[10]}]},
      {"SkillLevel":2,"SkillValue":[{"Value":[20]}]},{"SkillLevel":3,"SkillValue":[{"Value":[30]}]}]},
    "2001":{"SkillId":2001,"Properties":[{"SkillLevel":1,"SkillValue":[{"Value":[1]}]}]},
    "801":{"SkillId":100,"Properties":[{"SkillLevel":1,"SkillValue":[{"Value":[5]}]}]},
    "802":{"SkillId":501,"Properties":[{"SkillLevel":1,"SkillValue":[{"Value":[5]}]}]},
    "803":{"SkillId":500,"Properties":[{"SkillLevel":1,"SkillValue":[{"Value":[9]}]}]},
    "901":{"SkillId":105,"Properties":[{"SkillLevel":1,"SkillValue":[{"Value":[1]}]},{"SkillLevel":2,"SkillValue":[{"Value":[2]}]}]},
    "911":{"SkillId":100,"Properties":[{"SkillLevel":1,"SkillValue":[{"Value":[4]}]}]}}})");
    // Level 1 has no Properties list while level 2 names buff entries 1 and 2, so the level
    // decides whether a rank brings attributes 100 and 105.
    Load<HeroUpgradeTable>(R"({"Contents":{
    "1":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":250},{"Rank":3,"Exp":450}]},
    "2":{"Properties":[1,2],"RankExp":[{"Rank":1,"Exp":500},{"Rank":2,"Exp":1200},{"Rank":3,"Exp":2100}]}}})");
    // The first Buff list holds 601 twice with a 0 between, which gives readers both an empty
    // place and a repeat to deal with. Two stages have no Buff list at all. Within a level the
    // stages stand in rising BestRank order.
    Load<PromotionConfigTable>(R"({"Contents":{
    "1":{"Param":[{"BestRank":3,"Buff":[601,0,601]},{"BestRank":5}]},
    "2":{"Param":[{"BestRank":1},{"BestRank":3,"Buff":[601]}]}}})");
    // Equipment 11: slot 1 rank 2; 13: slot 1 rank 1; 14: slot 1 rank 5; 15: slot 2, whose own
    // attribute divides by 0.
    Load<EquipTable>(
        R"({"Contents":{"11":{"Type":1,"Rank":2},"13":{"Type":1,"Rank":1},"14":{"Type":1,"Rank":5},
    "15":{"Type":2,"Rank":1}}})");
    // The two Special entries share attribute 110 but have constants far apart, 7 and 1000, so a
    // total shows which of them was read. In slot 2 the zero divisor is in the first Intrinsic
    // entry alone; the second, 4 over 1, is well formed, which tells a failure of one entry from a
    // failure of the whole list.
    Load<EquipBasicTable>(R"({"Contents":{"1":{"Attribute":[
    {"Slot":1,"Intrinsic":[{"Type":100,"Numerator":10,"Constant":100,"Denominator":1}],
     "Upgrade":[{"Type":105,"Numerator":5,"Constant":0,"Denominator":2}],
     "Special":[{"Type":110,"Numerator":0,"Constant":7,"Denominator":1},{"Type":110,"Numerator":0,"Constant":1000,"Denominator":1}]},
    {"Slot":2,"Intrinsic":[{"Type":100,"Numerator":1,"Constant":1,"Denominator":0},{"Type":105,"Numerator":0,"Constant":4,"Denominator":1}]}]}}})");
    // Both gems are of type 1; they differ in level and in the length of Param, one entry against
    // two.
    Load<GemTable>(
        R"({"Contents":{"400102":{"Level":2,"Type":1,"Param":[2]},"400103":{"Level":3,"Type":1,"Param":[2,1]}}})");
    // Blessing 1 has passed: its suit entry and both tiers count. Blessing 2 is current: pieces
    // 700201-700208 are rank-4 items, 700211-700213 rank 3.
    Load<BlessTable>(R"({"Contents":{
    "1":{"BlessProperty":[700101],"Add":[{"Group":2,"AddParam":2},{"Group":4,"AddParam":4}]},
    "2":{"Add":[{"Group":2,"AddParam":2},{"Group":4,"AddParam":2},{"Group":8,"AddParam":2}]}}})");
    // The text stays open here: the literal closes the row 700101 but neither Contents nor the
    // document, so rows can be appended with a leading comma until the two braces are added at
    // loading.
    std::string suits = R"({"Contents":{"700101":{"Property":[1],"Suit":1,"Position":1})";
    // Unlike the suits, this text starts without a row, so the first one appended must not bring a
    // comma.
    std::string items = R"({"Contents":{)";
    for (int p = 1; p <= 8; ++p) {
        // Tens and units are written separately to keep the position two digits wide: 1 gives
        // 700201 and 8 gives 700208. Without the padding the key for position 1 would be 70021.
        suits += ",\"7002" + std::to_string(p / 10) + std::to_string(p % 10) +
                 "\":{\"Property\":[2],\"Suit\":2,\"Position\":" + std::to_string(p) + "}";
        // The item row has the same key as the suit piece, because a piece's rank is held in
        // ItemTable and not in its suit row. 700101 gets no item row.
        items += std::string(p == 1 ? "" : ",") + "\"7002" + std::to_string(p / 10) +
                 std::to_string(p % 10) + "\":{\"Rank\":4}";
    }
    // These pieces fill positions 1 to 3 of suit 2 a second time, with the same Property, so only
    // the item rank tells 700211 from 700201. Both texts already hold rows, hence the
    // unconditional commas.
    for (int p = 1; p <= 3; ++p) {
        suits += ",\"70021" + std::to_string(p) +
                 "\":{\"Property\":[2],\"Suit\":2,\"Position\":" + std::to_string(p) + "}";
        items += ",\"70021" + std::to_string(p) + "\":{\"Rank\":3}";
    }
    // The two braces close Contents and the document.
    Load<BlessSuitConfigTable>(suits + "}}");
    Load<ItemTable>(items + "}}");
    // Artifacts (by ID): 7 and 1000 alike, 9 another; each gives base buff 100 + 10, attribute 2003
    // from its first row and skill 2001; 7's extra buff is 101 + 0.1.
    const std::string rows =
        R"("Attributes":[{"Number":1,"Level":2,"Buff":[2003],"Skill":[2001]},{"Number":2,"Level":2,"Buff":[0]}])";
    // The third artifact sits under key 19 with ID 9, so looking it up by key and by ID give
    // different answers; for the other two both numbers agree. The shared rows are spliced between
    // a trailing comma and the closing brace of each entry, which keeps the attributes of all
    // three identical.
    Load<ArtifactTable>(R"({"Contents":{"7":{"ID":7,"AttackValue":[1,0],"AddBuff":4,)" + rows +
                        R"(},"1000":{"ID":1000,"AttackValue":[1],)" + rows +
                        R"(},"19":{"ID":9,"AttackValue":[1],)" + rows + "}}}");
    // Supporters: 1001 physical, 1002 magic; 1001 gives the team 101 + 0.1 per skill level entry.
    Load<SupportTable>(R"({"Contents":{
    "1001":{"Quality":3,"AtkType":1,"Property":{"Attack":[1],"SkillPower":[2],"Life":[3],"Critic":[2],"TeamBuffs":[4]},
            "Ratio":{"Attack":2,"SkillPower":1,"Life":0.5}},
    "1002":{"Quality":4,"AtkType":2,"Property":{"AttackRatio":5,"AttackSpeed":6,"Attack":[1,1],"SkillPower":[2],"Life":[3],"Critic":[2]},
            "Ratio":{"Attack":1,"SkillPower":1,"Life":1}}}})");
    // Entry 2 has values for levels 1 to 10 but entry 8 for level 1 alone, so above level 1 the
    // second property has no value to give.
    Load<SupportArtifactTable>(R"({"Contents":{"3001":{"Rank":3,"Properties":[2,8]}}})");
    // Keys and ItemIds differ, and the god words name their parts by ItemId: 300002 is the row
    // with key 2. Parts 4 to 6 have no Buff and serve as fillers, so a level can list six parts
    // and still grant one or two buffs. Part 2 appears at level 1 and again at level 3.
    Load<WordsTable>(
        R"({"Contents":{"1":{"ItemId":300001,"Buff":[1]},"2":{"ItemId":300002,"Buff":[2]},
    "3":{"ItemId":300003,"Buff":[3]},"4":{"ItemId":300004},"5":{"ItemId":300005},"6":{"ItemId":300006}}})");
    // God word 1: always 105 + 1; each level's parts 300001-300006 (level 1 gives 100 + 10 and
    // 105 + 1 through parts 1 and 2, level 2 part 3: 110 + 100).
    Load<GodWordsTable>(R"({"Contents":{"1":{"Property":[2],"GodWords":[
    {"Level":1,"Compound1":300001,"Compound2":300002,"Compound3":300004,"Compound4":300004,"Compound5":300005,"Compound6":300006},
    {"Level":2,"Compound1":300003,"Compound2":300004,"Compound3":300004,"Compound4":300004,"Compound5":300005,"Compound6":300006},
    {"Level":3,"Compound1":300004,"Compound2":300002,"Compound3":300004,"Compound4":300004,"Compound5":300005,"Compound6":300006}]}}})");
    // Buff 7 leads to attribute 250, which has no weight row. Buff 99 of the second row matches no
    // buff entry, so code that looked it up regardless of Type would find nothing.
    Load<ShowTable>(R"({"Contents":{"1":{"Type":1,"Buff":7},"2":{"Type":2,"Buff":99}}})");
}

}  // namespace Orvex::Config::BattlePointTest
