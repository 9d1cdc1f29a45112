// A fresh player store with the request client running, for applying replies through the data
// rules into UserData::Instance(); pop-ups and floating texts are recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "state/model/ModelFixture.h"
#include "state/sinks/SinkTargets.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data::SinkTest {

// Swaps the two process-wide target interfaces for recorders that only remember their calls, so a
// test can apply a reply and then read both the store and what would have been shown. SetUp clears
// the singleton store and then installs the recorders; TearDown uninstalls them and clears the
// store again, so one test's state does not leak into the next. The fixture keeps its own shared
// pointers to the recorders, and tests read their vectors directly.
class RecordedTargets final : public StateTargets {
public:
    void PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                   std::int32_t titleId) override {
        rewards.push_back({items, titleId});
    }
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    // Always false, so code that asks this recorder is never told that a battle point change can
    // pop up.
    bool CanPopBattlePointChange() override { return false; }

    struct Reward {
        std::vector<std::pair<std::uint32_t, std::int64_t>> items;
        std::int32_t title = 0;
    };
    std::vector<Reward> rewards;
    std::vector<std::string> bars;
};

class RecordedSinkTargets final : public SinkTargets {
public:
    void UpdateHeroTaskProgress() override { ++heroTaskRefreshes; }
    void PlayStory(std::uint32_t storyId) override { stories.push_back(storyId); }
    void BuildingChanged(std::uint32_t id, bool upgradeStarted) override {
        buildings.emplace_back(id, upgradeStarted);
    }
    int heroTaskRefreshes = 0;
    std::vector<std::uint32_t> stories;
    std::vector<std::pair<std::uint32_t, bool>> buildings;
};

class SinkFixture : public ModelTest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        UserData::Instance().Clear();
        rest = platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
        StateTargets::Install(targets);
        SinkTargets::Install(sinkTargets);
    }
    void TearDown() override {
        // Uninstalled in the reverse order of SetUp and before Clear, so nothing set off by the
        // clearing can reach the recorders.
        SinkTargets::Install(nullptr);
        StateTargets::Install(nullptr);
        UserData::Instance().Clear();
        ModelFixture::TearDown();
    }

    // Keeps the order of the store's list. The list pointer is dereferenced unchecked, so Equips()
    // must be set.
    static std::vector<std::uint32_t> EquipIds() {
        std::vector<std::uint32_t> ids;
        for (const auto& e : *UserData::Instance().Equips())
            ids.push_back(e->ID());
        return ids;
    }

    ModelTest::PersistentFolder folder{"state_sinks"};
    Net::OXRestClient* rest = nullptr;
    std::shared_ptr<RecordedTargets> targets = std::make_shared<RecordedTargets>();
    std::shared_ptr<RecordedSinkTargets> sinkTargets = std::make_shared<RecordedSinkTargets>();
};

}  // namespace Orvex::Data::SinkTest
