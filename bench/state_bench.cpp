// The player model's red points after login with 300 items: one change of the punched sockets
// (its 48 gem recomputations) and one second of the post-processing tick.
#include <benchmark/benchmark.h>

#include "SampleTables.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Messages/ConfigFilesMsg.pb.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/core/MapEntries.h"
#include "devserver/DevServerOptions.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"
#include "framework/ClientTime.h"
#include "platform/engine/Engine.h"
#include "platform/io/Paths.h"
#include "state/model/UserDataIncludes.h"

namespace {

using Orvex::Data::UserData;

// Leaves the shared UserData singleton filled and post-processed; both benchmarks call it before
// their timed loop, so none of this setup is measured.
UserData& LoggedInWithItems() {
    BenchSupport::LoadSampleTables();
    // A function-local static, so the folder is made and the data path set on the first call only.
    static const auto folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "ulmarch_state_bench";
        std::filesystem::create_directories(path);
        platform::Paths::SetPersistentDataPath(path);
        return path;
    }();
    (void)folder;
    platform::Engine::Instance().Reset();
    Flint::ClientTime::setTime(
        platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
    UserData& user = UserData::Instance();
    // The singleton outlives each benchmark, so what an earlier run left is dropped before the
    // items go in.
    user.Clear();
    for (std::uint32_t n = 0; n < 300; ++n) {
        // n = 0, 1, 2, 3 give 400101, 400102, 400103 and 400101 again; from n = 20 the ids run
        // from 100020 to 100299.
        const std::uint32_t id = n < 20 ? 400101 + n % 3 : 100000 + n;
        user.GetItemSafely(id)->Count()->SetValue(5);
    }
    user.InitRedPointSubjects();
    user.UserdataPostProcess();
    return user;
}

void BM_EquipSocketChange(benchmark::State& state) {
    UserData& user = LoggedInWithItems();
    std::int32_t sockets = 0;
    for (auto _ : state) {
        // Goes 1, 0, 1, 0, so each iteration writes a value different from the one before.
        sockets ^= 1;
        user.EquipSocket()->SetValue(sockets);
    }
    user.Clear();
}
BENCHMARK(BM_EquipSocketChange)->Unit(benchmark::kMicrosecond);

void BM_OneSecondTick(benchmark::State& state) {
    LoggedInWithItems();
    for (auto _ : state) {
        // Four steps of 0.25 s make up the one second.
        for (int i = 0; i < 4; ++i)
            platform::Engine::Instance().Step(0.25f);
    }
    UserData::Instance().Clear();
}
BENCHMARK(BM_OneSecondTick)->Unit(benchmark::kMicrosecond);

}  // namespace
