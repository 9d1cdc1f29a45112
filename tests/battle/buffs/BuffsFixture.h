// The fixture of the buff aggregate tests: a fresh world and player model with the local server's
// combat-power tables, a buff manager on its own object, its change messages, pop-ups and error
// lines recorded, and a pop-up switch that follows the battle flow's rule (allowed at first).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PopGate.h"
#include "battle/buffs/BuffsManager.h"
#include "data/hero/BattlePointPopGate.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BuffData.h"
#include "data/hero/CombatPointBatch.h"
#include "data/hero/MessageParamBuffChange.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleTables.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data::Test {

class BuffsFixture : public ModelTest::ModelFixture {
protected:
    using Lines = std::vector<BattlePointChange>;

    void SetUp() override {
        ModelFixture::SetUp();
        platform::rx::MessageBroker::Default().Clear();
        UserData::Instance().Clear();
        UserData::Instance().CurrentLevel()->SetValue(1);  // a rank's first level, as a record has
        BattlePointPopGate::Install(gate);
        BuffsManager::SetPopup([this](const std::string& title, const Lines& lines) {
            pops.emplace_back(title, lines);
        });
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamBuffChange>()
            .Subscribe([this](const MessageParamBuffChange& m) { messages.push_back(m); })
            .AddTo(subscriptions);
        previousSink = Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                if (level == platform::LogType::Error)
                    errors.emplace_back(line);
            });
        manager = platform::GameObject::Create("BuffsManager")->AddComponent<BuffsManager>();
    }
    void TearDown() override {
        subscriptions.Dispose();
        Flint::FlintLog::SetSink(previousSink);
        BuffsManager::SetPopup({});
        BattlePointPopGate::Install(nullptr);
        CombatPointBatch::Install(nullptr);
        UserData::Instance().Clear();
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
        ModelFixture::TearDown();
    }

    // What the calculator answers for the signed-in player now.
    static std::pair<std::uint32_t, Config::BattlePointRules::BuffDictionary> Calculated() {
        Config::BattlePointRules::BuffDictionary sheet;
        const std::uint32_t point =
            Config::BattlePointRules::CalculateBattlePoint(UserData::Instance(), &sheet);
        return {point, sheet};
    }
    static std::shared_ptr<GodWordData> GodWord(std::uint32_t id, std::uint32_t eid,
                                                std::uint32_t level) {
        auto word = std::make_shared<GodWordData>();
        word->SetId(id);
        word->SetEid(eid);
        word->Level()->SetValue(level);
        return word;
    }
    static std::shared_ptr<EquipData> Gear(std::uint32_t id, std::uint32_t eid,
                                           std::uint32_t level) {
        auto piece = std::make_shared<EquipData>();
        piece->SetID(id);
        piece->SetEID(eid);
        piece->SetLevel(level);
        return piece;
    }
    // Whether a recompute failed (the menus' store logs its defaults as errors too).
    bool Failed() const {
        return std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
            return line.find("not recomputed") != std::string::npos;
        });
    }
    // Recomputes announced since the last call.
    std::size_t Recomputes() {
        const std::size_t n = messages.size() - counted;
        counted = messages.size();
        return n;
    }

    ModelTest::SampleTables sample;
    std::shared_ptr<PopGate> gate = std::make_shared<PopGate>();
    BuffsManager* manager = nullptr;
    std::vector<MessageParamBuffChange> messages;
    std::size_t counted = 0;
    std::vector<std::pair<std::string, Lines>> pops;
    std::vector<std::string> errors;
    platform::rx::CompositeDisposable subscriptions;
    Flint::FlintLog::Sink previousSink;
};

}  // namespace Orvex::Data::Test
