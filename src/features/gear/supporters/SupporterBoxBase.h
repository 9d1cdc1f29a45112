// SupporterBoxBase: the base of every card that shows one supporter: the parts all cards share, from
// the supporter's config row and, for an owned supporter, from its record (head picture, quality
// frame, name, element and career icons, rank, level, skill level with stars, attack type, support
// skill). Every widget is optional; a card reads the record once and derived cards that follow it
// subscribe themselves. SupporterBox adds a captioned rank.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/ChildRef.h"

namespace platform::ui {
class Ui2DSprite;
class UiButton;
class UiLabel;
class UiSprite;
}  // namespace platform::ui
namespace Orvex::Config {
class OneSupporter;
class SupportTable;
}  // namespace Orvex::Config
namespace Orvex::Data {
class SupporterData;
}

namespace Orvex::Supporters {

class SupporterBoxBase : public Flint::FlintBehaviour {
public:
    using Click = std::function<void()>;
    using SupporterRef = std::shared_ptr<Data::SupporterData>;
    template <class T>
    using Ref = platform::ui::ChildRef<T>;

    SupporterBoxBase() = default;
    SupporterBoxBase(const SupporterBoxBase& other);
    ~SupporterBoxBase() override;
    PLATFORM_CLONABLE(SupporterBoxBase)

    // Set in the card's layout; each may be absent.
    Ref<platform::ui::UiSprite> Avatar;
    Ref<platform::ui::UiSprite> Frame;  // "0_" + quality (+ 3 with the captain frame)
    Ref<platform::ui::UiLabel> Rank;
    Ref<platform::ui::UiLabel> Name;
    Ref<platform::ui::UiLabel> Level;
    Ref<platform::ui::UiButton> btnArrange;
    Ref<platform::GameObject> Unemployed;  // shown while no owned supporter is shown
    Ref<platform::GameObject> Employed;
    Ref<platform::GameObject> Legend;  // quality 5
    Ref<platform::ui::UiSprite> _element;
    Ref<platform::ui::UiSprite> _profession;
    Ref<platform::ui::UiSprite> _numberBg;
    std::vector<Ref<platform::ui::UiSprite>> _stars;
    bool _withTitleName = false;  // the name reads "<title>·<real name>"
    Ref<platform::ui::UiLabel> _skillLevel;
    Ref<platform::ui::UiLabel> _titleName;
    Ref<platform::ui::UiLabel> _drawer;
    Ref<platform::ui::UiLabel> _unlockDes;
    Ref<platform::ui::UiLabel> _atkType;
    std::string _rankPrefix;  // before the rank number
    Ref<platform::GameObject> _skillFullEffect;
    Ref<platform::GameObject> _supportSkill;  // the skill widget (SkillBox)
    bool _useCaptainFrame = false;
    Ref<platform::ui::Ui2DSprite> _qualitySprite;

    // The row of the supporter shown; none until the first description.
    const Config::OneSupporter* cfg() const { return _cfg; }
    // The supporter id of the card, 0 without a row.
    virtual std::uint32_t Id() const;
    // An owned supporter, or (none) the card's row as a supporter not owned. `onButtonClick`, when
    // given, becomes btnArrange's click; none leaves the click as it was.
    virtual void SetDescription(SupporterRef sd, Click onButtonClick);
    // The supporter of an id, owned or not; the supporter table's error for an id it lacks.
    virtual void SetDescription(std::uint32_t id, Click onButtonClick);
    // The parts that depend on the row only.
    virtual void SetDescription(const Config::OneSupporter& row);
    // The first `level` stars lit; the full-skill effect at level 5.
    void UpdateStars(std::uint32_t level);
    // Loads the picture `name` into target when it arrives (made pixel-perfect with snap); a failed
    // load is logged and the picture stays. A newer load of the same target replaces an older one.
    void ChangeBG(platform::ui::Ui2DSprite* target, const std::string& name, bool snap);

    void OnDestroy() override;

protected:
    template <class T>
    T* Part(const Ref<T>& ref) const {
        return ref.Get(GetGameObject());
    }
    // The base description; false (logged, nothing changed) when the supporter's id has no row.
    bool DescribeBase(const SupporterRef& sd, const Click& onButtonClick);
    // Makes the current supporter table's row of `id` the card's row; throws for an id it lacks.
    void UseRow(std::uint32_t id);
    // Loads the figure prefab at `path` and puts a copy under `parent` when it arrives (`placed`
    // gets the copy); a failed load is logged. Ending the subscription drops the result.
    platform::rx::Disposable LoadDrawing(const std::string& path, platform::GameObject* parent,
                                         std::function<void(platform::GameObject*)> placed = {});
    // The skill widget shows the skill at level 1 without a click.
    static void ShowSkill(platform::GameObject* widget, std::uint32_t skillId);
    // The row's quality; 0 without a row.
    std::int32_t Quality() const;
    static void SetActive(platform::GameObject* go, bool active);

private:
    std::shared_ptr<const Config::SupportTable> _table;  // keeps _cfg's table alive
    const Config::OneSupporter* _cfg = nullptr;
    std::map<const platform::ui::Ui2DSprite*, platform::rx::Disposable> _pictureLoads;
};

class SupporterBox : public SupporterBoxBase {
public:
    SupporterBox() = default;
    SupporterBox(const SupporterBox& other);
    PLATFORM_CLONABLE(SupporterBox)
    using SupporterBoxBase::SetDescription;

    Ref<platform::GameObject> SelectFrame;
    Ref<platform::GameObject> mask;
    std::vector<platform::Vector3> OriginIconPositions;
    std::vector<platform::Vector3> OriginNumPositions;

    // The card without a click; with a supporter the rank reads "等级 <rank>".
    void SetDescription(SupporterRef sd);
};

}  // namespace Orvex::Supporters
