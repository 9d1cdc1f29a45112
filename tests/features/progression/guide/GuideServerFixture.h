// A player with the sample gear on the local server, logged in by filling the player's state from
// the stored record (post-processing starts the unlock watchers), the request client pointed at the
// server, and the "ids" of every unlock request kept as the server received them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "battle/flow/BattleGuideSeam.h"
#include "data/core/ItemTable.h"
#include "data/progression/BuildingTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "devserver/http/DevRequest.h"
#include "devserver/http/EndpointRegistry.h"
#include "features/progression/guide/SystemUnlock.h"
#include "net/OXRestClient.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleLogin.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/StateTargets.h"
#include "support/TableRows.h"

namespace Orvex::Guide::test {

using Data::CharacterDataProto;
using Data::UserData;

// The flag set of the system ids.
inline std::int64_t Flags(std::initializer_list<int> ids) {
    std::int64_t set = 0;
    for (int id : ids)
        set |= static_cast<std::int64_t>(Config::SystemUnlockConfigTable::IdToUnlockType(id));
    return set;
}

// Every system id from `first` to `last`.
inline std::int64_t FlagRange(int first, int last) {
    std::int64_t set = 0;
    for (int id = first; id <= last; ++id)
        set |= Flags({id});
    return set;
}

class GuideServer : public Data::ModelTest::SampleLogin {
protected:
    static constexpr const char* UnlockResource = "/CharacterData/UnlockSystem";
    using Batches = std::vector<std::vector<std::string>>;

    void SetUp() override {
        SampleLogin::SetUp();
        rows.LoadSample<Config::ItemTable>();
        rows.LoadSample<Config::UnlockConditionsTable>();
        rows.LoadSample<Config::SystemUnlockConfigTable>();
        rows.LoadSample<Config::BuildingTable>();
        SystemUnlock::Install();
        const auto original = server.Endpoints().Find(devserver::DevService::Game, UnlockResource);
        ASSERT_TRUE(original);
        server.Endpoints().AddRaw(
            devserver::DevService::Game, UnlockResource,
            [this, handle = original->Handle](const devserver::DevRequest& request) {
                {
                    std::lock_guard lock(sentLock);
                    sent.push_back(request.All("ids"));
                }
                return handle(request);
            });
    }
    void TearDown() override {
        Data::StateTargets::InstallUnlockWatchers({});
        Data::BattleGuideSeam::Reset();
        UserData::Instance().Clear();
        SampleLogin::TearDown();
    }

    // Creates the character, changes its stored record with `edit` and logs in.
    template <class Edit>
    void SignIn(const std::string& uid, Edit edit) {
        characterId = SampleCharacter(uid);
        CharacterDataProto record = Stored();
        edit(record);
        Store(record);
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(token);
        Login();
    }
    // A new login on the stored record (a logout first clears the player's state).
    void Login() {
        UserData::Instance().Clear();
        UserData::Instance().InitWithProto(Stored());
    }
    // Changes the stored record only (what the server tests against).
    template <class Edit>
    void ChangeStored(Edit edit) {
        CharacterDataProto record = Stored();
        edit(record);
        Store(record);
    }
    // Steps until every unlock request has its answer.
    void Answered() {
        ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    }

    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        return record;
    }
    void Store(const CharacterDataProto& record) {
        server.State().SetCharacterData(characterId, record.SerializeAsString());
    }
    Batches Sent() {
        std::lock_guard lock(sentLock);
        return sent;
    }
    // The requests so far that asked for `id`.
    int AskedFor(const std::string& id) {
        int n = 0;
        for (const auto& batch : Sent())
            n += static_cast<int>(std::count(batch.begin(), batch.end(), id));
        return n;
    }
    static bool Unlocked(int id) {
        return (UserData::Instance().SystemUnlock()->Value() & Flags({id})) != 0;
    }

    TestSupport::TableRows rows;
    Data::ModelTest::PersistentFolder folder{"guide_local_server"};
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    std::mutex sentLock;
    Batches sent;
};

}  // namespace Orvex::Guide::test
