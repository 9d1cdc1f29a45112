/*
 * Holds the one shared ChatInviteSeams object and lists its three callbacks under "raid".
 */
#include "features/social/chat/ChatInviteSeams.h"

#include "framework/SeamRegistry.h"

namespace Orvex::Chat {

ChatInviteSeams& ChatInviteSeams::Current() {
    static ChatInviteSeams seams;
    return seams;
}

ORVEX_SEAM_SLOTS(ChatInviteSeams, ChatInviteSeams::Current(),
                 ("raid", BuildLine, AddView, BindView));

}  // namespace Orvex::Chat
