/*
 * Runs a filter panel in which each wired button flips one entry of a selection map together with
 * its mark, and confirming passes the four maps to the filter before the panel hides. When a panel
 * is cloned, the copy constructor notes where its buttons and marks sat below the source object,
 * and Start turns those paths into the clone's own children before it attaches handlers. Recording
 * and rebinding both go through EachPart, whose fixed order ties a path to its part.
 */
#include "ui/widgets/FilterMenu.h"

#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"

namespace Orvex::UI {
namespace {

// The child path from `root` down to `target`; empty when it lies elsewhere (or is none).
std::string PathBelow(const platform::GameObject* root, const platform::GameObject* target) {
    // Climbs from the target and puts each name in front: a "Btn" inside "Row" gives "Btn", then
    // "Row/Btn", until root is met. A target that is root itself also ends up empty.
    std::string path;
    for (const platform::GameObject* o = target; o != nullptr;) {
        if (o == root)
            return path.empty() ? std::string() : path;
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
        platform::Transform* parent = o->GetTransform()->Parent();
        o = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return {};
}

template <class T>
const platform::GameObject* ObjectOf(const platform::WeakRef<T>& ref) {
    if constexpr (std::is_same_v<T, platform::GameObject>)
        return ref.Get();
    else
        return ref ? ref->GetGameObject() : nullptr;
}

// Every part of the panel in one order, for the copy's rebinding.
template <class Menu, class Visit>
void EachPart(Menu& menu, Visit&& visit) {
    // The visiting order is a contract: one path is recorded per visit, empty ones included, so
    // the nth path belongs to the nth part. A part added here takes part in both passes.
    for (auto* buttons :
         {&menu._qualityBtns, &menu._elementBtns, &menu._professionBtns, &menu._slotBtns})
        for (auto& button : *buttons)
            visit(button);
    for (auto* marks : {&menu._qualityToggles, &menu._elementToggles, &menu._professionToggles,
                        &menu._slotToggles})
        for (auto& mark : *marks)
            visit(mark);
    visit(menu._btnClose);
    visit(menu._btnConfirm);
}

}  // namespace

FilterMenu::FilterMenu(const FilterMenu& other)
    : Flint::FlintBehaviour(other),
      _qualityOrder(other._qualityOrder),
      _slotOrder(other._slotOrder),
      _elementOrder(other._elementOrder),
      _professionOrder(other._professionOrder),
      _qualityBtns(other._qualityBtns),
      _elementBtns(other._elementBtns),
      _professionBtns(other._professionBtns),
      _slotBtns(other._slotBtns),
      _qualityToggles(other._qualityToggles),
      _elementToggles(other._elementToggles),
      _professionToggles(other._professionToggles),
      _slotToggles(other._slotToggles),
      _btnClose(other._btnClose),
      _btnConfirm(other._btnConfirm),
      _quality(other._quality),
      _element(other._element),
      _profession(other._profession),
      _slot(other._slot),
      _filter(other._filter) {
    // The copied references still point at the source's children at this stage, so the paths are
    // measured from the source's object.
    const platform::GameObject* from = other.GetGameObject();
    EachPart(other, [this, from](const auto& part) {
        _copiedPaths.push_back(PathBelow(from, ObjectOf(part)));
    });
}

void FilterMenu::RebindCopiedParts() {
    if (_copiedPaths.empty())
        return;
    std::size_t at = 0;
    platform::GameObject* root = GetGameObject();
    EachPart(*this, [this, root, &at](auto& part) {
        // The conditional yields a temporary string, whose life this reference extends to the end
        // of the visit.
        const std::string& path = at < _copiedPaths.size() ? _copiedPaths[at] : std::string();
        ++at;
        if (path.empty())
            return;
        // A path that no longer leads anywhere clears the reference, so the copy does not keep
        // pointing at the source's part.
        platform::GameObject* found = root->Find(path);
        using Ref = std::decay_t<decltype(part)>;
        if constexpr (std::is_same_v<Ref, platform::WeakRef<platform::GameObject>>)
            part = found;
        else
            part = found != nullptr ? found->GetComponent<platform::ui::UiButton>() : nullptr;
    });
    _copiedPaths.clear();
}

template <class K>
void FilterMenu::Wire(const std::vector<K>& order, const Buttons& buttons, const Marks& marks,
                      std::map<K, bool>& selection) {
    // Existing choices, such as those taken over from a copied panel, are kept; new values start
    // as shown. Values without a button get an entry too.
    for (const K& value : order)
        selection.try_emplace(value, true);
    // Buttons and values pair up by index and the shorter list ends the loop: five values with
    // three buttons give three handlers but five map entries.
    for (std::size_t i = 0; i < buttons.size() && i < order.size(); ++i) {
        if (!buttons[i])
            continue;
        platform::WeakRef<FilterMenu> self = this;
        const K value = order[i];
        platform::WeakRef<platform::GameObject> mark =
            i < marks.size() ? marks[i] : platform::WeakRef<platform::GameObject>();
        // The map is a member of this menu captured by reference, so the self check has to come
        // before it is touched.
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
    // Has to run first: handlers go onto whatever the references hold, and in an unbound copy
    // those are still the source's buttons.
    RebindCopiedParts();
    platform::WeakRef<FilterMenu> self = this;
    // Closing does not undo flips made since the last confirm; they stay in the maps and go out
    // with the next one.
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
