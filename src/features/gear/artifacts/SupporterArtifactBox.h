// SupporterArtifactBox: the card of one supporter artifact in a supporter's artifact slot, on reward
// and handbook cards: the kind's icon, name, quality frame, career and wearing rank, its level
// (following the piece, replaying the level-up effects), the lost tag of a piece without an
// instance, and the locked look of a slot. SupporterArtifactDetailBox is its large form with the
// kind's display model and quality background. Also the name rule of kind names and the skill and
// attribute rows that the list cell and the detail share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class Ui2DSprite;
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneSupporterArtifactConfig;
}
namespace Orvex::Data {
class SupporterArtifactData;
class SupporterArtifactDataForUI;
}  // namespace Orvex::Data

namespace Orvex::Artifacts {

class SupporterArtifactBox : public Flint::FlintBehaviour {
public:
    SupporterArtifactBox() = default;
    SupporterArtifactBox(const SupporterArtifactBox& other);
    // A box destroyed before it woke gets no OnDestroy: its watches end here too.
    ~SupporterArtifactBox() override;
    PLATFORM_CLONABLE(SupporterArtifactBox)

    // Set in the card's layout; each may be absent.
    platform::ui::ChildRef<platform::ui::UiSprite> _icon;
    platform::ui::ChildRef<platform::ui::UiSprite> _qualityFrame;  // "0_" + the kind's Rank
    platform::ui::ChildRef<platform::ui::UiSprite> _profession;    // the career's name
    platform::ui::ChildRef<platform::ui::UiLabel> _name;
    platform::ui::ChildRef<platform::ui::UiLabel> _level;
    platform::ui::ChildRef<platform::ui::UiLabel> _lockedDes;
    platform::ui::ChildRef<platform::ui::UiButton> _btnArrange;
    std::vector<platform::ui::ChildRef<platform::ui::UiSprite>> _stars;
    platform::ui::ChildRef<platform::GameObject> _lockedGo;
    platform::ui::ChildRef<platform::GameObject> _unlockedGo;
    platform::ui::ChildRef<platform::GameObject> _lostTag;  // shown for a piece whose ID is 0
    // A line-up slot's look of its piece: with one, an empty slot hides only this and keeps its
    // button, so a tap still reaches the slot's action.
    platform::ui::ChildRef<platform::GameObject> _pieceGo;
    platform::ui::ChildRef<platform::ui::UiLabel> _equipLevel;         // the rank needed to wear it
    platform::ui::ChildRef<platform::GameObject> _upgradeSkillEffect;  // replayed on every level-up
    // Level n's effect at n - 1, replayed on reaching that level.
    std::vector<platform::ui::ChildRef<platform::GameObject>> _upgradeSkillEffects;
    bool _playSkillUpgradeSound = false;
    bool _isShowDetail = false;  // a kind card opens the detail in its first-gain look

    // The level marks, "Ⅰ" to "Ⅹ".
    static const std::vector<std::string>& Rank();
    // The first mark (in table order) that the name holds is cut out wherever it occurs, the rest
    // trimmed and translated as a term, and the mark put after it; a name without one is returned
    // unchanged.
    static std::string GetNameTranslation(std::string_view name);

    // Opens "SupporterArtifactDetailMenu" on the main-menu group with `shown`, in its first-gain
    // look.
    static void OpenFirstGainDetail(std::shared_ptr<Data::SupporterArtifactDataForUI> shown);

    // The piece shown, or none.
    const std::shared_ptr<Data::SupporterArtifactData>& Data() const { return _sad; }

    // `onButtonClick` runs when the card is pressed (none clears it). No piece, or one of kind 0
    // or of a kind the table lacks (logged), hides the card (only `_pieceGo` for no piece, when
    // the card has one); otherwise the kind's row is shown and
    // the card follows the piece's level.
    virtual void SetDescription(std::shared_ptr<Data::SupporterArtifactData> artifact,
                                std::function<void()> onButtonClick);
    virtual void SetDescription(const Config::OneSupporterArtifactConfig& cfg);
    virtual void OnLevelChange(std::uint32_t level);
    // The locked look of a slot with its explanation.
    void SetLocked(bool locked, const std::string& des);
    void SetNameLabel(const std::string& text);
    void SetLevelLabel(const std::string& text);

    void OnDestroy() override;

protected:
    template <class T>
    T* Part(const platform::ui::ChildRef<T>& ref) const {
        return ref.Get(GetGameObject());
    }

    platform::rx::CompositeDisposable& Observers() { return _observers; }

private:
    void ReplayLevelUp(std::uint32_t level);

    std::shared_ptr<Data::SupporterArtifactData> _sad;
    platform::rx::CompositeDisposable _observers;  // the shown piece's watches
};

class SupporterArtifactDetailBox : public SupporterArtifactBox {
public:
    SupporterArtifactDetailBox() = default;
    SupporterArtifactDetailBox(const SupporterArtifactDetailBox& other);
    ~SupporterArtifactDetailBox() override;
    PLATFORM_CLONABLE(SupporterArtifactDetailBox)
    using SupporterArtifactBox::SetDescription;

    platform::ui::ChildRef<platform::GameObject> _drawGo;        // hosts the kind's display model
    platform::ui::ChildRef<platform::ui::Ui2DSprite> _detailBG;  // "DetailBg_" + quality

    // Also loads "PrefabsForUI/" + Ani under _drawGo and the quality background; a name that is
    // not one plain name loads nothing (logged).
    void SetDescription(const Config::OneSupporterArtifactConfig& cfg) override;
    void OnDestroy() override;

private:
    platform::rx::Disposable _drawLoad;
    platform::rx::Disposable _backgroundLoad;
};

// The kind's skill at `level` on the skill widget (the no-skill object shown instead for a kind
// without one), and its attribute rows at `level`: pair i shows Properties[i], the rest hidden.
void ShowArtifactSkill(const Config::OneSupporterArtifactConfig& cfg, std::uint32_t level,
                       platform::GameObject* skill, platform::GameObject* noSkill);
void ShowArtifactAttributes(const Config::OneSupporterArtifactConfig& cfg, std::uint32_t level,
                            std::span<platform::ui::UiLabel* const> des,
                            std::span<platform::ui::UiLabel* const> num);

}  // namespace Orvex::Artifacts
