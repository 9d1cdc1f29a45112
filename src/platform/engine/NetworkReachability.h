// How the device reaches the internet, as the operating system reports it.
#pragma once

namespace platform {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

}  // namespace platform
