// A social-network sharing kit: init, log out, log in (a login result or an error message) and compose
// a post (login, image URI, text, hashtags; the post id, an error, or cancelled). Callbacks come on the
// main thread in a later frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/ShareLogin.h"

namespace platform::sdk {

class ISharing {
public:
    virtual ~ISharing() = default;

    virtual void Init() = 0;
    virtual void Logout() = 0;
    virtual void Login(std::function<void(const ShareLogin&)> onSuccess,
                       std::function<void(const std::string& error)> onFailure) = 0;
    virtual void Compose(const ShareLogin& login, std::string imageUri, std::string text,
                         std::vector<std::string> hashtags,
                         std::function<void(const std::string& postId)> onSuccess,
                         std::function<void(const std::string& error)> onFailure,
                         std::function<void()> onCancel) = 0;
};

}  // namespace platform::sdk
