// BlessSuitList: the panel listing blessing pieces: those that fit a socket (to wear, or the worn one
// to take off), those that can go into a conversion slot, and the top-quality pieces that can be
// chosen as the conversion target. The current piece, when there is one, sits on top above the grid.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Blessings {

class BlessSuitDescriptionBox;
class SuitPool;

class BlessSuitList : public Flint::FlintBehaviour {
public:
    static constexpr float TopGap = 10;  // between the top widget's place and the current piece

    using Select = std::function<void(std::uint32_t id)>;

    BlessSuitList() = default;
    BlessSuitList(const BlessSuitList& other);
    PLATFORM_CLONABLE(BlessSuitList)

    // Set in the template.
    platform::ui::ChildRef<platform::ui::UiButton> _btnClose;
    platform::ui::ChildRef<platform::GameObject> _cacheList;
    platform::ui::ChildRef<platform::GameObject> _suitDescriptionPrefab;
    platform::ui::ChildRef<platform::GameObject> _noBlessTip;
    platform::ui::ChildRef<platform::ui::UiGrid> _suitGrid;
    platform::ui::ChildRef<platform::ui::UiWidget> _topWidget;

    void Init();
    void PrepareBoxes(int count);
    // Socket `index`: the worn piece on top (to take off), the other fitting pieces held below.
    void InitBlessEquipList(std::uint32_t blessId, std::int32_t index,
                            std::function<void()> onClose);
    void InitSelectBlessSuitList(const SuitPool& allSuits, std::uint32_t current,
                                 Select selectCallback, std::function<void()> onClose);
    void InitSelectTargetList(std::uint32_t blessId, const std::vector<std::uint32_t>& have,
                              std::uint32_t current, Select selectCallback,
                              std::function<void()> onClose);
    void EquipSuit(std::uint32_t id);
    void UnequipSuit(std::uint32_t id);

    // The boxes in use, the current piece's first when there is one.
    std::vector<BlessSuitDescriptionBox*> Boxes() const;
    BlessSuitDescriptionBox* TopBox() const { return _hasTop ? Box(0) : nullptr; }

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    BlessSuitDescriptionBox* Box(int i) const;
    // Boxes for the candidates (and the current piece on top); `fill` draws box i.
    void Layout(bool withCurrent, int candidates,
                const std::function<void(BlessSuitDescriptionBox&, int)>& fill);

    std::vector<platform::WeakRef<BlessSuitDescriptionBox>> _cachedBoxes;
    std::function<void()> _onClose;
    int _used = 0;
    bool _hasTop = false;
};

}  // namespace Orvex::Blessings
