// The town tests: the menu framework's engine, root and groups, the hub's screens and roles, a
// running local server whose new characters start past the first-login tutorial (buildings 2 to 6 at
// level 1), the player store filled from the stored record as a login does, the request client
// pointed at the server, and the sample rows of the tables the hub reads. Floating bars are recorded.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../../ui/menu/MenuFixture.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/ItemTable.h"
#include "data/core/SystemLimitTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/EndpointRegistry.h"
#include "devserver/state/DevState.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/HubFeature.h"
#include "features/progression/hub/HubUnlocks.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiDriver.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/UIPopMenuManager.h"
#include "platform/ui/UiLabel.h"

namespace Orvex::Hub::Test {

using Data::CharacterDataProto;
using Data::UserData;

// Takes the popups that state updates ask for: each floating text is appended to bars in the order
// it was popped, so a test can check both the texts and their number, and a battle point change is
// refused.
class HubRecordedTargets final : public Data::StateTargets {
public:
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    bool CanPopBattlePointChange() override { return false; }
    std::vector<std::string> bars;
};

// A function, because the server is a member of the fixture and takes its options at construction,
// before SetUp runs.
inline devserver::DevServerOptions PastTutorialServer() {
    devserver::DevServerOptions options;
    options.PastFirstLogin = true;
    return options;
}

class HubFixture : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        Config::InstallProgressionSources();
        Data::UserDataConfigsPlayer::Install();
        UI::PopupMenus::RegisterAll();
        HubFeature::Install();
        // The store is one instance shared by the tests of a process, so it is emptied on the way
        // in as well as on the way out; a test that does not call SignIn starts with no player
        // data.
        UserData::Instance().Clear();
        tables.LoadSample<Config::ItemTable>();
        tables.LoadSample<Config::BuildingTable>();
        tables.LoadSample<Config::SystemLimitTable>();
        tables.LoadSample<Config::SkillUnlockTable>();
        tables.LoadSample<Config::SystemUnlockConfigTable>();
        tables.LoadSample<Config::UnlockConditionsTable>();
        Data::StateTargets::Install(targets);
    }
    // Takes things down from the inside out: targets, hub and store go before the menu framework
    // they were set up on, and the server stops last, if SignIn started it.
    void TearDown() override {
        Data::StateTargets::Install(nullptr);
        HubFeature::Uninstall();
        UserData::Instance().Clear();
        MenuFixture::TearDown();
        if (started)
            server.Stop();
    }

    // Starts the server, creates a character and fills the store from its stored record.
    void SignIn(const std::function<void(CharacterDataProto&)>& seed = {}) {
        server.Start();
        // Set before the character is created, so TearDown stops the server even when an assertion
        // below leaves this method early. Such an assertion ends SignIn alone; the calling test
        // goes on unless it checks for a fatal failure.
        started = true;
        const auto created = session.SignInAndCreate("63", R"({"Name":"Ola","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        rest = platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        // The seed edits a parsed copy, which is written back before the store is filled. The
        // store then reads the record again from the server, so client and server start from the
        // same data.
        CharacterDataProto record = Stored();
        if (seed)
            seed(record);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        UserData::Instance().InitWithProto(Stored());
        ASSERT_TRUE(Arrived([&] { return rest->NotReturnRpcCount() == 0; }));
    }
    // Parses the record afresh at each call, so a copy taken earlier does not show later changes.
    // It needs a character from SignIn: the look-up's result is used without a null test.
    CharacterDataProto Stored() {
        return Data::SchemaCodec::ParseBinary<CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }
    // The result points into r and is null when no building has the id. Keep the record in a
    // variable while the pointer is used; a temporary from Stored() would be gone at the end of
    // the statement.
    static const Data::BuildingProto* StoredBuilding(const CharacterDataProto& r,
                                                     std::uint32_t id) {
        for (const auto& b : r.buildings())
            if (b.id() == id)
                return &b;
        return nullptr;
    }
    // The client's counterpart of StoredBuilding: searches the player store and passes over empty
    // slots. The shared pointer keeps the building alive even after the store is cleared.
    static std::shared_ptr<Data::BuildingData> Held(std::uint32_t id) {
        const auto& all = *UserData::Instance().Buildings();
        for (int i = 0; i < all.Count(); ++i)
            if (all[i] && all[i]->ID() == id)
                return all[i];
        return nullptr;
    }
    // The button layer as the login opens it: into the base group's own stack.
    AllButtonMenuLogic* OpenLayer() {
        Base->StartCoroutine(Base->PopAllButtonMenu());
        for (int i = 0; i < 30 && Base->ButtonMenu() == nullptr; ++i)
            platform::ui::UiDriver::Step(1);
        platform::ui::UiDriver::Step(2);
        return dynamic_cast<AllButtonMenuLogic*>(Base->ButtonMenu());
    }
    // Opens the menu in the main-menu group and steps until it is loaded.
    template <class T>
    T* Open(const char* name) {
        T* opened = nullptr;
        Main->popMenu<T>(
            name, [&opened](T* m) { opened = m; }, true);
        // Stops at the first frame that has the menu and gives up after 30; the caller then gets
        // null and has to test for it.
        for (int i = 0; i < 30 && !opened; ++i)
            platform::ui::UiDriver::Step(1);
        platform::ui::UiDriver::Step(3);
        return opened;
    }
    template <class Done>
    static bool Arrived(Done done) {
        return TestSupport::LocalServerCalls::StepUntil(done);
    }
    // This server answers `path` ("/Contract/Operation") with `reply` from now on.
    template <class Reply>
    void Answer(const std::string& path, Reply reply) {
        // The reply is captured by value, so it outlives the caller's variable and each later
        // request to the path gets the same message.
        server.Endpoints().Add<Reply>(devserver::DevService::Game, path,
                                      [reply](const devserver::DevRequest&) { return reply; });
    }
    // The floating bar's text, "<none>" before any.
    static std::string BarText() {
        UI::FloatingBarMenu* bar = UI::UIPopMenuManager::Instance().FloatingBar();
        platform::GameObject* content = bar ? bar->GetGameObject()->Find("Content") : nullptr;
        auto* label = content ? content->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    bool Logged(const std::string& part) const {
        return std::any_of(Lines.begin(), Lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    Data::ModelTest::PersistentFolder folder{"features_hub"};
    TestSupport::TableRows tables;
    // Declared before session, which is built with a reference to it; members are destroyed in
    // reverse order, so the session goes first.
    devserver::DevServer server{PastTutorialServer()};
    TestSupport::LocalServerSession session{server};
    bool started = false;
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    std::shared_ptr<HubRecordedTargets> targets = std::make_shared<HubRecordedTargets>();
};

}  // namespace Orvex::Hub::Test
