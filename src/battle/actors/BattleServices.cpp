/*
 * Gives battle code one place to reach services that are installed from outside. The Install
 * methods fill a single static record, and the other methods forward to what they find there. A
 * forwarded call whose service is missing throws a logic_error naming it, except for the two buff
 * conversions and AddToBuff, which have a fallback. BeginBattle must run before GameRandomStream
 * is used, and Reset empties the whole record.
 */
#include "battle/actors/BattleServices.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "battle/actors/BattleRoster.h"
#include "data/hero/BuffData.h"
#include "framework/SeamRegistry.h"
#include "platform/base/Random.h"

namespace Orvex::Data {

namespace {

// The raw pointers are borrowed: whoever installs an object keeps it alive until it is replaced or
// Reset runs. The functions are held by value.
struct Installed {
    // Empty until BeginBattle supplies a seed, which is how GameRandomStream notices that no
    // battle has begun.
    std::optional<platform::SystemRandom> stream;
    BattleServices::AddCharacterCFn addCharacterC;
    BattleServices::SharedHpPlayerFn sharedHpPlayer;
    BattleServices::TryAddEffectFn tryAddEffect;
    BattleRoster* roster = nullptr;
    // A bundle of separate functions, each checked when it is called, so a partly filled bundle
    // works until a missing one is needed.
    BattleServices::Effects effects;
    IBattleFlow* flow = nullptr;
    IBattleStats* stats = nullptr;
    BattleServices::ConvertToPlayerBuffFn convertToPlayerBuff;
    IMapManager* maps = nullptr;
    IEffectManager* effectManager = nullptr;
    BattleServices::ConvertToSupportBuffFn convertToSupportBuff;
    BattleServices::AddToBuffFn addToBuff;
};

// The record is created on the first call, so it can be used during static initialisation whatever
// order the source files are initialised in.
Installed& Services() {
    static Installed installed;
    return installed;
}

// Returns the stored function by reference so the caller can invoke it directly without a copy.
// The name goes into the error text, for example "BattleServices.TryAddEffect is not installed".
template <class Fn>
const Fn& Need(const Fn& fn, const char* name) {
    if (!fn)
        throw std::logic_error(std::string("BattleServices.") + name + " is not installed");
    return fn;
}

}  // namespace

// Seeds two generators alike: the battle's own stream and the global platform::Random. Calling it
// again restarts both, so code drawing from either begins from the same state for the same seed.
void BattleServices::BeginBattle(std::int32_t seed) {
    Services().stream.emplace(seed);
    platform::Random::InitState(seed);
}

// Callers should hold the result by reference. Draws from it advance the one shared stream, while
// a copy would repeat the numbers the others get.
platform::SystemRandom& BattleServices::GameRandomStream() {
    auto& stream = Services().stream;
    if (!stream)
        throw std::logic_error(
            "BattleServices.GameRandomStream is not installed (no battle began)");
    return *stream;
}

void BattleServices::AddCharacterC(platform::GameObject* object,
                                   platform::CharacterController* controller) {
    Need(Services().addCharacterC, "AddCharacterC")(object, controller);
}

Person* BattleServices::SharedHpPlayer(const Person& companion) {
    return Need(Services().sharedHpPlayer, "SharedHpPlayer")(companion);
}

bool BattleServices::TryAddEffect(Person& person, std::uint32_t id,
                                  const std::vector<std::any>& param) {
    return Need(Services().tryAddEffect, "TryAddEffect")(person, id, param);
}

BattleRoster& BattleServices::Roster() {
    auto* roster = Services().roster;
    if (roster == nullptr)
        throw std::logic_error("BattleServices.Roster is not installed");
    return *roster;
}

void BattleServices::AddToPreload(const std::string& effectName) {
    Need(Services().effects.AddToPreload, "EffectManager.AddToPreload")(effectName);
}

platform::GameObject* BattleServices::PlayEffectAtParent(const std::string& effect,
                                                         platform::Transform* parent,
                                                         float duration,
                                                         const platform::Vector3& offset,
                                                         float scale) {
    return Need(Services().effects.PlayEffectAtParent, "EffectManager.PlayEffectAtParent")(
        effect, parent, duration, offset, scale);
}

// The three PlayEffectAtPos overloads use three different slots of the bundle, so installing one
// does not serve the others. The name in the error tells which is missing.
platform::GameObject* BattleServices::PlayEffectAtPos(const std::string& effect,
                                                      platform::Transform* pos, float duration,
                                                      float scale, bool useScale) {
    return Need(Services().effects.PlayEffectAtPos, "EffectManager.PlayEffectAtPos")(
        effect, pos, duration, scale, useScale);
}

platform::GameObject* BattleServices::PlayEffectAtPos(const std::string& effect,
                                                      platform::Transform* pos, float duration,
                                                      const platform::Vector3& offset,
                                                      float scale) {
    return Need(Services().effects.PlayEffectAtPosOffset, "EffectManager.PlayEffectAtPos(offset)")(
        effect, pos, duration, offset, scale);
}

platform::GameObject* BattleServices::PlayEffectAtPos(const std::string& effect,
                                                      const platform::Vector3& position,
                                                      const platform::Quaternion& rotation,
                                                      float duration, float scale) {
    return Need(Services().effects.PlayEffectAtWorld,
                "EffectManager.PlayEffectAtPos(position, rotation)")(effect, position, rotation,
                                                                     duration, scale);
}

IBattleFlow& BattleServices::Flow() {
    auto* flow = Services().flow;
    if (flow == nullptr)
        throw std::logic_error("BattleServices.Flow is not installed");
    return *flow;
}

IBattleStats& BattleServices::Stats() {
    auto* stats = Services().stats;
    if (stats == nullptr)
        throw std::logic_error("BattleServices.Stats is not installed");
    return *stats;
}

std::vector<BuffData> BattleServices::ConvertToPlayerBuff(const std::vector<BuffData>& buffs,
                                                          bool isDuel) {
    const auto& convert = Services().convertToPlayerBuff;
    // Without a converter the buffs come back unchanged, so a player keeps them as they are.
    return convert ? convert(buffs, isDuel) : buffs;
}

IMapManager& BattleServices::MapManager() {
    auto* maps = Services().maps;
    if (maps == nullptr)
        throw std::logic_error("BattleServices.MapManager is not installed");
    return *maps;
}

// This interface is installed separately from the effect functions used by the PlayEffect methods;
// setting one does not provide the other.
IEffectManager& BattleServices::EffectManager() {
    auto* effects = Services().effectManager;
    if (effects == nullptr)
        throw std::logic_error("BattleServices.EffectManager is not installed");
    return *effects;
}

std::vector<BuffData> BattleServices::ConvertToSupportBuff(const std::vector<BuffData>& buffs,
                                                           bool isPVP) {
    const auto& convert = Services().convertToSupportBuff;
    // The fallback differs from that of ConvertToPlayerBuff: without a converter the result is
    // empty. A list holding one buff comes back with one buff there and with none here.
    return convert ? convert(buffs, isPVP) : std::vector<BuffData>{};
}

void BattleServices::AddToBuff(std::vector<BuffData>& buffs, std::uint32_t id, float value) {
    // An installed function takes over completely; the loop below is then not run.
    if (const auto& add = Services().addToBuff) {
        add(buffs, id, value);
        return;
    }
    // Adds to the first entry with this id and stops, so later entries with the same id stay as
    // they are. With one entry of id 7 and value 10, adding 5 to id 7 gives 15, while adding 5 to
    // id 8 appends a new entry.
    for (auto& buff : buffs) {
        if (buff.ID == id) {
            buff.value += value;
            return;
        }
    }
    buffs.emplace_back(id, value);
}

void BattleServices::DestroyEffect(platform::GameObject* effect) {
    Need(Services().effects.DestroyEffect, "EffectManager.DestroyEffect")(effect);
}

void BattleServices::DestroyEffectImmediate(platform::GameObject* effect) {
    Need(Services().effects.DestroyEffectImmediate, "EffectManager.DestroyEffectImmediate")(effect);
}

// Passing null uninstalls the roster, after which Roster throws again.
void BattleServices::InstallRoster(BattleRoster* roster) {
    Services().roster = roster;
}
// Replaces the whole bundle, so functions left empty in the new one are no longer available. To
// change a single function, copy InstalledEffects, alter the copy and install that.
void BattleServices::InstallEffects(Effects effects) {
    Services().effects = std::move(effects);
}
// Returns the bundle without checking it, so its functions may be empty.
const BattleServices::Effects& BattleServices::InstalledEffects() {
    return Services().effects;
}

void BattleServices::InstallAddCharacterC(AddCharacterCFn fn) {
    Services().addCharacterC = std::move(fn);
}
void BattleServices::InstallSharedHpPlayer(SharedHpPlayerFn fn) {
    Services().sharedHpPlayer = std::move(fn);
}
void BattleServices::InstallTryAddEffect(TryAddEffectFn fn) {
    Services().tryAddEffect = std::move(fn);
}

void BattleServices::InstallFlow(IBattleFlow* flow) {
    Services().flow = flow;
}
void BattleServices::InstallStats(IBattleStats* stats) {
    Services().stats = stats;
}
void BattleServices::InstallConvertToPlayerBuff(ConvertToPlayerBuffFn fn) {
    Services().convertToPlayerBuff = std::move(fn);
}

void BattleServices::InstallMapManager(IMapManager* maps) {
    Services().maps = maps;
}
void BattleServices::InstallEffectManager(IEffectManager* effects) {
    Services().effectManager = effects;
}

void BattleServices::InstallConvertToSupportBuff(ConvertToSupportBuffFn fn) {
    Services().convertToSupportBuff = std::move(fn);
}
void BattleServices::InstallAddToBuff(AddToBuffFn fn) {
    Services().addToBuff = std::move(fn);
}

// Assigning a fresh record drops the services and the random stream together, so both the Install
// calls and BeginBattle are needed again. The global platform::Random keeps its state.
void BattleServices::Reset() {
    Services() = Installed{};
}

// Names the fields of Installed, grouped by the battle area they belong to. The effects bundle is
// listed function by function, matching the separate check each one gets when called.
ORVEX_SEAM_SLOTS_AS("BattleServices", Installed, Services(),
                    ("battle/flow", stream, roster, flow, stats, addCharacterC),
                    ("battle/team", sharedHpPlayer), ("battle/statuses", tryAddEffect),
                    ("battle/buffs", convertToPlayerBuff, convertToSupportBuff, addToBuff),
                    ("battle/maps", maps),
                    ("battle/effects", effectManager, effects.AddToPreload,
                     effects.PlayEffectAtParent, effects.PlayEffectAtPos, effects.DestroyEffect,
                     effects.DestroyEffectImmediate, effects.PlayEffectAtPosOffset,
                     effects.PlayEffectAtWorld));

}  // namespace Orvex::Data
