// Remote images from the local server: the version lists, PNG copies in the persistent folder, the
// stored list, and pictures loaded from the cache and from the streaming-assets folder.
#include <string>
#include <vector>

#include "StaticServerFixture.h"
#include "devserver/DevServerOptions.h"
#include "devserver/http/DevReply.h"
#include "framework/ImgVersonData.h"
#include "framework/RemoteImg.h"
#include "framework/RemoteImgManager.h"
#include "framework/StreamingPngLoader.h"
#include "net/OXRestClient.h"
#include "platform/base/ArgumentException.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/Png.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageIdentifier.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiImage.h"

namespace Flint::test {
namespace {

using platform::GameObject;
using platform::RoutineRunner;

// Every test gets its own rest client and manager, so the only state that passes from one
// synchronisation to the next is the persistent folder, the stored list and the server's record of
// requests.
class RemoteImagesTest : public StaticServerFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first: ImageUrl() and the server that the tests change
        // belong to the base fixture.
        StaticServerFixture::SetUp();
        auto* rest = GameObject::Create("OXRestClient")->AddComponent<Orvex::Net::OXRestClient>();
        rest->ImageURL().SetValue(ImageUrl());
        images = GameObject::Create("RemoteImgManager")->AddComponent<RemoteImgManager>();
        serverList = platform::Files::ReadAllText(devserver::DevServerOptions::DefaultDataDir() +
                                                  "/static/Images/version.txt");
    }

    // Runs a synchronisation to its end; the progress it reported.
    std::vector<float> Sync() {
        // The callback holds a reference to this local, which is valid because the wait below lets
        // the coroutine finish before the function returns.
        std::vector<float> progress;
        RoutineRunner::Main().StartCoroutine(
            images->SynWithServer([&](float p) { progress.push_back(p); }));
        // The count covers every coroutine on the main runner, so a test that starts another one
        // of its own would be waited for here as well.
        EXPECT_TRUE(StepUntil([] { return RoutineRunner::Main().RunningCoroutineCount() == 0; }));
        return progress;
    }
    // Serves this version list instead of the folder's.
    void ServeList(std::string list) {
        // The handler keeps its own copy of the text because it answers requests after this
        // function has returned. A later call registers the same path again, and the tests rely on
        // the newest list being the one served.
        server->AddGet(std::string(devserver::StaticContentPart::ImagePath) + "version.txt",
                       [list](const std::string&) { return devserver::DevReply::Text(list); });
    }
    // Loads through the manager's own VersionEntry(), so the test reads exactly the entry that the
    // manager compares with on its next run.
    std::string Stored() const {
        return platform::Storage::Load<std::string>(RemoteImgManager::VersionEntry());
    }
    std::filesystem::path Cached(const std::string& name) const {
        return folder / "persistent" / name;
    }
    // Counts from the start of the test, not from the last synchronisation: a count that stays at
    // 1 after a second Sync() means the image was not requested again.
    std::size_t ImageGets(const std::string& name) const {
        return Gets(std::string(devserver::StaticContentPart::ImagePath) + name);
    }
    std::vector<std::string> ImageRequests() const {
        std::vector<std::string> paths;
        for (const auto& r : server->Requests())
            paths.push_back(r.Path);
        return paths;
    }

    RemoteImgManager* images = nullptr;
    std::string serverList;
};

TEST_F(RemoteImagesTest, AFirstSyncDownloadsEveryImageInOrderAsPngAndStoresTheList) {
    // Each finished image reports its share and a closing 1 follows: with two images that is 1/2,
    // 2/2 and then 1.
    EXPECT_EQ(Sync(), (std::vector<float>{0.5f, 1.0f, 1.0f}));
    const std::string base = devserver::StaticContentPart::ImagePath;
    // Comparing the complete request list also proves that nothing else was asked for and that the
    // version list came before the images.
    EXPECT_EQ(ImageRequests(), (std::vector<std::string>{base + "version.txt", base + "banner.jpg",
                                                         base + "badge.png"}));

    // The JPEG is cached as a PNG under the same name.
    const platform::Bytes cached = platform::Files::ReadAllBytes(Cached("banner.jpg"));
    // The PNG decoder is used on purpose: JPEG bytes saved unchanged under this name would not
    // decode here.
    const platform::RgbaImage picture = platform::Png::Decode(cached);
    EXPECT_EQ(picture.Width, 16u);
    EXPECT_EQ(picture.Height, 8u);
    EXPECT_TRUE(platform::Files::Exists(Cached("badge.png")));
    EXPECT_EQ(Stored(), serverList);  // the text exactly as downloaded

    // Up to date: nothing is downloaded, and only the final progress comes.
    EXPECT_EQ(Sync(), std::vector<float>{1.0f});
    EXPECT_EQ(ImageGets("banner.jpg"), 1u);
    // The stored entry has a password, and the loop checks that no line logged during either
    // synchronisation contains it.
    const std::string password = RemoteImgManager::VersionEntry().Password();
    for (const LogLine& line : Lines)
        EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
}

TEST_F(RemoteImagesTest, OnlyChangedImagesAreFetchedAndOthersAreLeftAlone) {
    // Fills the cache and the stored list, so that the second run has something to compare the
    // served list with.
    ASSERT_EQ(Sync().back(), 1.0f);
    const ImgVersonData list = ImgVersonData::FromJson(serverList);
    // A version differing only in letter case counts as changed; a name only the stored list has is
    // neither fetched nor deleted.
    platform::Files::WriteAllText(Cached("old.png"), "kept");
    // Index 1 is badge.png, the second image of the served list. The test needs at least one
    // lower-case letter in its md5, otherwise the changed list would equal the stored one.
    ImgVersonData changed = list;
    for (char& c : changed.md5[1])
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ServeList(changed.ToJson());
    // A longer file under the image's name is replaced by exactly the new picture.
    platform::Files::WriteAllText(Cached("badge.png"), std::string(4096, 'x'));
    // Progress is measured over the images to fetch, not over the whole list: one changed image
    // gives 1/1, followed by the closing 1.
    EXPECT_EQ(Sync(), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(ImageGets("banner.jpg"), 1u);
    EXPECT_EQ(ImageGets("badge.png"), 2u);
    EXPECT_TRUE(platform::Files::Exists(Cached("old.png")));
    const platform::Bytes original = platform::Files::ReadAllBytes(
        devserver::DevServerOptions::DefaultDataDir() + "/static/Images/badge.png");
    // The cache holds a re-encoded picture, so the expected bytes are made by the same decoding
    // and encoding. Any of the 4096 old characters left behind the new picture would make the
    // comparison fail.
    EXPECT_EQ(platform::Files::ReadAllBytes(Cached("badge.png")),
              platform::Texture2D::Decode("badge", original)->EncodeToPNG());
    EXPECT_EQ(Stored(), changed.ToJson());
}

TEST_F(RemoteImagesTest, AnEmptyListDownloadsNothingAndIsStored) {
    ServeList(R"({"names":[],"md5":[]})");
    // With no images there is no share to report, so just the closing progress arrives.
    EXPECT_EQ(Sync(), std::vector<float>{1.0f});
    EXPECT_EQ(Stored(), R"({"names":[],"md5":[]})");
}

TEST_F(RemoteImagesTest, AnUnreadableListKeepsTheStoredOne) {
    ASSERT_EQ(Sync().back(), 1.0f);
    // The three lists fail in different ways: text that is not JSON, a name given twice, and two
    // names with only one md5.
    for (const char* bad : {"<html>502</html>", R"({"names":["a.png","a.png"],"md5":["1","2"]})",
                            R"({"names":["a.png","b.png"],"md5":["1"]})"}) {
        ServeList(bad);
        // Progress still ends at 1, so a caller that waits for the end is released although the
        // list was rejected.
        EXPECT_EQ(Sync(), std::vector<float>{1.0f}) << bad;
        EXPECT_EQ(Stored(), serverList) << bad;
    }
    // Looked up once after the loop, so it shows that the error was logged, not that each of the
    // three lists logged it.
    EXPECT_TRUE(Logged("SynWithServer Err:"));
    EXPECT_THROW(ImgVersonData::FromJson("[1]"), platform::ArgumentException);
}

TEST_F(RemoteImagesTest, FailedAndRefusedImagesAreNotRecordedSoTheyAreFetchedAgain) {
    ServeList(
        R"({"names":["banner.jpg","gone.png","../escape.png","version.txt"],"md5":["a","b","c","d"]})");
    // Failed and refused images advance the progress too: four names give steps of 1/4, then the
    // closing 1.
    EXPECT_EQ(Sync(), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_TRUE(Logged("DownloadImgAndCached Err:"));  // a 404 page, and a text that is no picture
    EXPECT_TRUE(Logged("refused image name ../escape.png"));
    EXPECT_FALSE(platform::Files::Exists(Cached("gone.png")));
    // The stored list is put together from the images that succeeded, so it differs from the
    // served text here. The md5 is recorded as the server gave it; "a" is no digest of the
    // picture.
    EXPECT_EQ(Stored(), R"({"names":["banner.jpg"],"md5":["a"]})");

    Sync();
    // The recorded md5 "a" equals the served one, so banner.jpg is skipped while the unrecorded
    // gone.png is requested a second time.
    EXPECT_EQ(ImageGets("banner.jpg"), 1u);
    EXPECT_EQ(ImageGets("gone.png"), 2u);  // fetched again
}

TEST_F(RemoteImagesTest, CachedImagesLoadAsWholePictures) {
    ASSERT_EQ(Sync().back(), 1.0f);
    RemoteImg banner("banner.jpg");
    EXPECT_TRUE(StepUntil([&] { return !banner.KeepWaiting(); }));
    EXPECT_TRUE(banner.isDone());
    // ASSERT rather than EXPECT, because the lines below dereference the sprite.
    ASSERT_NE(banner.sprite(), nullptr);
    EXPECT_EQ(banner.sprite()->Width, 16.0f);
    EXPECT_EQ(banner.sprite()->Height, 8.0f);
    EXPECT_EQ(banner.sprite()->Pivot, platform::Vector2(0.0f, 0.0f));
    EXPECT_FALSE(banner.keepWaiting());

    RemoteImg missing("never.png");
    // A file that is not in the cache must still end the wait, with a null sprite as the sign of
    // failure.
    EXPECT_TRUE(StepUntil([&] { return !missing.KeepWaiting(); }));
    EXPECT_EQ(missing.sprite(), nullptr);
    RemoteImg refused("../banner.jpg");
    // No frame is stepped before this check, so a refused name has to be finished as soon as the
    // object is constructed.
    EXPECT_FALSE(refused.KeepWaiting());
    EXPECT_EQ(refused.sprite(), nullptr);
}

TEST_F(RemoteImagesTest, AStreamingPngReplacesThePictureOnlyWhenItLoads) {
    platform::Files::WriteAllBytes(
        folder / "streaming" / "logo.png",
        platform::Files::ReadAllBytes(devserver::DevServerOptions::DefaultDataDir() +
                                      "/static/Images/badge.png"));
    // A 1 by 1 placeholder that both widgets share; comparing pointers with it tells whether a
    // loader has replaced the picture.
    const auto before =
        platform::ui::SpriteFrame::WholeTexture(platform::ui::UiImage::Named("before", 1, 1));
    const auto loader = [&](const char* png) {
        auto* go = GameObject::Create(png);
        auto* widget = go->AddComponent<platform::ui::Ui2DSprite>();
        widget->SetSprite2D(before);
        // The name is assigned after AddComponent has returned, so the loader cannot depend on it
        // during its construction.
        go->AddComponent<StreamingPngLoader>()->PngName = png;
        return widget;
    };
    auto* shown = loader("logo.png");
    auto* kept = loader("absent.png");
    EXPECT_TRUE(StepUntil([&] { return shown->Sprite2D() != before; }));
    EXPECT_EQ(shown->Sprite2D()->Texture->Width, 4);
    // A picture that stays the same gives no event to wait for, so twenty more frames give the
    // loader of the absent file time to do something wrong.
    Steps(20);
    EXPECT_EQ(kept->Sprite2D(), before);
}

}  // namespace
}  // namespace Flint::test
