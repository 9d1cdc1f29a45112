#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/core/ConfigsExtensions.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/EngineLog.h"
#include "platform/i18n/LanguageSourceData.h"
#include "platform/i18n/Localization.h"
#include "platform/i18n/SpreadsheetUpdateMode.h"
#include "platform/ui/UiLocalization.h"
#include "platform/ui/UiText.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UITextTranslater.h"
#include "ui/text/TextServices.h"

namespace Orvex::UI {
namespace {

constexpr const char* English = "English(United States)";

class TranslationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::EngineLog::SetSink(
            [this](platform::LogType, const std::string& line) { Logged.push_back(line); });
        platform::Localization::ClearSources();
        source = std::make_shared<platform::LanguageSourceData>();
        source->ImportCsv({},
                          "Key,Type,Desc,English(United States)\n"
                          "登录信息已失效，请重新登陆,Text,,Your login has expired.\n"
                          "三星解锁,Text,,Unlocks at 3 stars\n"
                          "累计充值{0}元,Text,,Recharge {0} in total\n"
                          "火龙,Text,,Fire Dragon\n"
                          "{0}等级{1},Text,,{0} Lv.{1}\n"
                          "单笔充值{0}元,Text,,\"\"\"Single {0}\"\" trailing\"\n"
                          "本日累计充值{0}元,Text,,Today {0} {1}\n",
                          platform::SpreadsheetUpdateMode::Replace);
        platform::Localization::AddSource(source);
        platform::Localization::SetCurrentLanguage(English);
    }
    void TearDown() override {
        platform::Localization::ClearSources();
        platform::Localization::SetCurrentLanguage("");
        platform::EngineLog::SetSink({});
    }

    std::shared_ptr<platform::LanguageSourceData> source;
    std::vector<std::string> Logged;
};

TEST_F(TranslationManagerTest, TheIdTableHoldsEveryIdOnceInAscendingOrderWithItsGroupsConsecutive) {
    const auto& all = TranslationManager::All();
    ASSERT_EQ(all.size(), 685u);
    int previous = 0;
    for (const auto& [id, key] : all) {
        EXPECT_LT(previous, id);
        EXPECT_FALSE(key.empty()) << id;
        previous = id;
    }
    EXPECT_EQ(all.begin()->first, 1051);  // the mail menu's one four-digit id
    EXPECT_EQ(all.at(30030), "装备x{0}");
    EXPECT_EQ(all.at(10010), "三星\n解锁");
    EXPECT_EQ(all.at(10939), "层[ffffff00][-]");
    for (auto [first, last] : {std::pair{10219, 10224},
                               {10376, 10378},
                               {10390, 10391},
                               {10427, 10428},
                               {10465, 10466},
                               {10746, 10747},
                               {10801, 10802},
                               {30025, 30029}}) {
        for (int id = first; id <= last; ++id)
            EXPECT_TRUE(all.contains(id)) << id;
    }
    EXPECT_EQ(all.at(10219), "名称修改成功");
    EXPECT_EQ(all.at(10220), "名称修改失败");
    EXPECT_EQ(all.at(30029), "地狱");
}

TEST_F(TranslationManagerTest, IdsGiveTheSourceTextInChineseAndTheSheetsTranslationElsewhere) {
    platform::Localization::SetCurrentLanguage(std::string(TranslationManager::SourceLanguage));
    EXPECT_EQ(TranslationManager::GetTransResultById(10018), "登录信息已失效，请重新登陆");
    EXPECT_EQ(TranslationManager::GetTransResultById(10010), "三星\n解锁");
    EXPECT_TRUE(Logged.empty());

    EXPECT_EQ(TranslationManager::GetTransResultById(10001), "10001");
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_EQ(Logged[0], "GetTransKeyById Err,ID not exist!10001");

    platform::Localization::SetCurrentLanguage(English);
    EXPECT_EQ(TranslationManager::GetTransResultById(10018), "Your login has expired.");
    // The key is asked for without its line break and spaces.
    EXPECT_EQ(TranslationManager::GetTermTranslation("三星\n解锁"), "Unlocks at 3 stars");
    EXPECT_EQ(TranslationManager::GetTermTranslation(" 三 星\\n解锁\r\n"), "Unlocks at 3 stars");
    EXPECT_EQ(TranslationManager::NormaliseKey("\\r a\\nb\r\n\t"), "ab");
    // A term nobody translates shows as it is.
    EXPECT_EQ(TranslationManager::GetTermTranslation("无人翻译"), "无人翻译");
}

TEST_F(TranslationManagerTest, TemplatesTranslateTextsWithNumbersAndNamesInside) {
    EXPECT_EQ(TranslationManager::GetTermTranslation("累计充值100元"), "Recharge 100 in total");
    // The longer pattern wins over the one it contains; its template has no translation of its own.
    EXPECT_EQ(TranslationManager::GetTermTranslation("每日累计充值100元"), "每日累计充值100元");
    // A word group: the name is translated on its own, the number kept.
    EXPECT_EQ(TranslationManager::GetTermTranslation("火龙  等级12"), "Fire Dragon Lv.12");
    EXPECT_EQ(TranslationManager::GetTermTranslation("水龙  等级7"), "水龙 Lv.7");
    // A quoted result loses its quotes and what follows the last one.
    EXPECT_EQ(TranslationManager::GetTermTranslation("单笔充值6元"), "Single 6");
    // A translation with more placeholders than arguments keeps the extra one as written.
    EXPECT_EQ(TranslationManager::GetTermTranslation("本日累计充值30元"), "Today 30 {1}");
    EXPECT_TRUE(Logged.empty());
}

// A template is only run on terms holding its fixed text: that text must be in every match.
TEST_F(TranslationManagerTest, ATemplatesRequiredTextIsInEveryMatch) {
    using Texts = std::vector<std::string>;
    const struct {
        const char* pattern;
        Texts literals;
    } cases[] = {
        {"累计充值(\\d+)元", {"累计充值", "元"}},
        {"(\\w+)  等级(\\d+)", {"  等级"}},  // after a group
        {"佩戴后\\w+\\+(\\d+)。?",
         {"佩戴后", "+"}},  // an escaped sign is itself; "。" may be absent
        {"前往地下城第\\[[a-zA-Z0-9]{6,8}\\](\\d+)\\[-\\]层", {"前往地下城第[", "]", "[-]层"}},
        {"ab+c", {"a", "c"}},           // "b" repeats: the run ends before it
        {"x(ab(c)d)?yz", {"x", "yz"}},  // nothing inside a group counts
        {"a[(b]cd", {"a", "cd"}},       // nor inside a class, brackets and all
        {"ab|cd", {}},
        {"(?i)abc", {}},
        {"\\d+", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationManager::RequiredLiterals(c.pattern), c.literals) << c.pattern;
    // A term holding the first part of a template but not the rest is left as it is.
    EXPECT_EQ(TranslationManager::GetTermTranslation("累计充值100"), "累计充值100");
}

TEST_F(TranslationManagerTest, FormatFillsTranslatedTemplatesWithoutThrowing) {
    platform::Localization::SetCurrentLanguage(std::string(TranslationManager::SourceLanguage));
    EXPECT_EQ(TranslationManager::FormatById(10869, "金币"),
              "缺少金币\n是否花费{1}钻石购买，补足数量？");
    EXPECT_EQ(TranslationManager::FormatById(30000, 3), "3次");
    EXPECT_EQ(TranslationManager::Format("{0}{1}{2}", "a"), "a{1}{2}");
}

TEST_F(TranslationManagerTest, APathologicalTermHitsTheMatchLimitAndComesBackUnchanged) {
    const std::string term = "佩戴后攻击+1；防御+" + std::string(1800, '1') + "x%";
    EXPECT_EQ(TranslationManager::GetTermTranslation(term), term);
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_NE(Logged[0].find("match limit"), std::string::npos);
    // Beyond the subject limit the templates are not tried at all.
    const std::string longer = std::string(3000, 'a') + "  等级1";
    EXPECT_EQ(TranslationManager::GetTermTranslation(longer), longer);
    EXPECT_EQ(Logged.size(), 1u);
    // The next look-up runs normally.
    EXPECT_EQ(TranslationManager::GetTermTranslation("累计充值5元"), "Recharge 5 in total");
}

TEST_F(TranslationManagerTest, TheInstalledProvidersAnswerThroughTheTermLookup) {
    source->ImportCsv({}, "Key,Type,Desc,English(United States)\n兽族,Text,,Orcs\n",
                      platform::SpreadsheetUpdateMode::Merge);
    InstallTextServices();
    EXPECT_EQ(Flint::FlintExtensions::ToLocalization("三星\n解锁"), "Unlocks at 3 stars");
    EXPECT_EQ(platform::ui::UiLocalization::Get("累计充值9元"), "Recharge 9 in total");
    // The config helpers name races and the encounter's preset allies by text id.
    EXPECT_EQ(Config::ConfigsExtensions::ToSpecialString(MonsterRacial::Orc), "Orcs");
    UninstallTextServices();
    EXPECT_EQ(Flint::FlintExtensions::ToLocalization("三星\n解锁"), "三星\n解锁");
    EXPECT_EQ(Config::ConfigsExtensions::ToSpecialString(MonsterRacial::Orc), "兽族");
}

// The skip button's text element, translated when the translater starts.
TEST_F(TranslationManagerTest, TheTranslaterTranslatesItsTextOnceOrReportsAnEmptyOne) {
    source->ImportCsv({}, "Key,Type,Desc,English(United States)\n跳过剧情,Text,,Skip\n",
                      platform::SpreadsheetUpdateMode::Merge);
    std::vector<std::string> errors;
    const auto previous = Flint::FlintLog::SetSink(
        [&](platform::LogType type, std::string_view line, const platform::EngineObject*) {
            if (type == platform::LogType::Error && line.ends_with(UITextTranslater::EmptyText))
                errors.emplace_back(UITextTranslater::EmptyText);
        });
    struct Case {
        const char* text;
        bool japanese;
        const char* shown;  // null: left as it was, no fitter
    } cases[] = {{"跳过剧情", false, "Skip"}, {"\r\n", false, nullptr}, {"\n", true, "スキップ"}};
    platform::Engine::Instance().Reset();
    for (const Case& c : cases) {
        UITextTranslater::IsJapanese = [&c] { return c.japanese; };
        platform::GameObject* button = platform::GameObject::Create("BtnSkip");
        auto* text =
            platform::GameObject::Create("Label", button)->AddComponent<platform::ui::UiText>();
        text->SetText(c.text);
        button->AddComponent<UITextTranslater>();
        platform::Engine::Instance().Step(0.02f);
        auto* fitter = text->GetGameObject()->GetComponent<platform::ui::ContentSizeFitter>();
        EXPECT_EQ(text->Text(), c.shown ? c.shown : c.text);
        EXPECT_EQ(fitter != nullptr, c.shown != nullptr);
        if (fitter) {
            EXPECT_EQ(fitter->HorizontalFit(),
                      platform::ui::ContentSizeFitter::FitMode::PreferredSize);
            EXPECT_EQ(fitter->VerticalFit(),
                      platform::ui::ContentSizeFitter::FitMode::PreferredSize);
        }
    }
    EXPECT_EQ(errors, std::vector<std::string>(2, UITextTranslater::EmptyText));
    UITextTranslater::IsJapanese = nullptr;
    Flint::FlintLog::SetSink(previous);
    platform::Engine::Instance().Reset();
}

}  // namespace
}  // namespace Orvex::UI
