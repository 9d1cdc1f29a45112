// The sharing kit here: logs in a local user and "posts" every composed share, recording it; a test can
// make the next login or post fail, or the next post be cancelled.
#pragma once

#include <memory>
#include <vector>

#include "platform/sdk/ISharing.h"

namespace platform::sdk {

class LocalSharing final : public ISharing {
public:
    enum class NextOutcome { Succeed, Fail, Cancel };

    struct Post {
        std::string Id;
        std::string ImageUri;
        std::string Text;
        std::vector<std::string> Hashtags;
    };

    LocalSharing();
    ~LocalSharing() override;

    void Init() override;
    void Logout() override;
    void Login(std::function<void(const ShareLogin&)> onSuccess,
               std::function<void(const std::string&)> onFailure) override;
    void Compose(const ShareLogin& login, std::string imageUri, std::string text,
                 std::vector<std::string> hashtags,
                 std::function<void(const std::string&)> onSuccess,
                 std::function<void(const std::string&)> onFailure,
                 std::function<void()> onCancel) override;

    void SetNextOutcome(NextOutcome outcome) { next_ = outcome; }
    bool LoggedIn() const { return loggedIn_; }
    const std::vector<Post>& Posts() const { return posts_; }

private:
    template <class Call>
    void Later(Call call);

    NextOutcome next_ = NextOutcome::Succeed;
    bool loggedIn_ = false;
    std::vector<Post> posts_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::sdk
