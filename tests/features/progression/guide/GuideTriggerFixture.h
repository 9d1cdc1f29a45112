// The menu framework's world with a main menu and a battle HUD to open, a fresh player, the guide
// manager's answers stood in (the guides started are recorded) and the battle's reads set by the
// test.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/flow/BattleGuideSeam.h"
#include "features/progression/guide/GuideSeams.h"
#include "framework/ClientTime.h"
#include "platform/rx/ReactiveProperty.h"
#include "state/model/UserDataIncludes.h"
#include "support/TableRows.h"
#include "ui/menu/MenuFixture.h"
#include "ui/menu/MenuRegistration.h"

namespace Orvex::Guide::test {

using Data::GameMode;
using Data::UserData;

// Supplies the surroundings the trigger tests run in: registered menus, a set clock and seams
// whose functions read this object's fields. A test steers the code by assigning enabled, current
// and mode or by setting shownFloor and kills, then reads the requested guide ids from triggered.
// Asking for a guide only records its id; it neither becomes current nor finished unless the test
// says so.
class GuideWorld : public UI::test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        ORVEX_MENU("MainMenu", UI::test::TestMainMenu);
        ORVEX_MENU("BattleMenu", UI::test::TestBattleMenu);
        ORVEX_MENU("OtherMenu", UI::test::TestMenu);
        // Gives tests a known present from which to set unlock and upgrade times back.
        Flint::ClientTime::setTime(
            platform::DateTime(2026, 3, 10, 12, 0, 0, platform::DateTimeKind::Utc));
        GuideSeams& seams = GuideSeams::Current();
        seams.TriggerGuide = [this](std::uint32_t id) { triggered.push_back(id); };
        seams.GuideEnabled = [this] { return enabled; };
        seams.HasCurrentGuide = [this] { return current; };
        Data::BattleGuideSeam& battle = Data::BattleGuideSeam::Current();
        battle.CurrentMode = [this] { return mode; };
        battle.CurrentFloor = [] { return 1; };
        // Wraps the property itself, so a later SetValue on shownFloor reaches watches that are
        // already subscribed.
        battle.ShowCurrentFloor = [this] {
            return platform::rx::Observable<std::int32_t>(shownFloor);
        };
        battle.KillMonsterCount = [this] { return platform::rx::Observable<std::int32_t>(kills); };
    }
    void TearDown() override {
        // The installed functions capture this object, so the seams are reset while it still
        // exists.
        GuideSeams::Reset();
        Data::BattleGuideSeam::Reset();
        UserData::Instance().Clear();
        MenuFixture::TearDown();
    }

    UI::MenuBase* OpenMainMenu() { return Open<UI::test::TestMainMenu>(Main, "MainMenu"); }
    UI::MenuBase* OpenBattleMenu() { return Open<UI::test::TestBattleMenu>(Battle, "BattleMenu"); }

    std::vector<std::uint32_t> triggered;
    bool enabled = true;
    bool current = false;
    GameMode mode = GameMode::Ulmarch;
    // Starts at 1 to agree with the fixed answer of CurrentFloor; a test changes the value to make
    // a watch fire.
    platform::rx::ReactiveProperty<std::int32_t> shownFloor{1};
    platform::rx::ReactiveProperty<std::int32_t> kills{0};
    TestSupport::TableRows rows;
};

}  // namespace Orvex::Guide::test
