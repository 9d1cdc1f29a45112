/*
 * Drives the skill-upgrade panel: it compares a supporter's current and next skill level, gates
 * the upgrade button by what the player holds, and switches to a before-and-after view once an
 * upgrade succeeds. Init wires the buttons, then Show binds a supporter and subscribes to its
 * levels, and those subscriptions call Refresh. Refresh fills both sides and hands the cost and
 * button state to SubscribeCanUpgrade, which keeps its own subscriptions. Upgrade is a coroutine
 * that may ask about a replacement item, sends the request and ends in ShowAfterUpgrade. Callbacks
 * hold the panel weakly, because they can fire after it is gone.
 */
#include "features/gear/supporters/UpgradeSupporterSkillMenu.h"

#include <exception>
#include <memory>

#include "Messages/TavernMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportTable.h"
#include "features/gear/supporters/DetailParts.h"
#include "features/gear/supporters/SupporterAnchor.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterDetail.h"
#include "features/gear/supporters/SupporterEdition.h"
#include "framework/AudioManager.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/KZExtensions.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "features/gear/supporters/SupporterRequests.h"

namespace Orvex::Supporters {
namespace {

using Config::SupportTable;
using Data::UserData;

// Dead references are dropped rather than returned as null, so later entries move up: three
// references with the second gone give two pointers. The pointers are raw and meant for immediate
// use, not for keeping.
template <class T>
std::vector<T*> Live(const std::vector<platform::WeakRef<T>>& refs) {
    std::vector<T*> live;
    for (const auto& ref : refs) {
        if (ref)
            live.push_back(ref.Get());
    }
    return live;
}

// A GameObject is switched itself, while a component is switched through the object that carries
// it. Dead references are skipped.
template <class T>
void ShowAll(const std::vector<platform::WeakRef<T>>& refs, bool shown) {
    for (const auto& ref : refs) {
        if (!ref)
            continue;
        if constexpr (std::is_same_v<T, platform::GameObject>)
            ref->SetActive(shown);
        else
            ref->GetGameObject()->SetActive(shown);
    }
}

// The children of `path` under root (or their components of type T), in order.
template <class T>
void Under(platform::GameObject* root, const char* path, std::vector<platform::WeakRef<T>>& into) {
    DetailParts::ChildrenOf(root->Find(path), into);
}

// Falls back to the number as text when the table or the row is absent, so item 42 without a row
// reads "42" and the cost text still names something.
std::string ItemName(std::uint32_t itemId) {
    const auto items = Config::ItemTable::Instance();
    if (!items || !items->ContainsItem(itemId))
        return std::to_string(itemId);
    return items->GetName(items->GetItemById(itemId));
}

}  // namespace

UpgradeSupporterSkillMenu::~UpgradeSupporterSkillMenu() {
    // A panel destroyed before it woke gets no OnDestroy.
    _levelDis.Clear();
    _countDis.Clear();
}

void UpgradeSupporterSkillMenu::Awake() {
    Bind();
}

// Both groups end before the base class's teardown, so no level or count change reaches a panel
// that is being destroyed.
void UpgradeSupporterSkillMenu::OnDestroy() {
    _levelDis.Clear();
    _countDis.Clear();
    Flint::FlintBehaviour::OnDestroy();
}

// Runs from Awake and again from Init, so Init does not depend on the panel having woken. Because
// of that, whatever is added here must tolerate a second run.
void UpgradeSupporterSkillMenu::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _btnUpgrade, "Normal/btnUpgrade");
    UI::FindPart(root, _btnConfirmAfterUpgrade, "Result/btnConfirmAfterUpgrade");
    UI::FindPart(root, _supporter, "Card");
    UI::FindPart(root, _countLabel, "Normal/Count");
    UI::FindPart(root, _itemCount, "Normal/ItemCount");
    Under(root, "Normal/TargetStars", _targetStars);
    Under(root, "Result/PreStars", _preStars);
    Under(root, "Result/CurStars", _curStars);
    Under(root, "Result/Skills", _skills);
    Under(root, "Normal/CurrentSkills", _currentSkills);
    Under(root, "Normal/TargetSkills", _targetSkills);
    Under(root, "Result/BeforeEntries", _beforeEntries);
    Under(root, "Result/Entries", _entries);
    Under(root, "Normal/TargetEntries", _targetEntries);
    Under(root, "Normal/CurrentEntries", _currentEntries);
    // The empty test keeps the second Bind from appending the same object again, and leaves a list
    // that already has entries as it is.
    if (_hideAfterUpgrade.empty() && root->Find("Normal"))
        _hideAfterUpgrade.emplace_back(root->Find("Normal"));
    if (_showAfterUpgrade.empty() && root->Find("Result"))
        _showAfterUpgrade.emplace_back(root->Find("Result"));
}

// Must run before the panel is used: without it neither button has a handler from this class. The
// handlers capture a weak reference and test it on each tap.
void UpgradeSupporterSkillMenu::Init() {
    Bind();
    platform::WeakRef<UpgradeSupporterSkillMenu> self = this;
    if (auto* button = _btnUpgrade.Get())
        button->SetOnClick([self] {
            if (self)
                self->StartCoroutine(self->Upgrade());
        });
    if (auto* button = _btnConfirmAfterUpgrade.Get())
        button->SetOnClick([self] {
            if (self)
                self->HideAfterUpgrade();
        });
    // A figure is passed to DrawAction when it has loaded, so this has to be assigned before Show
    // describes the card for the first figure to get the detail anchor.
    if (auto* card = _supporter.Get())
        card->DrawAction = [](SupporterAnchor* anchor) {
            if (anchor)
                anchor->UseDetailCenterAnchor();
        };
}

// The old subscriptions end before the supporter changes, otherwise the former supporter's level
// changes would go on refreshing this panel. With a null supporter or no table, _cfg stays null
// and Refresh does nothing.
void UpgradeSupporterSkillMenu::Show(SupporterRef sd) {
    _levelDis.Clear();
    _sd = sd;
    _cfg = nullptr;
    const auto table = SupportTable::Instance();
    if (!sd || !table)
        return;
    // If this throws, _cfg is still null and nothing has been subscribed. _cfg is a bare pointer
    // into the table, so _cfgTable has to be set from the same instance.
    _cfg = &table->GetSupporterConfigById(sd->ID());  // an id without a row throws
    _cfgTable = table;
    // The cast makes the overload lookup start in the base class, where the version taking an id
    // is visible even if the card class declares its own SetDescription. A virtual call still
    // reaches the card.
    if (auto* card = _supporter.Get())
        static_cast<SupporterBoxBase*>(card)->SetDescription(sd->ID(), SupporterBoxBase::Click{});
    platform::WeakRef<UpgradeSupporterSkillMenu> self = this;
    const auto refresh = [self] {
        if (self)
            DetailParts::Guarded("supporter skill upgrade", [&] { self->Refresh(); });
    };
    // The skill level's current value is skipped; Level's current value refreshes at once.
    auto first = std::make_shared<bool>(true);
    // The flag sits behind a shared pointer so that copies of the callback flip the same one, and
    // so that a const lambda can change it.
    _levelDis.Add(sd->SkillLevel()->Subscribe([refresh, first](std::uint32_t) {
        if (!std::exchange(*first, false))
            refresh();
    }));
    // Subscribed last on purpose: its immediate first value triggers the first Refresh, which
    // needs _sd, _cfg and the card to be in place.
    _levelDis.Add(sd->Level()->Subscribe([refresh](std::uint32_t) { refresh(); }));
}

// Shows a supporter by id alone. With _sd null, Refresh and Upgrade both return at once, so a late
// tap sends no request.
void UpgradeSupporterSkillMenu::Show(std::uint32_t id) {
    _levelDis.Clear();
    // A supporter the player does not own has no skill to raise: the button must not raise the
    // one shown before it.
    _sd = nullptr;
    UI::Show(_btnUpgrade ? _btnUpgrade->GetGameObject() : nullptr, false);
    UI::Show(_countLabel ? _countLabel->GetGameObject() : nullptr, false);
    if (auto* card = _supporter.Get())
        static_cast<SupporterBoxBase*>(card)->SetDescription(id, SupporterBoxBase::Click{});
}

// Fills the current side with level n and the target side with n + 1: at skill level 2 the target
// widgets describe level 3 and three target stars are lit. Rank and level go along because they
// decide which skills are open.
void UpgradeSupporterSkillMenu::Refresh() {
    if (!_sd || !_cfg)
        return;
    const Config::OneSupporter& cfg = *_cfg;
    const std::uint32_t n = _sd->SkillLevel()->Value();
    const std::uint32_t rank = _sd->Rank()->Value();
    const std::uint32_t level = _sd->Level()->Value();
    SupporterDetail::SetTeamAttr(cfg, n, Live(_currentEntries));
    SupporterDetail::ShowSupporterSkill(cfg, Live(_currentSkills), n, rank, level);
    // At level 5 there is no next level to describe, so the target side, the count and the button
    // are hidden before anything asks for n + 1.
    if (n >= kMaxSkillLevel) {
        UI::Show(_countLabel ? _countLabel->GetGameObject() : nullptr, false);
        UI::Show(_btnUpgrade ? _btnUpgrade->GetGameObject() : nullptr, false);
        ShowAll(_targetStars, false);
        ShowAll(_targetEntries, false);
        ShowAll(_targetSkills, false);
        return;
    }
    SupporterDetail::SetTeamAttr(cfg, n + 1, Live(_targetEntries));
    SupporterDetail::ShowSupporterSkill(cfg, Live(_targetSkills), n + 1, rank, level);
    UI::Show(_btnUpgrade ? _btnUpgrade->GetGameObject() : nullptr, true);
    UI::Show(_countLabel ? _countLabel->GetGameObject() : nullptr, true);
    SubscribeCanUpgrade(cfg);
    // The stars may still be hidden from a supporter shown earlier at the highest level, so they
    // are switched on before being set.
    ShowAll(_targetStars, true);
    ShowLevelToStar(n + 1, Live(_targetStars));
}

// Copies the costs and colours out of the row, so the callbacks below do not depend on cfg staying
// valid.
void UpgradeSupporterSkillMenu::SubscribeCanUpgrade(const Config::OneSupporter& cfg) {
    // Refresh comes here on each level change. Without this, callbacks from earlier calls would
    // pile up and write an earlier supporter's numbers into the same labels.
    _countDis.Clear();
    UserData& user = UserData::Instance();
    const std::uint32_t id = _sd ? _sd->ID() : 0;
    const std::int32_t need = cfg.skilllevel();
    const std::uint32_t itemId = cfg.starupid();
    const std::int64_t itemNeed = cfg.starupnum();
    const bool japanese = SupporterEdition::Japanese && itemId != 0;
    const std::string normal = UI::KZExtensions::Color2String(_colorNormal);
    const std::string insufficient = UI::KZExtensions::Color2String(_colorInsufficient);
    platform::WeakRef<UpgradeSupporterSkillMenu> self = this;
    const auto update = [self, id, need, itemId, itemNeed, japanese, normal, insufficient] {
        if (!self)
            return;
        UserData& user = UserData::Instance();
        // Counts are read afresh instead of taken from the delivered value, so that the copy and
        // the item subscription can share one update.
        const std::int32_t held = user.GetSuperfluousSupporterCount(id);
        // Both colour codes precede the numbers, so the later one applies: 1 held of 3 needed
        // gives the normal code, the insufficient code, then "1/3".
        if (auto* label = self->_countLabel.Get())
            label->SetText(platform::SafeFormat("{2}{3}{0}/{1}", held, need, normal,
                                                held < need ? insufficient : normal));
        if (auto* label = self->_itemCount.Get()) {
            if (itemId != 0) {
                label->SetText(UI::TranslationManager::FormatById(kItemCostTextId, ItemName(itemId),
                                                                  itemNeed));
                label->GetGameObject()->SetActive(held < 1);
            } else {
                label->GetGameObject()->SetActive(false);
            }
        }
        if (auto* button = self->_btnUpgrade.Get()) {
            // Outside the Japanese edition the item is offered on the tap itself.
            const bool byItem = japanese ? user.GetItemCount(itemId) >= itemNeed : itemId != 0;
            // With no copies held and an item price of 50, the Japanese edition enables the button
            // at 50 items and not at 49. Elsewhere a non-zero item id is enough, since Upgrade
            // asks about the item after the tap.
            button->SetIsEnabled(held >= need || byItem);
        }
    };
    // Watching the count of a supporter without surplus record adds the record (count 0).
    _countDis.Add(user.GetSuperfluousSupporterCountObservable(id)->Subscribe(
        [update](std::int32_t) { update(); }));
    // Only in this case does the button depend on the item count, so only then is that count
    // watched.
    if (japanese)
        _countDis.Add(
            user.GetItemCountObservable(itemId).Subscribe([update](std::int64_t) { update(); }));
}

platform::Routine UpgradeSupporterSkillMenu::Upgrade() {
    if (!_sd)
        co_return;
    // Held locally because Show can replace _sd while the coroutine is suspended; the request then
    // still names the supporter that was tapped.
    const SupporterRef sd = _sd;
    const auto table = SupportTable::Instance();
    if (!table)
        co_return;
    // The reference stays valid across the awaits because the local table pointer lives in the
    // coroutine frame.
    const Config::OneSupporter& cfg = table->GetSupporterConfigById(sd->ID());
    UserData& user = UserData::Instance();
    platform::WeakRef<UpgradeSupporterSkillMenu> self = this;
    if (user.GetSuperfluousSupporterCount(sd->ID()) < 1) {
        const std::uint32_t itemId = cfg.starupid();
        if (itemId == 0)
            co_return;
        auto* main = UI::MainMenuUIGroupManager::Instance();
        auto* question = main ? main->popMenuImmediate<UI::WhetherMenu>("WhetherMenu") : nullptr;
        if (!question)
            co_return;
        const std::string item = ItemName(itemId);
        platform::Task<bool> asked =
            question->ShowTrueOrFalseAsync(UI::TranslationManager::FormatById(
                kUseItemQuestionTextId, item, cfg.starupnum(), table->GetName(cfg), item,
                user.GetItemCount(itemId)));
        if (!co_await asked)
            co_return;
        platform::Task<Net::OXRestClient*> paid = UI::MenuBaseExtensions::Purchase(
            nullptr, itemId, static_cast<std::int64_t>(cfg.starupnum()));
        // A null client from the purchase ends the upgrade here, before any request is sent.
        if (!co_await paid)
            co_return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (!rest)
        co_return;
    platform::Task<Message::TavernMsg> request =
        Supporters::UpgradeSupporterSkillLevel(*rest, sd->ID());
    const Message::TavernMsg reply = co_await request;
    // The panel may have been destroyed during the wait, so it is reached only through the weak
    // reference.
    if (reply.success() && self)
        self->ShowAfterUpgrade();
}

const std::string& UpgradeSupporterSkillMenu::VoiceOfLevel(const Config::OneSupporter& cfg,
                                                           std::uint32_t n) {
    return n >= kMaxSkillLevel ? cfg.vo4() : cfg.vo3();
}

// Expects the supporter's record to hold the raised level already: a record at 3 shows 2 as before
// and 3 as after.
void UpgradeSupporterSkillMenu::ShowAfterUpgrade() {
    ShowAll(_hideAfterUpgrade, false);
    ShowAll(_showAfterUpgrade, true);
    const auto table = SupportTable::Instance();
    if (!_sd || !table)
        return;
    const Config::OneSupporter& cfg = table->GetSupporterConfigById(_sd->ID());
    const std::uint32_t n = _sd->SkillLevel()->Value();
    // Copied into the member because VoiceOfLevel returns a reference into the row, while
    // LastVoice can be asked long after.
    _lastVoice = VoiceOfLevel(cfg, n);
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlayVoice(_lastVoice);
    ShowLevelToStar(n - 1, Live(_preStars));
    ShowLevelToStar(n, Live(_curStars));
    SupporterDetail::SetTeamAttr(cfg, n - 1, Live(_beforeEntries));
    SupporterDetail::SetTeamAttr(cfg, n, Live(_entries));
    // Position decides the meaning: the first child shows the active skill in slot 0, the second
    // the passive skill in slot 1. A layout with fewer children leaves out the rest.
    if (_skills.size() >= 1)
        ShowAfterSkill(0, cfg.skill().activeskill(), 0, n);
    if (_skills.size() >= 2)
        ShowAfterSkill(1, cfg.skill().passiveskill(), 1, n);
}

// The caller has checked that widget is within _skills and that _sd is set. A skill id of 0 or a
// skill still locked at this level and rank hides the widget.
void UpgradeSupporterSkillMenu::ShowAfterSkill(std::size_t widget, std::uint32_t skillId,
                                               std::int32_t slot, std::uint32_t n) {
    platform::GameObject* go = _skills[widget].Get();
    if (!go)
        return;
    const bool open = skillId != 0 && SupportTable::IsSkillUnlocked(_sd->Level()->Value(),
                                                                    _sd->Rank()->Value(), slot);
    go->SetActive(open);
    if (!open)
        return;
    SupporterCardSeams::ShowSkill(go, skillId, n);
    SupporterCardSeams::ShowSkillLevelUp(go, skillId, n - 1, n);
    // Comes last because it edits the text the label already holds, taking out the
    // _colorForReplace marker; a later write to the label would undo it.
    if (platform::GameObject* des = go->Find("SkillDescription")) {
        if (auto* label = des->GetComponent<platform::ui::UiLabel>()) {
            std::string text = label->Text();
            DetailParts::RemoveAll(text, _colorForReplace);
            label->SetText(std::move(text));
        }
    }
}

// Needs no refresh of its own, as the level subscriptions keep running Refresh while the normal
// view is hidden.
void UpgradeSupporterSkillMenu::HideAfterUpgrade() {
    ShowAll(_hideAfterUpgrade, true);
    ShowAll(_showAfterUpgrade, false);
}

// Level 3 over five sprites sets the first three to "imgStar_1" and the other two to "imgStar_2";
// a level above the sprite count lights them all. The pointers are used unchecked, so callers pass
// lists from Live.
void UpgradeSupporterSkillMenu::ShowLevelToStar(
    std::uint32_t level, const std::vector<platform::ui::UiSprite*>& sprites) {
    for (std::size_t i = 0; i < sprites.size(); ++i)
        sprites[i]->SetSpriteName(i < level ? "imgStar_1" : "imgStar_2");
}

}  // namespace Orvex::Supporters
