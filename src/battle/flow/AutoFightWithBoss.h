// The automatic floor-boss challenge of the main battle, on the battle manager's object while smart
// idle (in the main mode) or a battle potion needs it: once the floor's kills are in it challenges
// the boss after 2 s, unless the floor has a plot guide, the boss has beaten the hero since this
// component was made, guide 2010 is unfinished or the hero stands on the top floor. It also keeps
// the tail of the HUD's boss label (the guide mark or the defeat mark).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Config {
class OneStage;
}

namespace Orvex::Data {

struct MessageParamDie;

class AutoFightWithBoss final : public platform::Behaviour {
public:
    static constexpr std::int32_t GUIDE_DES_TEXT = 10025;  // "（触发剧情）"
    static constexpr std::int32_t KILL_DES_TEXT = 10026;   // "（曾经战败）"
    static constexpr std::uint32_t AUTO_CLICK_GUIDE = 2010;
    static inline std::string GUIDE_DES;
    static inline std::string KILL_DES;

    ~AutoFightWithBoss() override;

    bool CanAutoClick() const;
    // Challenges the floor boss at once (the potion's floor change).
    void QuickStart();
    std::string GetFloorBossExDes() const;
    void SetFloorBossExDes();
    void SetFloorBossDesAll(bool hasGuide);
    void Dispose();
    void OnMonsterKillCountChange(std::int32_t newVal);
    void OnPersonDie(const MessageParamDie& e);

    bool IsClicking() const { return _isClicking; }
    bool IsPlayerKilledByBoss() const { return _isPlayerKilledByBoss; }

protected:
    void Start() override;

private:
    platform::Routine DelayClickBtnBoss();
    // `act` on the current floor of the main mode while no boss is up, then the label's guide part.
    void OnFloorWithoutBoss(const std::function<void(const Config::OneStage&)>& act);

    platform::rx::CompositeDisposable _sub;
    // Unset until the first floor is looked at, then GUIDE_DES or empty.
    bool _guideDesSet = false;
    std::string _guideDes;
    bool _isClicking = false;
    bool _isPlayerKilledByBoss = false;
};

}  // namespace Orvex::Data
