// The mission tests' world: the task world with the mission, ticket and supporter tables, the
// player's sample supporters 1001 and 1002, the mission requests recorded, and helpers to read
// the store's and the server's boards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/MissionMsg.pb.h"
#include "TaskFixture.h"
#include "data/activities/ActivityPointTable.h"
#include "data/activities/ActivitySources.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/progression/MissionTable.h"
#include "data/progression/ProgressionSources.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "devserver/http/DevReply.h"
#include "devserver/state/SampleCharacter.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/records/MissionData.h"
#include "state/records/SupporterData.h"
#include "support/LocalServerCalls.h"

namespace Orvex::Tasks::test {

class MissionFixture : public TaskFixture {
protected:
    static constexpr const char* kGet = "/Mission/Get";
    static constexpr const char* kRefresh = "/Mission/Refresh";
    static constexpr const char* kArrange = "/Mission/Arrange";
    static constexpr const char* kComplete = "/Mission/Complete";
    static constexpr const char* kReward = "/Mission/Reward";

    void SetUp() override {
        TaskFixture::SetUp();
        Config::InstallProgressionSources();
        Data::UserDataConfigsPlayer::Install();
        Config::ActivitySources::Install();
        for (const char* resource : {kGet, kRefresh, kArrange, kComplete, kReward})
            Record(resource);
        Tables.LoadSample<Config::MissionTable>();
        Tables.LoadSample<Config::MissionLevelTable>();
        Tables.LoadSample<Config::VipTable>();
        Tables.LoadSample<Config::TicketConfigTable>();
        Tables.LoadSample<Config::SupportTable>();
        Tables.LoadSample<Config::SupportUpgradeTable>();
        // The collection's follow-up asks whether the mission counts for an activity.
        Tables.LoadSample<Config::ActivityPointTable>();
    }

    // Signed in with the sample supporters and the server's board in the store.
    template <class Edit>
    void SignInWithBoard(Edit edit) {
        SignIn([&](CharacterDataProto& r) {
            devserver::AddSampleGear(r);
            WithoutThirdSupporter(r);
            r.set_coin(1000);
            edit(r);
        });
        Calls().Post<Message::MissionMsg>("/UlmarchGame/Mission/Get", {});
        UserData::Instance().InitWithProto(Stored());
        std::lock_guard lock(requestLock);
        received.clear();
    }
    // The boards' cases are written for the sample's two first supporters, 1001 and 1002: the
    // fielded 1009 and the hero's assister 1061 are left out.
    static void WithoutThirdSupporter(CharacterDataProto& r) {
        auto* all = r.mutable_supporters();
        for (int i = all->size() - 1; i >= 0; --i) {
            if (all->Get(i).id() == 1009 || all->Get(i).id() == 1061)
                all->DeleteSubrange(i, 1);
        }
        r.set_supporter2(0);
        r.set_assistsupporter0(0);
    }
    void SignInWithBoard() {
        SignInWithBoard([](CharacterDataProto&) {});
    }

    // Answers `json` to every later request to `resource`, still counted.
    void Answer(const std::string& resource, std::string json) {
        server.Endpoints().AddRaw(
            devserver::DevService::Game, resource,
            [json](const devserver::DevRequest&) { return devserver::DevReply::Text(json); });
        Record(resource);
    }
    static std::shared_ptr<Data::MissionData> Held(std::uint32_t id) {
        const auto* held = UserData::Instance().Missions()->Find(id);
        return held ? *held : nullptr;
    }
    // The ids on the store's board, open ones first when `open` is set.
    static std::vector<std::uint32_t> HeldIds(std::int32_t flag = -1) {
        std::vector<std::uint32_t> ids;
        for (const auto& [id, m] : *UserData::Instance().Missions()) {
            if (flag < 0 || m->MissionFlag()->Value() == flag)
                ids.push_back(id);
        }
        return ids;
    }
    const Data::OneMissionDataProto* StoredMission(const CharacterDataProto& record,
                                                   std::uint32_t id) {
        for (const auto& e : record.missions().missions()) {
            if (e.key() == id)
                return &e.value();
        }
        return nullptr;
    }
    static const Data::SupporterProto* StoredSupporter(const CharacterDataProto& record,
                                                       std::uint32_t id) {
        for (const auto& s : record.supporters()) {
            if (s.id() == id)
                return &s;
        }
        return nullptr;
    }
    // The form of the last request to `resource`.
    std::vector<devserver::DevRequest::Field> LastForm(const std::string& resource) {
        std::lock_guard lock(requestLock);
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            if (it->Resource == resource)
                return it->Form;
        }
        return {};
    }
    // Sends supporters on the first open mission on the server; answers its id.
    std::uint32_t Start(std::vector<std::string> supporters) {
        const std::uint32_t id = HeldIds(0).front();
        httplib::Params form{{"missionid", std::to_string(id)}};
        for (auto& s : supporters)
            form.emplace("supporters", std::move(s));
        EXPECT_TRUE(
            Calls().Post<Message::MissionMsg>("/UlmarchGame/Mission/Arrange", form).success());
        UserData::Instance().InitWithProto(Stored());
        return id;
    }
};

}  // namespace Orvex::Tasks::test
