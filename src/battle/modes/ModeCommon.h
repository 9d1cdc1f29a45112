// What several mode processes do alike: read the stored smart-idle switch, load the battle's
// effect pool and a hidden pool of the mode's monsters, fill the start room and build the hero, and
// open a menu of the battle group.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

namespace Flint {
class PoolRes;
}

namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Data {

class Room;

class ModeCommon {
public:
    // The first room of the map on the field; null without a map or rooms.
    static Room* FirstRoom();
    // The stored smart-idle switch; off (logged) without the settings file.
    static bool SmartOnHookStored();
    // The boss on the field, if any, cannot be hit for `seconds`.
    static void ShieldBoss(float seconds);
    // The generator started and the start room filled for the floor.
    static void FillStartRoom(int currentFloor);
    // The effect pool "effect" from the battle's preload list, then `monsters` into the hidden pool
    // with `onProgress`.
    static platform::Routine LoadPools(std::vector<Flint::PoolRes> monsters,
                                       std::function<void(float)> onProgress);
    // The start room's monsters through the mode's generator, then the controlled hero built.
    static void SpawnStartRoomAndHero(int currentFloor);
    // Whether the battle menu group exists and has a menu of that name to open.
    static bool CanOpenBattleMenu(const std::string& name);
    // A menu of the battle menu group by name; logged when the group or the menu is missing.
    // `opened` runs once it is open.
    static void OpenBattleMenu(const std::string& name,
                               std::function<void(UI::MenuBase*)> opened = {});
};

}  // namespace Orvex::Data
