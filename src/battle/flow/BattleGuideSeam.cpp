#include "battle/flow/BattleGuideSeam.h"

namespace Orvex::Data {

BattleGuideSeam& BattleGuideSeam::Current() {
    static BattleGuideSeam seam;
    return seam;
}

void BattleGuideSeam::Reset() {
    Current() = BattleGuideSeam{};
}

GameMode BattleGuideSeam::Mode() {
    const auto& read = Current().CurrentMode;
    return read ? read() : GameMode::None;
}

std::int32_t BattleGuideSeam::Floor() {
    const auto& read = Current().CurrentFloor;
    return read ? read() : 0;
}

platform::rx::Observable<std::int32_t> BattleGuideSeam::ShownFloor() {
    const auto& read = Current().ShowCurrentFloor;
    return read ? read() : platform::rx::Observable<std::int32_t>();
}

platform::rx::Observable<std::int32_t> BattleGuideSeam::Kills() {
    const auto& read = Current().KillMonsterCount;
    return read ? read() : platform::rx::Observable<std::int32_t>();
}

}  // namespace Orvex::Data
