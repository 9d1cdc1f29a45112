// IEnumeratorExtension: runs a routine under a cancellation token, so that a later user action or event
// can stop it: the returned routine ends when the wrapped one ends (passing on its error) or at once
// when the token is cancelled, after which the wrapped routine is not advanced again.
#pragma once

#include "platform/rx/CancellationToken.h"
#include "platform/engine/Routine.h"

namespace Flint {

class IEnumeratorExtension {
public:
    // With an already cancelled token, `routine` never runs and the result ends after one frame.
    // The wrapped routine runs on the shared routine runner; stopping the result stops it too.
    static platform::Routine Start(platform::Routine routine,
                                   platform::rx::CancellationToken token);

private:
    static platform::Routine Empty();
};

}  // namespace Flint
