/*
 * Drives the AR view as a small state machine kept in CurrentState. Open goes from Closed to
 * Opend, a touch seen in LateUpdate goes to Ready, ShowCircle sets Showing, and a touch in Finish
 * sets Revert, which the WaitForRevert routine turns back into Ready. Beside it runs the model's
 * path: LoadSupporterDraw loads a prefab and keeps a hidden clone in _drawGo, and
 * ShowSupporterDraw reveals it and turns it to the camera. Close and WaitForRevert both destroy
 * that model and reset the circle.
 */
#include "app/bridges/ARKitManager.h"

#include "app/AppSeams.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"

namespace Orvex::App {

namespace {

// Walks the whole subtree by calling itself on each child. The node passed in keeps its own layer;
// only what hangs below it changes.
void SetLayerBelow(platform::Transform* t, int layer) {
    for (int i = 0; i < t->ChildCount(); ++i) {
        platform::Transform* child = t->GetChild(i);
        child->GetGameObject()->SetLayer(layer);
        SetLayerBelow(child, layer);
    }
}

// Does nothing while no menu layer is registered, so the AR view can open and close without one.
void SetUiClearsNothing(bool clearsNothing) {
    IAppMenus* menus = AppSeams::Current().Menus;
    if (menus == nullptr)
        return;
    if (clearsNothing) {
        menus->SetCameraClearNothing();
    } else {
        menus->SetCameraClearDepthOnly();
    }
}

}  // namespace

ARKitManager::ARKitManager() {
    Instance = platform::WeakRef<ARKitManager>(this);
}

// Ends the subscriptions of loads still under way. The callbacks also hold only a weak reference,
// so neither path keeps a destroyed manager in use.
ARKitManager::~ARKitManager() {
    _loads.Dispose();
}

void ARKitManager::Open(std::function<void()> readyCallBack) {
    // A second Open while the view is open is ignored as a whole: its callback is dropped and the
    // first one stays.
    if (CurrentState.Value() != State::Closed)
        return;
    SetLayerBelow(GetTransform(), platform::LayerMask::NameToLayer(InvisibleLayer));
    _readyCallBack = std::move(readyCallBack);
    CurrentState.SetValue(State::Opend);
    SetUiClearsNothing(true);
    if (_holder != nullptr)
        _holder->SetActive(true);
}

void ARKitManager::Close() {
    if (CurrentState.Value() == State::Closed)
        return;
    CurrentState.SetValue(State::Closed);
    SetUiClearsNothing(false);
    if (_holder != nullptr)
        _holder->SetActive(false);
    // The circle is reset here only if a model is alive; closing before any draw leaves it
    // untouched.
    if (_drawGo.Get() != nullptr) {
        DestroyModel();
        if (_circle != nullptr)
            _circle->Reset();
    }
}

void ARKitManager::ShowCircle(const std::any& rpc, std::uint32_t poolId,
                              std::function<void()> callback, std::function<void()> failAction,
                              bool hide) {
    // LateUpdate reacts only in Opend and Finish, so touches made while the circle plays change
    // nothing.
    CurrentState.SetValue(State::Showing);
    if (_circle != nullptr)
        _circle->Show(rpc, poolId, std::move(callback), std::move(failAction), hide);
}

void ARKitManager::LateUpdate() {
    // Only the frame in which the first finger goes down counts. A finger held from Opend into
    // Ready therefore cannot trigger a second step.
    if (platform::Input::TouchCount() < 1 ||
        platform::Input::GetTouch(0).Phase != platform::TouchPhase::Began)
        return;
    if (CurrentState.Value() == State::Opend) {
        CurrentState.SetValue(State::Ready);
        if (_readyCallBack)
            _readyCallBack();
    } else if (CurrentState.Value() == State::Finish) {
        CurrentState.SetValue(State::Revert);
    }
}

void ARKitManager::DestroyModel() {
    if (platform::GameObject* model = _drawGo.Get())
        platform::GameObject::Destroy(model);
    // Emptying the reference makes Model() report no model from here on, and a second call finds
    // nothing to destroy.
    _drawGo = {};
}

void ARKitManager::LoadSupporterDraw(const std::string& drawName) {
    platform::WeakRef<ARKitManager> self(this);
    _loads.Add(Flint::ReactiveResourceLoader::LoadResObservable<platform::Prefab>(
                   this, ModelFolder + drawName)
                   .Subscribe(
                       [self](const std::shared_ptr<platform::Prefab>& prefab) {
                           auto* me = self.Get();
                           if (me == nullptr || !prefab || prefab->Root() == nullptr)
                               return;
                           // The previous model goes only once the new prefab has arrived, so a
                           // load that yields nothing leaves the old one in place.
                           me->DestroyModel();
                           platform::GameObject* model =
                               Flint::FlintExtensions::Clone(prefab->Root());
                           model->SetLayer(platform::LayerMask::NameToLayer(InvisibleLayer));
                           platform::Transform* t = model->GetTransform();
                           // Position and scale are read before the clone gets its parent, then
                           // written back as local values. A prefab authored at height 1 thus ends
                           // 1 unit above the holder in the holder's own space, wherever the
                           // holder stands.
                           const platform::Vector3 position = t->Position();
                           const platform::Vector3 scale = t->LossyScale();
                           if (me->_supporterHolder != nullptr)
                               t->SetParent(me->_supporterHolder->GetTransform());
                           t->SetLocalPosition(position);
                           t->SetLocalScale(scale);
                           me->_drawGo = platform::WeakRef<platform::GameObject>(model);
                           if (me->_supporterHolder != nullptr)
                               me->_supporterHolder->SetActive(false);
                       },
                       [self](std::exception_ptr) {
                           auto* me = self.Get();
                           if (me == nullptr || me->_supporterHolder == nullptr)
                               return;
                           platform::Transform* holder = me->_supporterHolder->GetTransform();
                           // Counting down keeps the remaining indexes valid even if a child
                           // leaves the list as it is destroyed.
                           for (int i = holder->ChildCount() - 1; i >= 0; --i)
                               platform::GameObject::Destroy(holder->GetChild(i)->GetGameObject());
                       }));
}

void ARKitManager::ShowSupporterDraw() {
    if (_supporterHolder != nullptr)
        _supporterHolder->SetActive(true);
    // The model faces the AR camera every frame (the look-at of the maps layer, when in the build).
    if (platform::GameObject* model = _drawGo.Get()) {
        // The model turns once per call, towards where the camera is at that moment.
        if (_mainCamera != nullptr)
            model->GetTransform()->LookAt(_mainCamera->GetTransform()->Position());
    }
}

platform::Routine ARKitManager::WaitForRevert() {
    while (CurrentState.Value() != State::Revert)
        co_await platform::NextFrame{};
    DestroyModel();
    if (_circle != nullptr)
        _circle->Reset();
    // Goes straight to Ready, not Opend, so the ready callback does not run again and another
    // circle can follow.
    CurrentState.SetValue(State::Ready);
}

}  // namespace Orvex::App
