// The battle flow and statistics a benchmark installs for a hero fighting in the main mode: the
// flow answers a started battle with that hero controlled, the statistics book nothing.
#pragma once

#include "battle/flow/IBattleFlow.h"
#include "battle/flow/IBattleStats.h"

namespace BenchSupport {

class RunningBattle final : public Orvex::Data::IBattleFlow {
public:
    Orvex::Data::GameMode CurrentMode() const override { return Orvex::Data::GameMode::Ulmarch; }
    bool isRunBackGround() const override { return false; }
    bool isGameStart() const override { return true; }
    Orvex::Data::Player* ControllPlayer() const override { return hero; }
    void OnPlayerDie(Orvex::Data::Player&) override {}
    Orvex::Data::Player* hero = nullptr;
};

class NoStats final : public Orvex::Data::IBattleStats {
public:
    using Player = Orvex::Data::Player;
    using PlayerSupport = Orvex::Data::PlayerSupport;
    void AddPlayerBattleInfoHurt(Player&, float, bool) override {}
    void AddPlayerBattleInfoTakeHurt(Player&, float, bool) override {}
    void AddPlayerTakedRestoreHp(Player&, float) override {}
    void AddSupportBattleInfoHurt(PlayerSupport&, float, bool) override {}
    void AddSupportBattleInfoTakeHurt(PlayerSupport&, float, bool) override {}
    void AddSupportTakedRestoreHp(PlayerSupport&, float) override {}
};

}  // namespace BenchSupport
