#include "platform/sdk/LocalSharing.h"

#include <utility>

#include "platform/engine/MainThreadDispatcher.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk {

LocalSharing::LocalSharing() = default;

LocalSharing::~LocalSharing() {
    *alive_ = false;
}

template <class Call>
void LocalSharing::Later(Call call) {
    MainThreadDispatcher::Post([alive = alive_, call = std::move(call)]() mutable {
        if (*alive) {
            call();
        }
    });
}

void LocalSharing::Init() {
    SdkLog::Write("Sharing.Init()");
}

void LocalSharing::Logout() {
    SdkLog::Write("Sharing.Logout()");
    loggedIn_ = false;
}

void LocalSharing::Login(std::function<void(const ShareLogin&)> onSuccess,
                         std::function<void(const std::string&)> onFailure) {
    SdkLog::Write("Sharing.Login()");
    const NextOutcome outcome = std::exchange(next_, NextOutcome::Succeed);
    Later([this, outcome, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        if (outcome == NextOutcome::Succeed) {
            loggedIn_ = true;
            if (onSuccess) {
                onSuccess(ShareLogin{"local-share-user", "LocalUser", "local-share-token"});
            }
        } else if (onFailure) {
            onFailure("login refused");
        }
    });
}

void LocalSharing::Compose(const ShareLogin& login, std::string imageUri, std::string text,
                           std::vector<std::string> hashtags,
                           std::function<void(const std::string&)> onSuccess,
                           std::function<void(const std::string&)> onFailure,
                           std::function<void()> onCancel) {
    SdkLog::Write("Sharing.Compose(user=" + login.userId + ", image=" + imageUri + ")");
    const NextOutcome outcome = std::exchange(next_, NextOutcome::Succeed);
    Post post{"local-post-" + std::to_string(posts_.size() + 1), std::move(imageUri),
              std::move(text), std::move(hashtags)};
    if (outcome == NextOutcome::Succeed) {
        posts_.push_back(post);
    }
    Later([outcome, id = post.Id, onSuccess = std::move(onSuccess),
           onFailure = std::move(onFailure), onCancel = std::move(onCancel)] {
        if (outcome == NextOutcome::Succeed) {
            if (onSuccess)
                onSuccess(id);
        } else if (outcome == NextOutcome::Fail) {
            if (onFailure)
                onFailure("post refused");
        } else if (onCancel) {
            onCancel();
        }
    });
}

}  // namespace platform::sdk
