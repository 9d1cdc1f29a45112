// A player signed in to the local server with the sample gear: the stored record filled into the
// player's state over the server's own sample tables, the request client pointed at the server,
// and the form of chosen requests recorded as the server received it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/ExchangeHeroTable.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/InheritParamTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/gear/WordsTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "devserver/http/DevRequest.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/TavernMenuLogic.h"
#include "features/gear/supporters/TavernPanels.h"
#include "features/gear/supporters/TeamSupporterBox.h"
#include "platform/ui/UiDriver.h"
#include "devserver/http/EndpointRegistry.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/Screen.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiRoot.h"
#include "ui/menu/AutoDepthLogic.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleLogin.h"
#include "state/model/UserData.h"
#include "support/MenuRoot.h"
#include "support/TableRows.h"

namespace Orvex::Supporters::test {

class SupporterServer : public Data::ModelTest::SampleLogin {
protected:
    using SampleLogin::SampleLogin;
    using Fields = std::vector<devserver::DevRequest::Field>;

    void SetUp() override {
        SampleLogin::SetUp();
        rows.LoadSample<Config::ItemTable>();
        rows.LoadSample<Config::SupportTable>();
        rows.LoadSample<Config::SupportUpgradeTable>();
        rows.LoadSample<Config::SupportEvolveTable>();
        rows.LoadSample<Config::SupportArtifactTable>();
        rows.LoadSample<Config::WordsTable>();  // before the god words, which read it
        rows.LoadSample<Config::GodWordsTable>();
        rows.LoadSample<Config::InheritParamTable>();
        rows.LoadSample<Config::ExchangeHeroTable>();
        rows.LoadSample<Config::PromotionConfigTable>();
        rows.LoadSample<Config::BattlePointTable>();
        rows.LoadSample<Config::BuffsPropertyTable>();
        rows.LoadSample<Config::SkillTable>();
    }
    void TearDown() override {
        Data::UserData::Instance().Clear();
        SampleLogin::TearDown();
    }

    // Signs in with the sample gear; `edit` changes the stored record before the client reads it.
    template <class Edit>
    void SignIn(const std::string& uid, Edit edit) {
        characterId = SampleCharacter(uid);
        Data::CharacterDataProto record = Stored();
        edit(record);
        Store(record);
        const auto fetched = FetchRecord();
        ASSERT_TRUE(fetched);
        // The login sets the client's clock from the server before the record arrives; the
        // record's times are read on it.
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        Data::UserData::Instance().InitWithProto(*fetched);
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(token);
    }
    void SignIn(const std::string& uid) {
        SignIn(uid, [](Data::CharacterDataProto&) {});
    }

    // A supporter on the bench at its first evolution level with `exp` (450: the rank cap of that
    // level for its quality), the evolution's sample: the fielded ones stand above that level.
    static constexpr std::uint32_t kBenched = 1005;
    static void AddBenched(Data::CharacterDataProto& record, std::uint32_t exp = 450) {
        auto* benched = record.add_supporters();
        benched->set_id(kBenched);
        benched->set_level(1);
        benched->set_exp(exp);
        benched->set_skilllevel(1);
    }

    // The menu framework's root with its base manager and the main-menu group, on a 720 by 1280
    // screen, for the screens under test.
    static UI::MainMenuUIGroupManager* MakeMenuRoot() { return TestSupport::MakeMainMenuRoot(); }

    Data::CharacterDataProto Stored() {
        Data::CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        return record;
    }
    void Store(const Data::CharacterDataProto& record) {
        server.State().SetCharacterData(characterId, record.SerializeAsString());
    }

    // Keeps the form of every later request to `resource` (the last one).
    void RecordForm(const std::string& resource) {
        const auto original = server.Endpoints().Find(devserver::DevService::Game, resource);
        ASSERT_TRUE(original) << resource;
        server.Endpoints().AddRaw(
            devserver::DevService::Game, resource,
            [this, resource, handle = original->Handle](const devserver::DevRequest& request) {
                {
                    std::lock_guard lock(formLock);
                    forms[resource] = request.Fields();
                }
                return handle(request);
            });
    }
    Fields FormOf(const std::string& resource) {
        std::lock_guard lock(formLock);
        return forms[resource];
    }

    TestSupport::TableRows rows;
    Data::ModelTest::PersistentFolder folder{"supporters_local_server"};
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    std::mutex formLock;
    std::map<std::string, Fields> forms;
};

// The same with the tavern's menus on a menu root, and the tavern opened on it.
class TavernServer : public SupporterServer {
protected:
    void SetUp() override {
        SupporterServer::SetUp();
        main = MakeMenuRoot();
        SupporterCardLayouts::RegisterPictures();
        RegisterTavernMenus();
    }
    void TearDown() override {
        UI::MenuSeams::Reset();
        SupporterServer::TearDown();
    }

    static void Step(int frames = 1) { platform::ui::UiDriver::Step(frames); }
    TavernMenuLogic* OpenTavern() {
        TavernMenuLogic* opened = nullptr;
        main->popMenu<TavernMenuLogic>(
            "TavernMenu", [&](TavernMenuLogic* m) { opened = m; }, true);
        Step(10);
        return opened;
    }
    // The card of team slot n, 1 to 3.
    static TeamSupporterBox* TeamCard(TavernMenuLogic* tavern, int n) {
        const SupporterTeamMenu* team = tavern->_teamMenu.Get();
        const std::array refs{&team->_supporter1, &team->_supporter2, &team->_supporter3};
        return refs[static_cast<std::size_t>(n - 1)]->Get(team->GetGameObject());
    }

    UI::MainMenuUIGroupManager* main = nullptr;
};

}  // namespace Orvex::Supporters::test
