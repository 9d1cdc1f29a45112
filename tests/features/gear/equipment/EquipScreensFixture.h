// The equipment screens on a UI root without a server: the widget fixture's tables plus the gem
// sockets, unlock conditions and ticket prices, the screens registered, pieces put into the store
// by hand, and the texts of the floating bar and the common dialog.
#pragma once

#include <memory>
#include <string>

#include "EquipWidgetFixture.h"
#include "data/gear/GemPositionTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "features/gear/equipment/EquipScreenLayouts.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "platform/engine/GameObject.h"
#include "state/records/EquipData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/FloatingBarMenu.h"
#include "ui/popups/UIPopMenuManager.h"

namespace Orvex::Equipment::Test {

class EquipScreensFixture : public EquipWidgetFixture {
protected:
    void SetUp() override {
        EquipWidgetFixture::SetUp();
        tables.LoadSample<Config::GemPositionTable>();
        tables.LoadSample<Config::UnlockConditionsTable>();
        tables.LoadSample<Config::VipTable>();
        tables.LoadSample<Config::TicketConfigTable>();
        EquipScreenLayouts::RegisterAll();
        EquipScreenSeams::Reset();
    }
    void TearDown() override {
        EquipScreenSeams::Reset();
        EquipWidgetFixture::TearDown();
    }

    // A piece in the store's owned collection (not worn).
    static std::shared_ptr<Data::EquipData> Own(std::uint32_t id, std::uint32_t eid,
                                                std::uint32_t level = 1,
                                                std::uint32_t dropLevel = 0) {
        auto piece = std::make_shared<Data::EquipData>();
        piece->SetID(id);
        piece->SetEID(eid);
        piece->SetLevel(level);
        piece->SetDropLevel(dropLevel);
        UserData::Instance().Equips()->Add(piece);
        return piece;
    }
    static void Wear(int slot, const std::shared_ptr<Data::EquipData>& piece) {
        UserData::Instance().Equip(slot)->SetValue(piece);
    }
    static std::string Says(std::int32_t id) {
        return UI::TranslationManager::GetTransResultById(id);
    }
    static std::string TextAt(const platform::GameObject* root, const char* path) {
        platform::GameObject* go = root ? root->Find(path) : nullptr;
        auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    static std::string BarText() {
        UI::FloatingBarMenu* bar = UI::UIPopMenuManager::Instance().FloatingBar();
        return bar ? TextAt(bar->GetGameObject(), "Content") : "<none>";
    }
    std::string DialogText() const {
        auto* dialog = Global->getMenu<UI::CommonMenuLogic>();
        return dialog ? TextAt(dialog->GetGameObject(), "Content") : "<none>";
    }
};

}  // namespace Orvex::Equipment::Test
