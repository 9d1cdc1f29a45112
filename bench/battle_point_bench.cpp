// Combat power of a full character record: eight worn pieces with upgrades, 24 gems, three skills
// with runes, six artifacts, ten passed blessings and eight worn blessing pieces, three line-up and
// four assisting supporters with artifacts and god words, fashions, guild and month card.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <chrono>

#include <benchmark/benchmark.h>

#include "../tests/data/hero/battle_point_record_tables.h"
#include "DataStructs/UserData.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/core/CharacterData.h"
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
#include "data/hero/BattlePointRules.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/UserDataIncludes.h"

namespace {

using namespace Orvex;
using std::to_string;

// Holds the serialized tables by table name. Publish writes an entry and the read function set in
// PublishTables looks it up. The map is a function-local static, so it outlives each benchmark,
// and publishing a table again replaces its entry.
std::map<std::string, std::string>& Bytes() {
    static std::map<std::string, std::string> bytes;
    return bytes;
}

// Turns readable JSON into the binary message form the config reader hands out, then has the table
// load it. PublishTables installs the read function before its first Publish call, and that order
// must stay, or the reload has no source for these bytes.
template <class T>
void Publish(const std::string& json) {
    // The bytes go into the map before the reload below, so that a read during the reload finds
    // the new content.
    Bytes()[T::TableName()] =
        Data::SchemaCodec::ParseJson<typename T::Message>(json).SerializeAsString();
    T::ReloadConfigStatic();
    // A table without an instance stops the run here, so no timing is taken over a table that did
    // not load.
    if (!T::Instance())
        throw std::runtime_error(T::TableName() + " did not load");
}

// The attribute ids the game values, each with a buff entry of the same key and a weight row.
constexpr std::uint32_t kAttributes[] = {100, 101, 105, 106, 110, 112, 113, 114, 116, 117,
                                         118, 127, 133, 139, 140, 141, 142, 150, 151, 152,
                                         154, 155, 156, 157, 160, 200, 201, 202, 250, 251,
                                         252, 253, 254, 255, 350, 351, 352, 400, 401, 402};

// Builds a JSON array of level rows whose value grows linearly with the level. Values(2, 5.0f)
// gives [{"Lv":1,"Value":5.000000},{"Lv":2,"Value":10.000000}]; zero levels give an empty array.
std::string Values(int levels, float base) {
    std::string s = "[";
    for (int lv = 1; lv <= levels; ++lv)
        s += (lv > 1 ? "," : "") +
             ("{\"Lv\":" + to_string(lv) + ",\"Value\":" + to_string(base * lv) + "}");
    return s + "]";
}

// Builds the tables as JSON text and publishes them. The ids tie the rows together and to the
// record made by FullCharacter, so a changed id range here has to be changed there too. In each
// loop the first row is written without a leading comma, which keeps the JSON valid.
void PublishTables() {
    // The lambda captures nothing and reads the static map, so it stays usable after this function
    // returns. A name that was not published yields nullopt instead of an empty table.
    Config::ConfigReader::SetReadFunc([](const std::string& name) -> std::optional<std::string> {
        auto it = Bytes().find(name);
        if (it == Bytes().end())
            return std::nullopt;
        return it->second;
    });
    std::string buffs = "{\"Contents\":{", points = "{\"Contents\":{";
    int row = 0;
    for (std::uint32_t id : kAttributes) {
        // These ids are fractions: they grow by 0.01 a level and are divided by 0.01, where the
        // others grow by 5 and are divided by 1. At level 3 that is 0.03 against 0.01, or 15
        // against 1.
        const bool share =
            id == 101 || id == 106 || id == 112 || id == 160 || (id >= 150 && id <= 157);
        buffs += (row ? "," : "") + ("\"" + to_string(id) + "\":{\"BuffId\":" + to_string(id) +
                                     ",\"BuffValue\":" + Values(30, share ? 0.01f : 5.0f) + "}");
        // One weight row per attribute, with the point rising from 1 to 1.5 at level 5. Id 133
        // also names 113 and 116 as related, both of which have rows of their own. AffectType is
        // the id modulo 3, so all of 0, 1 and 2 occur: 105 gives 0, 100 gives 1, 101 gives 2.
        points +=
            (row ? "," : "") + ("\"" + to_string(id) + "\":{\"BuffId\":" + to_string(id) +
                                ",\"Denominator\":" + (share ? "0.01" : "1") +
                                ",\"BuffPoint\":[{\"Lv\":1,\"Point\":1},{\"Lv\":5,\"Point\":1.5}]" +
                                (id == 133 ? ",\"RelatedBuff\":[113,116]" : "") +
                                ",\"AffectType\":" + to_string(id % 3) + "}");
        ++row;
    }
    // Skill rows: 500-519 (equipped skills, artifact skills) valued by level; 800-839 value skills.
    std::string skills = "{\"Contents\":{";
    for (int s = 0; s < 60; ++s) {
        // The first 20 rows get ids 500 to 519; from s = 20 on, 780 + s gives 800 to 839.
        const int id = s < 20 ? 500 + s : 780 + s;
        // A skill row of the first group points at itself, a value row at an attribute. The modulo
        // 28 keeps value rows to the first 28 attributes, 100 to 202: s = 20 (row 800) takes index
        // 20, id 154, and s = 28 (row 808) wraps to index 0, id 100.
        const std::uint32_t skillId = s < 20 ? static_cast<std::uint32_t>(id) : kAttributes[s % 28];
        std::string properties;
        // Ten levels with two numbers each: level 4 holds [12,4]. The skill levels FullCharacter
        // sets, 5 to 7, lie inside this range.
        for (int lv = 1; lv <= 10; ++lv) {
            properties += (lv > 1 ? "," : "") +
                          ("{\"SkillLevel\":" + to_string(lv) + ",\"SkillValue\":[{\"Value\":[" +
                           to_string(3 * lv) + "," + to_string(lv) + "]}]}");
        }
        skills += (s ? "," : "") + ("\"" + to_string(id) + "\":{\"SkillId\":" + to_string(skillId) +
                                    ",\"Properties\":[" + properties + "]}");
        // The self-pointing skills also need a weight row. Keys from 1000 up cannot collide with
        // the attribute keys, which end at 402. The comma needs no test because the attribute rows
        // are already in the string.
        if (s < 20)
            points +=
                ",\"" + to_string(1000 + s) + "\":{\"BuffId\":" + to_string(id) +
                ",\"Denominator\":1,\"BuffPoint\":[{\"Lv\":1,\"Point\":2}],\"Type\":2,\"Index\":0}";
    }
    // The added "}}" closes both Contents and the outer object, which the builder strings leave
    // open.
    Publish<Config::BuffsPropertyTable>(buffs + "}}");
    // Must come after the skill loop, which still appends weight rows to this string.
    Publish<Config::BattlePointTable>(points + "}}");
    Publish<Config::SkillTable>(skills + "}}");
    // The only row is keyed 5, the level FullCharacter gives the record.
    Publish<Config::HeroUpgradeTable>(
        R"({"Contents":{"5":{"Properties":[100,105,110,101],"RankExp":[{"Rank":1,"Exp":100},{"Rank":10,"Exp":900}]}}})");
    // The buff ids are value rows of the skill table. The second step's list holds a 0 and names
    // 802 twice, so the input includes an empty entry and a duplicate.
    Publish<Config::PromotionConfigTable>(
        R"({"Contents":{"5":{"Param":[{"BestRank":5,"Buff":[800,801]},{"BestRank":10,"Buff":[802,803,0,802]}]}}})");

    // Pieces 501 to 508, one per slot, match the eids FullCharacter puts on. The formulas are kept
    // apart, in rows keyed 1 to 5, which cover the rank 5 here and the drop level 5 of the worn
    // pieces.
    std::string equips = "{\"Contents\":{", basic = "{\"Contents\":{";
    for (int slot = 1; slot <= 8; ++slot) {
        equips += (slot > 1 ? "," : "") + ("\"" + to_string(500 + slot) +
                                           "\":{\"Type\":" + to_string(slot) + ",\"Rank\":5}");
    }
    for (int level = 1; level <= 5; ++level) {
        std::string blocks;
        for (int slot = 1; slot <= 8; ++slot) {
            // Derives a whole formula from one number: formula(110, 4) has numerator 4, constant
            // 40 and denominator 2. The level is not used, so all five rows carry the same
            // formulas.
            auto formula = [](std::uint32_t type, int n) {
                return "{\"Type\":" + to_string(type) + ",\"Numerator\":" + to_string(n) +
                       ",\"Constant\":" + to_string(10 * n) + ",\"Denominator\":2}";
            };
            blocks += (slot > 1 ? "," : "") +
                      ("{\"Slot\":" + to_string(slot) + ",\"Intrinsic\":[" + formula(100, 3) + "," +
                       formula(110, 4) + "],\"Upgrade\":[" + formula(105, 2) + "," +
                       formula(113, 1) + "],\"Special\":[" + formula(101, 1) + "," +
                       formula(250, 2) + "," + formula(252, 2) + "," + formula(116, 1) + "]}");
        }
        basic += (level > 1 ? "," : "") +
                 ("\"" + to_string(level) + "\":{\"Attribute\":[" + blocks + "]}");
    }
    Publish<Config::EquipTable>(equips + "}}");
    Publish<Config::EquipBasicTable>(basic + "}}");

    std::string gems = "{\"Contents\":{";
    for (int type = 1; type <= 3; ++type) {
        for (int level = 1; level <= 10; ++level) {
            // The sum exceeds 2 for every pair but type 1, level 1, so just the first row goes
            // without a comma. The key encodes both parts: type 2, level 7 is 400207, and its
            // parameter names kAttributes[2], id 105.
            gems += (type + level > 2 ? "," : "") +
                    ("\"" + to_string(400000 + 100 * type + level) +
                     "\":{\"Level\":" + to_string(level) + ",\"Type\":" + to_string(type) +
                     ",\"Param\":[" + to_string(kAttributes[type]) + ",100]}");
        }
    }
    Publish<Config::GemTable>(gems + "}}");

    // Three tables are filled in one walk because they share the piece ids: 700000 + 100 * b + p,
    // so blessing 3, position 5 is 700305. Each piece needs its suit row and its item row, and its
    // blessing lists it.
    std::string bless = "{\"Contents\":{", suits = "{\"Contents\":{", items = "{\"Contents\":{";
    for (int b = 1; b <= 11; ++b) {
        std::string property;
        for (int p = 1; p <= 8; ++p) {
            const std::string piece = to_string(700000 + 100 * b + p);
            property += (p > 1 ? "," : "") + piece;
            suits += (b + p > 2 ? "," : "") +
                     ("\"" + piece + "\":{\"Suit\":" + to_string(b) +
                      ",\"Position\":" + to_string(p) + ",\"Property\":[100,105]}");
            items += (b + p > 2 ? "," : "") + ("\"" + piece + "\":{\"Rank\":4}");
        }
        // The extra attributes come at 2, 4 and 8 pieces; a full set of eight reaches the last
        // group.
        bless += (b > 1 ? "," : "") + ("\"" + to_string(b) + "\":{\"BlessProperty\":[" + property +
                                       "],\"Add\":[{\"Group\":2,\"AddParam\":101},{\"Group\":4,"
                                       "\"AddParam\":110},{\"Group\":8,\"AddParam\":160}]}");
    }
    Publish<Config::BlessTable>(bless + "}}");
    Publish<Config::BlessSuitConfigTable>(suits + "}}");
    Publish<Config::ItemTable>(items + "}}");

    std::string artifacts = "{\"Contents\":{";
    for (int a = 1; a <= 6; ++a) {
        std::string rows;
        // The ids refer to rows of the skill table above: n = 2 names value rows 802 and 812 and
        // skill 512. The AttackValue list below ends in a 0, another empty entry in the input.
        for (int n = 1; n <= 5; ++n) {
            rows +=
                (n > 1 ? "," : "") +
                ("{\"Number\":" + to_string(n) + ",\"Level\":4,\"Buff\":[" + to_string(800 + n) +
                 "," + to_string(810 + n) + "],\"Skill\":[" + to_string(510 + n) + "]}");
        }
        artifacts += (a > 1 ? "," : "") + ("\"" + to_string(a) + "\":{\"ID\":" + to_string(a) +
                                           ",\"AttackValue\":[100,105,0],\"Features\":[110],"
                                           "\"AddBuff\":101,\"Attributes\":[" +
                                           rows + "]}");
    }
    Publish<Config::ArtifactTable>(artifacts + "}}");

    std::string supporters = "{\"Contents\":{";
    // The modulos spread the seven supporters over the kinds. Quality runs through 3, 4 and 5,
    // each of which has a row in the upgrade table below; supporter 1004 gets quality 4, attack
    // type 1 and career 5.
    for (int s = 1; s <= 7; ++s) {
        supporters +=
            (s > 1 ? "," : "") +
            ("\"" + to_string(1000 + s) + "\":{\"Quality\":" + to_string(3 + s % 3) +
             ",\"AtkType\":" + to_string(1 + s % 2) + ",\"Career\":" + to_string(1 + s % 6) +
             ",\"Property\":{\"AttackSpeed\":116,\"AttackRatio\":127,\"Attack\":[100,100,100],"
             "\"SkillPower\":[105,105],\"Life\":[110],\"Critic\":[113],\"TeamBuffs\":[400,401,350]}"
             ","
             "\"Ratio\":{\"Attack\":1.2,\"SkillPower\":0.8,\"Life\":1.5}}");
    }
    Publish<Config::SupportTable>(supporters + "}}");
    // Both steps, 100 and 1000, enclose the 500 experience FullCharacter gives each supporter.
    Publish<Config::SupportUpgradeTable>(
        R"({"Contents":{"3":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":10,"Exp":1000}]},
    "4":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":10,"Exp":1000}]},"5":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":10,"Exp":1000}]}}})");
    std::string sartifacts = "{\"Contents\":{";
    for (int a = 1; a <= 10; ++a) {
        sartifacts += (a > 1 ? "," : "") +
                      ("\"" + to_string(3000 + a) + "\":{\"Rank\":4,\"Properties\":[100,110,351]}");
    }
    Publish<Config::SupportArtifactTable>(sartifacts + "}}");
    std::string words = "{\"Contents\":{";
    // The item ids 300001 to 300012 are what the compounds below refer to. Word 12 takes
    // kAttributes[12], id 133.
    for (int w = 1; w <= 12; ++w) {
        words +=
            (w > 1 ? "," : "") + ("\"" + to_string(w) + "\":{\"ItemId\":" + to_string(300000 + w) +
                                  ",\"Buff\":[" + to_string(kAttributes[w]) + "]}");
    }
    Publish<Config::WordsTable>(words + "}}");
    std::string levels;
    for (int lv = 1; lv <= 5; ++lv) {
        levels += (lv > 1 ? "," : "") + ("{\"Level\":" + to_string(lv));
        // lv + c runs from 2 to 11, so the ids run from 300003 to 300012 and each has a word row:
        // level 3, compound 4 gives 300008.
        for (int c = 1; c <= 6; ++c)
            levels += ",\"Compound" + to_string(c) + "\":" + to_string(300000 + (lv + c) % 12 + 1);
        levels += "}";
    }
    // Both rows share the same level list and differ in their properties; the god words of
    // FullCharacter alternate between them.
    Publish<Config::GodWordsTable>("{\"Contents\":{\"1\":{\"Property\":[100,105],\"GodWords\":[" +
                                   levels +
                                   "]},"
                                   "\"2\":{\"Property\":[110],\"GodWords\":[" +
                                   levels + "]}}}");
    Publish<Config::ShowTable>(
        R"({"Contents":{"1":{"Type":1,"Buff":100},"2":{"Type":2,"Buff":105},"3":{"Type":3,"Buff":250},"4":{"Type":4,"Buff":110}}})");
    // Ignores its argument and returns three value rows of the skill table, so the guild's share
    // is fixed whatever guild level the record has.
    Config::BattlePointRules::SetGuildSkillsSource([](std::uint32_t) {
        return std::vector<std::uint32_t>{803, 804, 805};
    });
}

// Fills a record with ids that PublishTables has rows for. Things are first added to the character
// and then selected by setting their id in the record's worn or line-up fields; both halves are
// needed.
std::shared_ptr<Data::CharacterData> FullCharacter() {
    auto c = std::make_shared<Data::CharacterData>();
    c->InitCache();
    // A reference, so the setters below change the character's own record and not a copy.
    Data::CharacterDataProto& r = c->Record();
    r.set_level(5);
    r.set_internallevel(2);
    r.set_currentlevel(8);
    r.set_guildlevel(4);
    // Reflection lets one loop reach the numbered fields. FindFieldByName returns null for an
    // unknown name, so the spelling and case must match the message definition exactly.
    const auto* reflection = r.GetReflection();
    const auto* descriptor = r.GetDescriptor();
    for (std::uint32_t slot = 1; slot <= 8; ++slot) {
        Data::EquipProto e;
        e.set_id(slot);
        e.set_eid(500 + slot);
        e.set_level(20);
        e.set_droplevel(5);
        c->AddEquip(e);
        // The Equip field holds the piece's own id, here equal to the slot, not its table id 500 +
        // slot.
        reflection->SetUInt32(&r, descriptor->FindFieldByName("Equip" + to_string(slot)), slot);
        reflection->SetUInt32(&r, descriptor->FindFieldByName("Upgrade" + to_string(slot)), 15);
        // 701101 to 701108 are the eight pieces of blessing 11, the last row, which leaves ten
        // blessings below it.
        reflection->SetUInt32(&r, descriptor->FindFieldByName("BlessSuit" + to_string(slot)),
                              701100 + slot);
    }
    for (std::uint32_t socket = 1; socket <= 24; ++socket) {
        // Types stay within 1 to 3 and levels within 1 to 10, as in the gem table: socket 24 gets
        // 400105. The pairs would repeat after 30 sockets, so all 24 gems differ.
        reflection->SetUInt32(&r, descriptor->FindFieldByName("Gem" + to_string(socket)),
                              400000 + 100 * (1 + socket % 3) + 1 + socket % 10);
    }
    for (std::uint32_t s = 0; s < 3; ++s) {
        c->AddSkill(500 + s);
        // The skill is fetched again by id because the add must come first. Levels are 5, 6 and 7,
        // and the middle skill has rune 0 while the others have 9000 and 9002.
        c->GetSkillById(500 + s)->set_level(5 + s);
        c->GetSkillById(500 + s)->set_rune(s == 1 ? 0 : 9000 + s);
    }
    r.set_skill1(500);
    r.set_skill2(501);
    r.set_skill3(502);
    for (std::uint32_t a = 1; a <= 6; ++a) {
        c->AddArtifact(a);
        c->GetArtifactById(a)->set_level(6 + a);
    }
    r.set_artifact(3);
    // Each supporter gets an artifact and a god word whose own id is s; the eids are the table
    // rows. Supporter 1002 thus links artifact 2 of row 3002 and god word 2 of row 1.
    for (std::uint32_t s = 1; s <= 7; ++s) {
        const std::uint32_t id = 1000 + s;
        c->AddSupporter(id);
        Data::SupporterProto* supporter = c->GetSupporterById(id);
        supporter->set_exp(500);
        supporter->set_skilllevel(2 + s % 3);
        supporter->add_passiveskills(800 + s);
        Data::SupporterArtifactProto artifact;
        artifact.set_id(s);
        artifact.set_eid(3000 + s);
        artifact.set_level(4);
        c->AddSupporterArtifact(artifact);
        supporter->set_supporterartifact(s);
        Data::GodWordProto godWord;
        godWord.set_id(s);
        godWord.set_eid(1 + s % 2);
        godWord.set_level(3);
        godWord.set_inserted1(true);
        godWord.set_inserted4(true);
        c->AddGodWord(s, godWord);
        c->GetGodWord(s)->set_level(3);
        supporter->set_godwordid(s);
    }
    // The seven supporters are shared out without overlap, three here and four assisting.
    r.set_supporter1(1001);
    r.set_supporter2(1002);
    r.set_supporter3(1003);
    r.set_assistsupporter0(1004);
    r.set_assistsupporter1(1005);
    r.set_assistsupporter2(1006);
    r.set_assistsupporter3(1007);
    // Sets the worn fashions without listing them as owned; the comparison benchmark below adds
    // that list to its copy.
    r.set_fashion1(1);
    r.set_fashion2(2);
    r.set_fashion3(3);
    r.set_fashion4(4);
    return c;
}

// The tables and the character are built once, before the loop, so the timing covers the valuation
// and its dictionary alone.
void BM_CalculateBattlePointFullCharacter(benchmark::State& state) {
    PublishTables();
    // A named local, so it lasts until the benchmark ends; a temporary would be destroyed before
    // the first valuation.
    Config::BattlePointTest::InstalledGearRecordTables recordTables;
    auto c = FullCharacter();
    std::uint32_t power = 0;
    for (auto _ : state) {
        // A new dictionary for each valuation, so no entries carry over; its construction and
        // destruction are part of the measured time.
        Config::BattlePointRules::BuffDictionary buffs;
        power = Config::BattlePointRules::CalculateBattlePoint(*c, &buffs);
        benchmark::DoNotOptimize(power);
        benchmark::DoNotOptimize(buffs);
    }
    state.counters["combat_power"] = power;
}
// The fixed count keeps the library from choosing its own number of iterations.
BENCHMARK(BM_CalculateBattlePointFullCharacter)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// The same full character as a player model filled from its record, read through the model's
// view, beside the record's own view in the same run: 100,000 valuations each, and their ratio.
void BM_CalculateBattlePointFullUserDataBesideRecord(benchmark::State& state) {
    PublishTables();
    Config::BattlePointTest::InstalledGearRecordTables recordTables;
    auto c = FullCharacter();
    // The model shows only fashions the player owns: give the record its four.
    Data::CharacterDataProto record = c->Record();
    for (std::uint32_t f = 1; f <= 4; ++f)
        record.add_fashions()->set_id(f);
    // The model is filled from the copy with the owned fashions, while c keeps its record without
    // them.
    Data::UserData model;
    model.InitWithProto(record);
    const int kRuns = static_cast<int>(state.range(0));
    // Takes the common interface, so the same loop times both views. It returns the total
    // microseconds of all runs, not the time of one, together with the last power.
    auto time = [kRuns](const Data::ICharacterData& view) {
        const auto start = std::chrono::steady_clock::now();
        std::uint32_t power = 0;
        for (int i = 0; i < kRuns; ++i) {
            Config::BattlePointRules::BuffDictionary buffs;
            power = Config::BattlePointRules::CalculateBattlePoint(view, &buffs);
            benchmark::DoNotOptimize(power);
        }
        return std::pair{
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count(),
            power};
    };
    // record_us and model_us are totals: with 100,000 runs, 250,000 us means 2.5 us a valuation.
    // The run count cancels out in the ratio.
    for (auto _ : state) {
        const auto [recordUs, recordPower] = time(*c);
        const auto [modelUs, modelPower] = time(model);
        state.counters["record_us"] = recordUs;
        state.counters["model_us"] = modelUs;
        state.counters["model_over_record"] = modelUs / recordUs;
        // Tells whether the ratio compares equal work: 0 means the two views were valued
        // differently.
        state.counters["same_power"] = recordPower == modelPower ? 1 : 0;
    }
}
// One iteration is enough because the lambda repeats the valuation itself. The time the library
// reports covers both views together, so the counters are what to read.
BENCHMARK(BM_CalculateBattlePointFullUserDataBesideRecord)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
