// The battle HUD's state kept out of its header: cloned head bars, the gold effect, the world
// camera, the gift corner's countdown and the parts every hit reaches.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "platform/engine/Camera.h"
#include "framework/LocalPrefabCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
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
    // Looked up once: every hit reaches them.
    std::map<std::string_view, platform::WeakRef<Flint::LocalPrefabCache>> pools;
    platform::WeakRef<platform::Transform> upHeadContent, effectPanel;
    platform::WeakRef<platform::GameObject> equipHint;
};

}  // namespace Orvex::Data
