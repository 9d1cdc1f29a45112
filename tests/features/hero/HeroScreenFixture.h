// The hero screens' tests: the artifact fixture's local server on the sample gear (supporters 1001,
// 1009 and 1002 fielded, skills 501, 502 and 515, artifact 7, gem 102001 in socket 1 and two in the
// bag; none of its stored loadouts) with its tables, plus the promotion, ticket and level tables, an idle manager whose report
// switch the promotion holds, and recorded floating bars and gold events.
#pragma once

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "../gear/artifacts/ArtifactFixture.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DbSimpleUserDataMsg.pb.h"
#include "Messages/PromotionMsg.pb.h"
#include "battle/idle/OnHookManager.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "features/hero/HeroRequests.h"
#include "net/RefusalShow.h"

namespace Orvex::Hero::Test {

using Data::CharacterDataProto;
using Data::UserData;

class HeroTargets final : public Data::StateTargets {
public:
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    bool CanPopBattlePointChange() override { return false; }
    void LogUseGold(std::int64_t amount) override { goldEvents.push_back(-amount); }
    void LogGetGold(std::int64_t amount) override { goldEvents.push_back(amount); }
    std::vector<std::string> bars;
    std::vector<std::int64_t> goldEvents;  // spent as negative, gained as positive
};

class HeroScreenFixture : public Artifacts::Test::ArtifactFixture {
protected:
    void SetUp() override {
        ArtifactFixture::SetUp();
        tables.LoadSample<Config::VipTable>();
        tables.LoadSample<Config::TicketConfigTable>();
        Data::StateTargets::Install(hero);
        // A refusal the reply policy shows lands on the same floating bars.
        Net::SetRefusalShow(
            [shown = hero](const std::string& text) { shown->bars.push_back(text); });
        hook = platform::GameObject::Create("OnHook")->AddComponent<Data::OnHookManager>();
    }
    void TearDown() override {
        Net::SetRefusalShow({});
        Data::StateTargets::Install(nullptr);
        ArtifactFixture::TearDown();
    }

    // The artifact fixture's sign-in; the first drops the sample gear's two stored loadouts.
    void SignIn(const std::function<void(CharacterDataProto&)>& seed = {}) {
        const bool first = !_signedIn;
        _signedIn = true;
        ArtifactFixture::SignIn([&seed, first](CharacterDataProto& r) {
            if (first)
                r.clear_battleconfig();
            if (seed)
                seed(r);
        });
    }
    // Steps until the server answered `path` `times` in all and no reply is left to handle.
    bool Replied(const std::string& path, std::size_t times = 1) {
        return Answered(path, times) &&
               Arrived([this] { return rest->NotReturnRpcCount() == 0; }) && Settle();
    }
    // Sends through `send` and steps until its callback ran.
    void Send(const std::function<void(std::function<void()>)>& send) {
        bool done = false;
        send([&done] { done = true; });
        ASSERT_TRUE(Arrived([&] { return done; }));
    }
    // Sends a promotion of `type` and steps until its reply was handled.
    Message::PromotionMsg Promote(std::uint32_t type) {
        std::optional<Message::PromotionMsg> reply;
        Hero::Promote(*rest, type, [&reply](const Message::PromotionMsg& r) { reply = r; });
        EXPECT_TRUE(Arrived([&] { return reply.has_value(); }));
        return reply.value_or(Message::PromotionMsg());
    }
    static Data::DbSimpleUserData* Loadout(int index) {
        const auto& all = *UserData::Instance().BattleConfig();
        return index < all.Count() ? all[index].get() : nullptr;
    }

    std::shared_ptr<HeroTargets> hero = std::make_shared<HeroTargets>();
    Data::OnHookManager* hook = nullptr;

private:
    bool _signedIn = false;
};

}  // namespace Orvex::Hero::Test
