// UIShowAllDrawReward: the summary of a ten-draw, one cell per result (results beyond the cells are
// not shown), until the player taps after the guard time. The Japanese edition offers to share
// the legendary supporters drawn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "features/shop/draw/ProcedureBase.h"
#include "platform/ui/ChildRef.h"

namespace Orvex::Message {
class DrawRewardMsg;
}

namespace Orvex::Draw {

class DrawRewardBox;

class UIShowAllDrawReward : public ProcedureBase {
public:
    using Rewards = google::protobuf::RepeatedPtrField<Message::DrawRewardMsg>;

    UIShowAllDrawReward();
    UIShowAllDrawReward(const UIShowAllDrawReward& other);
    ~UIShowAllDrawReward() override;
    PLATFORM_CLONABLE(UIShowAllDrawReward)

    std::vector<platform::ui::ChildRef<DrawRewardBox>> _rewardItems;
    float _timeBeforeCanClick = 0;

    const Rewards& AllRewards() const { return *_allRewards; }

    void Init(const Rewards& rewards);
    platform::Routine Play() override;
    void OnCancel() override {}
    void Revert() override;

    // What the share menu gets: every supporter and surplus supporter id in order, and per
    // legendary supporter how often it came.
    struct ShareList {
        std::map<std::uint32_t, std::int32_t> Counts;
        std::vector<std::uint32_t> Ids;
    };
    static ShareList Sharing(const Rewards& rewards);

private:
    void OfferSharing() const;

    std::unique_ptr<Rewards> _allRewards;
};

}  // namespace Orvex::Draw
