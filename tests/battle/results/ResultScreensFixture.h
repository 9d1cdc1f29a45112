// The result screens' world: the menu groups of the menu tests, the screens' seams installed, the
// sample item table, the battle's event log, and stand-ins for the modes' menus the screens return to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../ui/menu/MenuFixture.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleResultTargets.h"
#include "battle/flow/BattleTargets.h"
#include "battle/results/ResultScreens.h"
#include "battle/results/SettlementMenuLogic.h"
#include "data/core/ItemTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "state/model/UserDataIncludes.h"
#include "support/TableRows.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Data::test {

using UI::test::TestMenu;

class ResultScreensFixture : public UI::test::MenuFixture {
protected:
    using Param = UI::MenuBase::Param;
    using Counts = SettlementMenuLogic::ItemCounts;

    void SetUp() override {
        MenuFixture::SetUp();
        UI::CardSeams::Reset();
        BattleTargets::Reset();
        ResultScreens::Install();
        Tables.LoadSample<Config::ItemTable>();
        BattleEventLog::Begin();
    }
    void TearDown() override {
        BattleEventLog::End();
        BattleTargets::Reset();
        UI::CardSeams::Reset();
        UserData::Instance().Clear();
        MenuFixture::TearDown();
    }

    // Opens the settlement screen on the global group and steps until its opening has ended.
    SettlementMenuLogic* Settle(Param param, bool victory = true) {
        platform::WeakRef<SettlementMenuLogic> opened;
        bool ended = false;
        Global->popMenu<SettlementMenuLogic>(
            victory ? SettlementMenuLogic::VictoryMenuName : SettlementMenuLogic::FailureMenuName,
            [&](SettlementMenuLogic* m) {
                opened = m;
                ended = true;
            },
            true, std::move(param));
        for (int i = 0; i < 30 * 20 && !ended; ++i)
            Step();
        return opened.Get();
    }

    static bool Shown(const platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    template <class T>
    static bool Shown(const platform::WeakRef<T>& part) {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            return Shown(part.Get());
        else
            return part && Shown(part->GetGameObject());
    }
    template <class T>
    static float X(const platform::WeakRef<T>& part) {
        if constexpr (std::is_same_v<T, platform::GameObject>)
            return part->GetTransform()->LocalPosition().x;
        else
            return part->GetGameObject()->GetTransform()->LocalPosition().x;
    }
    // The x of every shown reward cell, in cell order.
    static std::vector<float> ShownCells(const SettlementMenuLogic& screen) {
        std::vector<float> xs;
        for (const auto& cell : screen.Rewards) {
            if (Shown(cell))
                xs.push_back(X(cell));
        }
        return xs;
    }
    bool LogHas(const std::string& text) const {
        for (const auto& line : BattleEventLog::Lines()) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    TestSupport::TableRows Tables;
};

}  // namespace Orvex::Data::test
