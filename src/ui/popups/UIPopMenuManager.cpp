/*
 * Shows short notices through four pop-ups, each behind its own weak reference. A request goes
 * through Get, which opens the pop-up if needed, then the text is written and Play starts it. When
 * no pop-up can be opened the request shows nothing and reports no error.
 */
#include "ui/popups/UIPopMenuManager.h"

#include "DataStructs/UserData.pb.h"
#include "data/core/ItemTable.h"
#include "platform/engine/AudioSource.h"  // AudioManager.h needs it complete
#include "framework/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupMenus.h"

namespace Orvex::UI {
namespace {

constexpr int kDefaultBoxTitle = 10358;  // "恭喜你，非常幸运的获得了"

// InitMenu runs only on the call that opens the pop-up, after the field is set. A failed opening
// leaves the field empty, so the next request tries again.
template <class T>
T* Get(platform::WeakRef<T>& field, const char* resource) {
    if (!field) {
        UIManager* base = UIManager::BaseInstance();
        T* opened = base ? base->popMenuImmediate<T>(resource, false) : nullptr;
        if (!opened)
            return nullptr;
        field = opened;
        opened->InitMenu();
    }
    return field.Get();
}

}  // namespace

UIPopMenuManager& UIPopMenuManager::Instance() {
    // Runs on each call, outside the static's one-time construction, so the templates are
    // registered before a pop-up is opened by name.
    PopupMenus::RegisterAll();
    static UIPopMenuManager manager;
    return manager;
}

bool UIPopMenuManager::IsPlaying() const {
    // The casts to the base type give the braced list the single element type it needs, as two
    // fields hold the derived menu. A pop-up not open yet gives null and counts as not playing.
    for (FloatingBarMenu* m :
         {static_cast<FloatingBarMenu*>(_floatingBarMenu.Get()), _boxRewardHint.Get(),
          static_cast<FloatingBarMenu*>(_commonRewardMenu.Get()),
          static_cast<FloatingBarMenu*>(_commonRewardMenuTop.Get())})
        if (m && m->IsPlaying())
            return true;
    return false;
}

void UIPopMenuManager::PopFloatingBar(const std::string& msg) {
    // Counted and stored before the bar is opened, so the message is on record even when there is
    // no base manager to show it.
    ++_floatingBarsShown;
    _lastFloatingBar = msg;
    if (FloatingBarMenu* bar = Get(_floatingBarMenu, "FloatingBar"))
        bar->setText(msg)->Play();
}

void UIPopMenuManager::PopBoxRewardHint(const Data::ItemProto& item, std::uint32_t type,
                                        const std::optional<std::string>& title) {
    (void)type;  // every type has the same default title
    FloatingBarMenu* hint = Get(_boxRewardHint, "BoxRewardHint");
    if (!hint)
        return;
    const auto items = Config::ItemTable::Instance();
    const auto& row = items->GetItemById(item.id());
    if (platform::GameObject* name = hint->GetGameObject()->Find("Name"))
        if (auto* label = name->GetComponent<platform::ui::UiLabel>())
            // A name and its count as the language writes them ("Jewels x20").
            label->SetText(
                TranslationManager::Format(TranslationManager::GetTermTranslation("{0}x{1}"),
                                           items->GetName(row), item.count()));
    // The hint's own text carries the title, while the item and its count went to the "Name"
    // label. A given title is used even when empty; only a missing one falls back to the default.
    hint->setText(title ? *title : TranslationManager::GetTransResultById(kDefaultBoxTitle));
    hint->Play();
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::reward);
}

FloatingRewardHint* UIPopMenuManager::RewardMenu() {
    return Get(_commonRewardMenu, "CommonRewardHint");
}

void UIPopMenuManager::PopFloatingRewardMenuText(const std::string& msg, const std::string& title) {
    if (FloatingRewardHint* hint = RewardMenu()) {
        hint->setText(msg);
        hint->setTitle(title);
        hint->Play();
    }
}

void UIPopMenuManager::PopFloatingRewardMenuTop(
    const std::vector<FloatingRewardHint::BattlePointChange>& msg, const std::string& title) {
    if (FloatingRewardHint* hint = Get(_commonRewardMenuTop, "CommonRewardHintBattlePoint")) {
        hint->InitBattlePointChange(title, msg);
        hint->Play();
        hint->KeepClear = true;
        hint->StandClearOfScreen();
    }
}

}  // namespace Orvex::UI
