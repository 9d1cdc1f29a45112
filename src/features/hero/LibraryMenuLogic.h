// LibraryMenuLogic ("LibraryMenu"): building 5's function menu with three pages: the skill slots
// (choosing, swapping by drag, raising and giving runes), learning (one cell per skill not learned,
// in unlock order) and rune research (one page cell per learned skill with runes, its runes, one
// research at a time with its countdown and early finish). Slot changes stay local until the menu
// closes, which sends the assignment. Guides find its widgets by the field names kept here.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Event.h"
#include "platform/base/TimeSpan.h"
#include "platform/base/Vector2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/Color.h"
#include "ui/widgets/TabFunctionMenu.h"

namespace platform::ui {
class UiButton;
class UiLabel;
class UiWidget;
}  // namespace platform::ui
namespace Orvex::UI {
class MultiPageView;
}
namespace Orvex::Data {
class BuildingData;
class RuneData;
class SkillData;
}  // namespace Orvex::Data
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Hero {

class AllotSkillBox;
class AllotSkillMenu;
class RuneBox;
class RuneDetailRow;
class SkillBox;
class SkillLearnBox;

// Awaits the purchase gate for `cost` of `item`, then runs `send` with the request client when it
// answered true.
platform::Routine PayThenSend(platform::WeakRef<UI::MenuBase> menu, std::uint32_t item,
                              std::int64_t cost, std::function<void(Net::OXRestClient&)> send);

class LibraryMenuLogic : public UI::TabFunctionMenu {
public:
    template <class T>
    using Ref = platform::ui::ChildRef<T>;

    static constexpr const char* MenuName = "LibraryMenu";
    static constexpr std::int32_t TabGroup = 5;  // the group of the library's own tabs
    static constexpr std::uint32_t kPageItem = 100005;
    static constexpr std::uint32_t kCoinItem = 100002;
    static constexpr std::int32_t kArtifactNoSkillText = 10756;
    static constexpr std::int32_t kLearnSound = 6;

    LibraryMenuLogic() = default;
    LibraryMenuLogic(const LibraryMenuLogic& other);
    PLATFORM_CLONABLE(LibraryMenuLogic)

    // The open library, if any.
    static LibraryMenuLogic* Open();

    using UI::TabFunctionMenu::Init;
    platform::Routine Init() override;
    void onStart() override {}
    using UI::TabFunctionMenu::unpopMe;
    // Every close runs it, a close of all menus at once included.
    void unpopMe(bool cached) override;
    void OnMenuFocusChange(bool isCurrentFocus) override;
    void OnAwake() override;
    void OnDestroy() override;
    const platform::OperationTable* Operations() const override;

    // Learning.
    void InitSkillLearnAndUpgradeFunction();
    void InstantiateSkillBoxes();
    void Resort();
    bool SkillSort(const SkillLearnBox& x, const SkillLearnBox& y) const;
    void LearnSkill(std::uint32_t id);
    void UpgradeSkill(std::uint32_t id);
    bool canResearch() const;
    const std::map<std::uint32_t, platform::WeakRef<SkillLearnBox>>& ShowedSkills() const {
        return showedSkills;
    }

    // Allotment.
    void InitAllotSkillFunction();
    void SelectSkill(int index);
    void RefreshSelect();
    void UpdateRuneAllot(const std::shared_ptr<Data::SkillData>& sd);
    void ShowOneRune(RuneBox* cell, std::uint32_t id, const std::shared_ptr<Data::SkillData>& sd);
    void UpdateRuneFrame(const std::shared_ptr<Data::SkillData>& sd);
    // Swaps two slots named "Skill1" to "Skill3" when both hold a skill.
    void Exchange(const std::string& name1, const std::string& name2);
    int Selected() const { return selected; }
    AllotSkillBox* Slot(int k) const;
    platform::GameObject* AllotPage() const;

    // Rune research.
    void InitRuneResearchFunction();
    void InitPages();
    void InstantiateRuneBox(std::uint32_t skillId);
    void ClearRuneResearch();
    void RefreshRuneUI(std::uint32_t skillId);
    void ShowRuneResearch(std::uint32_t runeId);
    void SetTimeCounter();
    void OnDrag(platform::GameObject* go, platform::Vector2 delta);
    void OnDragEnd(platform::GameObject* go);
    void PageLeft();
    void PageRight();
    void StartResearch();
    void StartFinish();
    std::int32_t DiamondCost() const { return diamondCost; }
    std::uint32_t CurrentSelectedRune() const { return currentSelectedRune->Value(); }
    const std::vector<std::uint32_t>& ShowedRuneIds() const { return showedRuneIds; }
    RuneBox* ResearchCell(std::size_t i) const;
    RuneBox* PageCell(std::uint32_t skillId) const;
    static std::string TimeSpanToText(const platform::TimeSpan& span);
    // 30 per started half hour of `left`.
    static std::int32_t FinishCost(const platform::TimeSpan& left);

    // Guide targets (names fixed).
    platform::WeakRef<platform::ui::UiButton> TabStudy;
    platform::WeakRef<platform::ui::UiButton> btnChange03;
    platform::WeakRef<platform::ui::UiButton> btnGuideStudy;
    platform::WeakRef<platform::ui::UiButton> TabSelect;

    Ref<platform::GameObject> Study;
    Ref<platform::GameObject> Research;
    Ref<platform::GameObject> SkillContainer;
    Ref<SkillLearnBox> SkillBoxPrefab;
    Ref<RuneBox> RuneBoxPrefab;
    Ref<platform::GameObject> CommonMenu;
    Ref<platform::GameObject> CommonMenuCloseBtn;
    Ref<platform::GameObject> BtnRuneDetail;
    Ref<platform::ui::UiLabel> CurrentSkillBookPage;
    Ref<platform::ui::UiButton> btnResearch;
    Ref<platform::ui::UiButton> btnArrowLeft;
    Ref<platform::ui::UiButton> btnArrowRight;
    Ref<platform::ui::UiButton> btnSelect;
    Ref<platform::ui::UiButton> btnFinish;
    Ref<AllotSkillBox> Skill1;
    Ref<AllotSkillBox> Skill2;
    Ref<AllotSkillBox> Skill3;
    Ref<AllotSkillBox> ArtifactSkill;
    Ref<AllotSkillMenu> ChooseSkillWindow;
    Ref<UI::MultiPageView> RunePageView;
    Ref<RuneDetailRow> AllotRune;
    platform::Color RuneDescriptionParamColor{1, 1, 1, 1};
    platform::Color ColorInsufficient{1, 0, 0, 1};
    platform::Color ColorSufficient{1, 1, 1, 1};
    Ref<platform::ui::UiWidget> AllotSkill;
    Ref<platform::GameObject> allotSkillContainer;
    std::vector<Ref<RuneBox>> researchRuneBoxes;
    Ref<platform::ui::UiLabel> researchCostLabel;
    std::vector<Ref<SkillBox>> artifactSkillBoxs;
    Ref<platform::GameObject> itemHave;
    Ref<platform::GameObject> noSkillItem;

    platform::Event<std::uint32_t> OnLibraryLevelChange;
    platform::Event<std::int64_t> OnPageChange;
    platform::Event<int, std::shared_ptr<Data::SkillData>> OnSkillAdd;
    platform::Event<bool> OnRuneSystemUnlock;

private:
    template <class T>
    T* Part(const Ref<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    void OnRuneTabClick(const std::function<void()>& previous);
    void ResearchState(const std::shared_ptr<Data::RuneData>& running);
    void ArtifactDisplay(std::uint32_t artifactId);
    void LayoutSlots(int index, bool withRow);
    void SwitchOff(std::int32_t redPoint, bool persist);
    // Selects the page cell at entry(index of the selected one, cells per page), kept in range.
    void SelectOnPage(const std::function<int(int index, int perPage)>& entry);

    std::map<std::uint32_t, platform::WeakRef<SkillLearnBox>> showedSkills;
    std::map<std::uint32_t, platform::WeakRef<RuneBox>> showedSkillsWithRune;
    std::vector<std::uint32_t> showedRuneIds;
    platform::rx::Disposable timeCounter;
    std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>> currentSelectedRune =
        std::make_shared<platform::rx::ReactiveProperty<std::uint32_t>>(0);
    platform::Vector2 dragDelta{};
    std::shared_ptr<Data::BuildingData> library;
    int selected = 0;
    bool skillBoxInitialized = false;
    std::uint32_t lastSelected = 0;
    platform::DateTime targetTime;
    platform::TimeSpan researchTime;
    std::int32_t diamondCost = 0;
    platform::rx::CompositeDisposable subscriptions;
};

}  // namespace Orvex::Hero
