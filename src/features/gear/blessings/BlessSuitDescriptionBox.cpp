/*
 * Fills one box with a blessing piece: its required level, attribute lines and a choose button.
 * The one-argument SetDescription does the shared work and resets the level hint and button. The
 * public variants then set the button text, click handler and owned hint, and activate the box.
 * Only the equip variant follows the player's level, through a subscription that the next
 * SetDescription ends.
 */
#include "features/gear/blessings/BlessSuitDescriptionBox.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Configs/BlessSuitConfig.pb.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/blessings/BlessPieces.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Blessings {

using platform::GameObject;

// The level subscription is not copied, so a clone follows no level until it is filled itself.
BlessSuitDescriptionBox::BlessSuitDescriptionBox(const BlessSuitDescriptionBox& other)
    : UI::ItemBox(other), _colorRed(other._colorRed), _colorNormal(other._colorNormal) {
    const GameObject* source = other.GetGameObject();
    _unlockHint.CopyFrom(other._unlockHint, source);
    _btnChooseLabel.CopyFrom(other._btnChooseLabel, source);
    _btnChoose.CopyFrom(other._btnChoose, source);
    _haveHint.CopyFrom(other._haveHint, source);
    for (auto [from, to] : {std::pair{&other._attributeDes, &_attributeDes},
                            std::pair{&other._attributeNum, &_attributeNum}}) {
        // The target lists are sized first, because the references are copied into existing
        // elements one by one.
        to->resize(from->size());
        for (std::size_t i = 0; i < from->size(); ++i)
            (*to)[i].CopyFrom((*from)[i], source);
    }
}

BlessSuitDescriptionBox::~BlessSuitDescriptionBox() {
    _dis.Dispose();
}

// Ending the subscription here keeps level changes from reaching a box whose widgets are being
// destroyed.
void BlessSuitDescriptionBox::OnDestroy() {
    _dis.Dispose();
    UI::ItemBox::OnDestroy();
}

void BlessSuitDescriptionBox::SetDescription(std::uint32_t itemId) {
    // The entry is fetched before anything changes: if the id is unknown this throws, and the box
    // keeps its old content and subscription.
    const Config::OneBlessSuitEntry& entry = BlessPieces::Entry(itemId);
    _dis.Dispose();
    _equipRank = entry.equiprank();
    if (auto* hint = Part(_unlockHint)) {
        hint->SetText(UI::TranslationManager::FormatById(NeedLevelText, entry.equiprank()));
        hint->SetColor(_colorNormal);
    }
    // Undoes a level lock left by an earlier equip view, since the choose variants never set the
    // enabled state themselves.
    BlessPieces::Enable(Part(_btnChoose), true);
    // A line needs both a name and a number label, so four names with three numbers give three
    // usable lines.
    const std::size_t lines = std::min(_attributeDes.size(), _attributeNum.size());
    for (std::size_t i = 0; i < lines; ++i) {
        // All lines are hidden first, so a piece with two properties does not keep a third line
        // from the piece shown before.
        UI::Show(BlessPieces::GameObjectOf(Part(_attributeDes[i])), false);
        UI::Show(BlessPieces::GameObjectOf(Part(_attributeNum[i])), false);
    }
    const auto buffs = Config::BuffsPropertyTable::Instance();
    // Properties beyond the available lines are ignored, and without the buff table every line
    // stays hidden.
    for (std::size_t i = 0;
         buffs && i < lines && i < static_cast<std::size_t>(entry.property_size()); ++i) {
        auto* des = Part(_attributeDes[i]);
        auto* num = Part(_attributeNum[i]);
        UI::Show(BlessPieces::GameObjectOf(des), true);
        UI::Show(BlessPieces::GameObjectOf(num), true);
        // The catch sits inside the loop, so one property that fails is logged and the remaining
        // lines are still filled.
        try {
            UI::MenuBaseExtensions::SetAttributeLabel(
                buffs->GetDescriptionByIdAndLevel(entry.property(static_cast<int>(i)), 1, 1.0f),
                des, num);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
        }
    }
    UI::ItemBox::SetDescription(itemId);
}

// The handler keeps its own copies of the id and callback, so it does not depend on the caller's
// variables. An empty callback makes a click do nothing.
void BlessSuitDescriptionBox::WireChoose(std::uint32_t id, const Choose& onClick, bool shown) {
    auto* choose = Part(_btnChoose);
    if (!choose)
        return;
    choose->GetGameObject()->SetActive(shown);
    choose->SetOnClick([id, onClick] {
        if (onClick)
            onClick(id);
    });
}

void BlessSuitDescriptionBox::SetDescription(std::uint32_t itemId, bool equiped, Choose onClick) {
    SetDescription(itemId);
    UI::SetText(Part(_btnChooseLabel), BlessPieces::Says(equiped ? UnequipText : EquipText));
    WireChoose(itemId, onClick, static_cast<bool>(onClick));
    platform::WeakRef<BlessSuitDescriptionBox> self = this;
    // The level gate is set up after the shared fill, which has just stored _equipRank. With a
    // required level of 30, level 29 disables the button and colours the hint red, while level 30
    // enables it and restores the normal colour.
    _dis = Data::UserData::Instance().CurrentLevel()->Subscribe([self](std::uint32_t level) {
        if (!self)
            return;
        const bool reached = level >= self->_equipRank;
        BlessPieces::Enable(self->Part(self->_btnChoose), reached);
        if (auto* hint = self->Part(self->_unlockHint))
            hint->SetColor(reached ? self->_colorNormal : self->_colorRed);
    });
    UI::Show(Part(_haveHint), false);
    GetGameObject()->SetActive(true);
}

// No level subscription is made here, so the button stays enabled and the hint keeps its normal
// colour at any player level.
void BlessSuitDescriptionBox::SetBlessDescription(std::uint32_t suitid, Choose onClick) {
    SetDescription(suitid);
    UI::SetText(Part(_btnChooseLabel), BlessPieces::Says(ChooseText));
    WireChoose(suitid, onClick, static_cast<bool>(onClick));
    UI::Show(Part(_haveHint), false);
    GetGameObject()->SetActive(true);
}

void BlessSuitDescriptionBox::SetBlessDescription(std::uint32_t suitid, bool currentHave,
                                                  Choose onClick) {
    SetDescription(suitid);
    UI::SetText(Part(_btnChooseLabel), BlessPieces::Says(ChooseText));
    // An owned piece cannot be chosen: currentHave hides the button even with a callback, and the
    // owned hint appears instead. A piece not owned shows the button only when a callback was
    // given.
    WireChoose(suitid, onClick, onClick && !currentHave);
    UI::Show(Part(_haveHint), currentHave);
    GetGameObject()->SetActive(true);
}

}  // namespace Orvex::Blessings
