// ConvertSuit: the conversion panel of the blessing suit screen: three rare pieces (1000 of the
// melting currency) or one epic piece (500) of the blessing become a chosen epic piece that the
// player neither holds nor wears. The material slots take pieces from a pool that mirrors the bag.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "features/gear/blessings/BlessPieces.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::Blessings {

class BlessSuitList;
class BlessSuitSocketBox;

class ConvertSuit : public Flint::FlintBehaviour {
public:
    static constexpr std::int32_t SucceededText = 10731;  // "转换成功"

    ConvertSuit() = default;
    ConvertSuit(const ConvertSuit& other);
    PLATFORM_CLONABLE(ConvertSuit)

    // Set in the template.
    platform::ui::ChildRef<platform::ui::UiButton> _btnClose, _btnOneKeyAdd, _btnConvert;
    std::vector<platform::ui::ChildRef<BlessSuitSocketBox>> _suitsToForge;  // slot 0 first
    platform::ui::ChildRef<BlessSuitSocketBox> _targetSuit;
    platform::ui::ChildRef<platform::ui::UiLabel> _convertCost;
    platform::ui::ChildRef<platform::GameObject> _effectRare, _effectEpic;
    float _playEffectTime = 1.5f;  // seconds, on the unscaled clock

    void Init(BlessSuitList* suitList);
    void Show(std::uint32_t blessId);
    void Refresh();
    void OneKeyAdd();
    void SelectSuit(std::uint32_t id, BlessSuitSocketBox* box);
    void SelectTargetSuit(std::uint32_t id, BlessSuitSocketBox* box);
    void PopSelectSuitList(BlessSuitSocketBox* box);
    void PopSelectTargetList(BlessSuitSocketBox* box);
    platform::Routine TryConvert();
    platform::Routine PlaySuccessEffect(platform::GameObject* effect);

    const std::optional<SuitPool>& Pool() const { return _allSuits; }
    const std::vector<std::uint32_t>& EpicSuitsAlreadyHave() const { return _epicSuitsAlreadyHave; }
    std::vector<BlessSuitSocketBox*> Slots() const;
    BlessSuitSocketBox* Target() const;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    void ShowPanel(bool shown);
    // The panel shown in place of the list; false (nothing changed) without a box.
    bool BackFromList(const BlessSuitSocketBox* box);
    void ClearSlots();
    bool AllSlotsFilled() const;
    void UpdateConvertButton();
    // The first epic piece of the blessing neither held nor worn (0 when none) into the target.
    void ProposeTarget();
    void SetCost(std::int32_t cost);
    // Hides the panel and makes the list's actions: `choose` for the box, the panel back on close;
    // null (nothing changed) without a list or box.
    BlessSuitList* OpenList(BlessSuitSocketBox* box,
                            void (ConvertSuit::*choose)(std::uint32_t, BlessSuitSocketBox*),
                            std::function<void(std::uint32_t)>& onChoose,
                            std::function<void()>& onClose);

    platform::WeakRef<BlessSuitList> _suitList;
    std::optional<SuitPool> _allSuits;
    std::vector<std::uint32_t> _epicSuitsAlreadyHave;
    std::uint32_t _blessId = 0;
};

}  // namespace Orvex::Blessings
