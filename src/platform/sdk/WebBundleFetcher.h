// Gets asset bundles over HTTP(S) through the web layer: the fetcher AssetBundleDownload uses once
// installed (local "file://" URLs keep working, the web layer reads them too). A network failure gives
// the transport's error text, an HTTP failure "HTTP error <status>".
#pragma once

#include "platform/engine/AssetBundleDownload.h"

namespace platform::sdk {

class WebBundleFetcher {
public:
    static AssetBundleDownload::Fetcher Make();
    // Installs Make() as the fetcher of AssetBundleDownload; jar URLs still go to the streaming folder.
    static void Install();
};

}  // namespace platform::sdk
