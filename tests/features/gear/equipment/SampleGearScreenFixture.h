// The equipment screens of a player signed in to the local server: the screens' fixture, the
// tables the smithy follow-ups read, a new character with the sample gear on a running server and
// recorded floating bars and reward pop-ups. Tests seed the stored record and fill the store.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "EquipScreensFixture.h"
#include "EquipmentFixture.h"
#include "data/activities/ActivitySources.h"
#include "data/gear/ShowTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "net/OXRestClient.h"
#include "framework/schema/SchemaCodec.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/updates/StateTargets.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Equipment::Test {

class SampleGearScreenFixture : public EquipScreensFixture {
protected:
    void SetUp() override {
        EquipScreensFixture::SetUp();
        Config::InstallProgressionSources();
        Config::ActivitySources::Install();
        Data::UserDataConfigsPlayer::Install();
        tables.LoadSample<Config::ShowTable>();
        tables.LoadSample<Config::HeroGrowthConfigTable>();
        tables.LoadSample<Config::HeroTaskConfigTable>();
        server.Start();
        const SampleGearCharacter made =
            CreateSampleGearCharacter(server, session, "43", R"({"Name":"Ilse","Gender":true})");
        ASSERT_NE(made.rest, nullptr);
        characterId = made.characterId;
        rest = made.rest;
        Data::StateTargets::Install(targets);
    }
    void TearDown() override {
        Data::StateTargets::Install(nullptr);
        EquipScreensFixture::TearDown();
        server.Stop();
    }

    Data::CharacterDataProto Stored() {
        return Data::SchemaCodec::ParseBinary<Data::CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }
    // Stores `record` and fills the store from it as a login does.
    void Store(const Data::CharacterDataProto& record) {
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        UserData::Instance().Clear();
        UserData::Instance().InitWithProto(Stored());
    }
    template <class Done>
    static bool Arrived(Done done) {
        return TestSupport::LocalServerCalls::StepUntil(done);
    }

    devserver::DevServer server;
    TestSupport::LocalServerSession session{server};
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    std::shared_ptr<RecordedTargets> targets = std::make_shared<RecordedTargets>();
};

}  // namespace Orvex::Equipment::Test
