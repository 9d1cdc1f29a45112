#include "platform/sdk/LocalWebView.h"

#include "platform/engine/MainThreadDispatcher.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk {

LocalWebView::LocalWebView() = default;

LocalWebView::~LocalWebView() {
    *alive_ = false;
}

void LocalWebView::Init(WebViewCallbacks callbacks) {
    SdkLog::Write("WebView.Init()");
    initialized_ = true;
    callbacks_ = std::move(callbacks);
}

void LocalWebView::SetMargins(int left, int top, int right, int bottom) {
    margins_ = {left, top, right, bottom};
}

void LocalWebView::SetVisibility(bool visible) {
    SdkLog::Write(std::string("WebView.SetVisibility(") + (visible ? "true" : "false") + ")");
    visible_ = visible;
}

void LocalWebView::LoadURL(std::string url) {
    SdkLog::Write("WebView.LoadURL(" + url + ")");
    loads_.push_back({url, headers_});
    history_.push_back(url);
    Loaded(std::move(url));
}

void LocalWebView::AddCustomHeader(std::string name, std::string value) {
    for (auto& header : headers_) {
        if (header.first == name) {
            header.second = std::move(value);
            return;
        }
    }
    headers_.emplace_back(std::move(name), std::move(value));
}

void LocalWebView::EvaluateJS(std::string script) {
    scripts_.push_back(std::move(script));
}

void LocalWebView::GoBack() {
    if (!CanGoBack()) {
        return;
    }
    history_.pop_back();
    SdkLog::Write("WebView.GoBack() -> " + history_.back());
    Loaded(history_.back());
}

void LocalWebView::Loaded(std::string url) {
    MainThreadDispatcher::Post([this, alive = alive_, url = std::move(url)] {
        if (*alive && callbacks_.OnLoaded) {
            callbacks_.OnLoaded(url);
        }
    });
}

void LocalWebView::ReceiveMessage(const std::string& message) {
    if (callbacks_.OnMessage) {
        callbacks_.OnMessage(message);
    }
}

void LocalWebView::FailPage(const std::string& error) {
    if (callbacks_.OnError) {
        callbacks_.OnError(error);
    }
}

}  // namespace platform::sdk
