// BlessSuitMenuLogic ("BlessSuitMenu"): the blessing track: the shown blessing's graph with arrows
// paging back through completed blessings, its name and set bonuses, the eight sockets of the
// current blessing, the stock of the melting currency, and the shop and conversion panels. Graphs
// exist for the shown blessing, its neighbours and the current one. Field names and menu states are
// the guide interface.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/Color.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::UI {
class ItemBox;
}

namespace Orvex::Blessings {

class BlessGraph;
class BlessSuitList;
class BlessSuitShop;
class BlessSuitSocketBox;
class ConvertSuit;

class BlessSuitMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "BlessSuitMenu";
    // Guide states.
    static constexpr std::int32_t StateChosen = 0;          // a piece was chosen in the equip list
    static constexpr std::int32_t StateUnpunched = 1;       // socket 1 not punched
    static constexpr std::int32_t StatePunchedEmpty = 2;    // socket 1 punched and empty
    static constexpr std::int32_t StateListOpen = 3;        // a socket opened the piece list
    static constexpr std::int32_t TierCaptionText = 10688;  // "{0}件套:"
    // The label under the conversion and shop buttons that says when they open.
    static constexpr const char* LockTipName = "LockTip";

    BlessSuitMenuLogic() = default;
    BlessSuitMenuLogic(const BlessSuitMenuLogic& other);
    PLATFORM_CLONABLE(BlessSuitMenuLogic)
    ~BlessSuitMenuLogic() override;

    // Set in the template.
    platform::ui::ChildRef<platform::ui::UiLabel> _blessName;
    platform::ui::ChildRef<platform::ui::UiButton> _btnReturn, _btnForge, _btnArrowLeft,
        _btnArrowRight, _btnBuy;
    std::array<platform::ui::ChildRef<BlessSuitSocketBox>, 8> _soctets;
    platform::ui::ChildRef<BlessSuitList> _suitList;
    platform::ui::ChildRef<ConvertSuit> _convert;
    std::vector<platform::ui::ChildRef<BlessGraph>> _blessGraphPrefabs;  // one per bless id
    platform::ui::ChildRef<platform::GameObject> _bless;                 // parent of the graphs
    platform::ui::ChildRef<platform::GameObject> _hideWhenFull;
    std::vector<platform::ui::ChildRef<platform::ui::UiLabel>> _tierAttributeDes, _tierAttributeNum,
        _tierAttributeLabel;
    platform::Color _colorActivated = platform::Color::White();
    platform::Color _colorInactivated = platform::Color::Gray();
    platform::ui::ChildRef<UI::ItemBox> _itemHave;
    platform::ui::ChildRef<BlessSuitShop> _blessShop;

    using UI::MenuBase::Init;
    platform::Routine Init() override;
    void ShowBlessSuitShop();
    void Forge();
    void OnEquipSuitClicked(std::int32_t index);

    void InitGraphs();
    void InstantiateGraph(std::uint32_t blessId);
    void OnGraphChange(std::uint32_t previous, std::uint32_t current);
    void VerifyCurrent(std::uint32_t blessId);
    void RemoveGraph(std::uint32_t id);

    std::uint32_t BlessId() const { return _blessId; }
    std::uint32_t Selected() const { return _currentSelected.Value(); }
    void Select(std::uint32_t blessId) { _currentSelected.SetValue(blessId); }
    // The instantiated graph of a blessing, or null.
    BlessGraph* Graph(std::uint32_t blessId) const;

    void OnDestroy() override;

private:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    void ColourTiers(std::size_t active);
    // Greys `button` and shows its lock tip while `locked`.
    void Lock(platform::ui::UiButton* button, bool locked);
    bool HasBlessing() const;

    std::uint32_t _blessId = 0;
    std::map<std::uint32_t, platform::WeakRef<BlessGraph>> _graphPrefabs;
    std::map<std::uint32_t, platform::WeakRef<BlessGraph>> _cachedGraphs;
    platform::rx::ReactiveProperty<std::uint32_t> _currentSelected{0u};
    platform::rx::Disposable _pagingDis;
    platform::rx::Disposable _suitsDis;
};

}  // namespace Orvex::Blessings
