// The one-line chat strip over the town and battle screens: the newest line of its channels shows in
// the current slot for ten seconds of game time; a line arriving while one is up slides the old one
// out upwards while the new one slides in. `SimpleChatMenu` folds a strip away to the right.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "features/social/chat/IChatPanel.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class UiButton;
class UiLabel;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::Chat {

class SimpleChatMsgView : public Flint::FlintBehaviour, public IChatPanel {
public:
    SimpleChatMsgView() = default;
    SimpleChatMsgView(const SimpleChatMsgView& other) : Flint::FlintBehaviour(other) {
        ChannelToReceive = other.ChannelToReceive;
    }
    PLATFORM_CLONABLE(SimpleChatMsgView)

    static constexpr float kShowSeconds = 10.0f;
    static constexpr float kSlideSeconds = 0.5f;

    std::vector<Data::ChatChannel> ChannelToReceive;

    // Binds the three slots (children "Previous", "Current", "Next", each a label) and takes their
    // places as the slots' origins.
    void Init();

    void AddMsg(std::shared_ptr<ChatPanelMsg> msg) override;
    void AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId) override;
    std::vector<Data::ChatChannel> GetChannelToReceive() const override { return ChannelToReceive; }
    bool IsChatStrip() const override { return true; }

    void Refresh();
    void OnEnable() override;

    platform::ui::UiLabel* PreviousLabel() const { return _previous.Get(); }
    platform::ui::UiLabel* CurrentLabel() const { return _current.Get(); }
    platform::ui::UiLabel* NextLabel() const { return _next.Get(); }

private:
    platform::Routine HideLater();
    void Bind();
    void SetSlot(platform::ui::UiLabel* label, bool shown, const std::string* text = nullptr);

    platform::WeakRef<platform::ui::UiLabel> _previous;
    platform::WeakRef<platform::ui::UiLabel> _current;
    platform::WeakRef<platform::ui::UiLabel> _next;
    platform::Vector3 _previousOrigin;
    platform::Vector3 _currentOrigin;
    platform::Vector3 _nextOrigin;
    std::shared_ptr<ChatPanelMsg> _latest;
    std::shared_ptr<ChatPanelMsg> _shown;
};

class SimpleChatMenu : public Flint::FlintBehaviour {
public:
    SimpleChatMenu() = default;
    SimpleChatMenu(const SimpleChatMenu& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(SimpleChatMenu)

    static constexpr float kFadeSeconds = 0.5f;

    // Binds the parts (children "Target", "BtnHide", "BtnShow", "Strip"), wires the two buttons
    // and gives the strip its disabled position tween.
    void Init();

    bool IsShow() const { return _shown; }
    void SetIsShow(bool value);
    void SetStripActive(bool active);

    platform::ui::UiButton* BtnHideSimple() const { return _hide.Get(); }
    platform::ui::UiButton* BtnShowSimple() const { return _show.Get(); }
    platform::ui::UiWidget* Strip() const { return _strip.Get(); }

    // The slide time from where the strip stands to `destinationX`: half a second per width,
    // within 0.3 to 0.4 s.
    static float SlideSeconds(float destinationX, float currentX, float width);

private:
    void ShowSimpleChat(bool value);
    void OnTweenFinished();

    platform::WeakRef<platform::GameObject> _target;
    platform::WeakRef<platform::ui::UiButton> _hide;
    platform::WeakRef<platform::ui::UiButton> _show;
    platform::WeakRef<platform::ui::UiWidget> _strip;
    bool _shown = false;
    platform::Vector3 _origin;
};

}  // namespace Orvex::Chat
