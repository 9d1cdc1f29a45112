/*
 * Supplies the default sample-data path from ULMARCH_DEVSERVER_DATA_DIR, fixed at build time.
 */
#include "devserver/DevServerOptions.h"

namespace devserver {

std::string DevServerOptions::DefaultDataDir() {
    return ULMARCH_DEVSERVER_DATA_DIR;
}

}  // namespace devserver
