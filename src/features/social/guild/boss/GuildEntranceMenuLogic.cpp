/*
 * Drives the panel before the guild boss by combining the player's rank with the guild's raid
 * record. Init binds the attempts label and then either follows the raid or shows the rank needed.
 * Each raid record delivered sets the progress bar and the entry click, or the victory look, and
 * SetState switches the widgets for the fixed looks. The ways out open another menu on the base
 * group and close this one. Subscriptions gather in `_lifetime` and end with the panel.
 */
#include "features/social/guild/boss/GuildEntranceMenuLogic.h"

#include <string>

#include "DataStructs/UserData.pb.h"
#include "features/social/guild/boss/GuildBossMenuLogic.h"
#include "features/social/guild/boss/GuildBossRules.h"
#include "features/social/guild/boss/GuildBossWidgets.h"
#include "features/social/guild/records/GuildReplies.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/GuildInfo.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UIComponentExtensions.h"

namespace Orvex::Guild {
namespace {

using platform::GameObject;
using UI::Show;

// Gives the box around a label, so that frame and text are switched together; null for a missing
// component or one without a parent.
GameObject* ParentOf(platform::Component* c) {
    if (c == nullptr)
        return nullptr;
    platform::Transform* parent = c->GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

GameObject* ObjectOf(platform::Component* c) {
    return c != nullptr ? c->GetGameObject() : nullptr;
}

// Opens `name` on the base menu group and closes the entrance.
void OpenInstead(UI::MenuBase& entrance, const char* name) {
    // Started on the base group because the entrance itself is closed in the next step.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(base->popMenuAsync<UI::MenuBase>(name, {}, true));
    entrance.unpopMe();
}

}  // namespace

void GuildEntranceMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    _remainning = UI::PartAt<platform::ui::UiLabel>(root, "Remaining");
    _progress = UI::PartAt<platform::ui::UiProgressBar>(root, "entry/Progress");
    _lock = root->Find("Lock");
    _tip = UI::PartAt<platform::ui::UiLabel>(root, "TipBox/Tip");
    _level = UI::PartAt<platform::ui::UiLabel>(root, "LevelBox/Level");
    // Click and raid handlers hold the panel weakly and test it first, since they may be called
    // after it is gone.
    platform::WeakRef<GuildEntranceMenuLogic> self = this;
    platform::ui::UiEventListener::Get(root->Find("btnUnlock"))
        ->onClick.Replace([self](GameObject* b) {
            if (self)
                self->GotoUnlock(b);
        });
}

void GuildEntranceMenuLogic::OnDestroy() {
    _lifetime.Dispose();
}

platform::Routine GuildEntranceMenuLogic::Init() {
    auto& user = Data::UserData::Instance();
    // Bound before the rank test, so the attempts label follows its value in every state.
    _lifetime.Add(UI::UIComponentExtensions::SubscribeToText<std::int32_t>(
        *user.GuildBossFightChance(), _remainning));
    // Tested once per opening. Below the needed rank the raid is not followed at all, so the entry
    // gets no click handler here.
    if (user.GetRank() >= LEVELNEED)
        Subscribe();
    else
        SetState(State::Level);
    co_await UI::MenuBase::Init();
}

void GuildEntranceMenuLogic::Subscribe() {
    const auto guild = GuildReplies::Current();
    if (!guild) {
        // No guild record held: the boss is not open to this player.
        SetState(State::Closed);
        return;
    }
    platform::WeakRef<GuildEntranceMenuLogic> self = this;
    _lifetime.Add(guild->Raid()->Subscribe([self](const Data::GuildRaidRecord& raid) {
        if (!self)
            return;
        if (raid && raid->bosshp() > 0.0f) {
            Show(ObjectOf(self->_progress), true);
            // For example, 2500 of 10000 hit points give 0.25: the bar stands at a quarter and its
            // text reads "25%".
            const float ratio = GuildBossRules::HpRatio(raid->bosshp(), raid->bossinithp());
            if (self->_progress != nullptr) {
                self->_progress->SetValue(ratio);
                UI::SetTextAt(ObjectOf(self->_progress), "txt", GuildBossRules::PercentText(ratio));
            }
            GameObject* entry = self->GetGameObject()->Find("entry");
            // This runs again for each living raid record; Replace keeps a single handler, where
            // adding one would open the menu several times per tap.
            platform::ui::UiEventListener::Get(entry)->onClick.Replace([self](GameObject* b) {
                if (self)
                    self->GotoBossInfo(b);
            });
        } else {
            Show(ObjectOf(self->_progress), false);
            self->SetState(State::Success);
        }
    }));
}

void GuildEntranceMenuLogic::SetState(State state) {
    // One row per state, in the order of these fields; the initialisers below are positional, so a
    // new field must be added to each of them.
    struct Look {
        bool tip, level, mask, progress, remaining;
    };
    Look look{};
    switch (state) {
        case State::Closed:
            UI::SetText(_tip, Flint::FlintExtensions::TextById(10461, "未开启"));
            look = {true, false, true, false, false};
            break;
        case State::Level:
            // Taken from the constant that Init tests, so the text and the condition cannot drift
            // apart.
            UI::SetText(_level, std::to_string(LEVELNEED));
            look = {false, true, true, true, true};
            break;
        case State::Success:
            UI::SetText(_tip, Flint::FlintExtensions::TextById(10462, "胜利"));
            look = {true, false, false, true, true};
            break;
        default:
            // Leaves before the first Show, so a value without a row changes nothing on the panel.
            return;
    }
    // The lock object is shown in all three states; only its "Mask" child differs, and Success is
    // the state without it.
    Show(_lock, true);
    Show(ParentOf(_tip), look.tip);
    Show(ParentOf(_level), look.level);
    Show(_lock != nullptr ? _lock->Find("Mask") : nullptr, look.mask);
    Show(ObjectOf(_progress), look.progress);
    Show(ObjectOf(_remainning), look.remaining);
}

void GuildEntranceMenuLogic::OnBtnClick(GameObject* btn) {
    UI::MenuBase::OnBtnClick(btn);
    // The test is on the object's name, so renaming the "return" button in the layout would cut
    // the way back.
    if (btn != nullptr && btn->Name() == "return")
        OpenInstead(*this, "GuildMenu");
}

// Leads to the same menu as GotoBossInfo. The difference is when the click is wired: this one in
// OnAwake, the other once a living boss is reported.
void GuildEntranceMenuLogic::GotoUnlock(GameObject*) {
    OpenInstead(*this, GuildBossMenuLogic::MenuName);
}

void GuildEntranceMenuLogic::GotoBossInfo(GameObject*) {
    OpenInstead(*this, GuildBossMenuLogic::MenuName);
}

}  // namespace Orvex::Guild
