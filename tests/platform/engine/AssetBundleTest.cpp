// Asset bundle files, bundles and their assets, manifests, and cache-or-download.
#include <gtest/gtest.h>

#include <cstring>

#include "../io/TempFolder.h"
#include "EngineFixture.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleCreateRequest.h"
#include "platform/engine/AssetBundleDownload.h"
#include "platform/engine/AssetBundleFile.h"
#include "platform/engine/AssetBundleManifest.h"
#include "platform/engine/AssetBundleRequest.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/CodecError.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/io/Png.h"

namespace platform::test {
namespace {

// A component the test prefab kind puts on its template, holding the payload.
class Payload : public Component {
public:
    explicit Payload(std::string text) : Text(std::move(text)) {}
    std::string Text;
    PLATFORM_CLONABLE(Payload)
};

// Width and height differ, so a swapped pair would show in the sprite's rect check. The buffer
// holds four bytes a pixel, 2 * 3 * 4 = 24 in all.
Bytes TinyPng() {
    RgbaImage image;
    image.Width = 2;
    image.Height = 3;
    image.Pixels.assign(2 * 3 * 4, 0xFF);
    return Png::Encode(image);
}

// Entries deliberately out of name order.
Bytes SampleBundle() {
    // The prefab's payload is plain text here, so the registered builder can turn it straight into
    // a string and a test can compare it.
    const std::string payload = "menu-data";
    // The file keeps this order, and the damaged-file test counts on it: zeta.txt has to stay
    // first, with its eight-character name, for the kind byte to be found. Five of the six entries
    // are assets and one is a scene, which is where the expected count of 5 comes from.
    return AssetBundleFile::Write({
        AssetBundleFile::Text("zeta.txt", "last"),
        AssetBundleFile::Prefab("StartMenu.prefab", "TestPayload", AsBytes(payload)),
        AssetBundleFile::Texture("btn_ok.png", TinyPng()),
        AssetBundleFile::Clip("click.wav", 0.5f),
        AssetBundleFile::Scene("CG_Scene"),
        AssetBundleFile::Text("alpha.txt", "first"),
    });
}

class AssetBundleTest : public EngineFixture {
protected:
    // The engine comes up first, then the state the bundle code shares between tests is set: the
    // prefab kind, the two folders and the fetcher.
    void SetUp() override {
        EngineFixture::SetUp();
        // The kind's name must equal the one SampleBundle gives its prefab entry, since that
        // string is what links the stored payload to this builder. The builder fills the
        // template's root object.
        AssetBundle::RegisterPrefabKind("TestPayload", [](GameObject& root, ByteView payload) {
            root.AddComponent<Payload>(std::string(payload.begin(), payload.end()));
        });
        Paths::SetPersistentDataPath(persistent.Path());
        Paths::SetStreamingAssetsPath(streaming.Path());
        // An empty function means no custom fetcher, so the built-in one answers until a test
        // installs its own.
        AssetBundleDownload::SetFetcher({});
    }
    void TearDown() override {
        // A test's hook points at a ManualFetcher on that test's stack, which is gone by now, so
        // the hook must not stay installed for whatever runs next.
        AssetBundleDownload::SetFetcher({});
        EngineFixture::TearDown();
    }

    TempFolder persistent;
    TempFolder streaming;
};

// Names sort by character code, so the capital S of StartMenu.prefab comes before every lower-case
// name. The scene is listed apart and is missing from the asset names.
TEST_F(AssetBundleTest, AssetsOfEveryKindLoadOnceAndListInNameOrder) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle(), "startmenu");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"StartMenu.prefab", "alpha.txt", "btn_ok.png", "click.wav",
                                        "zeta.txt"}));
    EXPECT_EQ(bundle->GetAllScenePaths(), (std::vector<std::string>{"CG_Scene"}));

    // An asset's own name drops the extension, while the order still follows the full entry names.
    std::vector<std::string> names;
    for (const auto& asset : bundle->LoadAllAssets()) {
        names.push_back(asset->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"StartMenu", "alpha", "btn_ok", "click", "zeta"}));

    // Comparing the shared pointers shows that both spellings, with and without extension, reach
    // one object that was built once.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("alpha.txt"), bundle->LoadAsset<TextAsset>("alpha"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("alpha")->Text(), "first");
    EXPECT_FLOAT_EQ(bundle->LoadAsset<AudioClip>("click")->Length(), 0.5f);
    // One image entry serves two types. Asked for as a sprite it covers the whole 2 by 3 picture,
    // and its texture is the same object a direct texture load returns.
    auto sprite = bundle->LoadAsset<Sprite>("btn_ok");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 2, 3));
    EXPECT_EQ(sprite->Texture(), bundle->LoadAsset<Texture2D>("btn_ok.png"));
    auto prefab = bundle->LoadAsset<Prefab>("StartMenu.prefab");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->Root()->GetComponent<Payload>()->Text, "menu-data");
    // A scene entry can't be loaded as an asset. It gives null just as an unknown name does.
    EXPECT_EQ(bundle->LoadAsset("CG_Scene"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("nothing"), nullptr);
}

TEST_F(AssetBundleTest, UnloadWithObjectsUnloadsWhatWasTakenWithoutKeepsIt) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle(), "a");
    auto text = bundle->LoadAsset<TextAsset>("zeta");
    auto prefab = bundle->LoadAsset<Prefab>("StartMenu");
    // Unloading with objects empties what callers still hold: the text and prefab pointers stay
    // valid, but the text reports itself unloaded and the prefab has lost its root.
    bundle->Unload(true);
    EXPECT_FALSE(bundle->IsOpen());
    EXPECT_FALSE(text->IsLoaded());
    EXPECT_EQ(prefab->Root(), nullptr);
    // Loading from a closed bundle returns null and logs the reason instead of throwing.
    EXPECT_EQ(bundle->LoadAsset("alpha"), nullptr);
    EXPECT_NE(Logged.back().find("unloaded"), std::string::npos);

    auto other = AssetBundle::LoadFromMemory(SampleBundle(), "b");
    auto kept = other->LoadAsset<TextAsset>("zeta");
    // Without objects only the bundle closes, so the text taken earlier keeps its content.
    other->Unload(false);
    EXPECT_TRUE(kept->IsLoaded());
    EXPECT_EQ(kept->Text(), "last");
}

TEST_F(AssetBundleTest, AsyncLoadsCompleteInTheNextFrame) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle(), "a");
    auto all = bundle->LoadAllAssetsAsync();
    auto one = bundle->LoadAssetAsync("alpha");
    // The file must exist before the request is made, because the next frame is the one that has
    // to deliver the bundle.
    Files::WriteAllBytes(persistent / "startmenu", SampleBundle());
    auto open = AssetBundle::LoadFromFileAsync(persistent / "startmenu");
    // Nothing is done within the calling frame, even for a bundle already in memory, so callers
    // can rely on completion coming later.
    EXPECT_FALSE(all->IsDone() || one->IsDone() || open->IsDone());
    Step();
    EXPECT_EQ(all->AllAssets().size(), 5u);
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(one->Asset())->Text(), "first");
    ASSERT_NE(open->Bundle(), nullptr);
    // A bundle opened from disk takes its name from the file, whereas the in-memory ones are named
    // by an argument.
    EXPECT_EQ(open->Bundle()->Name(), "startmenu");
}

TEST_F(AssetBundleTest, DamagedFilesAreRefusedWhole) {
    const Bytes good = SampleBundle();
    // Each case changes a single byte in a fresh copy, so the reason found can only come from that
    // byte.
    auto withByte = [&](std::size_t at, std::uint8_t value) {
        Bytes copy = good;
        copy[at] = value;
        return copy;
    };
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes cut(good.begin(), good.end() - 1);
    // The sum walks over the 12 header bytes, then the first entry's name length (2), name (1),
    // kind (1) and 4 more bytes, then the second name length (2), which gives offset 22. The
    // payload "1" is not counted, because payloads come after the whole entry table. Longer names
    // here would move the offset.
    const Bytes repeated = [] {
        // Two entries named "a": written by hand, since the writer refuses them.
        Bytes b = AssetBundleFile::Write(
            {AssetBundleFile::Text("a", "1"), AssetBundleFile::Text("b", "2")});
        const std::size_t secondName = 12 + 2 + 1 + 1 + 4 + 2;
        b[secondName] = 'a';
        return b;
    }();
    // Each reason is a fragment of the expected message. The kind byte of the first entry sits at
    // 12 + 2 + 8 = 22, right after zeta.txt. One byte too many and one too few give the same
    // reason, as both make the sizes disagree with the file.
    const struct {
        const char* Case;
        Bytes File;
        const char* Reason;
    } cases[] = {
        {"empty", {}, "cut short"},
        {"bad magic", withByte(0, 'X'), "magic"},
        {"version 2", withByte(4, 2), "version"},
        {"unknown kind", withByte(12 + 2 + 8, 99), "unknown kind"},
        {"trailing byte", trailing, "do not match"},
        {"cut short", cut, "do not match"},
        {"repeated name", repeated, "repeated"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(AssetBundle::TryLoadFromMemory(c.File, "x", reason), nullptr) << c.Case;
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.Case << ": " << reason;
    }
    // The writer refuses a repeated name as well, so the reader's check matters for files made
    // some other way.
    EXPECT_THROW(
        AssetBundleFile::Write({AssetBundleFile::Text("a", "1"), AssetBundleFile::Text("a", "2")}),
        CodecError);
    // Cleared first, so the count belongs to this call alone: a refused bundle logs exactly one
    // message.
    Logged.clear();
    EXPECT_EQ(AssetBundle::LoadFromMemory(withByte(0, 'X'), "x"), nullptr);
    EXPECT_EQ(Logged.size(), 1u);
}

TEST_F(AssetBundleTest, ManifestGivesDependenciesInOrderAndCutsCycles) {
    // The first two bundles depend on each other, which makes the cycle, and both need the font,
    // which makes a duplicate.
    auto manifest = AssetBundleManifest::Create("AssetBundleManifest",
                                                {{"ui_main_ab12", {"atlas_cd34", "font_ee01"}},
                                                 {"atlas_cd34", {"font_ee01", "ui_main_ab12"}},
                                                 {"font_ee01", {}}});
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"ui_main_ab12", "atlas_cd34", "font_ee01"}));
    EXPECT_EQ(manifest->GetDirectDependencies("atlas_cd34"),
              (std::vector<std::string>{"font_ee01", "ui_main_ab12"}));
    // Dependencies come before what needs them. From ui_main the walk enters atlas, adds font,
    // meets ui_main again and stops there, then adds atlas. The font listed directly is already
    // present, and the bundle asked about is never in its own list.
    EXPECT_EQ(manifest->GetAllDependencies("ui_main_ab12"),
              (std::vector<std::string>{"font_ee01", "atlas_cd34"}));
    EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());

    // The manifest goes through a bundle and back, and the walk from the atlas must still give the
    // same kind of order, so the order of the entries survives storage.
    auto bundle = AssetBundle::LoadFromMemory(
        AssetBundleFile::Write({AssetBundleFile::Manifest("AssetBundleManifest", *manifest)}),
        "Android");
    auto read = bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetAllDependencies("atlas_cd34"),
              (std::vector<std::string>{"font_ee01", "ui_main_ab12"}));
    // A repeated bundle name and text that isn't JSON end in the same exception type, so a caller
    // needs one handler for both.
    EXPECT_THROW(
        AssetBundleManifest::FromJson("m", R"({"bundles": [{"name": "a"}, {"name": "a"}]})"),
        CodecError);
    EXPECT_THROW(AssetBundleManifest::FromJson("m", "not json"), CodecError);
}

// A fetcher a test answers by hand.
struct ManualFetcher {
    // Both handlers are kept with the address, so a test can report progress and finish a download
    // whenever it likes, in any order.
    struct Call {
        std::string Url;
        AssetBundleDownload::ProgressHandler Progress;
        AssetBundleDownload::DoneHandler Done;
    };
    std::vector<Call> Calls;
    AssetBundleDownload::Fetcher Hook() {
        // The lambda holds a plain pointer to this object, which therefore has to outlive every
        // request made while the hook is installed and must not be moved.
        return [this](const std::string& url, auto progress, auto done) {
            Calls.push_back({url, progress, done});
        };
    }
    // Done runs inside this call, so the request's outcome can be checked as soon as Answer
    // returns.
    void Answer(std::size_t i, bool ok, Bytes body, std::string error = {}) {
        AssetBundleDownload::FetchResult result;
        result.Succeeded = ok;
        result.Body = std::move(body);
        result.Error = std::move(error);
        Calls[i].Done(std::move(result));
    }
};

TEST_F(AssetBundleTest, VersionedRequestsDownloadOnceAndThenOpenTheStoredCopy) {
    ManualFetcher fetcher;
    AssetBundleDownload::SetFetcher(fetcher.Hook());
    const std::string url = "http://127.0.0.1:1/StaticContents/OXConfig/artifact5.assetbundle";

    auto first = AssetBundleDownload::GetAssetBundle(url, 0);
    ASSERT_EQ(fetcher.Calls.size(), 1u);
    // The bound lies a little under the reported 0.5, leaving room for a request that scales
    // download progress. Progress alone never finishes it.
    fetcher.Calls[0].Progress(0.5f);
    EXPECT_GT(first->Progress(), 0.4f);
    EXPECT_FALSE(first->IsDone());
    fetcher.Answer(0, true, SampleBundle());
    ASSERT_TRUE(first->IsDone());
    EXPECT_TRUE(first->Error().empty());
    ASSERT_NE(first->Bundle(), nullptr);
    // The name is the last part of the address, extension included.
    EXPECT_EQ(first->Bundle()->Name(), "artifact5.assetbundle");
    EXPECT_FALSE(first->FromCache());
    EXPECT_TRUE(AssetBundleDownload::IsVersionCached(url, 0));

    auto second = AssetBundleDownload::GetAssetBundle(url, 0);
    EXPECT_EQ(fetcher.Calls.size(), 1u);  // never fetched again
    // The stored copy needs no fetch but still opens a frame later, so cached and fresh requests
    // are both asynchronous to the caller.
    EXPECT_FALSE(second->IsDone());
    Step();
    ASSERT_TRUE(second->IsDone());
    EXPECT_TRUE(second->FromCache());
    EXPECT_EQ(second->Bundle()->LoadAsset<TextAsset>("alpha")->Text(), "first");

    AssetBundleDownload::GetAssetBundle(url, 1);  // another version is another copy
    AssetBundleDownload::GetAssetBundle(url);     // unversioned: always fetched
    // One call from the first download and one for each of the two requests above. The cached
    // request added none.
    EXPECT_EQ(fetcher.Calls.size(), 3u);
}

TEST_F(AssetBundleTest, FailedOrForeignDownloadsReportAnErrorAndStoreNothing) {
    ManualFetcher fetcher;
    AssetBundleDownload::SetFetcher(fetcher.Hook());
    auto refused = AssetBundleDownload::GetAssetBundle("http://h/a", 0);
    // This one will succeed as a transfer but carry a web page, so the content has to be checked
    // before anything is stored.
    auto garbage = AssetBundleDownload::GetAssetBundle("http://h/b", 0);
    fetcher.Answer(0, false, {}, "HTTP error 404");
    const std::string html = "<html>not found</html>";
    fetcher.Answer(1, true, Bytes(html.begin(), html.end()));
    // The fetcher's own error text reaches the caller unchanged.
    EXPECT_EQ(refused->Error(), "HTTP error 404");
    EXPECT_EQ(refused->Bundle(), nullptr);
    EXPECT_NE(garbage->Error().find("no asset bundle"), std::string::npos);
    EXPECT_FALSE(AssetBundleDownload::IsVersionCached("http://h/a", 0));
    EXPECT_FALSE(AssetBundleDownload::IsVersionCached("http://h/b", 0));
}

TEST_F(AssetBundleTest, TheDefaultFetcherReadsLocalAndPackedFileUrls) {
    Files::WriteAllBytes(streaming / "startmenu", SampleBundle());
    auto local =
        AssetBundleDownload::GetAssetBundle("file://" + (streaming / "startmenu").string());
    // No such package exists on the test machine: the part after /assets/ is looked up in the
    // streaming assets folder, where startmenu was just written.
    auto packed =
        AssetBundleDownload::GetAssetBundle("jar:file:///data/app/base.apk!/assets/startmenu");
    // A path that climbs out with two dots must yield an error and no bundle.
    auto escape =
        AssetBundleDownload::GetAssetBundle("jar:file:///data/app/base.apk!/assets/../secret");
    // The built-in fetcher handles only local addresses, so a web address fails with a message
    // that names the absent fetcher.
    auto remote = AssetBundleDownload::GetAssetBundle("http://127.0.0.1:1/startmenu");
    auto missing = AssetBundleDownload::GetAssetBundle("file://" + (streaming / "none").string());
    EXPECT_FALSE(local->IsDone());
    Step();
    ASSERT_NE(local->Bundle(), nullptr);
    EXPECT_EQ(local->Bundle()->Name(), "startmenu");
    ASSERT_NE(packed->Bundle(), nullptr);
    EXPECT_EQ(escape->Bundle(), nullptr);
    EXPECT_FALSE(escape->Error().empty());
    EXPECT_NE(remote->Error().find("No fetcher"), std::string::npos);
    EXPECT_NE(missing->Error().find("Cannot read file"), std::string::npos);
}

TEST_F(AssetBundleTest, ADamagedStoredCopyFailsOnceAndIsFetchedAgain) {
    ManualFetcher fetcher;
    AssetBundleDownload::SetFetcher(fetcher.Hook());
    const std::string url = "http://h/quillolanguages.assetbundle";
    const auto file = AssetBundleDownload::CacheFile(url, 0);
    // The damaged copy is planted at the path the cache uses for this address and version. The
    // folder has to be made first, since nothing has been stored yet.
    Files::CreateDirectories(file.parent_path());
    Files::WriteAllText(file, "damaged");
    auto request = AssetBundleDownload::GetAssetBundle(url, 0);
    Step();
    EXPECT_NE(request->Error().find("cannot be opened"), std::string::npos);
    // The failed open also drops the copy. Otherwise each later request would find the same broken
    // file and fail again.
    EXPECT_FALSE(AssetBundleDownload::IsVersionCached(url, 0));
    AssetBundleDownload::GetAssetBundle(url, 0);
    // A single call proves two things: the first request used only the stored copy, and the second
    // went to the fetcher.
    EXPECT_EQ(fetcher.Calls.size(), 1u);
}

}  // namespace
}  // namespace platform::test
