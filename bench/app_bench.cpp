// One headless frame of the client waiting at the login step (root component started, managers
// added, start menus and language done, loading screen up), beside the raw baseline of a frame of an
// empty world, in the same run.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/AppManager.h"
#include "app/AppMenuHost.h"
#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Paths.h"
#include "platform/ui/DynamicFont.h"
#include "support/CheckoutPaths.h"

namespace {

void Folders() {
    const auto dir = std::filesystem::temp_directory_path() / "ulmarch-app-bench";
    std::filesystem::create_directories(dir);
    platform::Paths::SetPersistentDataPath(dir);
    platform::Paths::SetStreamingAssetsPath(std::filesystem::path(::TestSupport::SourceDir()) /
                                            "assets" / "streaming");
    platform::Paths::SetDataPath(dir);
}

void BM_RawEmptyFrame(benchmark::State& state) {
    platform::Engine::Instance().Reset();
    for (auto _ : state)
        platform::Engine::Instance().Step(1.0f / 30.0f);
}
BENCHMARK(BM_RawEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameWaitingAtLogin(benchmark::State& state) {
    Flint::FlintLog::EnableLog = false;
    Folders();
    platform::Engine::Instance().Reset();
    auto menus =
        std::make_unique<Orvex::App::AppMenuHost>(720, 1560, platform::ui::DynamicFont::Fixed());
    Orvex::App::AppSeams::Current().Menus = menus.get();
    auto* app = platform::GameObject::Create("AppManager")->AddComponent<Orvex::App::AppManager>();
    for (int i = 0; i < 900 && !app->StartRoutineDone(); ++i)
        platform::Engine::Instance().Step(1.0f / 30.0f);
    app->PopLoading(false);
    if (!app->StartRoutineDone())
        state.SkipWithError("start-up did not reach the login step");
    for (auto _ : state)
        platform::Engine::Instance().Step(1.0f / 30.0f);
    Orvex::App::AppSeams::Current().Menus = nullptr;
    platform::Engine::Instance().Reset();
    Flint::FlintLog::EnableLog = true;
}
BENCHMARK(BM_FrameWaitingAtLogin)->Unit(benchmark::kMicrosecond);

}  // namespace
