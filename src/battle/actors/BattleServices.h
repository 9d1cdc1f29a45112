// What the battle actors need of the battle flow and the statuses, installed by those areas (and
// by tests): the battle's random streams, the character-controller table, companions that share
// their player's HP, status adding, the flow's state and statistics, the map loader and the effect
// manager's hidden pool. A member used before it is installed throws std::logic_error naming it,
// except the buff manager's three: the player's buffs come back unchanged, a supporter gets none of
// the team buffs and AddToBuff adds by id until the buff manager installs them.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/SystemRandom.h"

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"

namespace platform {
class CharacterController;
class GameObject;
class Transform;
}  // namespace platform

namespace Orvex::Data {

class BuffData;
class IBattleFlow;
class IBattleStats;
class IEffectManager;
class IMapManager;
class Person;
class PersonAttribute;
struct BattleRoster;

class BattleServices {
public:
    using AddCharacterCFn =
        std::function<void(platform::GameObject*, platform::CharacterController*)>;
    using SharedHpPlayerFn = std::function<Person*(const Person& companion)>;
    using ConvertToPlayerBuffFn =
        std::function<std::vector<BuffData>(const std::vector<BuffData>& buffs, bool isDuel)>;
    using ConvertToSupportBuffFn =
        std::function<std::vector<BuffData>(const std::vector<BuffData>& buffs, bool isPVP)>;
    using AddToBuffFn =
        std::function<void(std::vector<BuffData>& buffs, std::uint32_t id, float value)>;
    using TryAddEffectFn =
        std::function<bool(Person& person, std::uint32_t id, const std::vector<std::any>& param)>;

    // Starts a battle on `seed`: the chance stream and the engine's spread generator both follow
    // from it, so a seed and the frames stepped fix every draw.
    static void BeginBattle(std::int32_t seed);
    // The battle's chance stream; none before the first battle.
    static platform::SystemRandom& GameRandomStream();

    static void AddCharacterC(platform::GameObject* object,
                              platform::CharacterController* controller);
    // The player's actor when `companion` shares its player's HP, else null.
    static Person* SharedHpPlayer(const Person& companion);
    static bool TryAddEffect(Person& person, std::uint32_t id, const std::vector<std::any>& param);

    // The fighters of the running battle.
    static BattleRoster& Roster();
    // The effect manager's preload registration and its two ways of playing an effect.
    static void AddToPreload(const std::string& effectName);
    static platform::GameObject* PlayEffectAtParent(const std::string& effect,
                                                    platform::Transform* parent, float duration,
                                                    const platform::Vector3& offset, float scale);
    static platform::GameObject* PlayEffectAtPos(const std::string& effect,
                                                 platform::Transform* pos, float duration,
                                                 float scale, bool useScale);
    // At `pos` plus a world offset, scaled when `scale` is not 1; at a world position and rotation,
    // always scaled.
    static platform::GameObject* PlayEffectAtPos(const std::string& effect,
                                                 platform::Transform* pos, float duration,
                                                 const platform::Vector3& offset, float scale);
    static platform::GameObject* PlayEffectAtPos(const std::string& effect,
                                                 const platform::Vector3& position,
                                                 const platform::Quaternion& rotation,
                                                 float duration, float scale);
    // The battle flow's owner (GameManager): mode, flags, the controlled hero, the hero's death.
    static IBattleFlow& Flow();
    // The battle statistics the heroes feed.
    static IBattleStats& Stats();
    // The player's buffs converted for battle use (BuffsManager.ConvertToPlayerBuff); the list
    // unchanged until the buff manager installs its conversion.
    static std::vector<BuffData> ConvertToPlayerBuff(const std::vector<BuffData>& buffs,
                                                     bool isDuel);
    // The map loader with the loaded map and its rooms (MapManager).
    static IMapManager& MapManager();
    // The effect manager's hidden pool, where monsters come from and go back to.
    static IEffectManager& EffectManager();
    // The supporter counterparts of the player's team buffs (BuffsManager.ConvertToSupportBuff);
    // an empty list until the buff manager installs its conversion.
    static std::vector<BuffData> ConvertToSupportBuff(const std::vector<BuffData>& buffs,
                                                      bool isPVP);
    // Adds `value` to the entry of `id`, else appends one (BuffsManager.AddToBuff).
    static void AddToBuff(std::vector<BuffData>& buffs, std::uint32_t id, float value);
    // The effect manager's natural end of an effect shown without a time limit, and its end at once.
    static void DestroyEffect(platform::GameObject* effect);
    static void DestroyEffectImmediate(platform::GameObject* effect);

    // The effect manager seen from the battle actors.
    struct Effects {
        std::function<void(const std::string&)> AddToPreload;
        std::function<platform::GameObject*(const std::string&, platform::Transform*, float,
                                            const platform::Vector3&, float)>
            PlayEffectAtParent;
        std::function<platform::GameObject*(const std::string&, platform::Transform*, float, float,
                                            bool)>
            PlayEffectAtPos;
        std::function<void(platform::GameObject*)> DestroyEffect{};
        std::function<void(platform::GameObject*)> DestroyEffectImmediate{};
        std::function<platform::GameObject*(const std::string&, platform::Transform*, float,
                                            const platform::Vector3&, float)>
            PlayEffectAtPosOffset{};
        std::function<platform::GameObject*(const std::string&, const platform::Vector3&,
                                            const platform::Quaternion&, float, float)>
            PlayEffectAtWorld{};
    };
    static void InstallRoster(BattleRoster* roster);
    static void InstallEffects(Effects effects);
    // What is installed, for a wrapper that adds to it (tests record the effects played).
    static const Effects& InstalledEffects();
    static void InstallAddCharacterC(AddCharacterCFn fn);
    static void InstallSharedHpPlayer(SharedHpPlayerFn fn);
    static void InstallTryAddEffect(TryAddEffectFn fn);
    // The installer keeps the flow and the statistics alive while they are installed.
    static void InstallFlow(IBattleFlow* flow);
    static void InstallStats(IBattleStats* stats);
    static void InstallConvertToPlayerBuff(ConvertToPlayerBuffFn fn);
    // The installer keeps them alive while they are installed.
    static void InstallMapManager(IMapManager* maps);
    static void InstallEffectManager(IEffectManager* effects);
    static void InstallConvertToSupportBuff(ConvertToSupportBuffFn fn);
    static void InstallAddToBuff(AddToBuffFn fn);

    // Forgets every installed member and the stream (engine reset, tests).
    static void Reset();
};

}  // namespace Orvex::Data
