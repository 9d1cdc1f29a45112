// What a native web view reports: messages the page sends to the game, page errors, and each page it
// has loaded; plus how it is set up (opaque or transparent background, the user agent, "" for the
// default one).
#pragma once

#include <functional>
#include <string>

namespace platform::sdk {

struct WebViewCallbacks {
    std::function<void(const std::string& message)> OnMessage;
    std::function<void(const std::string& error)> OnError;
    std::function<void(const std::string& url)> OnLoaded;
    bool Transparent = false;
    std::string UserAgent;
};

}  // namespace platform::sdk
