// The fixture of the battle actor tests: a fresh world and broker per test, the battle services
// installed with plain stand-ins, the local server's Critical rows, the logs captured, and helpers
// that make fighters and step the engine on a controlled clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/actors/BattleRoster.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "data/hero/BuffData.h"
#include "data/idle/CriticalTable.h"
#include "framework/FlintLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/TableRows.h"

namespace Orvex::Data::Test {

// Puts each test in a known state and gives it tools to build fighters and watch what they
// publish. SetUp clears the engine, broker and services before it installs its own callbacks,
// roster, table rows and log sinks. Those callbacks write into members here, so TearDown takes
// them out again while the members still exist. A test makes actors with Attr or Fighter, collects
// messages with Record and moves time with Step. Levels, recorded lists and the subscription bag
// belong to the fixture, so references to them hold for the whole test.
class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Instance().Reset();
        platform::Time::SetTimeScale(1);
        platform::rx::MessageBroker::Default().Clear();
        BattleServices::Reset();
        BattleServices::InstallAddCharacterC(
            [this](platform::GameObject* o, platform::CharacterController*) {
                characterControllers.push_back(o);
            });
        // Only the person at sharingCompanion is paired with sharedPlayer. While sharingCompanion
        // is null the answer is null for everyone, so HP sharing is off until a test sets both.
        BattleServices::InstallSharedHpPlayer([this](const Person& p) -> Person* {
            return &p == sharingCompanion ? sharedPlayer : nullptr;
        });
        roster = BattleRoster{};
        roster.GameManager = &gameManager;
        // The services get the member's address, so a later assignment to roster is seen without
        // installing it again.
        BattleServices::InstallRoster(&roster);
        BattleServices::BeginBattle(7);
        tables.LoadSample<Config::CriticalTable>();
        previousSink = Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                if (level == platform::LogType::Error)
                    errors.emplace_back(line);
            });
        platform::EngineLog::SetSink([this](platform::LogType level, const std::string& line) {
            if (level == platform::LogType::Error)
                engineErrors.push_back(line);
        });
    }
    void TearDown() override {
        // Handlers may capture locals of a test body that has already returned, so they are
        // dropped before the resets below can trigger them.
        subscriptions.Dispose();
        platform::Engine::Instance().Reset();
        platform::rx::MessageBroker::Default().Clear();
        BattleServices::Reset();
        Flint::FlintLog::SetSink(previousSink);
        platform::EngineLog::SetSink({});
        platform::Time::SetTimeScale(1);
    }

    // Log lines carry a time stamp before the text.
    static bool EndsWith(const std::string& line, const std::string& tail) {
        // The length test comes first because the subtraction is unsigned: a 3-character line with
        // a 5-character tail would wrap to a huge position.
        return line.size() >= tail.size() &&
               line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    }

    static void Step(float seconds = 1.0f / 30) { platform::Engine::Instance().Step(seconds); }
    static void Steps(int frames, float seconds = 1.0f / 30) {
        for (int i = 0; i < frames; ++i)
            Step(seconds);
    }

    platform::rx::ReactiveProperty<std::uint32_t>& Level(std::uint32_t level) {
        // Each property has its own heap allocation, so references returned earlier stay valid
        // when the vector grows.
        levels.push_back(std::make_unique<platform::rx::ReactiveProperty<std::uint32_t>>(level));
        return *levels.back();
    }

    // A bare attribute on its own object, initialised like a monster without a list.
    PersonAttribute* Attr(const std::vector<BuffData>& buffs, std::uint32_t level = 1,
                          bool defaults = false, const std::string& name = "Attr") {
        auto* attr = platform::GameObject::Create(name)->AddComponent<PersonAttribute>();
        // Callers often pass a braced list, which lives only until their statement ends, so the
        // pointer given to Init is good for this call alone.
        attr->Init(&buffs, Level(level), 0, 0, 0, false, 0, defaults);
        return attr;
    }

    // A fighter in monster form with the given list (defaults on), element and level.
    Person* Fighter(const std::string& name, const std::vector<BuffData>& buffs,
                    Config::ElementType element = Config::ElementType::None,
                    std::uint32_t level = 1) {
        auto* person = platform::GameObject::Create(name)->AddComponent<Person>();
        person->Init(&buffs, {}, Level(level), 1, 0, 0, 0, 0, element, MonsterRacial::None);
        return person;
    }

    template <class T>
    std::vector<T>& Record() {
        // The handler and keep share ownership of the list, so the returned reference stays valid
        // even after the broker is cleared and the handler dropped.
        auto list = std::make_shared<std::vector<T>>();
        platform::rx::MessageBroker::Default()
            .Receive<T>()
            .Subscribe([list](const T& m) { list->push_back(m); })
            .AddTo(subscriptions);
        keep.push_back(list);
        return *list;
    }

    TestSupport::TableRows tables;
    BattleRoster roster;
    platform::RoutineRunner gameManager;
    platform::rx::CompositeDisposable subscriptions;
    std::vector<std::shared_ptr<void>> keep;
    std::vector<std::unique_ptr<platform::rx::ReactiveProperty<std::uint32_t>>> levels;
    std::vector<platform::GameObject*> characterControllers;
    const Person* sharingCompanion = nullptr;
    Person* sharedPlayer = nullptr;
    std::vector<std::string> errors;
    std::vector<std::string> engineErrors;
    Flint::FlintLog::Sink previousSink;
};

}  // namespace Orvex::Data::Test
