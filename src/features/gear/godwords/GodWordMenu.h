// GodWordMenu: the vault's god-word page: the player's god words as cards on pages of four with an
// add card last, page dots and drag paging, and the selected god word's evolution and entry panels
// (or the empty view). CreateGodWord: the panel the add card opens, every suit with its creation
// cost; the system has no creation request, so choosing a suit does nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ui/widgets/VaultPage.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector2.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class UiButton;
class UiGrid;
}  // namespace platform::ui
namespace Orvex::Data {
class GodWordData;
}
namespace Orvex::UI {
class PointsGroup;
class UIPageRespring;
}  // namespace Orvex::UI

namespace Orvex::GodWords {

class GodWordBox;
class ShowGodWordEntry;
class ShowGodWordEvolve;

class CreateGodWord : public Flint::FlintBehaviour {
public:
    ~CreateGodWord() override;
    CreateGodWord() = default;
    CreateGodWord(const CreateGodWord& other);
    PLATFORM_CLONABLE(CreateGodWord)

    platform::ui::ChildRef<platform::ui::UiButton> _btnHide;
    std::vector<platform::ui::ChildRef<GodWordBox>> _godWords;  // the sample cards

    void Show();
    void Hide();
    void Create(const std::shared_ptr<Data::GodWordData>& godWord);

    void Start() override;
    void OnDestroy() override;

private:
    void FillCards();

    platform::rx::CompositeDisposable _subscriptions;
    std::vector<std::shared_ptr<Data::GodWordData>> _samples;
};

class GodWordMenu : public UI::VaultPage {
public:
    static constexpr int kPerPage = 4;

    GodWordMenu() = default;
    GodWordMenu(const GodWordMenu& other);
    PLATFORM_CLONABLE(GodWordMenu)
    ~GodWordMenu() override;

    platform::ui::ChildRef<UI::PointsGroup> _pointsGroup;
    platform::ui::ChildRef<platform::GameObject> _gridView;
    platform::ui::ChildRef<platform::GameObject> _godWordBoxPrefab;
    platform::ui::ChildRef<platform::GameObject> _haveGodWord;
    platform::ui::ChildRef<platform::GameObject> _noGodWord;
    platform::ui::ChildRef<platform::ui::UiGrid> _gridPrefab;
    platform::ui::ChildRef<CreateGodWord> _create;
    platform::ui::ChildRef<ShowGodWordEvolve> _evolve;
    platform::ui::ChildRef<ShowGodWordEntry> _entry;

    // Builds the page from the store; run again (a reopened vault), it starts from an empty page.
    void Init() override;
    void AddGodWord(const std::shared_ptr<Data::GodWordData>& godWord);
    void SwitchToBoxById(std::uint32_t id);
    void SwitchToBox(std::int32_t index);
    void OnBoxClick(const std::shared_ptr<Data::GodWordData>& godWord);
    void OnDrag(platform::GameObject* go, platform::Vector2 delta);
    void OnDragEnd(platform::GameObject* go);
    void ShowGodWord(const std::shared_ptr<Data::GodWordData>& godWord);

    // What the page shows, for its guides and tests.
    const std::vector<std::uint32_t>& SortedGodWords() const { return _sortedGodWord; }
    std::uint32_t LastSelectedId() const { return _lastSelectedId; }
    GodWordBox* Box(std::uint32_t id) const;
    int PageCount() const { return static_cast<int>(_grids.size()); }
    UI::UIPageRespring* PageSpring() const { return _pageSpring.Get(); }
    // The page (0-based) that holds the card of `id`; -1 for none.
    int PageOf(std::uint32_t id) const;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Clear();
    void ShowPageOf(std::int32_t index);
    void InstantiateGodWordBoxes();
    void InitPages();
    void UpdatePages();
    void InitPoints();
    void InstantiateGodWordBox(const std::shared_ptr<Data::GodWordData>& godWord);
    void Reposition();
    int WantedPages() const;

    int _pageCount = 0;
    int _pageWidth = 0;
    std::uint32_t _lastSelectedId = 0;
    std::vector<platform::WeakRef<platform::ui::UiGrid>> _grids;
    std::map<std::uint32_t, platform::WeakRef<GodWordBox>> _godWordBoxes;
    std::vector<std::uint32_t> _sortedGodWord;
    platform::Vector2 _dragDelta;
    platform::WeakRef<UI::UIPageRespring> _pageSpring;
    platform::rx::CompositeDisposable _subscriptions;  // the page, store and card watches
};

}  // namespace Orvex::GodWords
