// Bundles fetched over HTTP through the web layer, from a raw loopback peer.
#include "SdkFixture.h"

#include <chrono>
#include <thread>

#include "../web/RawHttpPeer.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleDownload.h"
#include "platform/engine/AssetBundleFile.h"
#include "platform/sdk/WebBundleFetcher.h"

namespace platform::sdk::test {
namespace {

class WebBundleFetcherTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        WebBundleFetcher::Install();
    }
    void TearDown() override {
        AssetBundleDownload::SetFetcher({});
        SdkFixture::TearDown();
    }
    // Steps frames until the download is done; the transfer itself runs on the web worker thread.
    static void StepUntilDone(const AssetBundleDownload& download) {
        for (int i = 0; i < 2000 && !download.IsDone(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    testing_peer::RawHttpPeer peer;
};

TEST_F(WebBundleFetcherTest, ABundleIsFetchedStoredAndThenOpenedFromTheStore) {
    const Bytes bundle = AssetBundleFile::Write({AssetBundleFile::Text("readme.txt", "hello")});
    peer.SetReply({200, std::string(bundle.begin(), bundle.end()), "application/octet-stream"});
    const std::string url = peer.Url("/StaticContents/OXConfig/artifact5.assetbundle");
    auto first = AssetBundleDownload::GetAssetBundle(url, 0);
    StepUntilDone(*first);
    ASSERT_NE(first->Bundle(), nullptr) << first->Error();
    EXPECT_TRUE(AssetBundleDownload::IsVersionCached(url, 0));

    auto second = AssetBundleDownload::GetAssetBundle(url, 0);
    StepUntilDone(*second);
    EXPECT_TRUE(second->FromCache());
    EXPECT_EQ(peer.Requests().size(), 1u);
}

TEST_F(WebBundleFetcherTest, HttpAndNetworkFailuresBecomeTheDownloadError) {
    peer.SetReply({404, "missing", "text/plain"});
    auto notFound = AssetBundleDownload::GetAssetBundle(peer.Url("/missing"), 0);
    auto unreachable = AssetBundleDownload::GetAssetBundle("http://127.0.0.1:1/none", 0);
    StepUntilDone(*notFound);
    StepUntilDone(*unreachable);
    EXPECT_EQ(notFound->Error(), "HTTP error 404");
    EXPECT_FALSE(unreachable->Error().empty());
    EXPECT_EQ(unreachable->Bundle(), nullptr);
    EXPECT_FALSE(AssetBundleDownload::IsVersionCached(peer.Url("/missing"), 0));
}

}  // namespace
}  // namespace platform::sdk::test
