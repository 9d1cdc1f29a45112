/*
 * Shows one god word, or the empty state when there is none, and reports taps together with the
 * god word then shown. SetDescription stores the data, installs the click handler, switches
 * between the filled and empty parts and subscribes to the level, whose values go to ShowLevel.
 * ShowAttributes fills the attribute rows from the battle-point rules. One level subscription is
 * held at a time, and it ends on a new description or on destruction.
 */
#include "features/godwords/GodWordBox.h"

#include <map>
#include <utility>

#include "data/gear/GodWordsTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/idle/TowerLoadedTable.h"
#include "features/supporters/CardLooks.h"
#include "features/supporters/SupporterResources.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/records/GodWordData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/AttributeEntry.h"

namespace Orvex::GodWords {
namespace {

constexpr std::int32_t kLevelNameTextId = 10749;  // "{0}阶{1}"

using platform::ui::UiTools;

}  // namespace

// Copies the layout parts, passing the source's game object along with each, and the level
// setting. The god word shown and its subscription are not taken over, so a copy needs its own
// SetDescription.
GodWordBox::GodWordBox(const GodWordBox& other)
    : Flint::FlintBehaviour(other), _withLevel(other._withLevel) {
    const platform::GameObject* source = other.GetGameObject();
    _icon.CopyFrom(other._icon, source);
    _qualityFrame.CopyFrom(other._qualityFrame, source);
    _profession.CopyFrom(other._profession, source);
    _name.CopyFrom(other._name, source);
    _level.CopyFrom(other._level, source);
    _lockedDes.CopyFrom(other._lockedDes, source);
    _haveDataGo.CopyFrom(other._haveDataGo, source);
    _noDataGo.CopyFrom(other._noDataGo, source);
    _noAttrGo.CopyFrom(other._noAttrGo, source);
    _lockedGo.CopyFrom(other._lockedGo, source);
    _unlockedGo.CopyFrom(other._unlockedGo, source);
    _btnArrange.CopyFrom(other._btnArrange, source);
    _attributes = Flint::ChildRefList<UI::AttributeEntry>::Copy(other._attributes, source);
}

void GodWordBox::OnDestroy() {
    _levelDes.Dispose();
}

void GodWordBox::SetDescription(std::shared_ptr<Data::GodWordData> godWord, Click onBtnClick) {
    _data = std::move(godWord);
    // Must come before the early return for a null god word, or the previous one's level changes
    // would keep writing into an empty box.
    _levelDes.Dispose();
    if (auto* button = Part(_btnArrange)) {
        platform::WeakRef<GodWordBox> self = this;
        // The handler reads _data at the tap. It is installed for an empty box too, in which case
        // the callback receives null.
        button->SetOnClick([self, onBtnClick = std::move(onBtnClick)] {
            if (self && onBtnClick)
                onBtnClick(self->_data);
        });
    }
    UiTools::SetActive(Part(_haveDataGo), _data != nullptr);
    UiTools::SetActive(Part(_noDataGo), _data == nullptr);
    if (!_data)
        return;
    // Only reached with a god word, since the suit is looked up by its Eid.
    const auto& suit =
        Config::TowerLoadedTable::Of<Config::GodWordsTable>()->GetGodWordSuitConfig(_data->Eid());
    const std::string suitName = Flint::FlintExtensions::ToLocalization(suit.name());
    if (auto* icon = Part(_icon))
        icon->SetSpriteName(suit.icon());
    if (auto* profession = Part(_profession))
        profession->SetSpriteName(Supporters::SpriteName(Config::GodWordsTable::GetCareer(suit)));
    platform::WeakRef<GodWordBox> self = this;
    _levelDes = _data->Level()->Subscribe([self, suitName](std::uint32_t level) {
        if (self)
            self->ShowLevel(suitName, level);
    });
    ShowAttributes();
}

void GodWordBox::ShowLevel(const std::string& suitName, std::uint32_t level) {
    if (auto* name = Part(_name))
        name->SetText(_withLevel
                          ? UI::TranslationManager::FormatById(kLevelNameTextId, level, suitName)
                          : suitName);
    if (auto* label = Part(_level))
        label->SetText(std::to_string(level));
    // Two levels share a frame: 1 and 2 give "0_1", 3 and 4 give "0_2".
    if (auto* frame = Part(_qualityFrame))
        frame->SetSpriteName("0_" + std::to_string((level + 1) / 2));
}

void GodWordBox::ShowAttributes() {
    // Without live rows the method stops here, and _noAttrGo keeps its state.
    const auto rows = Flint::ChildRefList<UI::AttributeEntry>::Live(_attributes, GetGameObject());
    if (rows.empty())
        return;
    Config::BattlePointRules::BuffDictionary buffs;
    Config::BattlePointRules::AddSupporterGodWordBuff(_data.get(), buffs);
    // The ordered map puts the buffs in ascending key order before they are handed to the rows.
    std::map<std::uint32_t, float> shown(buffs.begin(), buffs.end());
    UI::MenuBaseExtensions::ShowTo(shown, rows, {});
    UiTools::SetActive(Part(_noAttrGo), shown.empty());
}

// Independent of SetDescription: locking leaves _data and the level subscription untouched.
void GodWordBox::SetLocked(bool locked, const std::string& des) {
    Supporters::ShowLock(locked, des, Part(_lockedDes), Part(_lockedGo), Part(_unlockedGo));
}

}  // namespace Orvex::GodWords
