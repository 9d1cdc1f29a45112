// ARKitManager: the augmented-reality view of the supporter draw: it opens and closes the AR node,
// waits for the player's touch, plays the draw circle in the room and shows the drawn supporter's
// model facing the camera. This edition reports no AR support, so the draw screen never opens it.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class GameObject;
}

namespace Orvex::App {

// The draw circle the AR view plays (the draw screens' circle widget).
class IArDrawCircle {
public:
    virtual ~IArDrawCircle() = default;
    virtual void Show(const std::any& rpc, std::uint32_t poolId, std::function<void()> callback,
                      std::function<void()> failAction, bool hide) = 0;
    // Animation speed back to 1 and its node active.
    virtual void Reset() = 0;
};

class ARKitManager : public platform::Behaviour {
public:
    enum class State { Closed = 0, Opend = 1, Ready = 2, Showing = 3, Finish = 4, Revert = 5 };
    static constexpr const char* ModelFolder = "PrefabsForUI/supportAR/";
    static constexpr const char* InvisibleLayer = "Invisiable";

    static inline platform::WeakRef<ARKitManager> Instance;

    ARKitManager();
    ~ARKitManager() override;

    static bool IsSupported() { return false; }
    bool IsOpend() const { return CurrentState.Value() != State::Closed; }
    bool IsReady() const { return CurrentState.Value() == State::Ready; }
    IArDrawCircle* Circle() const { return _circle; }

    void Open(std::function<void()> readyCallBack);
    void Close();
    void ShowCircle(const std::any& rpc, std::uint32_t poolId, std::function<void()> callback,
                    std::function<void()> failAction, bool hide);
    void LoadSupporterDraw(const std::string& drawName);
    void ShowSupporterDraw();
    platform::Routine WaitForRevert();
    platform::GameObject* Model() const { return _drawGo.Get(); }

    void LateUpdate() override;

    platform::rx::ReactiveProperty<State> CurrentState{State::Closed};
    IArDrawCircle* _circle = nullptr;
    platform::GameObject* _holder = nullptr;
    platform::GameObject* _supporterHolder = nullptr;
    platform::GameObject* _mainCamera = nullptr;

private:
    void DestroyModel();

    std::function<void()> _readyCallBack;
    platform::WeakRef<platform::GameObject> _drawGo;
    platform::rx::CompositeDisposable _loads;
};

}  // namespace Orvex::App
