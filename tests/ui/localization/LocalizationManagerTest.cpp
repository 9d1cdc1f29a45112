/*
 * Drives the language manager through whole switches against the local server: offer, download,
 * restart notice, applied language and the choice kept for the next start. The path is the same
 * throughout: a switch to a language without data puts an offer into `messages`, running that
 * entry's callback confirms it, and a second switch after the download applies the language. The
 * tests read the outcome from the recorded messages, the integer flags in the preferences, the
 * current language, the bundle cache and the log lines. Downloads finish only while the tests step
 * the frame loop, so results are awaited, not read right after the call.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LanguageServerFixture.h"
#include "framework/AssetBundleManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Prefab.h"
#include "platform/i18n/LanguageSource.h"
#include "platform/i18n/Localization.h"
#include "platform/io/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/TranslationManager.h"
#include "ui/text/TextServices.h"

namespace Orvex::UI {
namespace {

class LocalizationManagerTest : public test::LanguageServerFixture {
protected:
    // Counts the requests that reached the server for one bundle, so a bundle taken from the cache
    // or from memory does not raise the number.
    std::size_t Fetches(const std::string& bundle) const {
        return Gets(std::string(devserver::StaticContentPart::BundlePath) + bundle);
    }
    // The preferences are emptied in SetUp, so a flag that no download has set reads 0.
    static int Flag(const std::string& key) { return platform::PlayerPrefs::GetInt(key); }
};

TEST_F(LocalizationManagerTest, AMissingLanguageIsOfferedOncePerLoginAndSimplifiedNeedsNoData) {
    manager->SetCurrentLanguage(std::string(LocalizationManager::Traditional));
    // The repeat adds no second message: the offer is remembered until ClearAndReset, after which
    // the same switch asks again and the count goes from 1 to 2.
    manager->SetCurrentLanguage(std::string(LocalizationManager::Traditional));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "对应的语言包还未下载，是否下载？");
    EXPECT_EQ(manager->CurrentLanguage(), LocalizationManager::Simplified);
    manager->ClearAndReset();
    manager->SetCurrentLanguage(std::string(LocalizationManager::Traditional));
    EXPECT_EQ(messages.size(), 2u);

    // A language with its data: applied and its sprite bundle loaded; Simplified unloads it again.
    platform::PlayerPrefs::SetInt("LanguageEnglish(United States)", 1);
    // With its flag at 1 the language counts as downloaded, so the switch takes effect within the
    // call and makes no offer. Only the sprite bundle arrives later, which is why the next check
    // waits.
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    EXPECT_EQ(manager->CurrentLanguage(), LocalizationManager::English);
    ASSERT_TRUE(StepUntil([&] { return bundles->AssetBundle() != nullptr; }));
    // Emptied here so that the check below sees only what the repeated switch logs.
    Lines.clear();
    manager->SetCurrentLanguage(
        std::string(LocalizationManager::English));  // already current: nothing
    EXPECT_TRUE(Lines.empty());
    EXPECT_NE(bundles->AssetBundle(), nullptr);
    manager->SetCurrentLanguage(std::string(LocalizationManager::Simplified));
    EXPECT_EQ(bundles->AssetBundle(), nullptr);
    EXPECT_EQ(messages.size(), 2u);
    // One more frame shows that no late load brings the unloaded bundle back.
    Step(0.02f);
    EXPECT_EQ(bundles->AssetBundle(), nullptr);
}

TEST_F(LocalizationManagerTest, DownloadsSetTheFlagsAskForARestartAndFetchTheLanguageBundleOnce) {
    // The quit counter is compared with its value at the start, so quits from before this test do
    // not matter.
    const int quits = platform::Application::QuitCount();
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_EQ(messages.back().first, "语言包下载完成，请重启游戏");
    EXPECT_EQ(Flag("LanguageQuilloLanguages"), 1);
    EXPECT_EQ(Flag("LanguageEnglish(United States)"), 1);
    EXPECT_EQ(manager->CurrentLanguage(),
              LocalizationManager::Simplified);  // applied after the restart
    // The last message is now the restart notice, and confirming it quits the application exactly
    // once.
    messages.back().second();
    EXPECT_EQ(platform::Application::QuitCount(), quits + 1);

    manager->SetCurrentLanguage(std::string(LocalizationManager::Traditional));
    ASSERT_TRUE(ConfirmAndWait());
    // Both languages need this bundle, but the second download reuses the first one's, so the
    // server sees a single request; Traditional's own bundle is requested besides it.
    EXPECT_EQ(Fetches(Flint::AssetBundleManager::QuilloBundleName), 1u);
    EXPECT_EQ(Fetches(LocalizationManager::TW), 1u);
    EXPECT_EQ(Flag("LanguageChinese(Traditional)"), 1);
}

TEST_F(LocalizationManagerTest, ALanguageBundleWithoutItsSourceIsAFailedDownloadAndIsFetchedAnew) {
    auto web = platform::sdk::WebBundleFetcher::Make();
    int served = 0;
    // Only the first request for the language bundle is answered here; everything else goes on to
    // the web fetcher. `served` rises only when the name matches: the first request sees 0 and
    // gets the bad bundle, the second sees 1 and gets the real one, leaving `served` at 2.
    platform::AssetBundleDownload::SetFetcher(
        [&](const std::string& url, auto progress, auto done) {
            if (url.ends_with(Flint::AssetBundleManager::QuilloBundleName) && served++ == 0) {
                // The transfer succeeds and the bundle is well formed, but it holds only a text,
                // so the failure has to be noticed from the content.
                platform::AssetBundleDownload::FetchResult bad{
                    true, "",
                    platform::AssetBundleFile::Write(
                        {platform::AssetBundleFile::Text("Other.txt", "no prefab")})};
                // Posted rather than called at once, so the answer arrives after the fetch call
                // has returned, as a real download's would.
                platform::MainThreadDispatcher::Post([done, bad] { done(bad); });
                return;
            }
            web(url, std::move(progress), std::move(done));
        });
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    // Confirmed by hand because ConfirmAndWait would wait for a further message, and this failure
    // brings none.
    messages.back().second();
    ASSERT_TRUE(StepUntil([&] { return served == 1; }));
    // Fifty frames leave time for a wrong restart notice to appear before its absence is checked.
    for (int k = 0; k < 50; ++k)
        Step(0.02f);
    EXPECT_EQ(messages.size(), 1u);  // no restart notice
    EXPECT_EQ(Flag("LanguageQuilloLanguages"), 0);
    EXPECT_EQ(Flag("LanguageEnglish(United States)"), 0);
    // The bad bundle must not stay in the cache, or the retry below would read it again instead of
    // asking the server.
    EXPECT_FALSE(platform::AssetBundleDownload::IsVersionCached(
        BundleUrl() + Flint::AssetBundleManager::QuilloBundleName,
        Flint::AssetBundleManager::CacheVersion));
    // The offer was already made once, so without this reset the next switch would stay silent and
    // there would be nothing new to confirm.
    manager->ClearAndReset();
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_EQ(served, 2);  // fetched again, this time the real one
    EXPECT_EQ(Flag("LanguageQuilloLanguages"), 1);
}

// The next start's choice of a downloaded language: the bundle's sheet joins the sources, and the
// texts templates were built with show in that language, also on labels started before the switch,
// and the source's texts again after Simplified; a text the screen set itself, and digits the
// id-keyed rows would take, stay as they are.
TEST_F(LocalizationManagerTest, ALanguageChosenAgainAfterItsDownloadShowsTheCaptionsOfTemplates) {
    InstallTextServices();
    // Three labels for three rules: "Fixed" keeps the template's caption, "Screen" gets a text of
    // its own, and "Digits" holds a number that must not be taken for a text id.
    const auto prefab = platform::Prefab::Build("Captions", [](platform::GameObject& root) {
        for (const char* name : {"Fixed", "Screen", "Digits"}) {
            platform::GameObject* go = platform::GameObject::Create(name, &root);
            go->AddComponent<platform::ui::UiLabel>()->SetText(
                std::string_view(name) == "Digits" ? "10499" : "确认");
        }
    });
    const auto label = [](platform::GameObject* copy, const char* name) {
        return copy->Find(name)->GetComponent<platform::ui::UiLabel>();
    };
    EXPECT_EQ(TranslationManager::GetCaptionTranslation("确认"), std::nullopt);  // the source's

    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    ASSERT_TRUE(ConfirmAndWait());  // downloaded: the restart notice
    // Made before the switch, so this copy shows that labels already on screen follow a later
    // change of language.
    platform::GameObject* before = prefab->Instantiate();
    label(before, "Screen")->SetText("取消");
    Step(0.02f);
    EXPECT_EQ(label(before, "Fixed")->Text(), "确认");  // not yet applied

    // The flags are set by now, so this second switch applies the language instead of offering it,
    // and the message count stays at 2.
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    ASSERT_TRUE(
        StepUntil([&] { return manager->CurrentLanguage() == LocalizationManager::English; }));
    EXPECT_EQ(messages.size(), 2u);  // no offer again
    platform::GameObject* after = prefab->Instantiate();
    // A copy of a started copy still knows the template's caption.
    platform::GameObject* copyOfCopy = platform::GameObject::Instantiate(after);
    Step(0.02f);
    for (platform::GameObject* copy : {before, after, copyOfCopy}) {
        EXPECT_EQ(label(copy, "Fixed")->Text(), "OK");
        EXPECT_EQ(label(copy, "Digits")->Text(), "10499");
    }
    EXPECT_EQ(label(before, "Screen")->Text(), "取消");
    // A caption a screen sets is shown like a template's.
    label(after, "Screen")->SetCaption("确认");
    EXPECT_EQ(label(after, "Screen")->Text(), "OK");
    // The key is normalised before the lookup, so the text with a space inside finds the same row
    // as the one without.
    EXPECT_EQ(TranslationManager::GetCaptionTranslation("确 认"), "OK");
    EXPECT_EQ(TranslationManager::GetCaptionTranslation("没有这一行"), std::nullopt);

    manager->SetCurrentLanguage(std::string(LocalizationManager::Simplified));
    // No frame is stepped in between: the switch itself refreshes the labels that exist.
    for (platform::GameObject* copy : {before, after, copyOfCopy})
        EXPECT_EQ(label(copy, "Fixed")->Text(), "确认");
    EXPECT_EQ(label(before, "Screen")->Text(), "取消");
    EXPECT_EQ(label(after, "Screen")->Text(), "确认");
    // A caption the screen replaced after its start is the screen's own from then on.
    label(after, "Fixed")->SetText("好的");
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    EXPECT_EQ(label(after, "Fixed")->Text(), "好的");
    // The untouched copy turning to "OK" proves that the switch took place, so the kept text above
    // is not just a switch that did nothing.
    EXPECT_EQ(label(before, "Fixed")->Text(), "OK");
    // The next switch runs with these two copies gone and must reach only the labels that are
    // left.
    platform::GameObject::DestroyImmediate(copyOfCopy);
    platform::GameObject::DestroyImmediate(before);
    manager->SetCurrentLanguage(std::string(LocalizationManager::Simplified));
    EXPECT_EQ(label(after, "Fixed")->Text(), "好的");
    UninstallTextServices();
}

// A downloaded language applied is the next start's language once the server is bound; a choice
// whose bundle is gone or unreadable leaves the edition's language with a log line and stays
// stored; Simplified forgets it.
TEST_F(LocalizationManagerTest, TheNextStartAppliesTheStoredChoiceOrKeepsTheEditionsLanguage) {
    using platform::PlayerPrefs;
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    ASSERT_TRUE(ConfirmAndWait());
    EXPECT_FALSE(PlayerPrefs::TryGetString(LocalizationManager::ChosenLanguageKey));  // not applied
    manager->SetCurrentLanguage(std::string(LocalizationManager::English));
    ASSERT_TRUE(
        StepUntil([&] { return manager->CurrentLanguage() == LocalizationManager::English; }));
    EXPECT_EQ(PlayerPrefs::TryGetString(LocalizationManager::ChosenLanguageKey),
              std::string(LocalizationManager::English));

    // Built from the same address and version as the download, so the cases below spoil the very
    // file the manager reads.
    const std::string cached = platform::AssetBundleDownload::CacheFile(
        BundleUrl() + Flint::AssetBundleManager::QuilloBundleName,
        Flint::AssetBundleManager::CacheVersion);
    // Imitates a new start: the manager, the language sources and the current language are
    // replaced, while the preferences and the cached files stay. "Korean" plays the edition's
    // language because it differs from both languages used here, so a choice that was not applied
    // is easy to tell. The log is emptied just before the stored choice is applied, so later
    // checks see that start alone.
    const auto restart = [&] {
        platform::GameObject::DestroyImmediate(manager->GetGameObject());
        platform::Localization::ClearSources();
        platform::Localization::SetCurrentLanguage("Korean");
        manager = platform::GameObject::Create("LocalizationManager")
                      ->AddComponent<LocalizationManager>();
        Lines.clear();
        manager->ApplyStoredLanguage();
    };
    restart();
    EXPECT_EQ(manager->CurrentLanguage(), LocalizationManager::English);  // read from the cache
    EXPECT_EQ(platform::Localization::TryGetTermTranslation("确认"), "OK");

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // The order matters: the second case leaves its refusing fetcher in place for the rest of the
    // test.
    const Case cases[] = {
        {"an unreadable cached bundle",
         [&] { platform::Files::WriteAllText(cached, "not a bundle"); }},
        {"a bundle gone from the cache that the server no longer serves",
         [&] {
             platform::Files::Delete(cached);
             platform::AssetBundleDownload::SetFetcher([](const std::string&, auto, auto done) {
                 platform::AssetBundleDownload::FetchResult refused{false, "404", {}};
                 platform::MainThreadDispatcher::Post([done, refused] { done(refused); });
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        restart();
        // The refusal is posted, so a few frames must pass before the outcome is final.
        for (int k = 0; k < 10; ++k)
            Step(0.02f);
        EXPECT_EQ(manager->CurrentLanguage(), "Korean");
        EXPECT_TRUE(Logged("the stored choice English(United States) is not applied"));
        // The choice survives the failure, which also lets the next case begin from the same
        // stored language without another download.
        EXPECT_EQ(PlayerPrefs::TryGetString(LocalizationManager::ChosenLanguageKey),
                  std::string(LocalizationManager::English));
    }

    manager->SetCurrentLanguage(std::string(LocalizationManager::Simplified));
    EXPECT_FALSE(PlayerPrefs::TryGetString(LocalizationManager::ChosenLanguageKey));
    // With no stored choice the start keeps the edition's language and logs nothing, unlike a
    // choice that failed.
    restart();
    EXPECT_EQ(manager->CurrentLanguage(), "Korean");
    EXPECT_TRUE(Lines.empty());
}

}  // namespace
}  // namespace Orvex::UI
