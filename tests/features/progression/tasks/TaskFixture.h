// The task tests' world: the menu framework with its pop-ups, a running local server that trusts
// reported daily progress, a player signed in to it (the stored record, today's tasks included,
// filled into the player's state), the request client pointed at it, the task services and seams
// installed with recorders, and every request the server received, in order.
#pragma once

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/DailyTaskMsg.pb.h"
#include "data/progression/DailyTaskConfigTable.h"
#include "data/progression/GrowthTaskConfigTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/MenuRouteTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/EndpointRegistry.h"
#include "framework/ClientTime.h"
#include "features/progression/tasks/DailyTaskItem.h"
#include "features/progression/tasks/DailyTaskMenuLogic.h"
#include "features/progression/tasks/TaskSeams.h"
#include "features/progression/tasks/TaskServices.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "net/OXTCPManager.h"
#include "platform/base/DateTime.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/ModelFixture.h"
#include "state/records/GrowthData.h"
#include "state/records/TaskData.h"
#include "support/LocalServerCalls.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "support/LocalServerSession.h"
#include "ui/popups/PopupFixture.h"

namespace Orvex::Tasks::test {

using Data::CharacterDataProto;
using Data::UserData;

inline devserver::DevServerOptions TrustingServer() {
    devserver::DevServerOptions options;
    options.TrustReportedDailyProgress = true;
    return options;
}

class TaskFixture : public UI::test::PopupFixture {
protected:
    struct Request {
        std::string Resource;
        std::vector<devserver::DevRequest::Field> Form;
    };

    void SetUp() override {
        PopupFixture::SetUp();
        DailyTaskMenuLogic::ShouldReloadProgress = false;
        server.Start();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("33", R"({"Name":"Tam","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        token = session.token;
        for (const char* resource :
             {"/DailyTask/UpdateProgress", "/DailyTask/Refresh", "/DailyTask/Complete",
              "/DailyTask/GetActiveReward", "/GrowthTask/Complete", "/HeroTask/Update",
              "/HeroTask/FinishTask", "/HeroTask/UnlockTask"})
            Record(resource);

        Tables.LoadSample<Config::DailyTaskConfigTable>();
        Tables.LoadSample<Config::ActiveRewardTable>();
        Tables.LoadSample<Config::GrowthTaskConfigTable>();
        Tables.LoadSample<Config::MenuRouteTable>();
        Tables.LoadSample<Config::HeroGrowthConfigTable>();
        Tables.LoadSample<Config::HeroTaskConfigTable>();

        TaskServices::Install();
        TaskSeams::Current().SetMemberActive = [this](std::uint32_t user, std::uint32_t total) {
            members.emplace_back(user, total);
        };
        TaskSeams::Current().TriggerGuide = [this](std::uint32_t id) { guides.push_back(id); };
        TaskSeams::Current().InviteCodeEnable = [this] { return inviteCodes; };
        // A refusal the reply policy shows is server text on the floating bar, as the executable
        // installs it.
        Net::SetRefusalShow([](const std::string& text) {
            UI::KZExtensions::PopFloatingBar(UI::NewUIText::EscapeMarkup(text));
        });
        Net::SetRefusalDialog([](const std::string& text) {
            UI::KZExtensions::PopCommonMenu(UI::NewUIText::EscapeMarkup(text));
        });
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(token);
    }
    void TearDown() override {
        Net::SetRefusalShow({});
        Net::SetRefusalDialog({});
        subscriptions.Dispose();
        Data::UserDataServices::Install(nullptr);
        Data::SinkTargets::Install(nullptr);
        TaskSeams::Reset();
        DailyTaskMenuLogic::ShouldReloadProgress = false;
        PopupFixture::TearDown();
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }

    // Signed posts of the test, numbered on from one call to the next and far from the client's
    // own rpc ids, so that none is answered from the server's resend cache.
    TestSupport::LocalServerCalls& Calls() {
        if (!signedCalls)
            signedCalls.emplace(server, 30000);
        signedCalls->token = token;
        return *signedCalls;
    }

    // Today's tasks on the stored record (the server's refresh makes them), `edit` applied, then
    // the record filled into the player's state as the login does.
    template <class Edit>
    void SignIn(Edit edit) {
        Calls().Post<Message::DailyTaskMsg>("/UlmarchGame/DailyTask/Refresh", {});
        CharacterDataProto record = Stored();
        edit(record);
        Store(record);
        // The login sets the client's clock from the server before the record arrives: the
        // record's times, and the tests' "now minus a few seconds", are read on it.
        Flint::ClientTime::setTime(platform::DateTime::UtcNow());
        UserData::Instance().InitWithProto(record);
        std::lock_guard lock(requestLock);
        received.clear();
    }
    void SignIn() {
        SignIn([](CharacterDataProto&) {});
    }
    // The daily task system open; task `id` at `value`.
    static void Unlock(CharacterDataProto& r) {
        r.set_systemunlock(r.systemunlock() |
                           static_cast<std::int64_t>(Config::SystemUnlockType::DailyTask));
    }
    static void SetTask(CharacterDataProto& r, std::uint32_t id, std::int32_t value,
                        bool claimed = false) {
        for (auto& t : *r.mutable_dailytasks()) {
            if (t.id() == id) {
                t.set_value(value);
                t.set_reward(claimed);
            }
        }
    }

    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        return record;
    }
    void Store(const CharacterDataProto& record) {
        server.State().SetCharacterData(characterId, record.SerializeAsString());
    }
    static const Data::TaskInfoProto* StoredTask(const CharacterDataProto& record,
                                                 std::uint32_t id) {
        for (const auto& t : record.dailytasks()) {
            if (t.id() == id)
                return &t;
        }
        return nullptr;
    }

    // Every later request to `resource` is kept once handled, in the order handled.
    void Record(const std::string& resource) {
        const auto original = server.Endpoints().Find(devserver::DevService::Game, resource);
        ASSERT_TRUE(original) << resource;
        server.Endpoints().AddRaw(
            devserver::DevService::Game, resource,
            [this, resource, handle = original->Handle](const devserver::DevRequest& request) {
                auto reply = handle(request);
                std::lock_guard lock(requestLock);
                received.push_back({resource, request.Fields()});
                return reply;
            });
    }
    // The "task" (or first) field of each request to `resource` received so far.
    std::vector<std::string> Sent(const std::string& resource) {
        std::lock_guard lock(requestLock);
        std::vector<std::string> values;
        for (const Request& r : received) {
            if (r.Resource == resource)
                values.push_back(r.Form.empty() ? "" : r.Form.front().second);
        }
        return values;
    }
    int Count(const std::string& resource) { return static_cast<int>(Sent(resource).size()); }
    // Steps until the server has handled `n` requests to `resource` and the replies are applied.
    bool AnsweredAfter(const std::string& resource, int n) {
        const bool arrived = StepUntil([&] { return Count(resource) >= n; });
        Step(3);
        return arrived && StepUntil([&] { return rest->NotReturnRpcCount() == 0; });
    }
    // Frames until the condition holds (the server answers on its own threads), a bounded number.
    template <class Cond>
    static bool StepUntil(Cond cond) {
        for (int frame = 0; frame < 200000 && !cond(); ++frame) {
            Step();
            std::this_thread::yield();
        }
        return cond();
    }

    DailyTaskMenuLogic* OpenMenu() { return Open<DailyTaskMenuLogic>(Main, "DailyTaskMenu"); }
    static DailyTaskItem* CellNamed(const std::vector<DailyTaskItem*>& cells,
                                    const std::string& name) {
        for (DailyTaskItem* c : cells) {
            if (c->GetGameObject()->Name() == name)
                return c;
        }
        return nullptr;
    }
    static std::vector<std::string> Names(const std::vector<DailyTaskItem*>& cells) {
        std::vector<std::string> names;
        for (DailyTaskItem* c : cells)
            names.push_back(c->GetGameObject()->Name());
        return names;
    }
    static std::string ButtonText(DailyTaskItem* cell) { return TextOf(cell->BtnGoto, "txt"); }
    static bool Greyed(platform::GameObject* button) {
        auto* collider = button->GetComponent<platform::ui::UiCollider>();
        return collider != nullptr && !collider->Enabled();
    }

    devserver::DevServer server{TrustingServer()};
    std::string token;
    std::optional<TestSupport::LocalServerCalls> signedCalls;
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    std::mutex requestLock;
    std::vector<Request> received;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> members;
    std::vector<std::uint32_t> guides;
    bool inviteCodes = true;
    platform::rx::CompositeDisposable subscriptions;
    Data::ModelTest::PersistentFolder folder{"tasks_local_server"};
};

}  // namespace Orvex::Tasks::test
