#include "features/activities/ActivitySevenDaysCarnivalLogic.h"

#include <bit>
#include <string>

#include "data/activities/FestivalRewardTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "state/model/BossFightData.h"
#include "state/model/UserData.h"

namespace Orvex::Activities {

std::int32_t ActivitySevenDaysCarnivalLogic::DaysSinceRegistration() {
    const platform::DateTime registered = Data::UserData::Instance().RegisterTime().Date();
    return static_cast<std::int32_t>((Flint::ClientTime::Today() - registered).TotalDays());
}

bool ActivitySevenDaysCarnivalLogic::IsTaskComplete(std::int32_t key, std::int32_t index,
                                                    std::int32_t& current, std::int32_t& total) {
    current = 0;
    total = 0;
    if (DaysSinceRegistration() < key - 1 && key != 7)
        return false;
    const auto table = Config::FestivalRewardTable::Instance();
    const auto* day = table ? table->Contents().Find(key) : nullptr;
    if (!day || index < 0 || index >= day->value().festival_size()) {
        Flint::FlintLog::LogError("seven-day carnival: no task " + std::to_string(index) +
                                  " on day " + std::to_string(key));
        return false;
    }
    const std::int32_t param = day->value().festival(index).param();
    const Data::UserData& user = Data::UserData::Instance();
    switch (key) {
        case 1:
            current = static_cast<std::int32_t>(user.Floor()->Value()) - 1;
            total = param;
            break;
        case 2:
            current = static_cast<std::int32_t>(user.CurrentLevel()->Value());
            total = param;
            break;
        case 3: {
            const auto levels = user.GetAllEquipUpgradeLevels();
            for (const auto level : levels) {
                if (param < 0 || level >= static_cast<std::uint32_t>(param))
                    ++current;
            }
            total = static_cast<std::int32_t>(levels.size());
            break;
        }
        case 4:
            current = user.GetTotalDuelWinCount();
            total = param;
            break;
        case 5: {
            // Param packs a boss and its step: (boss - 1) * 3 + step.
            const auto packed = static_cast<std::uint32_t>(param - 1);
            const std::uint32_t boss = packed / 3 + 1;
            if (const auto* held = user.BossFightData()->Contents()->Find(boss); held && *held)
                current = (*held)->Value();
            total = static_cast<std::int32_t>(packed % 3) + 1;
            break;
        }
        case 6:
            current = user.Supporters()->Count();
            total = param;
            break;
        case 7:
            for (const std::int32_t mask : user.SevenDaysCarnivalRewardGet())
                current += std::popcount(static_cast<std::uint32_t>(mask));
            total = param;
            break;
        default:
            return false;
    }
    return current >= total;
}

}  // namespace Orvex::Activities
