// The duel: the player's hero with its supporters against another player's hero with that player's
// supporters, both automatic, on the duel arena. Each side keeps a queue of its assist supporters
// and calls the next one in a free slot one frame after each fall; a side is down when its hero is
// dead and no supporter lives, and a double knock-out is a defeat. The result goes to the server
// with both battle records, then the result screen (a pop-up or a floating bar behind the town).
#pragma once

#include <deque>
#include <memory>

#include "battle/modes/IGameModePro.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Message {
class PVPMsg;
}

namespace Orvex::Data {

class Person;
class SupporterData;
class UserData;
struct MessageParamDie;

class IGameModeProVsPlayer final : public IGameModePro {
public:
    static constexpr float HP_ADD_RATION_FOR_PLAYER = 39;
    static constexpr float HP_ADD_RATION_FOR_SUPPORT = 39;
    static constexpr float ATT_ADD_RATION_FOR_SUPPORT = 0;
    static constexpr std::int32_t SettlementDuel = 2, WinGuide = 2150;
    static constexpr std::int32_t WinTitle = 10080, LossText = 10086;

    using Assister =
        std::shared_ptr<platform::rx::ReactiveProperty<std::shared_ptr<SupporterData>>>;

    IGameModeProVsPlayer();
    ~IGameModeProVsPlayer() override;

    platform::Routine preLoad(Progress onProgress) override;
    platform::Routine postProc(Progress onProgress, int currentFloor) override;
    platform::Routine lastProc(Progress onProgress) override;
    platform::Routine BeforeRunProc(Progress onProgress) override;
    void onPlayerDie(Player&) override {}
    void onMonsterDie(Monster&) override {}
    void Dispose() override;

    static void AddAssiter(std::deque<Assister>& queue, const UserData& model);
    void OnPersonDie(const MessageParamDie& message);
    // The next assister of the side's hero in its first free slot; dropped (logged) without one.
    void SpawnAssiter(Player* hero);
    void CheckGameIsFinish();
    bool Finished() const { return finished; }
    std::size_t QueuedAssisters(bool playerSide) const {
        return (playerSide ? _playerAssiter : _vsPlayerAssiter).size();
    }
    // Whether the side's hero is dead and none of its supporters lives.
    static bool SideDown(const Player* hero);

private:
    platform::Routine OnDuelFinish(bool win, std::weak_ptr<int> alive);
    void InitLevelSuppress();

    bool finished = false;
    std::deque<Assister> _playerAssiter, _vsPlayerAssiter;
    platform::rx::Disposable IDie;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Orvex::Data
