// The fixture of the battle manager tests: the team fixture with a battle manager that is the
// actors' flow, statistics and roster, the signed-in player's id (42, the hero tests' model), and a
// camera that counts its shakes.
#pragma once

#include "DataStructs/BattleInfo.pb.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "battle/team/TeamFixture.h"

namespace Orvex::Data::Test {

class CountingCamera final : public IPlayerCamera {
public:
    void ShakeCritial() override { ++shakes; }
    platform::Camera* WorldCamera() const override { return world; }
    int shakes = 0;
    platform::Camera* world = nullptr;
};

class FlowFixture : public TeamFixture {
protected:
    void SetUp() override {
        TeamFixture::SetUp();
        manager = platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->InstallBattleServices();
        BattleServices::InstallRoster(&roster);  // the team helpers fill the fixture's roster
        UserData::Instance().ID()->SetValue(42);
    }
    void TearDown() override {
        UserData::Instance().Clear();
        GameManager::Clear();
        BattleFlowSeams::Reset();
        TeamFixture::TearDown();
    }

    // A model of another player.
    std::shared_ptr<UserData> OtherModel(std::initializer_list<std::uint32_t> supporters = {}) {
        auto model = TeamModel(supporters);
        model->ID()->SetValue(43);
        return model;
    }

    int ErrorsNaming(const std::string& text) const {
        int n = 0;
        for (const auto& e : errors)
            n += e.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    using Detail = DataStructs::DetailBattleInfo;
    static const Detail* SupportEntry(const DataStructs::DetailPlayerBattleInfo& info,
                                      std::uint32_t id) {
        for (const auto& entry : info.supportinfo()) {
            if (entry.key() == id)
                return &entry.value();
        }
        return nullptr;
    }

    GameManager* manager = nullptr;
};

}  // namespace Orvex::Data::Test
