#include "data/hero/BattlePointPopGate.h"

#include "framework/FlintLog.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattlePointPopGate>& Installed() {
    static std::shared_ptr<BattlePointPopGate> installed;
    return installed;
}

}  // namespace

bool BattlePointPopGate::CanPop() {
    if (const auto gate = Installed())
        return gate->CanPopBattlePointChange();
    static bool logged = false;
    if (!logged) {
        logged = true;
        Flint::FlintLog::LogWarning("GameManager.canPopBattlePointChange is not installed");
    }
    return false;
}

void BattlePointPopGate::Begin() {
    if (const auto gate = Installed())
        gate->BeginTimeCannotPop();
}

void BattlePointPopGate::End() {
    if (const auto gate = Installed())
        gate->EndTimeCannotPop();
}

void BattlePointPopGate::Install(std::shared_ptr<BattlePointPopGate> gate) {
    Installed() = std::move(gate);
}

}  // namespace Orvex::Data
