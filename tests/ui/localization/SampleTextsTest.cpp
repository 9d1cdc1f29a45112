// Every text the client can show reads as text: each text id the code names has a real text in the
// id table, and each term key the sample tables give to a translated field has a translation in
// every language of the local server's language sheet and in the sheet the client ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/i18n/LanguageSourceData.h"
#include "platform/i18n/SpreadsheetUpdateMode.h"
#include "support/CheckoutPaths.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::UI {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path Checkout() {
    return fs::path(TestSupport::SourceDir());
}

// The ids the sources name: literal arguments of the id look-ups and constants whose names say
// they hold a text or a title. Numbers below 1000 are counts and limits, never ids.
std::map<int, std::string> IdsTheSourcesName() {
    static const std::regex call(R"((?:GetTransResultById|FormatById|GetTransKeyById)\(\s*(\d+))");
    static const std::regex constant(R"((\w*(?:Text|TEXT|Title)\w*)\s*=\s*(\d+))");
    std::map<int, std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(Checkout() / "src")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h")
            continue;
        std::istringstream lines(ReadFile(entry.path()));
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            const bool looksUp = line.find("ById(") != std::string::npos;
            const bool declares = line.find("constexpr") != std::string::npos;
            if (!looksUp && !declares)
                continue;
            const std::string where =
                fs::relative(entry.path(), Checkout()).string() + ":" + std::to_string(number);
            const std::regex& pattern = looksUp ? call : constant;
            const int group = looksUp ? 1 : 2;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), pattern);
                 it != std::sregex_iterator(); ++it) {
                const int id = std::stoi((*it)[group].str());
                if (id >= 1000)
                    ids.emplace(id, where);
            }
        }
    }
    return ids;
}

bool IsPlaceholder(const std::string& text) {
    return text.empty() || text.front() == '#' ||
           text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(SampleTextsTest, EveryIdTheCodeNamesHasARealText) {
    const auto& all = TranslationManager::All();
    for (const auto& [id, text] : all)
        EXPECT_FALSE(IsPlaceholder(text)) << id << " holds \"" << text << "\"";

    const auto named = IdsTheSourcesName();
    // The scan must see the look-ups and constants, or it checks nothing.
    ASSERT_GT(named.size(), 400u);
    for (const int id : {10099, 10263, 10922, 10503, 10322, 30018})
        EXPECT_TRUE(named.contains(id)) << id;
    for (const auto& [id, where] : named)
        EXPECT_TRUE(all.contains(id)) << where << " names " << id << ", which has no text";
}

TEST(SampleTextsTest, TheQuotedTextsAreTheSystemsOwn) {
    const auto& all = TranslationManager::All();
    EXPECT_EQ(all.at(10360), "您已经拥有该英雄，重复选择会替换掉原英雄，是否继续？");
    EXPECT_EQ(all.at(10528), "等级提升到{0}级");
    EXPECT_EQ(all.at(10519), "当前进度 {0}试练塔{1}层");
    EXPECT_EQ(all.at(10718), "热心的冒险者");
    EXPECT_EQ(all.at(10733),
              "装备中武具更换确认\n\n\n\n该武具当前由{0}装备→更换后由{1}装备\n\n\n"
              "是否更换武具的装备对象？");
}

// The fields of the sample tables the client shows through the term look-up ("*": every field).
const std::map<std::string, std::set<std::string>>& TranslatedFields() {
    static const std::map<std::string, std::set<std::string>> fields = {
        {"Activity", {"Button", "Des", "Name", "Mission"}},
        {"ActivityCharge", {"Des", "Mission"}},
        {"ActivityPoint", {"Des"}},
        {"ActivitySummer", {"Des"}},
        {"ActivityTreasure", {"Des"}},
        {"Artifact", {"Desc", "Name"}},
        {"BattlePoint", {"Name"}},
        {"Bless", {"Des", "Name"}},
        {"BonusHunter", {"Description", "MapName"}},
        {"BossFightConfig", {"BossDescription"}},
        {"Building", {"Des", "Maxdes", "Name"}},
        {"ChestConfig", {"ChestQuality"}},
        {"DailyTaskConfig", {"TaskDescription"}},
        {"DialogText", {"Dialog", "Speaker"}},
        {"DrawActivity", {"Des", "Name"}},
        {"Equip", {"Des", "Name"}},
        {"FestivalReward", {"Detail"}},
        {"GameStartActivity", {"List", "TargetDescription"}},
        {"Gift", {"Desc"}},
        {"GodWords", {"Name"}},
        {"GrowthTaskConfig", {"Desc"}},
        {"GuideEntryConfig", {"BtnName"}},
        {"GuildBoss", {"Description", "StageName", "Title"}},
        {"GuildMission", {"Des"}},
        {"HeroGrowthConfig", {"Chapter", "Mission", "Task"}},
        {"HeroTaskConfig", {"Name"}},
        {"Hunter", {"Des", "Name"}},
        {"Item", {"Des", "From", "Name"}},
        {"ItemTypeConfig", {"*"}},
        {"LimitGift", {"Name"}},
        {"LoadingConfig", {"CV", "Name", "SupporterName"}},
        {"MainActivity", {"FreeName", "StoryName"}},
        {"MapStyleConfig", {"Name"}},
        {"Mission", {"Des", "Name"}},
        {"MonsterProperty", {"Name"}},
        {"PVPConfig", {"Description"}},
        {"PushConfig", {"Description"}},
        {"ResourceRaid", {"Name"}},
        {"SaleGift", {"Name"}},
        {"SearchTask", {"TaskDescription"}},
        {"Secretary", {"Des", "Title"}},
        {"Show", {"Des", "Name"}},
        {"SingleBoss", {"Description", "StageName"}},
        {"Skill", {"Description", "Name"}},
        {"SkillUnlock", {"Des"}},
        {"Sociaty", {"Name"}},
        {"Story", {"Text"}},
        {"Support", {"Des", "First", "RealName"}},
        {"SystemUnlockConfig", {"NewFunction"}},
        {"TeamWork", {"Description", "MapName", "RecommendTeam"}},
        {"TeamWorkSolo", {"Description", "MapName"}},
        {"TrialConfig", {"MapName"}},
        {"UnlockConditions", {"Description"}},
        {"Vip", {"Desc"}},
        {"WorldBoss", {"Description", "StageName"}},
    };
    return fields;
}

// A term key as the tables write one: ASCII words joined by underscores, perhaps with a
// placeholder ("carnival_1_{0}"). Chinese values are texts of the source language already.
bool IsTermKey(const std::string& value) {
    static const std::regex key(R"([A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9{}]+)+)");
    return std::regex_match(value, key);
}

// The term keys (or, with allTexts, every non-empty text) of the wanted fields, each with where.
void CollectTerms(const nlohmann::json& node, const std::string& field,
                  const std::set<std::string>& wanted, const std::string& where,
                  std::map<std::string, std::string>& terms, bool allTexts = false) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items())
            CollectTerms(value, name, wanted, where + "." + name, terms, allTexts);
    } else if (node.is_array()) {
        for (const auto& value : node)
            CollectTerms(value, field, wanted, where, terms, allTexts);
    } else if (node.is_string() && (wanted.contains("*") || wanted.contains(field))) {
        const std::string value = node.get<std::string>();
        if (IsTermKey(value) || (allTexts && !value.empty()))
            terms.emplace(value, where);
    }
}

TEST(SampleTextsTest, EveryTermTheSampleTablesShowIsTranslatedInEveryLanguage) {
    const fs::path data = Checkout() / "tools/devserver/data";
    platform::LanguageSourceData sheet;
    sheet.ImportCsv({}, ReadFile(data / "static/OXConfig/languages.csv"),
                    platform::SpreadsheetUpdateMode::Replace);
    const std::vector<std::string> languages = sheet.GetLanguages();
    ASSERT_EQ(languages.size(), 3u);

    std::map<std::string, std::string> terms;
    for (const auto& [table, fields] : TranslatedFields()) {
        const fs::path file = data / (table + ".json");
        ASSERT_TRUE(fs::exists(file)) << file;
        CollectTerms(nlohmann::json::parse(ReadFile(file)), {}, fields, table, terms);
    }
    for (const char* named :
         {"Skill_501_Des", "boss_desc_1", "start_list_Artifact", "carnival_1_{0}",
          "building_smithy_1", "Supporter_Name_1001", "Item_Gold"})
        EXPECT_TRUE(terms.contains(named)) << named;

    // The sheet the client ships, read at start-up in the edition's own language, holds them too.
    platform::LanguageSourceData shipped;
    shipped.ImportBase64Csv(ReadFile(Checkout() / "assets/streaming/Quillo.oxcfg"));
    for (const auto& [term, where] : terms) {
        const std::string key = TranslationManager::NormaliseKey(term);
        for (const auto& language : languages) {
            const auto text = sheet.TryGetTranslation(key, language);
            EXPECT_TRUE(text && !IsTermKey(*text))
                << where << ": \"" << term << "\" has no " << language << " text";
        }
        const auto text = shipped.TryGetTranslation(key, "Korean");
        EXPECT_TRUE(text && !IsTermKey(*text)) << where << ": \"" << term << "\" is not shipped";
    }
}

// The fields some screen shows as stored, with no term look-up (a rune's name on a skill box, a
// boss's name on the HUD, a story's speaker, an item's description, an activity page's texts): their rows hold the
// text itself, which the language sheet translates for the screens that do look it up.
TEST(SampleTextsTest, TheFieldsShownAsStoredHoldTextsNotTermKeys) {
    const std::map<std::string, std::set<std::string>> stored = {
        {"Activity", {"Des", "Mission", "Name"}},
        {"ActivityCharge", {"Des", "Mission", "Name"}},
        {"Artifact", {"FeaturesDesc"}},
        {"Book", {"Chapter", "Des", "Mission", "Note", "Task"}},
        {"Gift", {"Name"}},
        {"GiftCharge", {"Name"}},
        {"GuideEntryConfig", {"DialogContent"}},
        {"GuildBoss", {"Description", "StageName"}},
        {"GuildMission", {"Des"}},
        {"Item", {"Des", "From"}},
        {"MainActivity", {"FreeName", "StoryName"}},
        {"Mission", {"Quality"}},
        {"MonsterProperty", {"Name"}},
        {"PromotionConfig", {"Description", "NextProfession", "Profession"}},
        {"ResourceRaid", {"Name"}},
        {"Secretary", {"Des", "Title"}},
        {"Show", {"GainDes"}},
        {"SingleBoss", {"Description", "StageName"}},
        {"Skill", {"Name"}},
        {"Story", {"HeroName"}},
        {"Support", {"Painter", "TitleName"}},
        {"SupportArtifact", {"Des", "Name"}},
        {"TeamWork", {"RecommendTeam"}},
        {"UnlockConditions", {"Description"}},
        {"Vip", {"Desc"}},
        {"WorldBoss", {"Description", "StageName"}},
    };
    const fs::path data = Checkout() / "tools/devserver/data";
    std::map<std::string, std::string> keys;
    for (const auto& [table, fields] : stored) {
        const fs::path file = data / (table + ".json");
        ASSERT_TRUE(fs::exists(file)) << file;
        CollectTerms(nlohmann::json::parse(ReadFile(file)), {}, fields, table, keys);
    }
    for (const auto& [key, where] : keys)
        ADD_FAILURE() << where << " holds the term key \"" << key << "\"";

    // Where another screen looks the same field up, the text is a key of the sheet.
    platform::LanguageSourceData sheet;
    sheet.ImportCsv({}, ReadFile(data / "static/OXConfig/languages.csv"),
                    platform::SpreadsheetUpdateMode::Replace);
    std::map<std::string, std::string> texts;
    for (const auto& [table, fields] : stored) {
        const auto translated = TranslatedFields().find(table);
        if (translated == TranslatedFields().end())
            continue;
        std::set<std::string> both;
        for (const auto& field : fields)
            if (translated->second.contains(field))
                both.insert(field);
        CollectTerms(nlohmann::json::parse(ReadFile(data / (table + ".json"))), {}, both, table,
                     texts, true);
    }
    EXPECT_TRUE(texts.contains("荆棘之拥符文"));
    for (const auto& [text, where] : texts) {
        const std::string key = TranslationManager::NormaliseKey(text);
        for (const auto& language : sheet.GetLanguages())
            EXPECT_TRUE(sheet.TryGetTranslation(key, language))
                << where << ": \"" << text << "\" has no " << language << " text";
    }
}

}  // namespace
}  // namespace Orvex::UI
