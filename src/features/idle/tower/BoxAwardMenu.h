// BoxAwardMenuLogic ("BoxAwardMenu", battle group): opens the tower character's box of the smallest
// id and lets the player take one offered entry or decline the offer for experience. Seven layers,
// one shown at a time: artifact, skill and supporter boxes each have a replaceable layer (every slot
// is filled, so taking replaces one, with target widgets and the experience tip) and an unreplaceable
// one (a free slot, or only the default weapon), and rune boxes one layer. A layer sends the opening
// of its box and closes the menu (cached) on any reply; the layers keep their last chosen offer
// position to the next opening. Take and decline send on every tap: the interactive call's wait
// menu covers the time until the reply. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui
namespace Orvex::Data {
class ArtifactData;
class SkillData;
class SupporterData;
class TowerBoxData;
}  // namespace Orvex::Data
namespace Orvex::Hero {
class RuneBox;
class SelectReplacableLineLogic;
class SelectableSkillBox;
}  // namespace Orvex::Hero
namespace Orvex::Supporters {
class SupporterBoxTavern;
}
namespace Orvex::Artifacts {
class ArtifactBox;
}
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Tower {

// What every layer shares: the box shown, the chosen offer position, take and decline.
class BoxLayer : public Flint::FlintBehaviour {
public:
    using Box = std::shared_ptr<Data::TowerBoxData>;

    // The take and decline buttons, each optional.
    platform::ui::UiButton* _btnSure = nullptr;
    platform::ui::UiButton* _btnSureReplace = nullptr;
    std::int32_t _lastSelectedIndex = 0;
    Box _currentData;

    // Finds the layer's parts below its object: "btnSure", "btnSureReplace", the offer widgets under
    // "Offers" and the target widgets under "Targets" (the menu calls it once, on its own awake).
    virtual void Bind() = 0;
    virtual void SwitchTo(int index);
    virtual void OnBtnSureReplaceClicked() = 0;
    virtual void OnBtnSureClicked() = 0;
    // Closes the box award menu, keeping it for the next opening.
    static void OnResponse();

protected:
    BoxLayer() = default;
    BoxLayer(const BoxLayer& other) : Flint::FlintBehaviour(other) {}

    void BeginInit(Box box);
    virtual void MarkOffer(int index, bool marked) = 0;
    std::uint32_t BoxId() const;
    // A decline's success: the menu closes and, with the tower upper bar open, experience flies.
    static void OnDeclined();
};

// A layer whose box gives the chosen offer itself, with no slot to choose (artifacts, runes): its
// offers are one kind of widget below "Offers", each a click that chooses it, and take and decline
// open the box of the layer's kind.
template <class Widget>
class BoxOfferLayer : public BoxLayer {
public:
    void Bind() override;
    void OnBtnSureReplaceClicked() override;
    void OnBtnSureClicked() override;

    std::vector<Widget*> _offers;

protected:
    BoxOfferLayer() = default;
    BoxOfferLayer(const BoxOfferLayer& other) : BoxLayer(other) {}

    // Offer `index` described by `describe`, unmarked and chosen by its click, unless `describe`
    // answered false (an offer left as it was); then the chosen offer marked.
    void Fill(const std::function<bool(Widget* offer, std::size_t index)>& describe);
    void MarkOffer(int index, bool marked) override;
    // Opens the box of the layer's kind with offer `boxIndex` (-1 declines).
    virtual void Open(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
                      std::function<void()> success, std::function<void()> failure) = 0;
};

extern template class BoxOfferLayer<Artifacts::ArtifactBox>;
extern template class BoxOfferLayer<Hero::RuneBox>;

class BoxArtifactLayer : public BoxOfferLayer<Artifacts::ArtifactBox> {
public:
    static constexpr const char* ArtifactMenuName = "ArtifactMenuTower";

    BoxArtifactLayer() = default;
    BoxArtifactLayer(const BoxArtifactLayer& other) : BoxOfferLayer(other) {}
    PLATFORM_CLONABLE(BoxArtifactLayer)

    void Bind() override;
    void Init(const std::vector<std::shared_ptr<Data::ArtifactData>>& entries, Box boxdata);
    // "ArtifactMenuTower" in the battle group with the artifact of offer widget `index`.
    void ShowDetail(int index);

    Artifacts::ArtifactBox* _currentAtf = nullptr;

protected:
    void Open(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
              std::function<void()> success, std::function<void()> failure) override;
};

class BoxRuneLayer : public BoxOfferLayer<Hero::RuneBox> {
public:
    BoxRuneLayer() = default;
    BoxRuneLayer(const BoxRuneLayer& other) : BoxOfferLayer(other) {}
    PLATFORM_CLONABLE(BoxRuneLayer)

    void Bind() override;
    void Init(const std::vector<std::uint32_t>& entries, Box boxdata);

    // The runes on the character's three skills, display only.
    std::vector<Hero::RuneBox*> _runeBoxesToReplace;

protected:
    void Open(Net::OXRestClient& rest, std::uint32_t boxId, std::int32_t boxIndex,
              std::function<void()> success, std::function<void()> failure) override;
};

// The skill and supporter layers: an offered entry goes into one of the three slots. A replaceable
// layer has three target widgets and a line from the chosen offer to the chosen slot; an
// unreplaceable one has none and chooses the slot itself (the slot of the same entry, else the first
// free one).
class BoxSlotLayer : public BoxLayer {
public:
    std::int32_t _lastSelectedIndex2 = 0;
    bool _isShowReplaceTip = false;
    Hero::SelectReplacableLineLogic* _lineLogic = nullptr;

    void SwitchTo(int index) override;
    void SwitchToSlot(int index);
    void Check();
    void OnBtnSureReplaceClicked() override;
    void OnBtnSureClicked() override;
    bool Replaceable() const { return TargetCount() > 0; }

protected:
    BoxSlotLayer() = default;
    BoxSlotLayer(const BoxSlotLayer& other) : BoxLayer(other) {}

    // Offers wired, target widgets filled, marks set, then Check.
    void FinishInit();
    virtual int OfferCount() const = 0;
    virtual int TargetCount() const = 0;
    // The id of the entry an offer or target widget shows.
    virtual std::uint32_t OfferId(int index) const = 0;
    virtual std::uint32_t TargetId(int index) const = 0;
    virtual void MarkTarget(int index, bool marked) = 0;
    // Target widget k describes slot k + 1 of the tower character.
    virtual void DescribeTarget(int index) = 0;
    // The id in slot 0-2 of the tower character; 0 for an empty slot.
    virtual std::uint32_t SlotId(int slot) const = 0;
    virtual void Send(std::uint32_t boxId, std::int32_t boxIndex, std::int32_t slot,
                      std::function<void()> success, std::function<void()> failure) = 0;
    virtual const char* NoFreeSlotError() const = 0;
    virtual std::int32_t OwnedQuestionText() const = 0;
};

// A slot layer over one kind of widget: its offers below "Offers", its targets below "Targets",
// each a click that chooses it. A kind of widget adds only how it tells its id and shows its mark.
template <class Widget>
class BoxWidgetSlotLayer : public BoxSlotLayer {
public:
    void Bind() override;

    std::vector<Widget*> _offers;
    std::vector<Widget*> _targets;

protected:
    BoxWidgetSlotLayer() = default;
    BoxWidgetSlotLayer(const BoxWidgetSlotLayer& other) : BoxSlotLayer(other) {}

    // The widgets' clicks wired (each offer's after `describe` filled it), then FinishInit.
    void Fill(const std::function<void(Widget* offer, std::size_t index)>& describe);
    void MarkOffer(int index, bool marked) override;
    int OfferCount() const override { return static_cast<int>(_offers.size()); }
    int TargetCount() const override { return static_cast<int>(_targets.size()); }
    std::uint32_t OfferId(int index) const override;
    // A hidden target holds nothing.
    std::uint32_t TargetId(int index) const override;
    void MarkTarget(int index, bool marked) override;
};

extern template class BoxWidgetSlotLayer<Hero::SelectableSkillBox>;
extern template class BoxWidgetSlotLayer<Supporters::SupporterBoxTavern>;

class BoxSkillLayer : public BoxWidgetSlotLayer<Hero::SelectableSkillBox> {
public:
    static constexpr std::int32_t OwnedText = 10362;  // "您已经拥有该技能，…是否继续？"

    BoxSkillLayer() = default;
    BoxSkillLayer(const BoxSkillLayer& other) : BoxWidgetSlotLayer(other) {}
    PLATFORM_CLONABLE(BoxSkillLayer)

    void Init(const std::vector<std::shared_ptr<Data::SkillData>>& entries, Box boxdata);

protected:
    void DescribeTarget(int index) override;
    std::uint32_t SlotId(int slot) const override;
    void Send(std::uint32_t boxId, std::int32_t boxIndex, std::int32_t slot,
              std::function<void()> success, std::function<void()> failure) override;
    const char* NoFreeSlotError() const override { return "技能选择界面错误"; }
    std::int32_t OwnedQuestionText() const override { return OwnedText; }
};

class BoxRoleLayer : public BoxWidgetSlotLayer<Supporters::SupporterBoxTavern> {
public:
    static constexpr std::int32_t OwnedText = 10360;  // "您已经拥有该英雄，…是否继续？"
    static constexpr const char* DetailMenuName = "SupporterDetailMenu";

    BoxRoleLayer() = default;
    BoxRoleLayer(const BoxRoleLayer& other) : BoxWidgetSlotLayer(other) {}
    PLATFORM_CLONABLE(BoxRoleLayer)

    void Init(const std::vector<std::shared_ptr<Data::SupporterData>>& entries, Box boxdata);
    // "SupporterDetailMenu" in the battle group, shown as a first gain with point and rank.
    static void ShowSupporterDetail(std::shared_ptr<Data::SupporterData> value);

protected:
    void DescribeTarget(int index) override;
    std::uint32_t SlotId(int slot) const override;
    void Send(std::uint32_t boxId, std::int32_t boxIndex, std::int32_t slot,
              std::function<void()> success, std::function<void()> failure) override;
    const char* NoFreeSlotError() const override { return "支援者选择界面错误"; }
    std::int32_t OwnedQuestionText() const override { return OwnedText; }
};

class BoxAwardMenuLogic : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "BoxAwardMenu";
    static constexpr std::int32_t NoBoxText = 10356;  // "你没有足够的宝箱"
    static constexpr std::int32_t TipText = 10357;  // "（选择不替换则获得经验exp×{0}）"
    static constexpr double DeclineExpMinutes = 3;

    BoxAwardMenuLogic() = default;
    BoxAwardMenuLogic(const BoxAwardMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(BoxAwardMenuLogic)

    static void Register();
    // The battle quit's clean-up: the cached menu taken out of the battle group.
    static void Install();
    // The menu last shown; none once it is gone.
    static BoxAwardMenuLogic* Instance();

    void OnAwake() override;
    using UI::MenuBase::Init;
    // The show handling of every opening.
    platform::Routine Init() override;
    void OpenWeapen();
    void OpenSkill();
    void OpenRune();
    void OpenSupporter();
    void HideAll();

    std::shared_ptr<Data::TowerBoxData> _currentData;
    BoxArtifactLayer* _replacableAtf = nullptr;
    BoxArtifactLayer* _unreplacableAtf = nullptr;
    BoxSkillLayer* _replacableSkill = nullptr;
    BoxSkillLayer* _unreplacableSkill = nullptr;
    BoxRoleLayer* _replacableRole = nullptr;
    BoxRoleLayer* _unreplacableRole = nullptr;
    BoxRuneLayer* _runeLayer = nullptr;
    platform::ui::UiLabel* _tip = nullptr;

private:
    void ShowTip(bool shown);
    void ShowRuneLayer();
};

}  // namespace Orvex::Tower
