/*
 * Hands out three paths fixed at compile time by macros, each copied into a function-local static
 * on its first call.
 */
#include "support/CheckoutPaths.h"

namespace TestSupport {

const std::string& SourceDir() {
    static const std::string dir = ULMARCH_CHECKOUT_DIR;
    return dir;
}

const std::string& ClientExe() {
    static const std::string exe = ULMARCH_CLIENT_EXE;
    return exe;
}

const std::string& DevServerExe() {
    static const std::string exe = ULMARCH_DEVSERVER_EXE;
    return exe;
}

}  // namespace TestSupport
