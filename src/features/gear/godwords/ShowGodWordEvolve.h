// ShowGodWordEvolve: the evolution panel of one god word: title with level, the attributes it
// grants now, and the full-level view or the evolve view with the condition that still blocks it
// (followed while all six slots are filled, as the vault's level may lift it).
// GodWordDetailMenu ("SupporterGodWordMenu"): that panel and the entry panel of the god word given
// at opening, with a return button.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Data {
class GodWordData;
}
namespace Orvex::UI {
class AttributeEntry;
}

namespace Orvex::GodWords {

class ShowGodWordEntry;

class ShowGodWordEvolve : public Flint::FlintBehaviour {
public:
    ~ShowGodWordEvolve() override;
    ShowGodWordEvolve() = default;
    ShowGodWordEvolve(const ShowGodWordEvolve& other);
    PLATFORM_CLONABLE(ShowGodWordEvolve)

    platform::ui::ChildRef<platform::ui::UiLabel> _title;
    platform::ui::ChildRef<platform::ui::UiLabel> _evolveCondition;
    platform::ui::ChildRef<platform::GameObject> _evolveGo;
    platform::ui::ChildRef<platform::GameObject> _fullLevelGo;
    platform::ui::ChildRef<platform::GameObject> _attributePrefab;
    platform::ui::ChildRef<platform::ui::UiGrid> _grid;
    platform::ui::ChildRef<platform::ui::UiButton> _btnEvolve;

    // Without a god word the panel keeps what it showed.
    void Show(const std::shared_ptr<Data::GodWordData>& godWord);
    void UpdateUI(const std::shared_ptr<Data::GodWordData>& godWord);

    void OnDestroy() override;

private:
    void ShowAttributes(const Data::GodWordData& godWord);
    void ShowCondition(const std::shared_ptr<Data::GodWordData>& godWord);

    platform::rx::Disposable _levelDis;
    platform::rx::Disposable _vaultDis;
    std::vector<platform::WeakRef<UI::AttributeEntry>> _entries;
};

class GodWordDetailMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "SupporterGodWordMenu";

    GodWordDetailMenu() = default;
    GodWordDetailMenu(const GodWordDetailMenu& other);
    PLATFORM_CLONABLE(GodWordDetailMenu)

    platform::ui::ChildRef<ShowGodWordEvolve> _evolve;
    platform::ui::ChildRef<ShowGodWordEntry> _entry;
    platform::ui::ChildRef<platform::ui::UiButton> _btnReturn;

    using UI::MenuBase::Init;
    // The first parameter, when it is a god word, is shown; anything else leaves both panels empty.
    platform::Routine Init(Param param) override;
    void ShowGodWord(const std::shared_ptr<Data::GodWordData>& godWord);
};

}  // namespace Orvex::GodWords
