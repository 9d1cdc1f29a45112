/*
 * Builds each shared result on first use and never frees it, so the returned references stay valid
 * through shutdown.
 */
#include "data/core/CommonMsgResults.h"

namespace Orvex::Message {

const CommonMsg& CommonMsgResults::SuccessMsg() {
    static const CommonMsg* msg = [] {
        auto* m = new CommonMsg();
        m->set_success(true);
        return m;
    }();
    return *msg;
}

const CommonMsg& CommonMsgResults::FailMsg() {
    static const CommonMsg* msg = new CommonMsg();
    return *msg;
}

}  // namespace Orvex::Message
