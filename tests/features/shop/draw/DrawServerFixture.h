// A player signed in to the local server for draws: the sample gear, the diamonds and daily draw
// task a case asks for, the draw tables, the local analytics stand-ins, an activity-point table
// standing in with its kinds by case, and the activity-point requests recorded.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "app/bridges/OfferwallManager.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ConfigsExtensionsActivityPoints.h"
#include "data/shop/DrawProbTable.h"
#include "features/gear/supporters/SupporterServerFixture.h"
#include "framework/ClientTime.h"
#include "platform/sdk/LocalOfferwall.h"
#include "platform/sdk/Sdk.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/model/UserDataServices.h"
#include "state/records/TaskData.h"
#include "features/shop/draw/DrawRequests.h"

namespace Orvex::Draw::test {

class RecordingServices final : public Data::UserDataServices {
public:
    void RefreshActivityPointState(std::int32_t pointType) override {
        Refreshed.push_back(pointType);
    }

    std::vector<std::int32_t> Refreshed;
};

// The point activity runs for 30 days after registration; its tasks by kind are set per case, and
// the player has started none of them, so a kind with tasks still needs progress.
class StandInPoints final : public Config::ConfigsExtensionsActivityPoints {
public:
    std::int32_t StartDayTime() const override { return 0; }
    std::int32_t EndDayTime() const override { return 30; }
    std::vector<std::uint32_t> GetPointTaskByType(std::int32_t type) const override {
        const auto it = ByType.find(type);
        return it == ByType.end() ? std::vector<std::uint32_t>{} : it->second;
    }
    PointTask GetPointTask(std::uint32_t) const override { return {10, 0}; }

    std::map<std::int32_t, std::vector<std::uint32_t>> ByType;
};

class DrawServerTest : public Supporters::test::SupporterServer {
protected:
    using SupporterServer::SupporterServer;
    static constexpr std::uint32_t kDailyDrawTask =
        static_cast<std::uint32_t>(Data::TaskData::Type::DrawCount);

    void SetUp() override {
        SupporterServer::SetUp();
        rows.LoadSample<Config::DrawProbTable>();
        platform::sdk::Sdk::UseLocal();
        App::OfferwallManager::ResetRun();
        Data::UserDataConfigsPlayer::Install();
        Config::ConfigsExtensions::SetActivityPoints(&points);
        Data::UserDataServices::Install(services);
    }
    void TearDown() override {
        Data::UserDataServices::Install(nullptr);
        Config::ConfigsExtensions::SetActivityPoints(nullptr);
        App::OfferwallManager::ResetRun();
        SupporterServer::TearDown();
    }

    // Signs in holding `diamonds` and no draw tickets, the daily draw task at 0; `edit` changes
    // the stored record further. The client clock stands a day after the registration.
    void SignInToDraw(const std::string& uid, std::int64_t diamonds,
                      const std::function<void(Data::CharacterDataProto&)>& edit = {}) {
        SignIn(uid, [&](Data::CharacterDataProto& r) {
            r.set_diamond(diamonds);
            r.clear_dailytasks();
            r.add_dailytasks()->set_id(kDailyDrawTask);
            if (edit)
                edit(r);
        });
        Flint::ClientTime::setTime(Data::UserData::Instance().RegisterTime().AddDays(1));
    }

    // A draw through the request client, stepped until one of its actions ran.
    struct Outcome {
        std::vector<Message::DrawMsg> Replies;
        std::vector<std::string> Failures;
    };
    Outcome Draw(std::uint32_t poolId, bool ten = false) {
        auto outcome = std::make_shared<Outcome>();
        auto success = [outcome](const Message::DrawMsg& reply) {
            outcome->Replies.push_back(reply);
        };
        auto failure = [outcome](const Net::RestException& e) {
            outcome->Failures.emplace_back(e.what());
        };
        if (ten)
            Draw::TenConsecutivelyDraw(*rest, poolId, success, failure);
        else
            Draw::SingleDraw(*rest, poolId, success, failure);
        EXPECT_TRUE(
            StepUntil([&] { return outcome->Replies.size() + outcome->Failures.size() > 0; }));
        return *outcome;
    }

    static std::int32_t DailyDraws() {
        for (const auto& task : *Data::UserData::Instance().DailyTasks()) {
            if (task && task->ID() == kDailyDrawTask)
                return task->Value()->Value();
        }
        return -1;
    }
    // The store's counters of a pool, none when it has no record (looked up without making one).
    static const Data::DrawCountProto* PoolCounts(std::uint32_t poolId) {
        for (const auto& pool : *Data::UserData::Instance().DrawPoolData()) {
            if (pool && pool->poolid() == poolId)
                return pool.get();
        }
        return nullptr;
    }
    static const Data::DrawCountProto* StoredPool(const Data::CharacterDataProto& r,
                                                  std::uint32_t poolId) {
        for (const auto& pool : r.drawpooldata()) {
            if (pool.poolid() == poolId)
                return &pool;
        }
        return nullptr;
    }
    static platform::sdk::LocalOfferwall& Offerwall() {
        return dynamic_cast<platform::sdk::LocalOfferwall&>(platform::sdk::Sdk::Offerwall());
    }
    // The diamonds reported as spent, in order.
    static std::vector<std::int64_t> SpentReports() {
        std::vector<std::int64_t> spent;
        for (const auto& e : Offerwall().Events()) {
            if (e.Name == "usegem")
                spent.push_back(e.Value);
        }
        return spent;
    }

    std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
    StandInPoints points;
};

}  // namespace Orvex::Draw::test
