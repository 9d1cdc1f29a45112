/*
 * Adapts the web layer to the fetcher interface of AssetBundleDownload. A fetch becomes one GET
 * request, whose response is turned into a result with either a body or an error text. The
 * installed fetcher first sorts out URLs that the web layer can't serve.
 */
#include "platform/sdk/WebBundleFetcher.h"

#include <string_view>
#include <utility>

#include "platform/web/WebRequest.h"

namespace platform::sdk {

namespace {

void WebFetch(const std::string& url, AssetBundleDownload::ProgressHandler onProgress,
              AssetBundleDownload::DoneHandler onDone) {
    auto request = WebRequest::Get(url);
    if (onProgress) {
        request->SetProgressHandler(std::move(onProgress));
    }
    request->Send([onDone = std::move(onDone)](const WebResponse& response) {
        AssetBundleDownload::FetchResult result;
        // Checked first, so a status code is only reported when the transport itself worked; a
        // blank transport error still gets a text.
        if (response.IsNetworkError) {
            result.Error = response.Error.empty() ? "network error" : response.Error;
        } else if (response.IsHttpError()) {
            result.Error = "HTTP error " + std::to_string(response.StatusCode);
        } else {
            result.Succeeded = true;
            // The response is const here, so its body is copied rather than moved.
            result.Body.assign(response.Body.begin(), response.Body.end());
        }
        onDone(std::move(result));
    });
}

}  // namespace

AssetBundleDownload::Fetcher WebBundleFetcher::Make() {
    return WebFetch;
}

void WebBundleFetcher::Install() {
    AssetBundleDownload::SetFetcher([](const std::string& url,
                                       AssetBundleDownload::ProgressHandler onProgress,
                                       AssetBundleDownload::DoneHandler onDone) {
        // Only a URL that begins with exactly "jar:" takes this branch.
        if (std::string_view(url).starts_with("jar:")) {
            // Packed application files are no web resource: the default fetcher maps them.
            AssetBundleDownload::LocalFetch(url, std::move(onProgress), std::move(onDone));
            return;
        }
        WebFetch(url, std::move(onProgress), std::move(onDone));
    });
}

}  // namespace platform::sdk
