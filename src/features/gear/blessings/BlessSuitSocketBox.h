// BlessSuitSocketBox: one socket of the current blessing on the blessing suit screen (locked with its
// punch price, or open, empty or holding a piece, with punch, equip and change buttons), and one
// material or target slot of the conversion panel, which holds a piece of its own taken from the
// panel's pool.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/widgets/ItemBox.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneBless;
}

namespace Orvex::Blessings {

class SuitPool;

class BlessSuitSocketBox : public UI::ItemBox {
public:
    static constexpr std::int32_t PunchQuestionText = 10689;  // "是否花费{0}银星砂解锁祝福槽位?"

    using SocketClick = std::function<void(std::int32_t index)>;
    using SlotClick = std::function<void(BlessSuitSocketBox* box)>;

    BlessSuitSocketBox() = default;
    BlessSuitSocketBox(const BlessSuitSocketBox& other);
    PLATFORM_CLONABLE(BlessSuitSocketBox)
    ~BlessSuitSocketBox() override;

    // Set in the template; each may be absent but _btnChange (and _btnEquip in socket mode).
    platform::ui::ChildRef<platform::GameObject> _unlockGo, _lockedGo;
    platform::ui::ChildRef<platform::GameObject> _haveSuitGo, _noSuitGo;
    platform::ui::ChildRef<platform::GameObject> _redPoint;
    platform::ui::ChildRef<platform::GameObject> _lockGo;
    platform::ui::ChildRef<platform::ui::UiButton> _btnPunch, _btnEquip, _btnChange;
    platform::ui::ChildRef<platform::ui::UiLabel> _unlockCost;
    platform::ui::ChildRef<platform::ui::UiSprite> _iconPlus;

    using UI::ItemBox::SetDescription;
    // Socket mode: socket `index` of blessing `blessId`, following the player's state.
    void SetDescription(std::int32_t index, std::uint32_t blessId, SocketClick onEquipSuitClicked);
    // Slot mode: holds `suitId` (0 empties it); with a pool the old piece goes back and the new
    // one is taken. A locked box ignores it.
    void SetDescription(std::uint32_t suitId, SlotClick onClick, SuitPool* allSuits);

    bool Lock() const { return _locked; }
    void Lock(bool locked) { SetLock(locked); }
    void SetLock(bool locked);
    std::uint32_t SuitID() const { return _suitId; }
    std::int32_t Index() const { return _index; }

    void ShowUnlock(bool isUnlock);
    void ShowSuit(std::uint32_t suitId);
    platform::Routine OnPunchClick(std::uint64_t cost);
    // Watches whether a fitting piece up to that rank is held: the red point and the equip button.
    void SubscribeSuitCount(std::uint32_t currentRank);

    void OnDestroy() override;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    std::uint64_t PunchPrice() const;

    bool _locked = false;
    const Config::OneBless* _blessCfg = nullptr;
    std::int32_t _index = 0;
    SocketClick _onEquipSuitClicked;
    std::uint32_t _suitId = 0;
    platform::rx::Disposable _suitCountObserver;
    platform::rx::CompositeDisposable _watches;  // socket mode: the mask and the socket's piece
};

}  // namespace Orvex::Blessings
