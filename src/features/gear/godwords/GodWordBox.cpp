/*
 * Fills one card's widgets either from an owned god word or from a bare suit row. The god word
 * path wires the button, picks the have or no-data look, finds the suit row and hands it to the
 * suit path, then lays the watched level, the attributes and the carrier over that level 1 look.
 * The level is followed through one subscription, _levelDes, which is ended before a refill and on
 * destruction. Layout parts are optional, so each is tested before a call is made on it.
 */
#include "features/gear/godwords/GodWordBox.h"

#include <map>
#include <utility>

#include "data/gear/GodWordsTable.h"
#include "data/gear/SupportTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/idle/TowerLoadedTable.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserData.h"
#include "state/records/GodWordData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/CardLooks.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/SupporterResources.h"

namespace Orvex::GodWords {
namespace {

constexpr std::int32_t kLevelNameTextId = 10749;  // "{0}阶{1}"

using platform::ui::UiTools;

}  // namespace

// A clone takes the layout references and _withLevel only. The god word, the selection flag and
// the level watch start at their defaults, so the clone has to be filled through SetDescription. A
// new layout reference must be added to this list, or clones will not carry it.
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
    _user.CopyFrom(other._user, source);
    _selectedFrame.CopyFrom(other._selectedFrame, source);
    _cost.CopyFrom(other._cost, source);
    _attributes = Flint::ChildRefList<UI::AttributeEntry>::Copy(other._attributes, source);
}

GodWordBox::~GodWordBox() {
    _levelDes.Dispose();  // also for one that never woke (no OnDestroy)
}

void GodWordBox::OnDestroy() {
    _levelDes.Dispose();
}

void GodWordBox::SetDescription(std::shared_ptr<Data::GodWordData> godWord, Click onBtnClick) {
    _data = std::move(godWord);
    // Ended before the early returns below, so a reused card that now has no god word is not
    // rewritten by the previous one's level.
    _levelDes.Dispose();
    if (auto* button = Part(_btnArrange)) {
        platform::WeakRef<GodWordBox> self = this;
        button->SetOnClick([self, onBtnClick = std::move(onBtnClick)] {
            // Reads _data at press time, so the handler gets what the card holds then, null on a
            // no-data card.
            if (self && onBtnClick)
                onBtnClick(self->_data);
        });
    }
    UiTools::SetActive(Part(_haveDataGo), _data != nullptr);
    UiTools::SetActive(Part(_noDataGo), _data == nullptr);
    if (!_data)
        return;
    const Config::GodWordSuitConfig* found = nullptr;
    try {
        found = &Config::TowerLoadedTable::Of<Config::GodWordsTable>()->GetGodWordSuitConfig(
            _data->Eid());
    } catch (const std::exception& e) {
        // The card stays partly filled: the have look without the suit's parts.
        Flint::FlintLog::LogError(std::string("god word card: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return;
    }
    const Config::GodWordSuitConfig& suit = *found;
    // Passes no action, so the button wired above keeps its handler. It has to run before the
    // watch starts, because it writes level 1 into the name, level and frame.
    SetDescription(suit, nullptr);
    const std::string suitName = Flint::FlintExtensions::ToLocalization(suit.name());
    platform::WeakRef<GodWordBox> self = this;
    _levelDes = _data->Level()->Subscribe([self, suitName](std::uint32_t level) {
        if (self)
            self->ShowLevel(suitName, level);
    });
    ShowAttributes();
    ShowUser();
}

void GodWordBox::SetDescription(const Config::GodWordSuitConfig& suit, SuitClick onBtnClick) {
    if (onBtnClick) {
        if (auto* button = Part(_btnArrange)) {
            // The handler keeps the row's address, not a copy, so the suit passed in must outlive
            // the handler.
            const Config::GodWordSuitConfig* row = &suit;
            button->SetOnClick([row, onBtnClick = std::move(onBtnClick)] { onBtnClick(*row); });
        }
    }
    if (auto* icon = Part(_icon))
        icon->SetSpriteName(suit.icon());
    ShowLevel(Flint::FlintExtensions::ToLocalization(suit.name()), 1);
    if (auto* cost = Part(_cost)) {
        // The first god word is shown as free: the amount is 0 while none is owned and CREATE_COST
        // from the first one on.
        const bool ownsOne = Data::UserData::Instance().GodWords()->Count() > 0;
        cost->SetDescription(
            Config::GodWordsTable::CREATE_COST_ID,
            static_cast<std::int64_t>(ownsOne ? Config::GodWordsTable::CREATE_COST : 0));
    }
    if (auto* profession = Part(_profession))
        profession->SetSpriteName(Supporters::SpriteName(Config::GodWordsTable::GetCareer(suit)));
}

void GodWordBox::SetSelected(bool selected) {
    _selected = selected;
    UiTools::SetActive(Part(_selectedFrame), selected);
}

void GodWordBox::ShowUser() {
    auto* user = Part(_user);
    if (!user)
        return;
    std::string sprite;
    const auto supporters = Config::SupportTable::Instance();
    for (const auto& s : *Data::UserData::Instance().Supporters()) {
        const auto& word = s->GodWordId()->Value();
        // The carrier is matched by god word id, and the search stops at the first match.
        // Supporters without a god word are passed over.
        if (word && word->Id() == _data->Id()) {
            if (supporters)
                sprite =
                    Config::SupportTable::GetCommonAni(supporters->GetSupporterConfigById(s->ID()));
            break;
        }
    }
    user->SetSpriteName(sprite);
}

void GodWordBox::ShowLevel(const std::string& suitName, std::uint32_t level) {
    if (auto* name = Part(_name))
        name->SetText(_withLevel
                          ? UI::TranslationManager::FormatById(kLevelNameTextId, level, suitName)
                          : suitName);
    if (auto* label = Part(_level))
        label->SetText(std::to_string(level));
    // Integer division gives two levels one frame: 1 and 2 use "0_1", 3 and 4 use "0_2", 5 uses
    // "0_3".
    if (auto* frame = Part(_qualityFrame))
        frame->SetSpriteName("0_" + std::to_string((level + 1) / 2));
}

void GodWordBox::ShowAttributes() {
    const auto rows = Flint::ChildRefList<UI::AttributeEntry>::Live(_attributes, GetGameObject());
    if (rows.empty())
        return;
    Config::BattlePointRules::BuffDictionary buffs;
    try {
        Config::BattlePointRules::AddSupporterGodWordBuff(_data.get(), buffs);
    } catch (const std::exception& e) {
        // A level without its row: the rows keep what they showed.
        Flint::FlintLog::LogError(std::string("god word card: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return;
    }
    // The ordered map hands the attributes over by ascending key.
    std::map<std::uint32_t, float> shown(buffs.begin(), buffs.end());
    UI::MenuBaseExtensions::ShowTo(shown, rows, {});
    UiTools::SetActive(Part(_noAttrGo), shown.empty());
}

void GodWordBox::SetLocked(bool locked, const std::string& des) {
    Supporters::ShowLock(locked, des, Part(_lockedDes), Part(_lockedGo), Part(_unlockedGo));
}

}  // namespace Orvex::GodWords
