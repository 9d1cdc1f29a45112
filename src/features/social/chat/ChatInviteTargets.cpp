/*
 * Answers the chat menu's invitation calls through one replaceable object. Current returns the
 * installed implementation or, while the slot is empty, a default object whose AddView adds a
 * plain view and whose other two methods do nothing.
 */
#include "features/social/chat/ChatInviteTargets.h"

#include <utility>

#include "features/social/chat/ChatPanelMsgView.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Chat {
namespace {

std::shared_ptr<ChatInviteTargets>& Slot() {
    static std::shared_ptr<ChatInviteTargets> installed;
    return installed;
}

}  // namespace

void ChatInviteTargets::BuildLine(platform::GameObject*, int) {}

ChatPanelMsgView* ChatInviteTargets::AddView(platform::GameObject* go) {
    return go->AddComponent<ChatPanelMsgView>();
}

void ChatInviteTargets::BindView(ChatPanelMsgView&, platform::GameObject*, ChatInputer*) {}

bool ChatInviteTargets::Installed() {
    return Slot() != nullptr;
}

// The slot shares ownership of the implementation, so a reference from here may end with the next
// Install; fetch it again for each use.
ChatInviteTargets& ChatInviteTargets::Current() {
    static ChatInviteTargets standIn;
    return Slot() ? *Slot() : standIn;
}

void ChatInviteTargets::Install(std::shared_ptr<ChatInviteTargets> targets) {
    Slot() = std::move(targets);
}

ORVEX_SEAM_METHODS(ChatInviteTargets, ChatInviteTargets::Current(),
                   ("raid", false, BuildLine, AddView, BindView));

}  // namespace Orvex::Chat
