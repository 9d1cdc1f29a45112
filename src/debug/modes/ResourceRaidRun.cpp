#include "debug/modes/ResourceRaidRun.h"

#include <exception>
#include <string>
#include <utility>

#include "Configs/ResourceRaid.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "battle/flow/GameManager.h"
#include "data/activities/ActivityType.h"
#include "data/modes/ResourceRaidTable.h"
#include "debug/modes/ModeDriver.h"
#include "features/modes/activityraid/ActivityRaidRequests.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Debug {
namespace {

// The festival that holds the resource raid's window.
constexpr auto kResourceRaidFestival = Config::ActivityType::Peachblossom;

void FailResourceRaidRun(const std::string& why) {
    Flint::FlintLog::LogError("play resource-raid: " + why);
    ModeDriver::SkipReason() = why;
}

platform::Routine EnterResourceRaidRun(Net::OXRestClient* rest) {
    const auto table = Config::ResourceRaidTable::Instance();
    const auto* row = table != nullptr
                          ? table->GetRaidConfig(Data::UserData::Instance().Level()->Value())
                          : nullptr;
    const auto type =
        table != nullptr
            ? table->GetCurrentRaidType(Flint::ClientTime::Now(), Flint::ClientTime::ServerOpenTime)
            : Config::ResourceRaidType::None;
    const auto* found = row != nullptr && type != Config::ResourceRaidType::None
                            ? table->GetRaidEntry(*row, type, 0)
                            : nullptr;
    if (found == nullptr) {
        FailResourceRaidRun("no entry open today");
        co_return;
    }
    const std::uint32_t mapId = found->mapid();
    try {
        if (Data::UserData::Instance().ResourceRaidChance()->Value() <= 0) {
            platform::Task<Message::ResourceRaidMsg> buying =
                ActivityRaid::BuyResourceRaidChance(*rest);
            const Message::ResourceRaidMsg bought = co_await std::move(buying);
            if (!bought.success()) {
                FailResourceRaidRun("no attempt bought");
                co_return;
            }
        }
        platform::Task<Message::ResourceRaidMsg> entering =
            ActivityRaid::EnterResourceRaid(*rest, 0);
        const Message::ResourceRaidMsg entered = co_await std::move(entering);
        if (!entered.success()) {
            FailResourceRaidRun("entry refused");
            co_return;
        }
    } catch (const std::exception& e) {
        FailResourceRaidRun(e.what());
        co_return;
    }
    auto start = [mapId](ModeDriver::Progress progress) {
        if (auto* game = Data::GameManager::Instance())
            game->StartGameResourceRaid(mapId, 0, static_cast<std::int32_t>(kResourceRaidFestival),
                                        std::move(progress));
    };
    co_await ModeDriver::BehindLoadingScreen(start);
}

void EnterResourceRaidLine() {
    auto* rest = Net::OXRestClient::Instance();
    auto* game = Data::GameManager::Instance();
    if (rest == nullptr || game == nullptr)
        return;
    game->StartCoroutine(EnterResourceRaidRun(rest));
}

std::optional<bool> ResourceRaidReported(const ModeStore&) {
    return ModeDriver::ReportedResult();
}

}  // namespace

void RegisterResourceRaidRun() {
    ORVEX_MODE_RUN("resource-raid", &EnterResourceRaidLine, {}, &ResourceRaidReported);
}

}  // namespace Orvex::Debug
