/*
 * Connects the card to the player's data: Init subscribes handlers that redraw single parts, while
 * ShowElement and ShowCaptainSkill do the larger drawing. The handlers hold the card weakly and
 * look its parts up at the time of the call, so a card that is gone or a part that is absent is
 * passed over. The captain is watched in two stages: one subscription follows who stands in team
 * slot 1, and a second, replaced at each change, follows that supporter's level and rank. Skill
 * boxes and the bottom bar are reached through the functions in SupporterCardSeams, which may be
 * unset.
 */
#include "features/gear/supporters/PlayerBoxInTeam.h"

#include "data/core/ConfigsExtensions.h"
#include "data/gear/SupportTable.h"
#include "framework/ChildRefList.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::Supporters {
namespace {

using Config::ElementType;

}  // namespace

// The references are copied together with the original's game object, which they are relative to.
// The captain subscription is not copied, so a copy follows no captain until its own Init runs.
PlayerBoxInTeam::PlayerBoxInTeam(const PlayerBoxInTeam& other) : UI::PlayerBoxBase(other) {
    const platform::GameObject* source = other.GetGameObject();
    _element.CopyFrom(other._element, source);
    _elementMax.CopyFrom(other._elementMax, source);
    _btnBox.CopyFrom(other._btnBox, source);
    _elementDescription.CopyFrom(other._elementDescription, source);
    _elementName.CopyFrom(other._elementName, source);
    _captainSkills = Flint::ChildRefList<platform::GameObject>::Copy(other._captainSkills, source);
}

// Filled by the first call and kept, so the texts are the translations of that moment.
// ElementType::None has no entry, and ShowElement turns that into an empty text.
const std::map<ElementType, std::string>& PlayerBoxInTeam::ElementDescriptionDictionary() {
    static const std::map<ElementType, std::string> texts{
        {ElementType::Dark, UI::TranslationManager::GetTransResultById(10779)},
        {ElementType::Fire, UI::TranslationManager::GetTransResultById(10780)},
        {ElementType::Light, UI::TranslationManager::GetTransResultById(10781)},
        {ElementType::Water, UI::TranslationManager::GetTransResultById(10782)},
        {ElementType::Wood, UI::TranslationManager::GetTransResultById(10783)},
    };
    return texts;
}

std::string PlayerBoxInTeam::CaptainLockHint(std::size_t index) {
    const auto& thresholds = Config::SupportTable::CaptainSkillUnlock;
    if (index >= thresholds.size())
        return "";
    // A threshold of 20 gives "Lv.20" on the first line, followed by the two fixed lines.
    return platform::SafeFormat(kCaptainLockHint, thresholds[index]);
}

void PlayerBoxInTeam::OnDestroy() {
    // This subscription is held outside _userObservers, so it has to be ended here.
    _supporterDis.Dispose();
    UI::PlayerBoxBase::OnDestroy();
}

void PlayerBoxInTeam::Init(Data::UserData& user) {
    UI::PlayerBoxBase::Init(user);
    ElementDescriptionDictionary();
    platform::WeakRef<PlayerBoxInTeam> self = this;
    if (Part(Rank))
        _userObservers.Add(user.CurrentLevel()->Subscribe([self](std::uint32_t level) {
            if (self)
                UI::SetText(self->Part(self->Rank), std::to_string(level));
        }));
    if (auto* element = Part(_element)) {
        platform::ui::UiEventListener::Get(element->GetGameObject())
            ->onPress.Subscribe([self](platform::GameObject*, bool pressed) {
                if (!self)
                    return;
                if (auto* description = self->Part(self->_elementDescription))
                    description->GetGameObject()->SetActive(pressed);
            });
    }
    if (auto* description = Part(_elementDescription))
        description->GetGameObject()->SetActive(false);
    _userObservers.Add(user.CharacterElementType()->Subscribe([self](ElementType e) {
        if (self)
            self->ShowElement(e);
    }));
    // Runs when another supporter takes slot 1, not when the same one gains a level; the inner
    // subscription covers that.
    _userObservers.Add(Data::UserData::Instance().Supporter(1)->Subscribe(
        [self](const std::shared_ptr<Data::SupporterData>& captain) {
            if (!self)
                return;
            // Ended before the null check, so a captain who has left the slot can no longer redraw
            // the skills.
            self->_supporterDis.Dispose();
            if (!captain) {
                self->ShowCaptainSkill(nullptr);
                return;
            }
            // Skip(1) drops the first value of the merged pair. When level and rank both deliver
            // their current value on subscribing, the skills are drawn once at the start instead
            // of twice. The lambda keeps the captain's record alive until this subscription is
            // replaced or ended.
            self->_supporterDis =
                captain->Level()->Merge(*captain->Rank()).Skip(1).Subscribe([self, captain](auto) {
                    if (self)
                        self->ShowCaptainSkill(captain);
                });
        }));
    if (Part(_elementMax))
        _userObservers.Add(user.IsElementMax()->Subscribe([self](bool max) {
            if (!self)
                return;
            if (auto* go = self->Part(self->_elementMax))
                go->SetActive(max);
        }));
    if (auto* button = Part(_btnBox))
        button->SetOnClick([] {
            // The seams are read at the click and not at Init, so functions set in between are
            // used. Without a bottom bar the click does nothing, and the player stays on this
            // screen.
            const auto& seams = SupporterCardSeams::Current();
            if (!seams.BottomBarExists || !seams.BottomBarExists())
                return;
            // The return to the main menu comes before the character button is triggered, so that
            // the button acts from there.
            if (auto* menus = UI::UIManager::BaseInstance())
                menus->BackToMainMenu();
            if (seams.BottomBarCharacterClick)
                seams.BottomBarCharacterClick();
        });
}

void PlayerBoxInTeam::ShowElement(ElementType e) {
    if (auto* element = Part(_element)) {
        const std::string name = Config::ConfigsExtensions::GetNameByElementType(e);
        // An empty name falls back to the sprite "None". The collider is switched off for that
        // element, so there is no press to open an empty description.
        element->SetSpriteName(name.empty() ? "None" : name);
        if (auto* collider = element->GetGameObject()->GetComponent<platform::ui::UiCollider>())
            collider->SetEnabled(e != ElementType::None);
    }
    const auto& texts = ElementDescriptionDictionary();
    const auto found = texts.find(e);
    UI::SetText(Part(_elementDescription), found == texts.end() ? "" : found->second);
    using UI::TranslationManager;
    // Water, with the word "水", becomes "（水系）"; no element uses the other format and becomes
    // "（无）".
    const std::string shown =
        e != ElementType::None
            ? TranslationManager::Format(TranslationManager::GetTermTranslation(kElementFormat),
                                         Config::ConfigsExtensions::GetChNameByElementType(e))
            : TranslationManager::Format(TranslationManager::GetTermTranslation(kNoElementFormat),
                                         TranslationManager::GetTransResultById(kNoElementTextId));
    UI::SetText(Part(_elementName), shown);
}

// Redraws all skill boxes from the supporter's table row. A null supporter, a missing table or an
// unknown id gives a count of 0, which hides every box.
void PlayerBoxInTeam::ShowCaptainSkill(const std::shared_ptr<Data::SupporterData>& supporter) {
    const auto boxes =
        Flint::ChildRefList<platform::GameObject>::Live(_captainSkills, GetGameObject());
    const auto table = Config::SupportTable::Instance();
    const Config::OneSupporter* row = nullptr;
    if (supporter && table) {
        if (const auto* entry = table->Contents().Find(supporter->ID()))
            row = &entry->value();
    }
    const int count = row ? row->skill().leaderskill_size() : 0;
    const auto& seams = SupporterCardSeams::Current();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        platform::GameObject* box = boxes[i];
        // With 3 boxes and 2 skills, boxes 0 and 1 are shown and box 2 is hidden. Skills beyond
        // the number of boxes are not drawn. Past this check the row, and with it the supporter,
        // is known to be non-null.
        const bool shown = static_cast<int>(i) < count;
        box->SetActive(shown);
        if (!shown)
            continue;
        if (seams.SkillBoxSetDescription)
            seams.SkillBoxSetDescription(box, row->skill().leaderskill(static_cast<int>(i)), 1);
        else
            SupporterCardSeams::Skipped("SkillBoxSetDescription");
        // A closed skill stays visible but disabled, with the hint naming the level that opens it.
        const bool open = Config::SupportTable::IsCaptainSkillUnlocked(
            supporter->Level()->Value(), supporter->Rank()->Value(), static_cast<std::int32_t>(i));
        if (seams.SkillBoxSetEnabled)
            seams.SkillBoxSetEnabled(box, open, open ? "" : CaptainLockHint(i));
        else
            SupporterCardSeams::Skipped("SkillBoxSetEnabled");
    }
}

}  // namespace Orvex::Supporters
