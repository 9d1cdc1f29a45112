/*
 * Keeps two replaceable functions that the game modes install and monster summoning calls through
 * SummonSeams; a missing one is answered by an exception or by a default.
 */
#include "battle/skills/monster/SummonSeams.h"

#include <stdexcept>

#include "data/hero/BuffData.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Data {

namespace {
// A local static is built on the first call, so the slot registrations below can use it during
// static initialisation, whatever the order.
SummonSeams::TowerExBuffsFn& TowerExBuffs() {
    static SummonSeams::TowerExBuffsFn fn;
    return fn;
}
std::function<int()>& SpawnNumFn() {
    static std::function<int()> fn;
    return fn;
}
}  // namespace

std::vector<BuffData> SummonSeams::GetMonsterExBuffs(std::uint32_t floor) {
    if (!TowerExBuffs())
        throw std::logic_error("IMonsterTowerUlmarch.GetMonsterExBuffs is not installed");
    return TowerExBuffs()(floor);
}

int SummonSeams::SpawnNum() {
    return SpawnNumFn() ? SpawnNumFn()() : 5;
}

// Installing an empty function brings the throwing state back.
void SummonSeams::InstallTowerExBuffs(TowerExBuffsFn fn) {
    TowerExBuffs() = std::move(fn);
}

void SummonSeams::InstallSpawnNum(std::function<int()> fn) {
    SpawnNumFn() = std::move(fn);
}

void SummonSeams::Reset() {
    TowerExBuffs() = {};
    SpawnNumFn() = {};
}

ORVEX_SEAM_SLOT("SummonSeams.TowerExBuffs", "battle/modes", TowerExBuffs());
ORVEX_SEAM_SLOT("SummonSeams.SpawnNum", "battle/modes", SpawnNumFn());

}  // namespace Orvex::Data
