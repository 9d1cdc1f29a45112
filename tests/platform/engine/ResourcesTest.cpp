// Resources by path: builders, the cache and its counts, the asynchronous forms, file-backed assets,
// refused paths.
#include <gtest/gtest.h>

#include <stdexcept>

#include "../io/TempFolder.h"
#include "EngineFixture.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioClipCatalog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/io/Png.h"

namespace platform::test {
namespace {

class ResourcesTest : public EngineFixture {
protected:
    // The base set-up runs first, then the data path moves to this test's own folder, so
    // file-backed loads see only what the test writes. The builder captures the fixture to count
    // its runs and must not be called after the fixture is gone.
    void SetUp() override {
        EngineFixture::SetUp();
        Paths::SetDataPath(data.Path());
        Resources::Register("Test/Text", [this] {
            ++textBuilds;
            return TextAsset::Create("Text", "hello");
        });
    }

    // GoogleTest makes a new fixture object for each test, so the folder starts empty and the
    // count starts at zero.
    TempFolder data;
    int textBuilds = 0;
};

Bytes TinyPng(std::uint32_t width, std::uint32_t height) {
    RgbaImage image;
    image.Width = width;
    image.Height = height;
    // Four bytes per pixel, so 3 by 5 gives 60. The cast comes before the multiplication so that
    // the product is not computed in 32 bits.
    image.Pixels.assign(static_cast<std::size_t>(width) * height * 4, 0x7F);
    return Png::Encode(image);
}

TEST_F(ResourcesTest, LoadBuildsOnceAndTypedLoadsCheckTheKind) {
    auto first = Resources::Load<TextAsset>("Test/Text");
    auto again = Resources::Load("Test/Text");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->Text(), "hello");
    // Asking for the wrong kind gives null but neither rebuilds nor evicts the cached asset, which
    // is why the build count below is still one.
    EXPECT_EQ(Resources::Load<Texture2D>("Test/Text"), nullptr);
    EXPECT_EQ(Resources::Load("Test/Nothing"), nullptr);
    EXPECT_EQ(textBuilds, 1);
    EXPECT_EQ(Resources::Stats().Built, 1);
    EXPECT_EQ(Resources::Stats().Cached, 1);
}

TEST_F(ResourcesTest, PrefabTemplateStaysInertAndInstantiateBuildsTheTree) {
    // The builder fills a template root that already exists and is named after the last part of
    // the path.
    Resources::RegisterPrefab("UI/CommonMenu", [this](GameObject& root) {
        root.AddComponent<Recorder>(journal, "menu");
        GameObject::Create("Button", &root);
    });
    auto prefab = Resources::Load<Prefab>("UI/CommonMenu");
    ASSERT_NE(prefab, nullptr);
    GameObject* templ = prefab->Root();
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->Name(), "CommonMenu");
    EXPECT_NE(templ->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(true),
              nullptr);  // no scene search sees templates
    // A whole frame passes while only the template exists; an empty journal shows that its
    // components receive no messages at all.
    Step();
    EXPECT_TRUE(journal.empty());

    GameObject* menu = prefab->Instantiate();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name(), "CommonMenu(Clone)");
    EXPECT_NE(menu->Find("Button"), nullptr);
    EXPECT_EQ(menu->GetScene(), SceneManager::GetActiveScene());
    Step();
    // The exact list also proves that each message came once, so the template did not join in when
    // the copy woke up.
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.Awake", "menu.OnEnable", "menu.Start",
                                                 "menu.Update", "menu.LateUpdate"}));

    // Unloading the prefab takes the template, not the copies.
    Resources::UnloadAsset(prefab);
    // The test still holds the prefab object itself, so it can be asked for its root after the
    // unload; with no template left, Instantiate has nothing to copy and returns null.
    EXPECT_EQ(prefab->Root(), nullptr);
    EXPECT_EQ(prefab->Instantiate(), nullptr);
    EXPECT_TRUE(EngineObject::IsAlive(menu));
}

TEST_F(ResourcesTest, AsyncLoadsCompleteInTheNextFrameInRequestOrder) {
    Resources::Register("Test/Other", [] { return TextAsset::Create("Other", "x"); });
    std::vector<std::string> order;
    auto a = Resources::LoadAsync("Test/Other");
    // The missing path sits between two good ones to show that a failed load neither blocks the
    // queue nor skips its own callback.
    auto b = Resources::LoadAsync("Test/Missing");
    auto c = Resources::LoadAsync("Test/Text");
    for (const auto& request : {a, b, c}) {
        request->OnCompleted([&order](AsyncOperation& op) {
            // The cast holds because these operations all come from LoadAsync, which hands out
            // ResourceRequest objects.
            order.push_back(static_cast<ResourceRequest&>(op).Path());
        });
    }
    EXPECT_FALSE(a->IsDone());
    EXPECT_EQ(a->Progress(), 0.0f);
    EXPECT_EQ(textBuilds, 0);  // nothing is built in the requesting frame
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"Test/Other", "Test/Missing", "Test/Text"}));
    EXPECT_TRUE(b->IsDone());
    EXPECT_EQ(b->Asset(), nullptr);
    EXPECT_EQ(c->Get<TextAsset>()->Text(), "hello");
    EXPECT_EQ(c->Progress(), 1.0f);
}

TEST_F(ResourcesTest, TaskFormReportsProgressAndFailsWithTheLoadFailureText) {
    std::vector<float> progress;
    // The callback writes to a local, so progress must outlive the task. It is called exactly
    // twice here, with 0 and then 1.
    auto found =
        Resources::LoadTaskAsync<TextAsset>("Test/Text", [&](float p) { progress.push_back(p); });
    auto missing = Resources::LoadTaskAsync("Test/Missing");
    auto wrongKind = Resources::LoadTaskAsync<Texture2D>("Test/Text");
    Step();
    ASSERT_TRUE(found.IsCompletedSuccessfully());
    EXPECT_EQ(found.Result()->Text(), "hello");
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
    // Unlike the request form, which completes with a null asset, the task form turns a failed
    // load into an exception.
    ASSERT_TRUE(missing.IsFaulted());
    try {
        // An exception of another type would pass the handler below and fail the test, so the type
        // is checked along with the text.
        std::rethrow_exception(missing.Exception());
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "资源加载失败:Test/Missing");
    }
    ASSERT_TRUE(wrongKind.IsFaulted());
    EXPECT_THROW(wrongKind.Result(), ArgumentException);
}

TEST_F(ResourcesTest, PathsOutsideTheAssetRootAreRefused) {
    Files::CreateDirectories(data.Path() / "Resources");
    // The file lies one level above the Resources folder, so the climbing paths point at something
    // that exists outside the root.
    Files::WriteAllText(data.Path() / "secret.txt", "outside");
    for (const char* path :
         {"../secret", "/etc/passwd", "Resources/../../secret", "a\\b", "", "a//b", "./x"}) {
        // Cleared for each path, so that the single entry expected below belongs to this load. The
        // log text matters because null alone would not tell a refused path from an absent asset.
        Logged.clear();
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        ASSERT_EQ(Logged.size(), 1u) << path;
        EXPECT_NE(Logged[0].find("refused"), std::string::npos) << Logged[0];
    }
    // The asynchronous form does not fail on a refused path; it finishes in the next frame with a
    // null asset.
    auto request = Resources::LoadAsync("../secret");
    Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Asset(), nullptr);
}

TEST_F(ResourcesTest, UnloadAssetDropsTheDataAndTheNextLoadBuildsAgain) {
    Resources::Register("Pic/Icon", [] { return Texture2D::Create("Icon", 4, 2); });
    auto texture = Resources::Load<Texture2D>("Pic/Icon");
    Resources::UnloadAsset(texture);
    // The texture object lives on through the test's own pointer, but its pixels are gone, so
    // holders must expect an unloaded asset.
    EXPECT_FALSE(texture->IsLoaded());
    EXPECT_TRUE(texture->Image().Pixels.empty());
    auto fresh = Resources::Load<Texture2D>("Pic/Icon");
    // The old object is still held here, so its address cannot be reused and the comparison really
    // shows a new build.
    EXPECT_NE(fresh, texture);
    EXPECT_EQ(fresh->Image().Pixels.size(), 4u * 2u * 4u);
    EXPECT_EQ(Resources::Stats().Unloaded, 1);
    EXPECT_EQ(Resources::Stats().Built, 2);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsReleasesWhatNobodyHoldsAndWhatThatFrees) {
    Resources::Register("Pic/Atlas", [] { return Texture2D::Create("Atlas", 2, 2); });
    // The sprite builder loads the atlas while it is itself being loaded, so the atlas gets its
    // own cache entry and the sprite holds a second reference to it.
    Resources::Register("Pic/Sprite",
                        [] { return Sprite::Whole(Resources::Load<Texture2D>("Pic/Atlas")); });
    Resources::Register("Test/Held", [] { return TextAsset::Create("Held", "keep"); });
    // The result is dropped at once, which leaves the cache as the only holder.
    Resources::Load("Test/Text");
    Resources::Load("Pic/Sprite");  // holds the atlas texture
    auto held = Resources::Load("Test/Held");

    // The atlas only becomes unused once the sprite has been released, so one call has to look
    // again after each release until nothing more comes free. A single pass in an unlucky order
    // would return 2.
    EXPECT_EQ(Resources::UnloadUnusedAssets(),
              3);  // text, sprite, then the texture the sprite held
    EXPECT_TRUE(held->IsLoaded());
    EXPECT_EQ(Resources::Stats().Released, 3);
    EXPECT_EQ(Resources::Stats().Cached, 1);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
}

TEST_F(ResourcesTest, FilesOfTheDataFolderAndTheClipCatalogueLoadByPath) {
    Files::CreateDirectories(data.Path() / "Resources" / "Config");
    // Assets are requested by their path below Resources, without the file extension.
    Files::WriteAllText(data.Path() / "Resources" / "Config" / "RandomName.json", "{\"a\":1}");
    const Bytes png = TinyPng(3, 5);
    Files::CreateDirectories(data.Path() / "Resources" / "AcitivityImgs");
    Files::WriteAllBytes(data.Path() / "Resources" / "AcitivityImgs" / "Banner.png", png);
    Files::CreateDirectories(data.Path() / "clips");
    Files::WriteAllText(data.Path() / "clips" / "clips.json",
                        R"({"clips": [{"path": "music/effect/atk1", "length": 0.25}]})");
    // The catalogue has to be read again after the file is written, or the clip would be unknown.
    AudioClipCatalog::Reload();

    EXPECT_EQ(Resources::Load<TextAsset>("Config/RandomName")->Text(), "{\"a\":1}");
    auto banner = Resources::Load<Texture2D>("AcitivityImgs/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Name(), "Banner");
    // Width and height differ so that swapping them would be noticed.
    EXPECT_EQ(banner->Width(), 3u);
    EXPECT_EQ(banner->Height(), 5u);
    // No audio file is written: the path and the length in the catalogue are enough to make a
    // clip.
    auto clip = Resources::Load<AudioClip>("music/effect/atk1");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "atk1");
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
}

TEST_F(ResourcesTest, AFailingBuilderIsLoggedAndLoadsNothing) {
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void.
    Resources::Register("Test/Broken",
                        []() -> std::shared_ptr<Asset> { throw std::runtime_error("no parts"); });
    EXPECT_EQ(Resources::Load("Test/Broken"), nullptr);
    ASSERT_EQ(Exceptions.size(), 1u);
    EXPECT_NE(Exceptions[0].find("no parts"), std::string::npos);
    // A failed build must leave no cache entry behind.
    EXPECT_EQ(Resources::Stats().Cached, 0);
}

TEST_F(ResourcesTest, EngineResetEmptiesTheCacheButKeepsTheBuilders) {
    auto before = Resources::Load("Test/Text");
    Engine::Instance().Reset();
    EXPECT_EQ(Resources::Stats().Cached, 0);
    EXPECT_EQ(Resources::Stats().Built, 0);
    auto after = Resources::Load("Test/Text");
    // Holding the first asset over the reset keeps its address taken, so a different pointer means
    // that the builder really ran again.
    EXPECT_NE(after, before);
    EXPECT_EQ(textBuilds, 2);
}

}  // namespace
}  // namespace platform::test
