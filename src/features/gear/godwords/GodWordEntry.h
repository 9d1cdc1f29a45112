// The entry panel of a god word: its six slots (ShowGodWordEntry), an entry item cell
// (GodWordEntryBox), a slot's pop-up with insert and get (GodWordEntryDetail), and the source panel
// of an entry item (GodWordEntryApproach): crafting it from materials, or where it drops, with the
// path of items followed to get there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"
#include "ui/widgets/ItemBox.h"

namespace platform::ui {
class UiButton;
class UiGrid;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class GodWordDropOut;
class OneGodWordEntry;
}  // namespace Orvex::Config
namespace Orvex::Data {
class GodWordData;
}
namespace Orvex::UI {
class AttributeEntry;
class RaidBox;
class UIJointCenter;
}  // namespace Orvex::UI

namespace Orvex::GodWords {

using GodWordRef = std::shared_ptr<Data::GodWordData>;

// The entry item of slot `index` (0-5) at the god word's level; throws the tables' errors for a
// missing suit or level row.
std::uint32_t SlotEntry(const Data::GodWordData& godWord, std::int32_t index);
inline bool IsSlot(std::int32_t index) {
    return index >= 0 && index < 6;
}

class GodWordEntryBox : public UI::ItemBox {
public:
    ~GodWordEntryBox() override;
    using Click = std::function<void(const GodWordRef&, std::int32_t)>;

    GodWordEntryBox() = default;
    GodWordEntryBox(const GodWordEntryBox& other);
    PLATFORM_CLONABLE(GodWordEntryBox)

    platform::ui::ChildRef<platform::GameObject> _addGo;  // "can insert"
    platform::ui::ChildRef<platform::GameObject> _selectFrame;
    std::string _countFormat = "{0}";
    std::vector<platform::ui::ChildRef<UI::AttributeEntry>> _attributes;

    // Slot view: the slot's entry item, white when inserted, cyan with the add mark while one is
    // held when empty. An index outside 0-5 is ignored.
    void SetDescription(const GodWordRef& godWord, std::int32_t index, Click onClick);
    // Item view: the item, its buffs on the rows and the held count.
    using UI::ItemBox::SetDescription;
    void SetDescription(std::uint32_t itemid) override;
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);

    void OnDestroy() override;

private:
    void ShowBuffs(std::uint32_t itemid);

    bool _selected = false;
    platform::rx::Disposable _itemDis;
};

class GodWordEntryApproach;

class GodWordEntryDetail : public Flint::FlintBehaviour {
public:
    ~GodWordEntryDetail() override;
    GodWordEntryDetail() = default;
    GodWordEntryDetail(const GodWordEntryDetail& other);
    PLATFORM_CLONABLE(GodWordEntryDetail)

    platform::ui::ChildRef<GodWordEntryBox> _entryBox;
    platform::ui::ChildRef<platform::ui::UiButton> _btnInsert;
    platform::ui::ChildRef<platform::ui::UiButton> _btnGet;
    platform::ui::ChildRef<platform::GameObject> _trigger;
    platform::ui::ChildRef<GodWordEntryApproach> _approach;

    // Without a god word or with an index outside 0-5 the detail stays as it was.
    void SetDesciption(const GodWordRef& godWord, std::int32_t index);
    void Hide();

    void OnDestroy() override;

private:
    platform::rx::Disposable _itemDis;
};

class GodWordEntryApproach : public Flint::FlintBehaviour {
public:
    GodWordEntryApproach() = default;
    GodWordEntryApproach(const GodWordEntryApproach& other);
    PLATFORM_CLONABLE(GodWordEntryApproach)

    platform::ui::ChildRef<GodWordEntryBox> _entryBox;
    platform::ui::ChildRef<platform::GameObject> _trigger;
    std::vector<platform::ui::ChildRef<GodWordEntryBox>> _entries;  // the path cells
    platform::ui::ChildRef<GodWordEntryDetail> _detail;
    platform::ui::ChildRef<platform::GameObject> _compoundGo;
    platform::ui::ChildRef<platform::GameObject> _approachGo;
    platform::ui::ChildRef<UI::ItemBox> _target;
    std::vector<platform::ui::ChildRef<UI::ItemBox>> _sources;
    platform::ui::ChildRef<UI::UIJointCenter> _center;
    platform::Color _normalColor = platform::Color::White();
    platform::Color _insufficientColor = platform::Color::Red();
    platform::ui::ChildRef<platform::ui::UiButton> _btnCompound;
    platform::ui::ChildRef<platform::ui::UiSprite> _lineLeft;
    platform::ui::ChildRef<platform::ui::UiSprite> _lineRight;
    platform::ui::ChildRef<platform::ui::UiGrid> _raidGrid;
    platform::ui::ChildRef<platform::GameObject> _raidBoxPrefab;

    // Follows `id`: a step already on the path cuts the path back to it; a full path takes no step.
    void Show(std::uint32_t id);
    void Hide();
    // One step back; from the first step back to the detail.
    void Back();
    void ShowCompound(const Config::OneGodWordEntry& cfg);
    void ShowApproach(const Config::OneGodWordEntry& cfg);
    // Route 190 (the raids) for a raid drop, else 210 (the guild boss).
    static void GoToRaid(const Config::GodWordDropOut& dropOut);

    const std::vector<std::uint32_t>& Path() const { return _showedItem; }

private:
    std::vector<std::uint32_t> _showedItem;
    std::vector<platform::WeakRef<UI::RaidBox>> _showedRaidBoxs;
};

class ShowGodWordEntry : public Flint::FlintBehaviour {
public:
    ~ShowGodWordEntry() override;
    ShowGodWordEntry() = default;
    ShowGodWordEntry(const ShowGodWordEntry& other);
    PLATFORM_CLONABLE(ShowGodWordEntry)

    std::vector<platform::ui::ChildRef<GodWordEntryBox>> _entries;  // six, in slot order
    platform::ui::ChildRef<GodWordEntryDetail> _detail;
    // The detail's source panel; the panel ties the two to each other before the detail opens, as
    // a copy of the menu keeps their references to each other pointing at the template's.
    platform::ui::ChildRef<GodWordEntryApproach> _approach;

    // Shows the god word's slots now and again on each change of its level or a slot.
    void Show(const GodWordRef& godWord);
    void UpdateUI(const GodWordRef& godWord);
    void ShowDetail(const GodWordRef& godWord, std::int32_t index);

    void OnDestroy() override;

private:
    platform::rx::Disposable _levelDis;
};

}  // namespace Orvex::GodWords
