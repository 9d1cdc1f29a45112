// A fresh engine world and a cleared player store, wired as after a login, with the request client
// whose item setter the store's views write through, and stand-in targets that record what the
// screens would show.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <cmath>

#include <google/protobuf/util/time_util.h>

#include "DataStructs/UserData.pb.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "state/model/ModelFixture.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Data::ModelTest {

class ShownTargets : public StateTargets {
public:
    void PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                   std::int32_t titleId) override {
        rewards.push_back(items);
        title = titleId;
    }
    void PopFloatingBar(const std::string& text) override { floating.push_back(text); }
    void PopRewardLists(const std::vector<ItemProto>* items,
                        const std::vector<SupporterProto>* supporters,
                        const std::vector<SuperfluousSupporterProto>* surplus,
                        const std::vector<SupporterArtifactProto>* artifacts,
                        const std::vector<FashionProto>* fashions, std::int32_t titleId) override {
        lists.push_back(
            {Copy(items), Copy(supporters), Copy(surplus), Copy(artifacts), Copy(fashions)});
        title = titleId;
    }
    void PopRewardBox(std::uint32_t itemId, std::int64_t count) override {
        boxes.emplace_back(itemId, count);
    }
    // The diamond accounting: each change's reason with the diamonds held before it.
    void TDGetReward(const std::string& source, std::int64_t previousDiamond) override {
        diamondReasons.emplace_back(source, previousDiamond);
    }
    std::vector<std::pair<std::string, std::int64_t>> diamondReasons;
    // One five-list reward pop-up.
    struct Lists {
        std::vector<ItemProto> Items;
        std::vector<SupporterProto> Supporters;
        std::vector<SuperfluousSupporterProto> Surplus;
        std::vector<SupporterArtifactProto> Artifacts;
        std::vector<FashionProto> Fashions;
    };
    std::vector<Lists> lists;
    void RequestGuildMembers(const std::vector<std::uint32_t>& ids) override {
        requested.insert(requested.end(), ids.begin(), ids.end());
    }
    void KickoutGuildMsgConfirm(std::function<void()> onSuccess) override {
        confirm = std::move(onSuccess);
    }
    std::vector<std::vector<std::pair<std::uint32_t, std::int64_t>>> rewards;
    std::vector<std::string> floating;
    std::int32_t title = 0;
    std::vector<std::pair<std::uint32_t, std::int64_t>> boxes;
    std::vector<std::uint32_t> requested;
    std::function<void()> confirm;

private:
    template <class T>
    static std::vector<T> Copy(const std::vector<T>* list) {
        return list ? *list : std::vector<T>();
    }
};

// The store's form of an RFC 3339 server time (moved onto the server clock, which runs on while a
// test runs: within a second).
inline ::testing::AssertionResult StoredAs(platform::DateTime stored, const std::string& text) {
    google::protobuf::Timestamp stamp;
    if (!google::protobuf::util::TimeUtil::FromString(text, &stamp))
        return ::testing::AssertionFailure() << "not a time: " << text;
    const double off = (stored - Flint::ClientTime::FromServer(stamp)).TotalSeconds();
    if (std::abs(off) < 1.0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text << " stored " << off << " s off";
}

class StoreSinkTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        UserData::Instance().Clear();
        UserData::Instance().SubscribeDataChange();
        rest = platform::GameObject::Create("Net")->AddComponent<Net::OXRestClient>();
        StateTargets::Install(targets);
    }
    void TearDown() override {
        StateTargets::Install(nullptr);
        UserData::Instance().Clear();
        ModelFixture::TearDown();
    }

    PersistentFolder folder{"state_sinks"};
    std::shared_ptr<ShownTargets> targets = std::make_shared<ShownTargets>();
    Net::OXRestClient* rest = nullptr;
};

}  // namespace Orvex::Data::ModelTest
