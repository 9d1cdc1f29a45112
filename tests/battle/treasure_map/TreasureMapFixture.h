// The treasure-map tests' world: the menu framework with its pop-ups, a running local server with a
// signed-in character whose stored record (edited per test) fills the player's store as a login
// does, the request client pointed at it, the tables the board reads, and "SearchMenu" registered
// as the executable registers it. Floating bars and reward lists are recorded.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../ui/popups/PopupFixture.h"
#include "DataStructs/UserData.pb.h"
#include "battle/treasure_map/SearchMenuLogic.h"
#include "battle/treasure_map/TreasureMapLayer.h"
#include "battle/treasure_map/TreasureMapLayouts.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/modes/SearchTable.h"
#include "data/modes/SearchTaskTable.h"
#include "devserver/DevServer.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "ui/popups/CommonMenuLogic.h"

namespace Orvex::Data::TreasureMapTest {

using TileState = TreasureMapTile::TileState;

class Recorded final : public StateTargets {
public:
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    bool CanPopBattlePointChange() override { return false; }
    void PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                   std::int32_t) override {
        rewards.push_back(items);
    }
    std::vector<std::string> bars;
    std::vector<std::vector<std::pair<std::uint32_t, std::int64_t>>> rewards;
};

class TreasureMapFixture : public UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        server.Start();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("92", R"({"Name":"Sol","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        Tables.LoadSample<Config::SearchTable>();
        Tables.LoadSample<Config::SearchTaskTable>();
        Tables.LoadSample<Config::SupportArtifactTable>();
        Tables.LoadSample<Config::BuffsPropertyTable>();
        TreasureMapLayouts::Register();
        TreasureMapTile::IsAnimationPlaying = false;
        TreasureMapTile::PendingCall = nullptr;
        TreasureMapTile::TileBattles() = {};
        StateTargets::Install(recorded);
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
    }
    void TearDown() override {
        TreasureMapTile::PendingCall = nullptr;
        TreasureMapTile::TileBattles() = {};
        PopupFixture::TearDown();
        StateTargets::Install(nullptr);
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }

    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        return record;
    }
    // The stored record with `edit` applied, stored and filled into the store as a login does.
    void SignIn(const std::function<void(CharacterDataProto&)>& edit = {}) {
        CharacterDataProto record = Stored();
        if (edit)
            edit(record);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        UserData::Instance().InitWithProto(record);
    }
    // Tile t of the stored board as given, opened or not.
    static void SetTile(CharacterDataProto& r, int t, std::int32_t type, std::int32_t detail,
                        bool opened, std::int32_t packed = 0) {
        auto& m = *r.mutable_searchmapdata();
        m.set_tiletypedatas(t, type);
        m.set_tiledetaildatas(t, detail);
        m.set_remainning(t, packed);
        m.set_openned(opened ? m.openned() | (1 << t) : m.openned() & ~(1 << t));
    }
    // The start tile 0 alone opened, every other tile unknown.
    static void StartAtTileZero(CharacterDataProto& r) {
        auto& m = *r.mutable_searchmapdata();
        for (int t = 0; t < 25; ++t)
            SetTile(r, t, 0, 0, false);
        SetTile(r, 0, 7, 0, true);
        m.set_actionpoint(150);
    }

    SearchMenuLogic* OpenMenu() {
        auto* menu = Open<SearchMenuLogic>(Battle, SearchMenuLogic::MenuName);
        Step(2);
        return menu;
    }
    TreasureMapLayer* Board() const {
        auto* menu = Battle->getMenu<SearchMenuLogic>();
        return menu ? menu->Board() : nullptr;
    }
    TreasureMapTile* Tile(int i) const { return Board() ? Board()->Tile(i) : nullptr; }
    static SearchMapDataDefine& Map() { return *UserData::Instance().SearchMapData(); }

    std::size_t Sent(const std::string& path = "/SearchMap/Process") const {
        const auto all = server.Requests();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const auto& r) {
            return r.Path.find(path) != std::string::npos;
        }));
    }
    // Steps until the board is free again: no effect, no stored request, no reply awaited.
    bool Settled() {
        return TestSupport::LocalServerCalls::StepUntil([&] {
            return !TreasureMapTile::IsAnimationPlaying && !TreasureMapTile::PendingCall &&
                   rest->NotReturnRpcCount() == 0;
        });
    }
    template <class Cond>
    static bool Arrived(Cond cond) {
        return TestSupport::LocalServerCalls::StepUntil(cond);
    }
    UI::CommonMenuLogic* Confirmation() const { return Global->getMenu<UI::CommonMenuLogic>(); }

    devserver::DevServer server;
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    std::shared_ptr<Recorded> recorded = std::make_shared<Recorded>();
};

}  // namespace Orvex::Data::TreasureMapTest
