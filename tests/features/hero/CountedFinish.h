// The player state's rune completion request wired to the request client, each request counted;
// no combat-power pop-ups.
#pragma once

#include <functional>
#include <utility>

#include "features/hero/HeroRequests.h"
#include "net/OXRestClient.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Hero::test {

class CountedFinish final : public Data::StateTargets {
public:
    void FinishRuneResearch(std::uint32_t runeId, std::function<void()> done) override {
        ++asked;
        if (auto* rest = Net::OXRestClient::Instance())
            Hero::FinishRuneResearch(*rest, runeId, std::move(done));
    }
    bool CanPopBattlePointChange() override { return false; }
    int asked = 0;
};

}  // namespace Orvex::Hero::test
