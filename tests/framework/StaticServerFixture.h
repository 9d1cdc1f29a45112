// The fixture of the framework tests that download: the framework fixture, a fresh persistent data
// folder and streaming-assets folder per test, the local server with its static content on a free
// port, asset bundles fetched over HTTP, and frame stepping (bounded) until loopback I/O has answered.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "../platform/io/TempFolder.h"
#include "FrameworkFixture.h"
#include "devserver/DevServer.h"
#include "devserver/static/StaticContentPart.h"
#include "framework/AssetBundleManager.h"
#include "platform/engine/AssetBundleDownload.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/sdk/WebBundleFetcher.h"

namespace Flint::test {

class StaticServerFixture : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        platform::Files::CreateDirectories(folder / "persistent");
        platform::Files::CreateDirectories(folder / "streaming");
        platform::Paths::SetPersistentDataPath(folder / "persistent");
        platform::Paths::SetStreamingAssetsPath(folder / "streaming");
        devserver::DevServerOptions options;
        options.WithParts = false;
        server = std::make_unique<devserver::DevServer>(options);
        server->AddPart(std::make_unique<devserver::StaticContentPart>());
        server->Start();
        platform::sdk::WebBundleFetcher::Install();
    }
    void TearDown() override {
        server->Stop();
        platform::AssetBundleDownload::SetFetcher({});
        FrameworkFixture::TearDown();
    }

    std::string BundleUrl() const {
        return AssetBundleManager::StaticContentsUrl(server->BaseUrl());
    }
    std::string ImageUrl() const {
        return server->BaseUrl() + devserver::StaticContentPart::ImagePath;
    }
    std::size_t Gets(const std::string& path) const { return server->CountRequests(path); }

    // Steps frames until `done`, giving the web worker the processor between them; bounded.
    template <class Done>
    bool StepUntil(Done done, int maxFrames = 200000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step(0.02f);
            std::this_thread::yield();
        }
        return done();
    }

    TempFolder folder;
    std::unique_ptr<devserver::DevServer> server;
};

}  // namespace Flint::test
