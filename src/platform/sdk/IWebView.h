// A native web view drawn over the game: placed by four pixel margins, shown or hidden, loading pages
// with extra request headers, running scripts and going back in its history. Pages talk to the game
// through the message callback (the page-side bridge navigates to CallbackScheme() + message where the
// view has no script message handler). Callbacks arrive on the main thread.
#pragma once

#include <string>

#include "platform/sdk/WebViewCallbacks.h"

namespace platform::sdk {

class IWebView {
public:
    virtual ~IWebView() = default;

    virtual void Init(WebViewCallbacks callbacks) = 0;
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual bool GetVisibility() const = 0;
    virtual void LoadURL(std::string url) = 0;
    // Sent with every later page request; setting a name again replaces its value.
    virtual void AddCustomHeader(std::string name, std::string value) = 0;
    virtual void EvaluateJS(std::string script) = 0;
    virtual bool CanGoBack() const = 0;
    virtual void GoBack() = 0;
    virtual std::string CallbackScheme() const = 0;
};

}  // namespace platform::sdk
