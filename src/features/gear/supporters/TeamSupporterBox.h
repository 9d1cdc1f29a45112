// TeamSupporterBox: the card of one line-up slot: the supporter in a team or assist slot with its
// figure, four artifact slots, god word and talent sockets, and the slot's lock with its hint. A
// bound card follows its slot for its whole life and the slot's supporter's level, artifacts, god
// word and talents; clicking opens the supporter's detail or the member selection. The tavern list
// card derives from it and runs its description without a slot.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/gear/supporters/SupporterBoxBase.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/SerialDisposable.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Artifacts {
class SupporterArtifactBox;
}
namespace Orvex::GodWords {
class GodWordBox;
}

namespace Orvex::Supporters {

class SupporterAnchor;
class TalentSocket;

class TeamSupporterBox : public SupporterBoxBase {
public:
    using Slot = Data::Reactive<SupporterRef>;  // one of the seven line-up slots of UserData

    static constexpr std::int32_t kNoCaptainTextId = 10860;  // "当前没有队长，请先选择队长"
    static constexpr std::int32_t kNotUnlockedTextId = 10861;  // "未解锁"
    static constexpr std::int32_t kChooseFirstTextId = 10862;  // "请先选择英雄"
    static constexpr std::uint32_t kGodWordCostItem = 100008;
    static constexpr std::int64_t kGodWordCost = 200;

    TeamSupporterBox() = default;
    TeamSupporterBox(const TeamSupporterBox& other);
    ~TeamSupporterBox() override;
    PLATFORM_CLONABLE(TeamSupporterBox)
    using SupporterBoxBase::SetDescription;

    // Set in the card's layout; each may be absent.
    Ref<platform::GameObject> SelectFrame;
    Ref<platform::GameObject> Mask;
    Ref<platform::GameObject> _elementMax;  // follows the hero's element maximum
    Ref<platform::GameObject> _drawGo;      // parent of the loaded figure
    Ref<platform::GameObject> _unlockGo;
    Ref<platform::GameObject> _lockedGo;
    Ref<platform::GameObject> _godWordRedPoint;
    Ref<platform::ui::Ui2DSprite> _frameBG;
    Ref<platform::ui::Ui2DSprite> _detailBG;
    Ref<Artifacts::SupporterArtifactBox> _artifact;
    Ref<Artifacts::SupporterArtifactBox> _artifact2;
    Ref<Artifacts::SupporterArtifactBox> _artifact3;
    Ref<Artifacts::SupporterArtifactBox> _artifact4;
    Ref<GodWords::GodWordBox> _godWord;
    Ref<platform::ui::UiButton> _btnChange;
    bool _useFullDraw = true;  // the full figure, else the card figure
    Ref<platform::ui::UiLabel> _lockedDes;
    std::vector<Ref<TalentSocket>> _passiveSockets;
    // Receives the anchor of a loaded full figure.
    std::function<void(SupporterAnchor*)> DrawAction;

    // Binds the card to a slot of the player's line-up for its whole life.
    void Init(Slot slot);
    const Slot& ObservedSupporter() const { return _source; }
    void SetDescription(SupporterRef sd, Click onButtonClick) override;
    void SetLockDescription(bool locked, const std::string& description);
    bool Locked() const { return _locked; }
    void SetLocked(bool locked);
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    void UpdateTalentSockets(const Data::SupporterData& sd);
    // Opens "EquipSupporterArtifactMenu" and, once open, sets it up for the supporter's slot 1 to 4.
    void PopEquipSupporterArtifactMenu(SupporterRef supporter, std::uint32_t slot);

    void OnDestroy() override;

protected:
    // Ends the figure load and removes the figure, then loads the row's figure under _drawGo.
    void LoadFigure();
    // The per-description subscriptions end.
    void EndDescription();
    // Ends the figure load and removes the figure.
    void DropFigure();

private:
    Artifacts::SupporterArtifactBox* ArtifactBox(std::uint32_t slot) const;
    Click CardAction(SupporterRef sd) const;
    void OnArtifactClick(const SupporterRef& sd, std::uint32_t slot);
    void OnGodWordClick(const SupporterRef& sd);
    platform::Routine ActivateGodWord(SupporterRef sd);
    static platform::Routine OpenArtifactMenu(SupporterRef sd, std::uint32_t slot);
    void DescribeFilled(const SupporterRef& sd, const Click& onButtonClick);

    Slot _source;  // the bound slot; none for an unbound card
    bool _locked = false;
    bool _selected = false;
    platform::rx::Disposable _slotObserver;  // the slot, for the card's life
    platform::rx::Disposable _elementMaxObserver;
    platform::rx::Disposable _levelObserver;
    std::array<platform::rx::Disposable, 4> _artifactObservers;
    platform::rx::SerialDisposable _loadDrawObserver;
    platform::rx::Disposable _godWordObserver;
    platform::rx::CompositeDisposable _passiveObserver;
};

}  // namespace Orvex::Supporters
