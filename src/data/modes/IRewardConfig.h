// A reward entry as the reward box fills itself from it: Type 1 item, 2 supporter, 3 supporter
// artifact, 4 fashion (other values leave the box as it was) and the id in that kind's table.
#pragma once

#include <cstdint>

namespace Orvex::Config {

class IRewardConfig {
public:
    virtual ~IRewardConfig() = default;
    virtual std::int32_t Type() const = 0;
    virtual std::uint32_t ItemId() const = 0;
};

// The interface over a world-boss reward entry (Type is its ItemType); the entry must outlive the view.
template <class Entry>
class RewardConfigOf final : public IRewardConfig {
public:
    explicit RewardConfigOf(const Entry& entry) : entry_(entry) {}
    std::int32_t Type() const override { return entry_.itemtype(); }
    std::uint32_t ItemId() const override { return entry_.itemid(); }

private:
    const Entry& entry_;
};

}  // namespace Orvex::Config
