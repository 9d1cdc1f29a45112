/*
 * Provides the emoji icons of the chat and a pool that recycles them by face code. The pool's Init
 * builds one queue per distinct template in a state shared by all pools, and it must run before
 * icons are requested. PrintSymbol takes an icon from its queue, or copies the template when none
 * is idle, and sizes it for the text; ReuseSymbols hands icons back, reset for the next user. Each
 * copy passes through ChatEmoj::Init, which finds its parts and remembers the original size that
 * the reset restores.
 */
#include "features/social/chat/ChatEmoj.h"

#include <stdexcept>

#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/base/Utf.h"
#include "platform/ui/FontSymbol.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserDataIncludes.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Chat {
namespace {

constexpr std::uint32_t kSupporterCondition = 3000;

}  // namespace

// ---- Icon ----

std::string ChatEmoj::GetName() const {
    const platform::GameObject* go = GetGameObject();
    return go ? go->Name() : std::string();
}

ChatEmoj* ChatEmoj::Init() {
    platform::GameObject* go = GetGameObject();
    _box = go->GetComponent<platform::ui::UiCollider>();
    // Applies the stored flag, so a SetEnableCollider call made before Init still takes effect.
    if (_box)
        _box->SetEnabled(_enableCollider);
    else
        Flint::FlintLog::LogError("ChatEmoj has no collider: " + go->Name());
    _widget = go->GetComponent<platform::ui::UiWidget>();
    if (_widget) {
        // Taken before anyone calls SetSize, because ResetFace returns to these values.
        _originWidgetWidth = _widget->Width();
        _originWidgetHeight = _widget->Height();
    } else {
        Flint::FlintLog::LogError("ChatEmoj has no widget: " + go->Name());
    }
    UI::FindPart(go, _mask, "Mask");
    // The click listener holds the icon weakly, so a click after its destruction does nothing.
    platform::WeakRef<ChatEmoj> self(this);
    platform::ui::UiEventListener::ReplaceClick(go, [self] {
        if (ChatEmoj* icon = self.Get())
            icon->Click();
    });
    return this;
}

ChatEmoj* ChatEmoj::SetSize(int width, int height) {
    if (platform::ui::UiWidget* widget = _widget.Get()) {
        widget->SetWidth(width);
        widget->SetHeight(height);
    }
    return this;
}

ChatEmoj* ChatEmoj::SetClickAction(std::function<void(ChatEmoj*)> action) {
    _click = std::move(action);
    // An icon takes clicks only while its collider is on, so setting an action switches it on too.
    // ResetFace undoes both.
    SetEnableCollider(true);
    return this;
}

void ChatEmoj::Click() {
    if (_click)
        _click(this);
}

void ChatEmoj::SetEnableCollider(bool enable) {
    _enableCollider = enable;
    if (_box)
        _box->SetEnabled(enable);
}

// The mask covers the icon while it is locked.
void ChatEmoj::SetUnlocked(bool unlocked) {
    _unlocked = unlocked;
    if (_mask)
        _mask->SetActive(!unlocked);
}

ChatEmoj* ChatEmoj::SetUnlockCondition() {
    // Ends the watch of an earlier call, so repeated calls never leave two running.
    _supporterWatch.Dispose();
    const auto table = Config::ImageFaceTable::Instance();
    const Config::OneEmojConfig* row = table ? table->GetEmojConfig(GetName()) : nullptr;
    if (!row) {
        // An icon without a table row has no condition and counts as unlocked.
        SetUnlocked(true);
        return this;
    }
    auto& user = Data::UserData::Instance();
    SetUnlocked(Config::ImageFaceTable::CanUnlock(*row, user));
    // Only a locked icon with this condition waits for new supporters. Each addition evaluates the
    // row again, so the mask can disappear while the icon is on screen.
    if (!_unlocked && row->unlock() == kSupporterCondition) {
        platform::WeakRef<ChatEmoj> self(this);
        _supporterWatch = user.Supporters()->ObserveAdd().Subscribe([self](const auto&) {
            ChatEmoj* icon = self.Get();
            if (!icon)
                return;
            // The row is looked up anew on each event instead of keeping a pointer into the table.
            const auto rows = Config::ImageFaceTable::Instance();
            if (const auto* r = rows ? rows->GetEmojConfig(icon->GetName()) : nullptr)
                icon->SetUnlocked(
                    Config::ImageFaceTable::CanUnlock(*r, Data::UserData::Instance()));
        });
    }
    return this;
}

void ChatEmoj::ResetFace() {
    _click = nullptr;
    SetEnableCollider(false);
    SetSize(_originWidgetWidth, _originWidgetHeight);
}

void ChatEmoj::OnDestroy() {
    _supporterWatch.Dispose();
}

// ---- Pool ----

ChatEmojPool::State& ChatEmojPool::Shared() {
    static State state;
    return state;
}

// Throws before touching the shared state when the root object is missing. Otherwise it rebuilds
// all queues from scratch.
void ChatEmojPool::Init() {
    if (!EmojPoolGo)
        throw std::runtime_error("EmojPoolGo is null");
    State& state = Shared();
    state.pools.clear();
    state.templates.clear();
    state.kept = 0;

    std::vector<platform::WeakRef<ChatEmoj>> unique;
    for (const auto& templ : EmojPrefabs) {
        if (!templ)
            continue;
        bool seen = false;
        for (const auto& u : unique)
            seen = seen || u->FaceCode == templ->FaceCode;
        // The first template of a face code wins: codes A, B, A leave the first A and B.
        if (!seen)
            unique.push_back(templ);
    }
    EmojPrefabs = unique;
    state.templates = unique;
    state.kept = CachedEmojNumber;
    for (const auto& templ : unique) {
        Queue& queue = state.pools[templ->FaceCode];
        // Template and parent must be set before Make, which copies the one and places the copy
        // under the other.
        queue.templ = templ;
        queue.parent = platform::GameObject::Create(templ->FaceCode, EmojPoolGo.Get());
        for (int i = 0; i < CachedEmojNumber; ++i)
            queue.idle.emplace_back(Make(queue));
    }
}

ChatEmojPool::Queue& ChatEmojPool::QueueOf(const std::string& code) {
    auto found = Pools().find(code);
    if (found == Pools().end())
        throw std::runtime_error("Can't find Emoj " + code);
    return found->second;
}

ChatEmoj* ChatEmojPool::Make(Queue& queue) {
    platform::GameObject* go =
        platform::GameObject::Instantiate(queue.templ->GetGameObject(), queue.parent.Get());
    // The copy takes the template's exact name, because GetName() is the key for its row in the
    // unlock table.
    go->SetName(queue.templ->GetGameObject()->Name());
    return go->GetComponent<ChatEmoj>()->Init();
}

ChatEmoj* ChatEmojPool::GetEmoj(const std::string& code) {
    Queue& queue = QueueOf(code);
    // The queue holds weak references, so icons destroyed while idle are skipped and dropped here.
    while (!queue.idle.empty()) {
        platform::WeakRef<ChatEmoj> icon = queue.idle.front();
        queue.idle.pop_front();
        if (icon)
            return icon.Get();
    }
    if (!queue.templ)
        throw std::runtime_error("Can't find Emoj " + code);
    // An empty queue is no limit: a further copy is made on demand.
    return Make(queue);
}

void ChatEmojPool::ReuseEmoj(ChatEmoj* icon) {
    if (!icon)
        return;
    // Throws for a code without a queue, which is why ReuseSymbols asks Holds first.
    Queue& queue = QueueOf(icon->FaceCode);
    if (static_cast<int>(queue.idle.size()) > Shared().kept) {
        icon->DestroyObject();
        return;
    }
    icon->GetTransform()->SetParent(queue.parent ? queue.parent->GetTransform() : nullptr);
    // Clears the click action and size, so the next user does not inherit them.
    icon->ResetFace();
    queue.idle.emplace_back(icon);
}

platform::GameObject* ChatEmojPool::PrintSymbol(const platform::ui::FontSymbol& symbol) {
    const std::string code = platform::Utf::FromUtf16(symbol.Sequence());
    if (!Holds(code)) {
        // The insert succeeds only the first time, so a missing code is logged once however often
        // it appears in texts.
        if (Shared().missingLogged.insert(code).second)
            Flint::FlintLog::LogError("Can't find Emoj " + code);
        return nullptr;
    }
    ChatEmoj* icon = GetEmoj(code);
    icon->SetSize(symbol.Width(), symbol.Height());
    icon->GetGameObject()->SetActive(true);
    return icon->GetGameObject();
}

void ChatEmojPool::ReuseSymbols(std::vector<platform::GameObject*>& objects) {
    // Null entries, objects without a ChatEmoj and icons of unknown codes are passed over.
    for (platform::GameObject* go : objects)
        if (ChatEmoj* icon = go ? go->GetComponent<ChatEmoj>() : nullptr;
            icon && Holds(icon->FaceCode))
            ReuseEmoj(icon);
}

std::size_t ChatEmojPool::IdleCount(const std::string& code) {
    auto found = Pools().find(code);
    // Counts queue entries, including those whose icon has since been destroyed. An unknown code
    // gives 0 instead of throwing.
    return found == Pools().end() ? 0 : found->second.idle.size();
}

}  // namespace Orvex::Chat
