// The signed-in sample player for the library: the learning and rune tables on both sides, enough
// pages and coins for a few steps, and the player state's completion request wired to the request
// client with each request counted.
#pragma once

#include <memory>
#include <string>

#include "SupporterServerFixture.h"
#include "data/core/SystemLimitTable.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillUnlockTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "CountedFinish.h"

namespace Orvex::Hero::test {

class LibraryServer : public Supporters::test::SupporterServer {
protected:
    static constexpr std::int64_t kPages = 2000;
    static constexpr std::int64_t kCoins = 500;
    static constexpr std::int64_t kDiamonds = 77;

    void SetUp() override {
        SupporterServer::SetUp();
        rows.LoadSample<Config::SkillUnlockTable>();
        rows.LoadSample<Config::RuneUnlockTable>();
        rows.LoadSample<Config::SystemUnlockConfigTable>();
        rows.LoadSample<Config::UnlockConditionsTable>();
        rows.LoadSample<Config::SystemLimitTable>();
        Data::StateTargets::Install(finish);
    }
    void TearDown() override {
        Data::StateTargets::Install(nullptr);
        SupporterServer::TearDown();
    }
    // The sample player with kPages pages, kCoins coins, kDiamonds diamonds and a library of level 4 (skills up to
    // level 5); `edit` changes the record further.
    template <class Edit>
    void SignInWithPages(const std::string& uid, Edit edit) {
        SignIn(uid, [&](Data::CharacterDataProto& record) {
            record.set_page(kPages);
            record.set_coin(kCoins);
            record.set_diamond(kDiamonds);
            Data::BuildingProto* library = nullptr;
            for (auto& building : *record.mutable_buildings())
                if (building.id() == 5)
                    library = &building;
            if (!library) {
                library = record.add_buildings();
                library->set_id(5);
            }
            library->set_level(4);
            edit(record);
        });
    }
    void SignInWithPages(const std::string& uid) {
        SignInWithPages(uid, [](Data::CharacterDataProto&) {});
    }
    // Runs `send` with a callback and steps until it ran.
    template <class Send>
    bool Answered(Send send) {
        bool done = false;
        send([&done] { done = true; });
        return StepUntil([&] { return done; });
    }

    std::shared_ptr<CountedFinish> finish = std::make_shared<CountedFinish>();
};

}  // namespace Orvex::Hero::test
