// The equipment requests against a running local server: a character with the sample gear (piece
// 11 worn in slot 1, 12 in the bag, gems 102001 in socket 0 and 102002 in socket 8, both open),
// seeded further per test, the player store filled from its stored record as a login does, and
// the request client pointed at the server. Floating bars, title bars and reward pop-ups are
// recorded; `Answer` replaces one endpoint of this server for the replies it would not give.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/activities/ActivitySources.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/ShowTable.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/progression/HeroGrowthConfigTable.h"
#include "data/progression/HeroTaskConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "devserver/DevServer.h"
#include "devserver/http/EndpointRegistry.h"
#include "devserver/state/DevState.h"
#include "net/OXRestClient.h"
#include "net/RefusalShow.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/sinks/SinkTargets.h"
#include "state/updates/StateTargets.h"
#include "support/CharacterRecords.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"

namespace Orvex::Equipment::Test {

using Data::CharacterDataProto;
using Data::UserData;

class RecordedTargets final : public Data::StateTargets {
public:
    using Items = std::vector<std::pair<std::uint32_t, std::int64_t>>;
    void PopReward(const Items& items, std::int32_t titleId) override {
        rewards.push_back(items);
        titles.push_back(titleId);
    }
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    void PopFloatingTitleBar(const std::string& title, const std::string& text) override {
        titleBars.emplace_back(title, text);
    }
    bool CanPopBattlePointChange() override { return false; }
    void LogUseGold(std::int64_t amount) override { goldUsed.push_back(amount); }

    std::vector<Items> rewards;
    std::vector<std::int32_t> titles;
    std::vector<std::string> bars;
    std::vector<std::pair<std::string, std::string>> titleBars;
    std::vector<std::int64_t> goldUsed;
};

class RecordedSinkTargets final : public Data::SinkTargets {
public:
    void UpdateHeroTaskProgress() override { ++heroTaskRefreshes; }
    int heroTaskRefreshes = 0;
};

// A new character of `account` given the sample gear on the running server, and a request client
// pointed at the server under the session's token; a refusal fails the test and answers null.
struct SampleGearCharacter {
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
};
inline SampleGearCharacter CreateSampleGearCharacter(devserver::DevServer& server,
                                                     TestSupport::LocalServerSession& session,
                                                     const std::string& account,
                                                     const std::string& role) {
    const auto created = session.SignInAndCreate(account, role);
    EXPECT_TRUE(created.success()) << created.message();
    if (!created.success())
        return {};
    const bool sampled = session
                             .Post<Message::CommonMsg>("/UlmarchGame/Dev/SampleCharacter",
                                                       {{"CID", created.message()}})
                             .success();
    EXPECT_TRUE(sampled);
    if (!sampled)
        return {};
    SampleGearCharacter made;
    made.characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
    made.rest = platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
    made.rest->API().SetValue(server.ApiUrl());
    made.rest->Token().SetValue(session.token);
    return made;
}

class EquipmentFixture : public Data::ModelTest::ModelFixture {
protected:
    static constexpr std::uint32_t kMelting = 100004;
    static constexpr std::uint32_t kWornPiece = 11;  // slot 1, the sample gear's
    static constexpr std::uint32_t kBagPiece = 12;   // slot 2, in the bag
    static constexpr std::uint32_t kGemA = 102001;   // in socket 0
    static constexpr std::uint32_t kGemB = 102002;   // in socket 8

    void SetUp() override {
        ModelFixture::SetUp();
        // The task and activity reads the melt's follow-ups make, as start-up installs them.
        Config::InstallProgressionSources();
        Config::ActivitySources::Install();
        Data::UserDataConfigsPlayer::Install();
        UserData::Instance().Clear();
        server.Start();
        rows.LoadSample<Config::ItemTable>();
        rows.LoadSample<Config::GemTable>();
        rows.LoadSample<Config::GemPositionTable>();
        rows.LoadSample<Config::EquipTable>();
        rows.LoadSample<Config::EquipBasicTable>();
        rows.LoadSample<Config::EquipUpgradeTable>();
        rows.LoadSample<Config::EquipEvolveTable>();
        rows.LoadSample<Config::ShowTable>();
        rows.LoadSample<Config::BattlePointTable>();
        rows.LoadSample<Config::BuffsPropertyTable>();
        // The sample character has a hero line under way: the smithy follow-ups read its tables.
        rows.LoadSample<Config::HeroGrowthConfigTable>();
        rows.LoadSample<Config::HeroTaskConfigTable>();
        const SampleGearCharacter made =
            CreateSampleGearCharacter(server, session, "41", R"({"Name":"Eda","Gender":true})");
        ASSERT_NE(made.rest, nullptr);
        characterId = made.characterId;
        rest = made.rest;
        Data::StateTargets::Install(targets);
        Data::SinkTargets::Install(sinkTargets);
        // A refusal the reply policy shows lands on the same floating bars.
        Net::SetRefusalShow(
            [shown = targets](const std::string& text) { shown->PopFloatingBar(text); });
    }
    void TearDown() override {
        Net::SetRefusalShow({});
        Data::SinkTargets::Install(nullptr);
        Data::StateTargets::Install(nullptr);
        UserData::Instance().Clear();
        platform::Engine::Instance().Reset();
        server.Stop();
        ModelFixture::TearDown();
    }

    // Seeds the stored record (rank 1, level 15 within it, the refining daily tasks) and fills the
    // store from it.
    void SignIn(const std::function<void(CharacterDataProto&)>& seed = {}) {
        CharacterDataProto record = Stored();
        TestSupport::KeepFirstSamplePieces(record);
        record.set_level(1);
        record.set_currentlevel(15);
        for (std::uint32_t task : {5u, 6u})
            record.add_dailytasks()->set_id(task);
        for (auto& piece : *record.mutable_equips())
            piece.set_quality(1);  // meltable
        if (seed)
            seed(record);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
        UserData::Instance().InitWithProto(Stored());
    }
    static void Hold(CharacterDataProto& record, std::uint32_t id, std::int64_t count) {
        TestSupport::HoldItem(record, id, count);
    }

    static void Drop(CharacterDataProto& record, std::uint32_t id) {
        auto* items = record.mutable_items();
        items->erase(std::remove_if(items->begin(), items->end(),
                                    [id](const auto& item) { return item.id() == id; }),
                     items->end());
    }

    CharacterDataProto Stored() {
        return Data::SchemaCodec::ParseBinary<CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }
    static std::uint32_t Numbered(const CharacterDataProto& record, const std::string& family,
                                  int n) {
        const auto* field =
            CharacterDataProto::descriptor()->FindFieldByName(family + std::to_string(n));
        return record.GetReflection()->GetUInt32(record, field);
    }
    static std::int64_t Count(const CharacterDataProto& record, std::uint32_t id) {
        for (const auto& item : record.items()) {
            if (item.id() == id)
                return item.count();
        }
        return 0;
    }

    // Steps frames until `done` holds (the reply arrived).
    template <class Done>
    static bool Arrived(Done done) {
        return TestSupport::LocalServerCalls::StepUntil(done);
    }
    // Runs an awaitable request to its end.
    template <class T>
    static T Await(platform::Task<T> task) {
        EXPECT_TRUE(Arrived([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    // The reply a request hands its callback, once it arrived (a default one when it did not).
    template <class Reply, class Send>
    static Reply Sent(Send send) {
        std::optional<Reply> reply;
        send([&](const Reply& r) { reply = r; });
        EXPECT_TRUE(Arrived([&] { return reply.has_value(); }));
        return reply.value_or(Reply());
    }
    // The answer of a request whose callback takes a bool.
    template <class Send>
    static bool Answered(Send send) {
        std::optional<bool> answer;
        send([&](bool ok) { answer = ok; });
        EXPECT_TRUE(Arrived([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    // This server answers `path` ("/Contract/Operation") with `reply` from now on.
    template <class Reply>
    void Answer(const std::string& path, Reply reply) {
        server.Endpoints().Add<Reply>(devserver::DevService::Game, path,
                                      [reply](const devserver::DevRequest&) { return reply; });
    }

    // The equipment the store holds is the stored record's: items, slots, levels, sockets, gems,
    // owned pieces and fashions.
    void ExpectStoreIsStored() {
        const CharacterDataProto r = Stored();
        UserData& u = UserData::Instance();
        EXPECT_EQ(u.Gold()->Value(), r.gold());
        EXPECT_EQ(u.Diamond()->Value(), r.diamond());
        for (const auto& item : r.items())
            EXPECT_EQ(u.GetItemCount(item.id()), item.count()) << "item " << item.id();
        for (const auto& item : *u.Items()) {
            if (item->Count()->Value() != 0) {
                EXPECT_EQ(Count(r, item->ID()), item->Count()->Value()) << "item " << item->ID();
            }
        }
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(u.Equip(n)->Value()->ID(), Numbered(r, "Equip", n)) << "Equip" << n;
            EXPECT_EQ(u.Upgrade(n)->Value(), Numbered(r, "Upgrade", n)) << "Upgrade" << n;
            EXPECT_EQ(u.EquipEvolveLevel(n)->Value(), Numbered(r, "EquipEvolveLevel", n))
                << "EquipEvolveLevel" << n;
        }
        for (int n = 1; n <= 24; ++n)
            EXPECT_EQ(u.Gem(n)->Value(), Numbered(r, "Gem", n)) << "Gem" << n;
        EXPECT_EQ(u.EquipSocket()->Value(), r.equipsocket());
        EXPECT_EQ(u.BagExpansion()->Value(), r.bagexpansion());
        std::vector<std::uint32_t> held, stored;
        for (const auto& piece : *u.Equips())
            held.push_back(piece->ID());
        for (const auto& piece : r.equips())
            stored.push_back(piece.id());
        std::sort(held.begin(), held.end());
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(held, stored);
        std::vector<std::uint32_t> fashions, storedFashions;
        for (const auto& f : u.Fashions())
            fashions.push_back(f->ID());
        for (const auto& f : r.fashions())
            storedFashions.push_back(f.id());
        EXPECT_EQ(fashions, storedFashions);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(u.Fashion(n)->Value()->ID(), Numbered(r, "Fashion", n)) << "Fashion" << n;
    }

    Data::ModelTest::PersistentFolder folder{"features_equipment"};
    devserver::DevServer server;
    TestSupport::TableRows rows;
    TestSupport::LocalServerSession session{server};
    std::uint32_t characterId = 0;
    Net::OXRestClient* rest = nullptr;
    std::shared_ptr<RecordedTargets> targets = std::make_shared<RecordedTargets>();
    std::shared_ptr<RecordedSinkTargets> sinkTargets = std::make_shared<RecordedSinkTargets>();
};

}  // namespace Orvex::Equipment::Test
