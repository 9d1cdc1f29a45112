// EquipSupporterGodWordMenu: for one supporter, the god words that suit its career: sample cards of
// the career's first two suits and the owned god words of that career, strongest first. Its card
// handlers do nothing: no way of giving a supporter a god word from here exists.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/gear/SupporterCareer.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiGrid;
}  // namespace platform::ui
namespace Orvex::Data {
class GodWordData;
class SupporterData;
}  // namespace Orvex::Data

namespace Orvex::GodWords {

class GodWordBox;

class EquipSupporterGodWordMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "EquipSupporterGodWordMenu";

    EquipSupporterGodWordMenu();
    EquipSupporterGodWordMenu(const EquipSupporterGodWordMenu& other);
    PLATFORM_CLONABLE(EquipSupporterGodWordMenu)

    platform::ui::ChildRef<platform::ui::UiButton> _btnReturn;
    platform::ui::ChildRef<platform::ui::UiGrid> _grid;
    platform::ui::ChildRef<platform::GameObject> _equipGodWordPrefab;
    platform::ui::ChildRef<platform::GameObject> _noItemSprite;
    platform::ui::ChildRef<GodWordBox> _physicalBox;
    platform::ui::ChildRef<GodWordBox> _magicBox;

    using UI::MenuBase::Init;
    // The first parameter is the supporter.
    platform::Routine Init(Param param) override;
    void InstantiateBoxes();
    void InstantiateBox(const std::shared_ptr<Data::GodWordData>& godWord);
    void Create(const std::shared_ptr<Data::GodWordData>& godWord);
    void OnClick(const std::shared_ptr<Data::GodWordData>& godWord);

    // The owned god words listed, in order.
    const std::vector<std::shared_ptr<Data::GodWordData>>& Listed() const { return _listed; }

private:
    std::map<Config::SupporterCareer, bool> _profession;
    std::shared_ptr<Data::SupporterData> _supporter;
    std::vector<std::shared_ptr<Data::GodWordData>> _samples;
    std::vector<std::shared_ptr<Data::GodWordData>> _listed;
    std::vector<platform::WeakRef<GodWordBox>> _cards;
};

}  // namespace Orvex::GodWords
