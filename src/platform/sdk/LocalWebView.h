// The web view here: records margins, visibility, loads (with the headers sent), scripts and history;
// a load "finishes" in the next frame with the loaded callback. Tests play the page's part with
// ReceiveMessage and FailPage.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/IWebView.h"

namespace platform::sdk {

class LocalWebView final : public IWebView {
public:
    struct Margins {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool operator==(const Margins&) const = default;
    };
    struct PageLoad {
        std::string Url;
        std::vector<std::pair<std::string, std::string>> Headers;  // as sent with this load
    };

    LocalWebView();
    ~LocalWebView() override;

    void Init(WebViewCallbacks callbacks) override;
    void SetMargins(int left, int top, int right, int bottom) override;
    void SetVisibility(bool visible) override;
    bool GetVisibility() const override { return visible_; }
    void LoadURL(std::string url) override;
    void AddCustomHeader(std::string name, std::string value) override;
    void EvaluateJS(std::string script) override;
    bool CanGoBack() const override { return history_.size() > 1; }
    void GoBack() override;
    std::string CallbackScheme() const override { return "ulmarch-webview:"; }

    // --- the page's side, for tests -------------------------------------------------------------

    // The page calls the bridge with `message` (also as a navigation to the callback scheme).
    void ReceiveMessage(const std::string& message);
    void FailPage(const std::string& error);

    bool Initialized() const { return initialized_; }
    const WebViewCallbacks& Callbacks() const { return callbacks_; }
    const Margins& CurrentMargins() const { return margins_; }
    const std::vector<PageLoad>& Loads() const { return loads_; }
    const std::vector<std::string>& Scripts() const { return scripts_; }
    const std::vector<std::string>& History() const { return history_; }

private:
    void Loaded(std::string url);

    bool initialized_ = false;
    WebViewCallbacks callbacks_;
    Margins margins_;
    bool visible_ = false;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::vector<PageLoad> loads_;
    std::vector<std::string> scripts_;
    std::vector<std::string> history_;  // pages in the back stack, the current one last
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::sdk
