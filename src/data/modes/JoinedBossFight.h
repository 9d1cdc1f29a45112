// The manager of a boss fight joined with other players, whichever server leads it: the join's
// handlers, the joined fight's reply, the boss's hit points and the other fighters present by id,
// dropped at logout; its report carries the player's damage record and the two battle records.
// Each handler holds one, set by the battle it started. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "DataStructs/SimpleUserData.pb.h"
#include "framework/IManager.h"

namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}  // namespace Orvex::DataStructs

namespace Orvex::Data {

class GuildFightRecordProto;

template <class Msg>
class JoinedBossFight : public Flint::IManager {
public:
    std::function<void()> OnJoinFail;
    std::function<void(const Msg&)> OnJoinSuccess;
    std::function<void(const SimpleUserData& player)> OnPlayerJoin;

    float CurrentBossHp() const { return _currentBossHp; }
    // The other fighters present (not guild members only, whatever the name).
    const std::map<std::uint32_t, SimpleUserData>& GuildMembers() const { return _playerCache; }

protected:
    std::shared_ptr<const Msg> _joined;
    float _currentBossHp = 0;
    std::map<std::uint32_t, SimpleUserData> _playerCache;
};

}  // namespace Orvex::Data
