// How many engine objects were made and have ended so far, for caches of what a scene holds: while
// both are unchanged no object came or went, and pointers taken from live objects stay valid.
#pragma once

namespace platform {

// The instance id the newest object got (ids only grow, never reused).
int LastInstanceId();

}  // namespace platform
