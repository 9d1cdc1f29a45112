// The battle HUD's state kept out of its header: cloned head bars, the gold effect, the world
// camera and the gift corner's countdown.
#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/SerialDisposable.h"

namespace Orvex::Data {

class Person;

struct HudMenuState {
    std::map<const Person*, platform::WeakRef<platform::GameObject>> usedFriendHp;
    platform::WeakRef<platform::GameObject> goldEffect;
    platform::WeakRef<platform::Camera> mainCamera;
    platform::rx::SerialDisposable giftTimer;  // the corner's one running countdown
    std::int64_t shownFlags = -1;              // the unlock flags of the last corner refresh
};

}  // namespace Orvex::Data
