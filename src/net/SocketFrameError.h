// The error of a byte stream that breaks the socket frame format: a bad flag byte, a negative or
// oversized length, a body that does not inflate. The connection that carried it is not read further.
#pragma once

#include <stdexcept>

namespace Orvex::Net {

class SocketFrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Orvex::Net
