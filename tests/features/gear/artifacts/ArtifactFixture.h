// The hero artifact tests: the menu framework's engine, root and groups, the artifact templates, a
// running local server whose new characters start with the sample gear (artifact 7 at level 3
// equipped, artifact 2 at level 1, 100 of the material 100008, the vault at level 1), the player
// store filled from the stored record as a login does, the request client pointed at the server,
// and the sample rows of the tables the screens read. Floating bars are recorded; the vault's unlock
// requests reach the request client as the executable installs them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "../../../ui/menu/MenuFixture.h"
#include "DataStructs/UserData.pb.h"
#include "data/activities/ActivityPointTable.h"
#include "data/activities/ActivitySources.h"
#include "data/core/ItemTable.h"
#include "data/core/SystemLimitTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/BlessSuitConfigTable.h"
#include "data/gear/BlessTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/WordsTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/PriceTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/EndpointRegistry.h"
#include "devserver/state/DevState.h"
#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "features/gear/artifacts/ArtifactViews.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "support/CharacterRecords.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"
#include "ui/popups/PopupMenus.h"

namespace Orvex::Artifacts::Test {

using Data::CharacterDataProto;
using Data::UserData;

class RecordedTargets final : public Data::StateTargets {
public:
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    bool CanPopBattlePointChange() override { return false; }
    void BeginUnlockArtifact() override {
        ++begins;
        if (auto* rest = Net::OXRestClient::Instance())
            Artifacts::BeginUnlockArtifact(*rest);
    }
    void UnlockArtifact(std::uint32_t id) override {
        unlocks.push_back(id);
        if (auto* rest = Net::OXRestClient::Instance())
            Artifacts::UnlockArtifact(*rest, id, {});
    }
    std::vector<std::string> bars;
    int begins = 0;
    std::vector<std::uint32_t> unlocks;
};

inline devserver::DevServerOptions SampleGearServer() {
    devserver::DevServerOptions options;
    options.SampleGear = true;
    return options;
}

class ArtifactFixture : public UI::test::MenuFixture {
protected:
    static constexpr std::uint32_t kMaterial = 100008;
    static constexpr std::uint32_t kEquipped = 7;    // level 3
    static constexpr std::uint32_t kSecond = 2;      // level 1, the floor-85 plot artifact
    static constexpr std::uint32_t kAttributes = 3;  // four attribute rows, not owned

    void SetUp() override {
        MenuFixture::SetUp();
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        Config::InstallProgressionSources();
        Config::ActivitySources::Install();
        Data::UserDataConfigsPlayer::Install();
        UI::PopupMenus::RegisterAll();
        ArtifactLayouts::RegisterAll();
        VaultSeams::Reset();
        UserData::Instance().Clear();
        tables.LoadSample<Config::ItemTable>();
        tables.LoadSample<Config::ArtifactTable>();
        tables.LoadSample<Config::SkillTable>();
        tables.LoadSample<Config::BuffsPropertyTable>();
        tables.LoadSample<Config::BattlePointTable>();
        tables.LoadSample<Config::SystemLimitTable>();
        tables.LoadSample<Config::UnlockConditionsTable>();
        tables.LoadSample<Config::PriceTable>();
        // What the sample character's fill and the upgrade's follow-ups read.
        tables.LoadSample<Config::ActivityPointTable>();
        tables.LoadSample<Config::HeroUpgradeTable>();
        tables.LoadSample<Config::SupportTable>();
        tables.LoadSample<Config::SupportUpgradeTable>();
        tables.LoadSample<Config::SupportArtifactTable>();
        // What combat power reads of the sample gear.
        tables.LoadSample<Config::GemTable>();
        tables.LoadSample<Config::GemPositionTable>();
        tables.LoadSample<Config::EquipTable>();
        tables.LoadSample<Config::EquipBasicTable>();
        tables.LoadSample<Config::ShowTable>();
        tables.LoadSample<Config::PromotionConfigTable>();
        tables.LoadSample<Config::SkillUnlockTable>();
        tables.LoadSample<Config::BlessTable>();
        tables.LoadSample<Config::BlessSuitConfigTable>();
        tables.LoadSample<Config::WordsTable>();
        tables.LoadSample<Config::GodWordsTable>();
        server.Start();
        const auto created = session.SignInAndCreate("61", R"({"Name":"Vera","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        rest = platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Data::StateTargets::Install(targets);
    }
    void TearDown() override {
        Data::StateTargets::Install(nullptr);
        VaultSeams::Reset();
        UserData::Instance().Clear();
        MenuFixture::TearDown();
        server.Stop();
    }

    // Changes the stored record, then fills the store from it as a login does (its post-processing
    // asks for the artifacts whose condition holds) and waits for those replies.
    void SignIn(const std::function<void(CharacterDataProto&)>& seed = {}) {
        CharacterDataProto record = Stored();
        if (seed)
            seed(record);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        UserData::Instance().Clear();
        UserData::Instance().InitWithProto(Stored());
        ASSERT_TRUE(Arrived([&] { return rest->NotReturnRpcCount() == 0; }));
    }
    CharacterDataProto Stored() {
        return Data::SchemaCodec::ParseBinary<CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }
    static void Hold(CharacterDataProto& record, std::uint32_t id, std::int64_t count) {
        TestSupport::HoldItem(record, id, count);
    }
    static void SetVault(CharacterDataProto& record, std::uint32_t level) {
        for (auto& b : *record.mutable_buildings()) {
            if (b.id() == 6)
                b.set_level(level);
        }
    }
    static std::int64_t Count(const CharacterDataProto& record, std::uint32_t id) {
        for (const auto& item : record.items()) {
            if (item.id() == id)
                return item.count();
        }
        return 0;
    }
    static std::uint32_t StoredLevel(const CharacterDataProto& record, std::uint32_t id) {
        for (const auto& a : record.artifacts()) {
            if (a.id() == id)
                return a.level();
        }
        return 0;
    }

    // Steps frames without game time until `done` holds (a reply arrived).
    template <class Done>
    static bool Arrived(Done done) {
        return TestSupport::LocalServerCalls::StepUntil(done);
    }
    // Steps until no request is in flight on the server for `path` and it was answered `times`.
    bool Answered(const std::string& path, std::size_t times = 1) {
        return Arrived([&] { return Requests(path) >= times; }) && Settle();
    }
    // Two frames more: the reply's handler runs on the main thread after the server answered.
    static bool Settle() {
        for (int i = 0; i < 20; ++i) {
            platform::ui::UiDriver::Step(1);
            std::this_thread::yield();
        }
        return true;
    }
    std::size_t Requests(const std::string& path) const {
        const auto all = server.Requests();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const auto& r) {
            return r.Path.find(path) != std::string::npos;
        }));
    }

    // This server answers `path` ("/Contract/Operation") with `reply` from now on.
    template <class Reply>
    void Answer(const std::string& path, Reply reply) {
        server.Endpoints().Add<Reply>(devserver::DevService::Game, path,
                                      [reply](const devserver::DevRequest&) { return reply; });
    }

    // Writes what the camera shows to the snapshot folder.
    void Snapshot(const std::string& name) {
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        platform::ui::UiSnapshot::Options options;
        options.Camera = Camera;
        platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name,
                                           platform::ui::UiSnapshot::Render(options));
    }

    static std::string PathOf(platform::GameObject* go) {
        std::string path = go->Name();
        for (platform::Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
            path = t->GetGameObject()->Name() + "/" + path;
        return path;
    }
    static void Click(platform::GameObject* go) { platform::ui::UiDriver::Click(PathOf(go)); }
    static std::string Text(const platform::ui::UiLabel* label) {
        return label ? label->Text() : "<none>";
    }

    Data::ModelTest::PersistentFolder folder{"features_artifacts"};
    TestSupport::TableRows tables;
    devserver::DevServer server{SampleGearServer()};
    TestSupport::LocalServerSession session{server};
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    std::shared_ptr<RecordedTargets> targets = std::make_shared<RecordedTargets>();
};

}  // namespace Orvex::Artifacts::Test
