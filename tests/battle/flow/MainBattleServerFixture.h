// The fixture of the main battle against the running local server: the start fixture with the
// sample tables the main climb reads, a signed-in sample character ("Climb"), the HTTP client on the
// server, the idle manager observing the battle log, the main mode's process and generator, and the
// battle seeded with 7. `initial` is the character as created; Begin puts it back on floor 1 and
// starts its battle.
#pragma once

#include <memory>
#include <string>

#include "StartFixture.h"
#include "features/modes/bossfight/BossFightRequests.h"
#include "battle/idle/OnHookManager.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/modes/IGameModeProUlmarch.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "data/gear/EquipDropConfigTable.h"
#include "data/gear/SmeltTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "data/progression/GuideEntryConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "devserver/DevServer.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/ReplyWait.h"
#include "platform/base/DateTime.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data::Test {

class MainBattleServerFixture : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        Config::InstallProgressionSources();
        tables.LoadSample<Config::GuideEntryConfigTable>();
        tables.LoadSample<Config::ResEarly30Table>();
        tables.LoadSample<Config::PromotionConfigTable>();
        tables.LoadSample<Config::HeroUpgradeTable>();
        tables.LoadSample<Config::SuccessiveKillingConfigTable>();
        tables.LoadSample<Config::EquipDropConfigTable>();
        tables.LoadSample<Config::ResPerFloorConfigTable>();
        tables.LoadSample<Config::SmeltTable>();
        server.Start();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("59", R"({"Name":"Climb","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        OnHookManager::Install();
        idle = platform::GameObject::Create("OnHook")->AddComponent<OnHookManager>();
        idle->BeginObserveBattleLog();
        BattleAnswers::Answer<BossFightStarted>(
            [this](const BossFightStarted&) { BossFight::FightWithBoss(*rest); });
        manager->_iModeUlmarch = std::make_shared<IGameModeProUlmarch>();
        manager->_iMonsterUlmarch = std::make_shared<IMonsterUlmarch>();
        manager->RandomDebug = true;
        manager->DebugSeed = 7;
        initial = Stored();
    }
    void TearDown() override {
        StartFixture::TearDown();
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }

    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(characterId)->Data);
        return record;
    }

    // Frames of 1/30 s until `cond` holds, none stepped while an HTTP reply is on its way.
    template <class Cond>
    bool StepUntil(Cond cond, int frames) {
        for (int frame = 0; frame < frames && !cond(); ++frame) {
            Net::ReplyWait::Await();
            Step();
        }
        return cond();
    }

    // The sample character on floor 1 again (here and on the server), its battle started.
    void Begin() {
        auto record = initial;
        record.set_level(1);
        record.set_floor(1);
        const auto now = platform::DateTime::UtcNow();
        Flint::ClientTime::setTime(now);
        record.mutable_lastreport()->set_seconds(now.ToUnixTimeSeconds());
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        UserData::Instance().InitWithProto(record);
        *UserData::Instance().AllBuff() = {{105, 1e6f}, {100, 50}, {102, 1}, {103, 1}};
        Start(GameMode::Ulmarch);
        EXPECT_NE(manager->ControllPlayer(), nullptr);
    }

    ModelTest::PersistentFolder folder{"main_battle"};
    devserver::DevServer server;
    std::uint32_t characterId = 0;
    CharacterDataProto initial;
    Net::OXRestClient* rest = nullptr;
    OnHookManager* idle = nullptr;
};

}  // namespace Orvex::Data::Test
