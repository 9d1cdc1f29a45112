// The two shared ready-made results of CommonMsg: SuccessMsg (Success true) for menus that finish
// without a request, FailMsg (Success false, empty text) for socket requests that end in an error.
// Created once and never changed; receivers only read them.
#pragma once

#include "Messages/CommonMsg.pb.h"

namespace Orvex::Message {

class CommonMsgResults {
public:
    static const CommonMsg& SuccessMsg();
    static const CommonMsg& FailMsg();
};

}  // namespace Orvex::Message
