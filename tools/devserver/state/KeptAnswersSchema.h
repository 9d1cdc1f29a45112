// The table of the kept answers, its own area: it is made when the resend store opens, whose ring
// size the conversion of an older table needs.
#pragma once

#include <cstdint>

#include "devserver/state/DevSchema.h"

namespace devserver {

// Version 1: the ring of `slots` ids an account; a table kept before the ring is turned into it,
// each account keeping its newest `window` answers. Version 2: no index on the key.
AreaSchema KeptAnswersTables(std::int64_t slots, std::int64_t window);

}  // namespace devserver
