// StoryManager: runs one story dialog of the story table at a time and lets the caller wait for its
// end. The one way to show a story is ShowStoryDialog.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Guide {

class StoryMenu;

class StoryManager : public Flint::FlintSingleton<StoryManager>, public Flint::IManager {
public:
    static constexpr const char* MenuName = "StoryMenu";

    StoryManager() = default;
    StoryManager(const StoryManager&) = default;
    PLATFORM_CLONABLE(StoryManager)

    // Shows the story and ends when it has ended; `showFinish` runs at its end, or at once when
    // the story is skipped (id 0, the story already showing, no row, or `canRepeat` false).
    platform::Routine ShowStoryDialog(std::int32_t storyId, std::function<void()> showFinish,
                                      bool canRepeat);
    // Closes the story menu, if any, and sets the time scale back to 1.
    void StopShowStory();
    // No record of stories seen is kept.
    bool IsStoryShowed(std::int32_t) const { return false; }
    void ClearAndReset() override;

    platform::WeakRef<StoryMenu> storyMenu;
    std::int32_t currentId = 0;
};

}  // namespace Orvex::Guide
