#include "features/shop/draw/DrawArView.h"

#include <string>

#include "app/bridges/ARKitManager.h"
#include "features/shop/draw/DrawSeams.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Draw::DrawArView {
namespace {

class ArKitBridge final : public IDrawArBridge {
public:
    bool IsOpen() const override {
        const App::ARKitManager* manager = App::ARKitManager::Instance.Get();
        return manager != nullptr && manager->IsOpend();
    }
    void LoadSupporterDraw(const std::string& name) override {
        if (App::ARKitManager* manager = App::ARKitManager::Instance.Get())
            manager->LoadSupporterDraw(name);
    }
    void ShowSupporterDraw() override {
        if (App::ARKitManager* manager = App::ARKitManager::Instance.Get())
            manager->ShowSupporterDraw();
    }
    // The view plays a circle of its own kind, not one of the draw screens' circles: the reveal
    // then plays without one, as on a platform whose AR view has none.
    DrawCircle* Circle() const override { return nullptr; }
};

ArKitBridge& Bridge() {
    static ArKitBridge bridge;
    return bridge;
}

}  // namespace

void Install(platform::GameObject* parent) {
    platform::GameObject::Create("ARKitManager", parent)->AddComponent<App::ARKitManager>();
    DrawSeams::Current().ArBridge = &Bridge();
}

void Uninstall() {
    if (DrawSeams::Current().ArBridge == &Bridge())
        DrawSeams::Current().ArBridge = nullptr;
}

}  // namespace Orvex::Draw::DrawArView
