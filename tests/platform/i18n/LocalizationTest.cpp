// Language sources, sheet imports, the current language and term look-ups.
#include <gtest/gtest.h>

#include "platform/base/FormatException.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/i18n/LanguageSource.h"
#include "platform/i18n/Localization.h"
#include "platform/io/Base64.h"
#include "platform/io/CodecError.h"

namespace platform {
namespace {

// The header has three fixed columns, then one per language with its code in brackets. The second
// term needs quoting for its commas, line breaks and doubled quotes; the third has empty Korean
// and English cells.
const char* const Sheet =
    "Key,Type,Desc,Chinese(Simplified) [zh-CN],Korean [ko],English(United States) [en-US]\n"
    "登录,Text,,登录,로그인,Log in\n"
    "\"三星解锁\",Text,\"shown, on stars\",三星解锁,\"3성\n해제\",\"Three stars\n\"\"unlock\"\"\"\n"
    "只有中文,Text,,只有中文,,\n";

// The sources, the current language and the engine are shared by the whole process, so they are
// cleared before and after each test to keep one test's terms out of the next.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        Localization::ClearSources();
        Localization::SetCurrentLanguage("");
    }
    void TearDown() override {
        Localization::ClearSources();
        Engine::Instance().Reset();
    }
};

TEST_F(LocalizationTest, ASheetImportsTermsByLanguageWithTypeDescriptionAndCodes) {
    LanguageSourceData source;
    source.ImportCsv("", Sheet, SpreadsheetUpdateMode::Replace);
    // The bracketed code and the space before it are cut from the name: "Korean [ko]" gives the
    // language "Korean" with the code "ko".
    EXPECT_EQ(source.GetLanguages(), (std::vector<std::string>{"Chinese(Simplified)", "Korean",
                                                               "English(United States)"}));
    EXPECT_EQ(source.Languages()[1].Code, "ko");
    EXPECT_EQ(source.GetTermsList(), (std::vector<std::string>{"登录", "三星解锁", "只有中文"}));
    EXPECT_EQ(source.GetTermData("三星解锁")->Description, "shown, on stars");
    EXPECT_EQ(source.TryGetTranslation("三星解锁", "Korean"), "3성\n해제");
    EXPECT_EQ(source.TryGetTranslation("三星解锁", "English(United States)"),
              "Three stars\n\"unlock\"");
    EXPECT_EQ(source.TryGetTranslation("只有中文", "Korean"),
              std::nullopt);  // an empty cell is no translation
    EXPECT_EQ(source.TryGetTranslation("登录", "English"), std::nullopt);  // names match exactly
}

TEST_F(LocalizationTest,
       ReplaceLeavesExactlyTheSheetMergeKeepsTheRestAndABrokenSheetChangesNothing) {
    LanguageSourceData source;
    source.SetTranslation("旧", "Japanese", "古い");
    // The sheet has neither this term nor a Japanese column; Merge must leave both in place.
    source.ImportCsv("", Sheet, SpreadsheetUpdateMode::Merge);
    EXPECT_EQ(source.TryGetTranslation("旧", "Japanese"), "古い");
    EXPECT_EQ(source.TryGetTranslation("登录", "Korean"), "로그인");

    // AddNewTerms skips a term that is already there, so 登录 keeps 로그인 and does not become 로그인!,
    // while 新 is added.
    source.ImportCsv("", "Key,Korean\n登录,로그인!\n新,새\n", SpreadsheetUpdateMode::AddNewTerms);
    EXPECT_EQ(source.TryGetTranslation("登录", "Korean"), "로그인");
    EXPECT_EQ(source.TryGetTranslation("新", "Korean"), "새");

    // Replace drops the old terms, so the sheet has to be parsed in full before the source is
    // touched. The old Japanese text is still there after both failures.
    EXPECT_THROW(source.ImportCsv("", "Key,Korean\n\"open", SpreadsheetUpdateMode::Replace),
                 FormatException);
    EXPECT_THROW(source.ImportCsv("", "", SpreadsheetUpdateMode::Replace), FormatException);
    EXPECT_EQ(source.TryGetTranslation("旧", "Japanese"), "古い");

    // The first argument becomes a prefix of the key: 确定 is stored as "UI/确定". Replace clears the
    // terms outside that prefix as well.
    source.ImportCsv("UI", "Key,Korean\n确定,확인\n", SpreadsheetUpdateMode::Replace);
    EXPECT_EQ(source.GetTermsList(), (std::vector<std::string>{"UI/确定"}));
    EXPECT_EQ(source.TryGetTranslation("旧", "Japanese"), std::nullopt);
}

TEST_F(LocalizationTest, TheShippedFormIsBase64OfUtf8AndReplacesEverything) {
    LanguageSourceData source;
    source.SetTranslation("旧", "Korean", "옛");
    source.ImportBase64Csv(Base64::Encode(std::string_view(Sheet)));
    EXPECT_EQ(source.TryGetTranslation("登录", "Korean"), "로그인");
    EXPECT_EQ(source.GetTermData("旧"), nullptr);

    // The two layers fail differently: text that is not Base64 raises CodecError, while good
    // Base64 holding bytes that are not UTF-8 raises FormatException. Neither changes the terms
    // already loaded.
    EXPECT_THROW(source.ImportBase64Csv("not base64!"), CodecError);
    EXPECT_THROW(source.ImportBase64Csv(Base64::Encode(std::string_view("Key,Korean\n\xFF\xFE,x"))),
                 FormatException);
    EXPECT_EQ(source.TryGetTranslation("登录", "Korean"), "로그인");
}

TEST_F(LocalizationTest, TermsTranslateInTheCurrentLanguageAndMissingOnesAreReported) {
    auto first = std::make_shared<LanguageSourceData>();
    first->ImportCsv("", Sheet, SpreadsheetUpdateMode::Replace);
    auto second = std::make_shared<LanguageSourceData>();
    second->ImportCsv(
        "", "Key,Korean,Chinese(Traditional)\n只有中文,한국어만,只有中文(繁)\n登录,두번째,登錄\n",
        SpreadsheetUpdateMode::Replace);
    Localization::AddSource(first);
    Localization::AddSource(second);
    // Adding a source again neither lists it twice nor moves it behind the second, as the look-up
    // of 登录 below shows.
    Localization::AddSource(first);
    EXPECT_EQ(Localization::Sources().size(), 2u);

    std::vector<std::string> changes;
    // The handler writes to a local of this test through a reference, so it has to be removed
    // before the test returns.
    Localization::LanguageChanged().Subscribe(
        [&](const std::string& language) { changes.push_back(language); });
    Localization::SetCurrentLanguage("Korean");
    // Setting the language it already has raises no event: "Korean" appears once in changes.
    Localization::SetCurrentLanguage("Korean");
    EXPECT_EQ(Localization::TryGetTermTranslation("登录"), "로그인");  // the first source wins
    EXPECT_EQ(Localization::TryGetTermTranslation("只有中文"),
              "한국어만");  // empty in the first: the next one
    EXPECT_EQ(Localization::TryGetTermTranslation("没有这个"), std::nullopt);
    Localization::SetCurrentLanguage("Chinese(Traditional)");
    EXPECT_EQ(Localization::TryGetTermTranslation("登录"), "登錄");
    // A language that no source offers can still be made current. The event is raised, and
    // look-ups then find nothing.
    Localization::SetCurrentLanguage("Japanese");
    EXPECT_FALSE(Localization::HasLanguage("Japanese"));
    EXPECT_EQ(Localization::TryGetTermTranslation("登录"), std::nullopt);
    EXPECT_EQ(changes, (std::vector<std::string>{"Korean", "Chinese(Traditional)", "Japanese"}));
    // Languages are listed in the order they are first met across the sources. Korean is in both
    // and appears once; Chinese(Traditional) comes last, from the second source.
    EXPECT_EQ(Localization::GetAllLanguages(),
              (std::vector<std::string>{"Chinese(Simplified)", "Korean", "English(United States)",
                                        "Chinese(Traditional)"}));
    Localization::LanguageChanged().Clear();
}

TEST_F(LocalizationTest, ALanguageBundlePrefabCarriesItsSourceAndGoneSourcesUnregister) {
    const std::string csv = "Key,Korean\n登录,로그인\n";
    // The bundle is built in memory with the CSV bytes as the prefab's content; loading the prefab
    // turns them into a LanguageSource on its root object.
    auto bundle = AssetBundle::LoadFromMemory(
        AssetBundleFile::Write({AssetBundleFile::Prefab(
            "QuilloLanguages.prefab", LanguageSource::BundlePrefabKind, AsBytes(csv))}),
        "quillolanguages.assetbundle");
    auto prefab = bundle->LoadAsset<Prefab>("QuilloLanguages.prefab");
    ASSERT_NE(prefab, nullptr);
    auto* source = prefab->Root()->GetComponent<LanguageSource>();
    ASSERT_NE(source, nullptr);
    Localization::AddSource(source->SharedData());
    Localization::SetCurrentLanguage("Korean");
    EXPECT_EQ(Localization::TryGetTermTranslation("登录"), "로그인");

    GameObject* copy = prefab->Instantiate();
    auto* copied = copy->GetComponent<LanguageSource>();
    ASSERT_NE(copied, nullptr);
    // An instance gets a data object of its own with the same terms, so registering the template's
    // data does not register the copy's.
    EXPECT_NE(copied->SharedData(), source->SharedData());
    EXPECT_EQ(copied->SourceData().TryGetTranslation("登录", "Korean"), "로그인");

    // Only the template's data was registered, so the list ends up empty. Korean is still current,
    // hence the failed look-up comes from the absent source. The pointer in source must not be
    // used after this.
    bundle->Unload(true);  // the template and its source go
    EXPECT_TRUE(Localization::Sources().empty());
    EXPECT_EQ(Localization::TryGetTermTranslation("登录"), std::nullopt);
}

}  // namespace
}  // namespace platform
