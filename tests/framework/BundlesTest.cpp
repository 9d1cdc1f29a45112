// The language and sprite bundles from the local server, the general bundle loader with its manifest,
// local folder and downloads, the file store and the resource stream.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StaticServerFixture.h"
#include "framework/AssetBundleManager.h"
#include "framework/BundleManager.h"
#include "framework/BundleUtility.h"
#include "framework/FileManager.h"
#include "framework/LoadedAssetBundle.h"
#include "framework/ReactiveResourceLoader.h"
#include "framework/WebDownload.h"
#include "devserver/http/DevReply.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleFile.h"
#include "platform/engine/AssetBundleManifest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/i18n/LanguageSource.h"
#include "platform/i18n/LanguageSourceData.h"
#include "platform/i18n/Localization.h"
#include "platform/io/Base64.h"
#include "platform/io/UnsafeNameError.h"
#include "platform/storage/PlayerPrefs.h"

namespace Flint::test {
namespace {

using platform::GameObject;
using platform::RoutineRunner;

// Drives one AssetBundleManager against the local server. The tests choose between its two bundles
// through the downloaded flag passed to Download(): 0 asks for the language bundle and the sprite
// bundle, 1 for the sprite bundle alone.
class BundlesTest : public StaticServerFixture {
protected:
    void SetUp() override {
        StaticServerFixture::SetUp();
        FlintLog::LogNormal = true;
        // Done before a bundle is opened, because the language bundle holds a source that is built
        // through this prefab kind.
        platform::LanguageSource::RegisterBundlePrefabKind();
        manager = GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
        // Tests may point this somewhere else later; it is read when a download is made.
        manager->AssetbundlePath = BundleUrl();
    }
    void TearDown() override {
        // Registered language sources are static state and would still answer lookups in the next
        // test.
        platform::Localization::ClearSources();
        StaticServerFixture::TearDown();
    }

    // Runs DownloadAsync to its callback.
    std::optional<bool> Download(const std::string& bundle, std::int32_t quilloDownloaded) {
        // An empty value means that the callback has not run, which differs from a reported
        // failure. If the wait gives up, the empty result matches neither true nor false in the
        // caller's check.
        std::optional<bool> result;
        RoutineRunner::Main().StartCoroutine(
            manager->DownloadAsync(bundle, quilloDownloaded, [&](bool ok) { result = ok; }));
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        return result;
    }

    AssetBundleManager* manager = nullptr;
};

TEST_F(BundlesTest, DownloadOpensTheLanguageSourceAndTheSpriteBundle) {
    // The flag 0 makes this call fetch both bundles, which the request counts further down
    // confirm.
    EXPECT_EQ(Download("artifact5_android.assetbundle", 0), true);
    ASSERT_NE(manager->QuilloLanguages(), nullptr);
    EXPECT_EQ(manager->QuilloLanguages()->SourceData().TryGetTranslation("确认",
                                                                         "English(United States)"),
              "OK");
    ASSERT_NE(manager->AssetBundle(), nullptr);
    EXPECT_TRUE(Logged("download artifact5_android.assetbundle OK."));

    const auto sprite = manager->LoadSprite("btn_start");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Texture()->Width(), 2u);
    // A missing sprite and a missing bundle both give null; only the logged reason tells them
    // apart, so both messages are checked.
    EXPECT_EQ(manager->LoadSprite("btn_none"), nullptr);
    EXPECT_TRUE(Logged("LoadSprite btn_none failed, asset == null"));

    // Drops the open bundle but not its cached file, which the second download below depends on.
    manager->Unload();
    EXPECT_EQ(manager->AssetBundle(), nullptr);
    EXPECT_FALSE(sprite->IsLoaded());  // closed with every object taken from it
    EXPECT_EQ(manager->LoadSprite("btn_start"), nullptr);
    EXPECT_TRUE(Logged("LoadSprite btn_start failed, AssetBundle == null"));

    // With the stored flag set only the sprite bundle is asked for, and a cached bundle is never
    // fetched again.
    const std::string quillo =
        std::string(devserver::StaticContentPart::BundlePath) + "quillolanguages.assetbundle";
    const std::string sprites =
        std::string(devserver::StaticContentPart::BundlePath) + "artifact5_android.assetbundle";
    EXPECT_EQ(Gets(quillo), 1u);
    EXPECT_EQ(Gets(sprites), 1u);
    // The sprite bundle was unloaded above, so this has to open it again. Both counts stay at 1,
    // which shows that it came from the cache.
    EXPECT_EQ(Download("artifact5_android.assetbundle", 1), true);
    EXPECT_EQ(Gets(quillo), 1u);
    EXPECT_EQ(Gets(sprites), 1u);
    EXPECT_NE(manager->LoadSprite("btn_start"), nullptr);
}

TEST_F(BundlesTest, DownloadErrorsAreReportedToTheCallback) {
    // The flag 1 skips the language bundle, so this failure can only come from the unknown sprite
    // bundle.
    EXPECT_EQ(Download("sprites_klingon.assetbundle", 1), false);
    EXPECT_EQ(manager->AssetBundle(), nullptr);
    // The server has nothing under this folder, so with the flag 0 the first request already fails
    // and no language source is made.
    manager->AssetbundlePath = server->BaseUrl() + "/Nowhere/";
    EXPECT_EQ(Download("artifact5_android.assetbundle", 0),
              false);  // the language bundle fails first
    EXPECT_EQ(manager->QuilloLanguages(), nullptr);
}

TEST_F(BundlesTest, LoadAssetBundleReplacesTheSpriteBundle) {
    RoutineRunner::Main().StartCoroutine(manager->LoadAssetBundle("artifact5_android.assetbundle"));
    // This coroutine is started without a callback, so the bundle's appearance on the manager
    // marks the end of the load.
    ASSERT_TRUE(StepUntil([&] { return manager->AssetBundle() != nullptr; }));
    EXPECT_TRUE(Logged("load artifact5_android.assetbundle OK."));
}

TEST_F(BundlesTest, TheLanguageSourceOpensFromTheCacheOnlyOnceDownloaded) {
    EXPECT_EQ(manager->LoadQuilloLanguages(), nullptr);  // the flag is not set
    // Two conditions must hold, the stored flag and a cached bundle. Setting the flag by hand
    // separates them: the call still gives null, but now logs why.
    platform::PlayerPrefs::SetInt(AssetBundleManager::QuilloDownloadedKey, 1);
    EXPECT_EQ(manager->LoadQuilloLanguages(), nullptr);  // set, but nothing cached
    EXPECT_TRUE(Logged("no cached quillolanguages.assetbundle"));

    ASSERT_EQ(Download("artifact5_android.assetbundle", 0), true);
    // A second manager holds no source of its own yet, so it has to open the one that the download
    // left in the cache.
    auto* fresh = GameObject::Create("Fresh")->AddComponent<AssetBundleManager>();
    fresh->AssetbundlePath = BundleUrl();
    platform::LanguageSource* source = fresh->LoadQuilloLanguages();
    ASSERT_NE(source, nullptr);
    // A repeated call returns the source already opened instead of building a second one.
    EXPECT_EQ(fresh->LoadQuilloLanguages(), source);
    EXPECT_TRUE(Logged("AssetBundleManager.QuilloLanguages load OK"));
}

TEST_F(BundlesTest, ALanguageSheetIsImportedAndRegistered) {
    // LoadLanguage takes the sheet as Base64 text. Its first three columns describe the term and
    // each further column is headed by a language name; the empty field in the row is Desc.
    manager->LoadLanguage(platform::Base64::Encode(
        std::string_view("Key,Type,Desc,English(United States)\nHello,Text,,Hi\n")));
    platform::LanguageSource* source = manager->QuilloLanguages();
    ASSERT_NE(source, nullptr);
    // With no source present, the import creates one on an object of this name.
    EXPECT_EQ(source->GetGameObject()->Name(), "Quillo");
    EXPECT_EQ(platform::Localization::TryGetTermTranslation("Hello", "English(United States)"),
              "Hi");
    // A second sheet replaces the first in the same source.
    manager->LoadLanguage(platform::Base64::Encode(
        std::string_view("Key,Type,Desc,English(United States)\nBye,Text,,Ciao\n")));
    // The source object stays the same while its terms are exchanged, so pointers to it remain
    // usable, yet Hello is gone instead of being merged with Bye.
    EXPECT_EQ(manager->QuilloLanguages(), source);
    EXPECT_EQ(platform::Localization::TryGetTermTranslation("Hello", "English(United States)"),
              std::nullopt);
}

TEST_F(BundlesTest, TheServedSheetImportsAndPathsOutsideTheStaticFoldersAreRefused) {
    auto sheet = WebDownload::GetAsync(BundleUrl() + devserver::StaticContentPart::SheetName);
    ASSERT_TRUE(StepUntil([&] { return sheet.IsCompleted(); }));
    ASSERT_EQ(sheet.Result().StatusCode, 200);
    // The body goes in unchanged, so the server must already deliver the sheet in the Base64 form
    // that LoadLanguage decodes.
    manager->LoadLanguage(sheet.Result().Body);
    EXPECT_EQ(platform::Localization::TryGetTermTranslation("取消", "English(United States)"),
              "Cancel");

    // Three spellings are tried: an encoded separator after the dots, an encoded absolute path and
    // plain dots in the middle. Each is answered with 404, just like a file that does not exist.
    for (const char* path :
         {"..%2Fbundles.json", "%2Fetc%2Fpasswd", "artifact5_android/../languages.csv"}) {
        auto refused = WebDownload::GetAsync(ImageUrl() + path);
        ASSERT_TRUE(StepUntil([&] { return refused.IsCompleted(); }));
        EXPECT_EQ(refused.Result().StatusCode, 404) << path;
    }
}

// --- the general loader --------------------------------------------------------------------------

platform::AssetBundleManifest::Bundle Entry(std::string name,
                                            std::vector<std::string> dependencies = {}) {
    // Bundle names end in an underscore and a suffix. Callers use the part before it, so ui_main
    // finds ui_main_ab12, while dependencies are listed with their full names.
    return {std::move(name), std::move(dependencies)};
}

std::string BytesOf(const platform::Bytes& bytes) {
    // Built from iterators and not from a C string, so zero bytes inside a bundle are kept.
    return std::string(bytes.begin(), bytes.end());
}

// Serves a small set of bundles from memory: ui_main depends on atlas, and broken is listed in the
// manifest although its content does not open as a bundle.
class BundleManagerTest : public StaticServerFixture {
protected:
    void SetUp() override {
        StaticServerFixture::SetUp();
        FlintLog::LogNormal = true;
        const auto manifest = platform::AssetBundleManifest::Create(
            "AssetBundleManifest",
            {Entry("ui_main_ab12", {"atlas_cd34"}), Entry("atlas_cd34"), Entry("broken_ee01")});
        // Two names are involved: Manifest is the file requested from the server,
        // AssetBundleManifest the asset inside it.
        files["/Bundles/Manifest"] = BytesOf(platform::AssetBundleFile::Write(
            {platform::AssetBundleFile::Manifest("AssetBundleManifest", *manifest)}));
        files["/Bundles/ui_main_ab12"] = BytesOf(platform::AssetBundleFile::Write(
            {platform::AssetBundleFile::Text("title.txt", "Ulmarch")}));
        files["/Bundles/atlas_cd34"] = BytesOf(
            platform::AssetBundleFile::Write({platform::AssetBundleFile::Text("atlas.txt", "A")}));
        files["/Bundles/broken_ee01"] = "not a bundle";
        // Looks up the full request path in the map and answers 404 for the rest. The handler
        // captures the fixture, so the map must live as long as the server can call it.
        server->AddGet("/Bundles/", [this](const std::string& path) {
            const auto it = files.find(path);
            return it == files.end() ? devserver::DevReply::Error(404, "")
                                     : devserver::DevReply::Text(it->second);
        });
        bundles = MakeManager();
    }

    BundleManager* MakeManager() {
        auto* go = GameObject::Create("BundleManager");
        // The object is inactive while the component is added, so the download address is already
        // set when activation starts the component. Otherwise the component would prepare its
        // folders without it.
        go->SetActive(false);
        auto* made = go->AddComponent<BundleManager>();
        made->_baseDownloadingUrl = server->BaseUrl() + "/Bundles";
        go->SetActive(true);
        return made;
    }

    // Runs the task to its end; its error text, or "" when it succeeded.
    std::string Run(platform::Task<void> task) {
        // Frames must be stepped until the task is complete before Result() is read. Result()
        // throws again whatever exception ended the task, and the text of that exception is what
        // the tests compare.
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        try {
            task.Result();
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    // Response bodies keyed by the full request path, including the folder.
    std::map<std::string, std::string> files;
    BundleManager* bundles = nullptr;
};

TEST_F(BundleManagerTest, ABundleAndItsDependenciesDownloadOnceAndCountTheirHolders) {
    // Without a platform folder name (this headless platform has none) the folders end in "/".
    EXPECT_EQ(BundleUtility::GetPlatformName(), std::nullopt);
    // MakeManager set the address without a final slash; the component adds it on activation, so
    // bundle names can be appended directly.
    EXPECT_EQ(bundles->_baseDownloadingUrl, server->BaseUrl() + "/Bundles/");
    EXPECT_EQ(BundleUtility::GetPlatformForAssetBundles(platform::RuntimePlatform::Android),
              "Android");

    EXPECT_EQ(Run(bundles->Initialize("Manifest")), "");
    EXPECT_TRUE(Logged("初始化完成"));
    // The short name is resolved through the manifest, and the dependency atlas is opened together
    // with it.
    EXPECT_EQ(Run(bundles->LoadAssetBundleAsync("ui_main")), "");
    EXPECT_TRUE(bundles->IsAssetBundleDownloaded("ui_main"));
    EXPECT_TRUE(bundles->IsAssetBundleDownloaded("atlas"));
    // The local file keeps the full name with its suffix, so a bundle with a new suffix would not
    // be confused with the stored one.
    EXPECT_TRUE(platform::Files::Exists(bundles->BaseLocalFolder() + "ui_main_ab12"));
    EXPECT_TRUE(Logged("HTTP:200"));

    // Assets are found without their extension: title matches title.txt.
    auto title = bundles->LoadAssetAsync<platform::TextAsset>("ui_main", "title");
    ASSERT_TRUE(StepUntil([&] { return title.IsCompleted(); }));
    ASSERT_NE(title.Result(), nullptr);
    EXPECT_EQ(title.Result()->Text(), "Ulmarch");

    // Holders go from 1 to 2 without another download. The first unload leaves 1 and the bundle
    // open; the second reaches 0 and closes it.
    EXPECT_EQ(Run(bundles->LoadAssetBundleAsync("ui_main")), "");  // one more holder
    bundles->UnloadAssetBundle("ui_main");
    EXPECT_TRUE(bundles->IsAssetBundleDownloaded("ui_main"));
    bundles->UnloadAssetBundle("ui_main");
    EXPECT_FALSE(bundles->IsAssetBundleDownloaded("ui_main"));
    // Closing through the manager also unloads the objects taken from the bundle, even while the
    // caller still holds a pointer to them.
    EXPECT_FALSE(title.Result()->IsLoaded());
    EXPECT_TRUE(bundles->IsAssetBundleDownloaded("atlas"));  // dependencies stay

    // A bundle in the local folder is never downloaded again.
    const std::size_t before = Gets("/Bundles/ui_main_ab12");
    // Closes what is still open, atlas included, but leaves the files on disk for the next
    // manager.
    bundles->UnloadAllAssetBundles();
    // A new manager starts without a manifest or open bundles, so only the stored files can spare
    // it a download.
    BundleManager* again = MakeManager();
    // Initialize() asks for the manifest named after the platform folder, which this platform lacks.
    EXPECT_EQ(Run(again->LoadAssetBundleAsync("ui_main")), "AssetBundleManifest初始化错误");
    EXPECT_EQ(Run(again->Initialize("Manifest")), "");
    EXPECT_EQ(Run(again->LoadAssetBundleAsync("ui_main")), "");
    // The comparison is against the count taken earlier, so it covers just the requests of the
    // second manager.
    EXPECT_EQ(Gets("/Bundles/ui_main_ab12"), before);
}

TEST_F(BundleManagerTest, FailuresReachTheCallerAndLeaveNothingWaiting) {
    // The file is not served, so initialization fails. The next call must start afresh instead of
    // waiting for, or repeating, the failed attempt.
    EXPECT_EQ(Run(bundles->Initialize("NoManifest")), "AssetBundleManifest初始化错误");
    EXPECT_EQ(Run(bundles->Initialize("Manifest")), "");  // the failed attempt left no mark behind

    // A name that the manifest does not know is requested as it stands, so the failure comes from
    // the download and names it unchanged.
    EXPECT_EQ(Run(bundles->LoadAssetBundleAsync("missing_0000")),
              "AssetBundle下载失败：missing_0000");
    // A download that does not open is fetched again, twice at most.
    EXPECT_EQ(Run(bundles->LoadAssetBundleAsync("broken")), "AssetBundle下载失败：broken_ee01");
    // One first attempt and one retry. The error is reported only after the second file has also
    // failed to open.
    EXPECT_EQ(Gets("/Bundles/broken_ee01"), 2u);
    // An absolute path is refused with a message of its own, distinct from a failed download.
    EXPECT_EQ(Run(bundles->LoadAssetBundleAsync("/etc/passwd")),
              "BundleManager: refused bundle name /etc/passwd");

    // LoadAssetAsync does not open bundles by itself. atlas is in the manifest but was not loaded
    // here, so the task fails and names the full bundle.
    auto notOpen = bundles->LoadAssetAsync<platform::TextAsset>("atlas", "atlas");
    EXPECT_EQ(
        Run([](platform::Task<std::shared_ptr<platform::TextAsset>> t) -> platform::Task<void> {
            // Run takes a task without a value, so this small coroutine awaits the typed one,
            // drops its value and lets its exception through. The task is a by-value parameter and
            // thus lives in the coroutine's frame across the wait.
            co_await t;
        }(std::move(notOpen))),
        "BundleManager: 尚未加载这个Bundle atlas_cd34");
    EXPECT_EQ(Run(bundles->LoadSceneAsync("atlas", "Map", true)),
              "BundleManager: 无法加载指定的bundle atlas_cd34");
}

TEST_F(BundleManagerTest, NamesMapToTheirVariantsByKey) {
    // The part after the dot is the variant and the key is what stands before the suffix, so the
    // two ui_main entries share a key without clashing.
    bundles->SetAssetBundleManifestObject(platform::AssetBundleManifest::Create(
        "m", {Entry("ui_main_ab12.hd"), Entry("ui_main_cd34.sd"), Entry("maps_f00d"),
              Entry("../evil_x")}));
    // The refused entry is only logged and left out; the other three are still registered, as the
    // lookups below show.
    EXPECT_TRUE(Logged("refused bundle name ../evil_x"));
    // Without active variants no variant is chosen, and just the key comes back.
    EXPECT_EQ(bundles->RemapVariantName("ui_main.hd"), "ui_main");
    // The order is the order of preference: sd comes first and wins, even though the request names
    // hd.
    bundles->SetActiveVariants({"sd", "hd"});
    EXPECT_EQ(bundles->RemapVariantName("ui_main.hd"), "ui_main_cd34.sd");
    bundles->SetActiveVariants({"hd"});
    // A request without a variant also gets the active one.
    EXPECT_EQ(bundles->RemapVariantName("ui_main"), "ui_main_ab12.hd");
    // A bundle without variants resolves to its single full name whatever is active.
    EXPECT_EQ(bundles->RemapVariantName("maps"), "maps_f00d");
    // A name without an underscore has no suffix to split off, so no key can be formed and the
    // manifest is rejected.
    EXPECT_THROW(bundles->SetAssetBundleManifestObject(
                     platform::AssetBundleManifest::Create("m", {Entry("nounderscore")})),
                 platform::ArgumentException);
    // Both names reduce to the key a and have no variant to tell them apart, so the duplicate is
    // an error instead of one entry silently replacing the other.
    EXPECT_THROW(bundles->SetAssetBundleManifestObject(
                     platform::AssetBundleManifest::Create("m", {Entry("a_1"), Entry("a_2")})),
                 platform::ArgumentException);
}

TEST(LoadedAssetBundleTest, OnUnloadClosesKeepingTakenObjectsAndRaisesUnload) {
    auto bundle = platform::AssetBundle::LoadFromMemory(
        platform::AssetBundleFile::Write({platform::AssetBundleFile::Text("a.txt", "x")}), "b");
    LoadedAssetBundle loaded(bundle);
    // Creating the wrapper already counts as the first holder, so it starts at 1 and not at 0.
    EXPECT_EQ(loaded.ReferencedCount, 1);
    // Taken before the unload, to show that OnUnload closes the bundle without unloading its
    // objects, unlike UnloadAssetBundle in the manager test above.
    const auto text = bundle->LoadAsset<platform::TextAsset>("a");
    int raised = 0;
    loaded.Unload.Subscribe([&] { ++raised; });
    loaded.OnUnload();
    EXPECT_FALSE(bundle->IsOpen());
    EXPECT_TRUE(text->IsLoaded());
    EXPECT_EQ(raised, 1);
}

// --- the file store and the resource stream ------------------------------------------------------

TEST_F(BundlesTest, TheFileStoreReadsAndWritesWholeFilesByName) {
    const std::string base = FileManager::basePath();
    // The folder ends in a slash because file names are appended to it directly.
    EXPECT_EQ(base, (folder / "persistent").string() + "/");
    EXPECT_FALSE(FileManager::FileExist("Item.js"));
    // A missing file is an ordinary result, not an exception.
    EXPECT_EQ(FileManager::ReadFile("Item.js"), std::nullopt);
    FileManager::WriteFile("Item.js", platform::AsBytes("long content"));
    // The second content is shorter on purpose. If the old file were not cut off, reading would
    // give shortcontent instead of short.
    FileManager::WriteFile("Item.js", platform::AsBytes("short"));
    EXPECT_TRUE(FileManager::FileExist("Item.js"));
    EXPECT_EQ(FileManager::ReadFile("Item.js"), platform::Bytes({'s', 'h', 'o', 'r', 't'}));

    // The optional last argument replaces the base folder, and files written there are not seen
    // through the default one.
    const std::string other = (folder / "streaming").string() + "/";
    FileManager::WriteFile("Show.js", platform::AsBytes("{}"), other);
    EXPECT_TRUE(FileManager::FileExist("Show.js", other));
    EXPECT_FALSE(FileManager::FileExist("Show.js"));

    // A name that leaves the folder throws on writing, while reading and the existence check
    // simply report that nothing is there.
    EXPECT_THROW(FileManager::WriteFile("../escape.js", platform::AsBytes("x")),
                 platform::UnsafeNameError);
    EXPECT_EQ(FileManager::ReadFile("/etc/hostname"), std::nullopt);
    // This path would lead back to Item.js, which exists. It still counts as absent, because the
    // form of the name decides and not where it ends up.
    EXPECT_FALSE(FileManager::FileExist("../persistent/Item.js"));
}

TEST_F(BundlesTest, TheResourceStreamEmitsOnceOrFailsWithThePath) {
    // The builder is empty since only the prefab's name is checked.
    platform::Resources::RegisterPrefab("BundlesTest/Card", [](GameObject&) {});
    std::vector<std::string> events;
    std::vector<float> progress;
    ReactiveResourceLoader::LoadResObservable<platform::Prefab>(
        nullptr, "BundlesTest/Card", [&](float p) { progress.push_back(p); })
        .Subscribe(
            [&](const std::shared_ptr<platform::Prefab>& p) {
                events.push_back("next " + p->Name());
            },
            [&](std::exception_ptr) { events.push_back("error"); },
            [&] { events.push_back("completed"); });
    std::string error;
    // Nothing is registered under this path, so the second stream ends in the error handler, whose
    // message must contain the path.
    ReactiveResourceLoader::LoadResObservable<platform::Prefab>(nullptr, "BundlesTest/None")
        .Subscribe([](const auto&) {},
                   [&](std::exception_ptr e) {
                       try {
                           // An exception_ptr can only be read by throwing it again; catching just
                           // ArgumentException also checks the type.
                           std::rethrow_exception(e);
                       } catch (const platform::ArgumentException& a) {
                           error = a.what();
                       }
                   });
    // Subscribing must not deliver anything on the spot. The value and the completion arrive with
    // the next frame, in that order.
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"next Card", "completed"}));
    // Progress is reported once at the start and once at the end, with no values between.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(error, "资源加载失败:BundlesTest/None");
}

}  // namespace
}  // namespace Flint::test
