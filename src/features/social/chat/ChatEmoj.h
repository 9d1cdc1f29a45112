// One emoji icon of the picker and of printed chat lines, and the class-wide pool of ready icons per
// code: a label printing an emoji takes an icon here and hands it back when its text is cleared.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/social/EmojiTables.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
namespace platform::ui {
class FontSymbol;
class UiCollider;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Chat {

class ChatEmoj : public Flint::FlintBehaviour, public Config::IEmoj {
public:
    ChatEmoj() = default;
    ChatEmoj(const ChatEmoj& other)
        : Flint::FlintBehaviour(other),
          FaceCode(other.FaceCode),
          _enableCollider(other._enableCollider) {}
    PLATFORM_CLONABLE(ChatEmoj)

    std::string FaceCode;

    std::string GetCode() const override { return FaceCode; }
    // The object's name: the key of the icon's row in the emoji table.
    std::string GetName() const override;

    // Finds the collider, the widget (its size recorded) and the lock overlay "Mask".
    ChatEmoj* Init();
    ChatEmoj* SetSize(int width, int height);
    ChatEmoj* SetClickAction(std::function<void(ChatEmoj*)> action);
    // Locked as the icon's row says for the player; a supporter condition is tested again on each
    // supporter the player gains.
    ChatEmoj* SetUnlockCondition();
    void ResetFace();

    void SetEnableCollider(bool enable);
    bool Unlocked() const { return _unlocked; }
    void SetUnlocked(bool unlocked);
    // Runs the click action (the object's click does the same).
    void Click();

    void OnDestroy() override;

private:
    platform::WeakRef<platform::ui::UiCollider> _box;
    platform::WeakRef<platform::ui::UiWidget> _widget;
    platform::WeakRef<platform::GameObject> _mask;
    bool _enableCollider = false;
    bool _unlocked = true;
    int _originWidgetWidth = 0;
    int _originWidgetHeight = 0;
    std::function<void(ChatEmoj*)> _click;
    platform::rx::Disposable _supporterWatch;
};

class ChatEmojPool : public Flint::FlintBehaviour {
public:
    ChatEmojPool() = default;
    ChatEmojPool(const ChatEmojPool& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ChatEmojPool)

    platform::WeakRef<platform::GameObject> EmojPoolGo;
    int CachedEmojNumber = 5;
    std::vector<platform::WeakRef<ChatEmoj>> EmojPrefabs;

    // Refills the class-wide pool from this pool's templates (each code once); throws
    // "EmojPoolGo is null" without a pool object.
    void Init();

    // Throw "Can't find Emoj " with the code for a code without a queue.
    static ChatEmoj* GetEmoj(const std::string& code);
    static void ReuseEmoj(ChatEmoj* icon);
    static std::size_t IdleCount(const std::string& code);
    // The chat labels' emoji callbacks: an icon sized to the symbol, or null for a code the pool
    // lacks (logged once per code); every icon among `objects` goes back.
    static platform::GameObject* PrintSymbol(const platform::ui::FontSymbol& symbol);
    static void ReuseSymbols(std::vector<platform::GameObject*>& objects);
    static bool Holds(const std::string& code) { return Pools().contains(code); }
    static const std::vector<platform::WeakRef<ChatEmoj>>& Templates() {
        return Shared().templates;
    }

private:
    struct Queue {
        std::deque<platform::WeakRef<ChatEmoj>> idle;
        platform::WeakRef<platform::GameObject> parent;
        platform::WeakRef<ChatEmoj> templ;
    };
    struct State {
        std::map<std::string, Queue> pools;
        std::vector<platform::WeakRef<ChatEmoj>> templates;
        int kept = 0;
        std::set<std::string> missingLogged;
    };
    static State& Shared();
    static std::map<std::string, Queue>& Pools() { return Shared().pools; }
    static Queue& QueueOf(const std::string& code);
    static ChatEmoj* Make(Queue& queue);
};

}  // namespace Orvex::Chat
