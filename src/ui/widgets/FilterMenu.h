// FilterMenu: the filter panel of a sortable list: quality, element, profession and slot toggles whose
// selection, kept while the panel lives, goes to the list's sorter on confirm.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/widgets/ISorterAndFilter.h"

namespace platform::ui {
class UiButton;
}

namespace Orvex::UI {

class FilterMenu : public Flint::FlintBehaviour {
public:
    using Buttons = std::vector<platform::WeakRef<platform::ui::UiButton>>;
    using Marks = std::vector<platform::WeakRef<platform::GameObject>>;

    FilterMenu() = default;
    // A copy's buttons and marks below its own object are the copy's (found again when it starts).
    FilterMenu(const FilterMenu& other);
    PLATFORM_CLONABLE(FilterMenu)

    void Init(ISorterAndFilter* filter) { _filter = filter; }
    void Start() override;

    std::vector<std::uint32_t> _qualityOrder;
    std::vector<std::uint32_t> _slotOrder;
    std::vector<Config::ElementType> _elementOrder;
    std::vector<Config::SupporterCareer> _professionOrder;
    Buttons _qualityBtns, _elementBtns, _professionBtns, _slotBtns;
    Marks _qualityToggles, _elementToggles, _professionToggles, _slotToggles;
    platform::WeakRef<platform::ui::UiButton> _btnClose;
    platform::WeakRef<platform::ui::UiButton> _btnConfirm;

    const std::map<std::uint32_t, bool>& Quality() const { return _quality; }
    const std::map<Config::ElementType, bool>& Element() const { return _element; }

private:
    template <class K>
    void Wire(const std::vector<K>& order, const Buttons& buttons, const Marks& marks,
              std::map<K, bool>& selection);

    // Binds the copied parts to the copy's own objects.
    void RebindCopiedParts();

    // The paths of the parts below the copied object, in field order (empty: none, or elsewhere).
    std::vector<std::string> _copiedPaths;
    std::map<std::uint32_t, bool> _quality;
    std::map<Config::ElementType, bool> _element;
    std::map<Config::SupporterCareer, bool> _profession;
    std::map<std::uint32_t, bool> _slot;
    ISorterAndFilter* _filter = nullptr;
};

}  // namespace Orvex::UI
