// PlotMenuLayer: one tab's page of the plot book, chosen by its object's name: "trunk" shows the
// followed main-line chapter and its claim; "branch" the branch picker (choose, pay, start) or the
// chapter in progress with its start or claim button; any other name is a hero task's id, whose
// current entry, progress and rewards it shows with a go-to or hand-in button.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"

namespace platform::ui {
class UiLabel;
}

namespace Orvex::Guide {

class PlotMenuLogic;

class PlotMenuLayer : public Flint::FlintBehaviour {
public:
    static constexpr std::uint32_t CostType = 100008;  // the branch keys
    static constexpr std::int32_t ObtainedText = 10184;
    static constexpr std::int32_t InsufficientText = 10526;
    static constexpr std::int32_t HandInText = 10527;
    static constexpr std::int32_t GoToText = 10372;
    static constexpr std::uint32_t MonsterFestivalWin = 1011;  // an entry counted by wins
    static constexpr std::uint32_t ItemEntry = 1000;           // an entry counted by an item

    // The branch icons' start ids in icon order and their select animations.
    static constexpr std::uint32_t BranchStartIndex[4] = {60000, 61000, 63000, 62000};
    static constexpr const char* BranchSelectAnims[4] = {"Weapon4", "Weapon5", "Weapon6",
                                                         "Weapon7"};

    PlotMenuLayer() = default;
    PlotMenuLayer(const PlotMenuLayer& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(PlotMenuLayer)

    void Start() override;
    void OnDestroy() override;

    void InitTrunk(std::uint32_t id);
    void InitBranch(std::uint32_t id);
    void InitReward(std::uint32_t chapterId);
    // Labels by child path below `root`; a value reading "null" in any case empties its label.
    void SetText(platform::GameObject* root, const std::vector<std::string>& paths,
                 const std::vector<std::string>& values);
    void AnimateLabel();
    void StartGameSubLine();
    platform::Routine InitTask();
    // The claim or hand-in of the button.
    void OnGet();
    // Branch icon k (1 to 4) clicked; the unlock button clicked.
    void SelectBranch(int k);
    void BuyBranch();

    bool ShowLabel() const { return _showLabel; }
    std::uint32_t ChosenBranch() const { return _chosenBranch; }
    bool TaskReady() const { return _taskReady; }

private:
    void ShowEntry(std::uint32_t taskId);
    void ShowProgress(std::int64_t count);
    void ClaimTrunk();
    void ClaimBranch();
    void HandInTask();
    PlotMenuLogic* Menu() const { return _menu.Get(); }

    platform::WeakRef<PlotMenuLogic> _menu;
    platform::WeakRef<platform::GameObject> _btnGet;
    platform::WeakRef<platform::ui::UiLabel> _btnLabel;
    platform::rx::CompositeDisposable _lifetime;  // for the layer's life
    platform::rx::CompositeDisposable _entry;     // for the shown hero-task entry
    std::map<std::string, platform::WeakRef<platform::ui::UiLabel>> _labels;  // by child path
    std::uint32_t _chosenBranch = 0;
    std::uint32_t _heroTaskId = 0;
    std::uint32_t _entryId = 0;  // the StoryId of the shown entry
    std::uint32_t _guideToMenu = 0;
    std::int32_t _firstRewardType = 0;
    bool _taskReady = false;
    bool _showLabel = true;
};

}  // namespace Orvex::Guide
