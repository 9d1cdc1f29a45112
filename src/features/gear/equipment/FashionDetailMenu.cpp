/*
 * Previews a fashion by dressing a copy of the player's summary data and handing it to the preview
 * view. Init checks its parameter, hides the holder object, wires the buttons, takes the snapshot
 * and shows the fashion before it awaits the base Init. The snapshot in _simpleData is not altered
 * by the preview, so RevertPlayerView can switch between it and a dressed copy, with _isInFashion
 * recording which one is up. CloseMenu brings the holder back.
 */
#include "features/gear/equipment/FashionDetailMenu.h"

#include <any>
#include <exception>
#include <string>

#include "data/gear/ShowTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/equipment/EquipPanelParts.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "ui/menu/UIPlayerView.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Equipment {

using platform::GameObject;

FashionDetailMenu::FashionDetailMenu(const FashionDetailMenu& other) : UI::MenuBase(other) {
    const GameObject* source = other.GetGameObject();
    _btnClose.CopyFrom(other._btnClose, source);
    _btnRevert.CopyFrom(other._btnRevert, source);
    _btnRevertAndWearLabel.CopyFrom(other._btnRevertAndWearLabel, source);
    _fashionbuff.CopyFrom(other._fashionbuff, source);
    _preview.CopyFrom(other._preview, source);
}

void FashionDetailMenu::ChangeSimpleUserData(Data::SimpleUserData& data,
                                             const Config::OneShowConfig& cfg) {
    const auto table = Config::ShowTable::Instance();
    const std::uint32_t id = table ? table->ID(cfg) : 0;
    // The row's type picks the field: a type 2 row with id 57 sets fashion2 to 57 and leaves the
    // other three as they were.
    switch (cfg.type()) {
        case 1:
            data.set_fashion1(id);
            break;
        case 2:
            data.set_fashion2(id);
            break;
        case 3:
            data.set_fashion3(id);
            break;
        case 4:
            data.set_fashion4(id);
            break;
        default:
            break;
    }
}

platform::Routine FashionDetailMenu::Init(Param param) {
    GameObject* self = GetGameObject();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The stored
    // type must match exactly, so a pointer to a non-const row is refused too.
    const Config::OneShowConfig* const* row =
        param.empty() ? nullptr : std::any_cast<const Config::OneShowConfig*>(&param[0]);
    const auto table = Config::ShowTable::Instance();
    // This exit comes before the holder is hidden, so a refused parameter leaves nothing to
    // restore.
    if (!row || !*row || !table || table->ID(**row) == 0) {
        Flint::FlintLog::LogError("FashionDetailMenu: the parameter is no fashion",
                                  Flint::FlintLogType::UI);
        unpopMe();
        co_return;
    }
    auto* preview = _preview.Get(self);
    if (preview)
        preview->Init();
    const auto& holderSeam = EquipScreenSeams::Current().RaidBossViewHolder;
    if (GameObject* holder = holderSeam ? holderSeam() : nullptr) {
        holder->SetActive(false);
        viewholder = holder;
    }
    platform::WeakRef<FashionDetailMenu> menu = this;
    if (auto* close = _btnClose.Get(self))
        close->SetOnClick([menu] {
            if (menu)
                menu->CloseMenu();
        });
    if (auto* revert = _btnRevert.Get(self))
        revert->SetOnClick([menu] {
            if (menu)
                menu->RevertPlayerView();
        });
    // Both members must be set before ShowFashion, which dereferences _cfg unchecked.
    _cfg = *row;
    _simpleData = Data::UserData::Instance().ToSimpleData();
    ShowFashion();
    // param is moved only now because row points into it.
    co_await UI::MenuBase::Init(std::move(param));
}

void FashionDetailMenu::ShowFashion() {
    GameObject* self = GetGameObject();
    Data::SimpleUserData dressed = _simpleData;
    ChangeSimpleUserData(dressed, *_cfg);
    if (auto* preview = _preview.Get(self))
        preview->Show(dressed);
    _isInFashion = true;
    std::string buff;
    // With no buff, or after a failed lookup, the label is shown with empty text.
    if (const auto buffs = Config::BuffsPropertyTable::Instance(); buffs && _cfg->buff() != 0) {
        try {
            buff = buffs->GetDescriptionByIdAndLevel(_cfg->buff(), 1, 1);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what(), Flint::FlintLogType::UI);
        }
    }
    UI::Show(_fashionbuff.Get(self), true);
    UI::SetText(_fashionbuff.Get(self), buff);
    // The caption names what the next tap does, so it offers the revert while the fashion is worn.
    UI::SetText(_btnRevertAndWearLabel.Get(self), PanelParts::Says(RevertTextId));
}

void FashionDetailMenu::RevertPlayerView() {
    if (!_cfg)
        return;
    if (!_isInFashion) {
        ShowFashion();
        return;
    }
    GameObject* self = GetGameObject();
    if (auto* preview = _preview.Get(self))
        preview->Show(_simpleData);
    _isInFashion = false;
    UI::Show(_fashionbuff.Get(self), false);
    UI::SetText(_btnRevertAndWearLabel.Get(self), PanelParts::Says(TryOnTextId));
}

void FashionDetailMenu::CloseMenu() {
    if (GameObject* holder = viewholder.Get())
        holder->SetActive(true);
    // Forgetting the holder keeps a second close from activating it again.
    viewholder.Reset();
    unpopMe();
}

}  // namespace Orvex::Equipment
