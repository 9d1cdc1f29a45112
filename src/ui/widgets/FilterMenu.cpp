#include "ui/widgets/FilterMenu.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"

namespace Orvex::UI {

template <class K>
void FilterMenu::Wire(const std::vector<K>& order, const Buttons& buttons, const Marks& marks,
                      std::map<K, bool>& selection) {
    for (const K& value : order)
        selection.try_emplace(value, true);
    for (std::size_t i = 0; i < buttons.size() && i < order.size(); ++i) {
        if (!buttons[i])
            continue;
        platform::WeakRef<FilterMenu> self = this;
        const K value = order[i];
        platform::WeakRef<platform::GameObject> mark =
            i < marks.size() ? marks[i] : platform::WeakRef<platform::GameObject>();
        buttons[i]->OnClickList.Add([self, value, mark, &selection] {
            if (!self)
                return;
            bool& shown = selection[value];
            shown = !shown;
            if (mark)
                mark->SetActive(shown);
        });
    }
}

void FilterMenu::Start() {
    platform::WeakRef<FilterMenu> self = this;
    if (_btnClose)
        _btnClose->OnClickList.Add([self] {
            if (self)
                self->GetGameObject()->SetActive(false);
        });
    if (_btnConfirm)
        _btnConfirm->OnClickList.Add([self] {
            if (!self)
                return;
            if (self->_filter)
                self->_filter->SetFilterType(self->_quality, self->_element, self->_profession,
                                             self->_slot);
            self->GetGameObject()->SetActive(false);
        });
    Wire(_qualityOrder, _qualityBtns, _qualityToggles, _quality);
    Wire(_elementOrder, _elementBtns, _elementToggles, _element);
    Wire(_professionOrder, _professionBtns, _professionToggles, _profession);
    Wire(_slotOrder, _slotBtns, _slotToggles, _slot);
}

}  // namespace Orvex::UI
