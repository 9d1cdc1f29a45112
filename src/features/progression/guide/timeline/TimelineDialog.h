// The timeline's dialogue lines: each "ShowDialog" clip shows its ShowDialogInfo in the base menu
// group's "TimelineDialogMenu" for as long as the clip lasts, fading out over its last FadeTime
// seconds; a tap on the box of a skippable line moves the director to the line's end. While such a
// timeline plays the other menu groups are hidden.
#pragma once

#include <cstdint>
#include <string>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform {
class PlayableDirector;
}
namespace platform::ui {
class UiLabel;
class UiPanel;
}  // namespace platform::ui

namespace Orvex::Guide {

enum class ShowPosition : std::int32_t { Left = 0, Right = 1 };

class ShowDialogInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(ShowDialogInfo)
    bool _skipable = true;
    bool _isPlayer = false;
    std::string _speakerName;
    std::string _content;  // a term key; {0} takes the player's name
    platform::WeakRef<platform::GameObject> _draw;
    float _fadeTime = 0.5f;
    platform::WeakRef<platform::PlayableDirector> _director;
    ShowPosition _position = ShowPosition::Left;

    float Duration = 0;
    float Progress = 0;

    bool Skipable() const { return _skipable; }
    bool IsPlayer() const { return _isPlayer; }
    const std::string& SpeakerName() const { return _speakerName; }
    const std::string& Content() const { return _content; }
    platform::GameObject* Draw() const { return _draw.Get(); }
    float FadeTime() const { return _fadeTime; }
    platform::PlayableDirector* Director() const { return _director.Get(); }
    ShowPosition Position() const { return _position; }

    void OnStart();
    void OnPlay(float duration);
    void UpdateState(float time);
    void OnPause();
    void OnStop();
};

class TimelineDialogMenuLogic final : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "TimelineDialogMenu";
    static constexpr std::int32_t DefaultPlayerNameText = 10279;

    TimelineDialogMenuLogic() = default;
    TimelineDialogMenuLogic(const TimelineDialogMenuLogic& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(TimelineDialogMenuLogic)

    // Builds the menu's layout in code under that name.
    static void Register();
    // The dialogue menu of the base menu group, or null.
    static TimelineDialogMenuLogic* Current();

    void InitMenu();
    void ShowDialog(ShowDialogInfo* info);
    void ProcessFrame(ShowDialogInfo* info);
    void ProcessAlpha();
    void ResetState();
    void Show();
    void OnTap(platform::GameObject* tapped);

    ShowDialogInfo* DialogInfo() const { return _dialogInfo.Get(); }
    platform::ui::UiLabel* LeftName() const;
    platform::ui::UiLabel* RightName() const;
    platform::ui::UiLabel* Dialog() const;
    platform::GameObject* LeftAnchor() const;
    platform::GameObject* RightAnchor() const;
    platform::GameObject* Trigger() const;
    platform::ui::UiPanel* Panel() const;

private:
    platform::WeakRef<ShowDialogInfo> _dialogInfo;
};

// The player's name for the lines: UserData's, or text 10279 when it is empty.
std::string TimelinePlayerName();

void RegisterDialogClip();

}  // namespace Orvex::Guide
