// ActivityVow: the vow page of "NewActivityMenu" (tab "vow"): the vow tokens held (300004), every
// supporter of the DrawProbNewYear pool with its grade and a preview, and the draw of one token.
// ActivityVowRewardMenu ("Supplication"): the drawn supporter's animation, grade and name; a tap
// closes it once its delay has passed.
#pragma once

#include <string>

#include "platform/rx/CompositeDisposable.h"
#include "ui/menu/MenuBase.h"

namespace platform::ui {
class UiGrid;
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Activities {

class ActivityVow : public Flint::FlintBehaviour {
public:
    ActivityVow() = default;
    ActivityVow(const ActivityVow& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(ActivityVow)

    // The list sprite of a grade.
    static const char* GradeBack(const std::string& grade) {
        return grade == "SR" ? "qiyuan_2" : "qiyuan_3";
    }

    void Start() override;
    void OnDestroy() override;
    void Draw();

    platform::ui::UiLabel* _itemCount = nullptr;
    platform::GameObject* _vow = nullptr;
    platform::GameObject* _pref = nullptr;
    platform::ui::UiGrid* _grid = nullptr;
    platform::GameObject* _btnGet = nullptr;

private:
    platform::rx::CompositeDisposable _subscriptions;
};

class ActivityVowRewardMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "Supplication";

    ActivityVowRewardMenu() = default;
    ActivityVowRewardMenu(const ActivityVowRewardMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(ActivityVowRewardMenu)

    // The rank sprite of a grade name; empty for any other.
    static std::string GetRankName(const std::string& desc);

    using UI::MenuBase::Init;
    platform::Routine Init(Param param) override;
    void onStart() override;
    bool Armed() const { return _armed; }

    float _delayTime = 3.0f;
    platform::ui::UiLabel* _name = nullptr;
    platform::ui::UiSprite* _rank = nullptr;
    platform::GameObject* _viewHolder = nullptr;
    platform::GameObject* _mask = nullptr;
    platform::GameObject* _tips = nullptr;

private:
    void FindWidgets();
    bool _armed = false;
};

}  // namespace Orvex::Activities
