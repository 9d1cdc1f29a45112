#include "platform/sdk/LocalOfferwall.h"

#include <utility>

#include "platform/engine/MainThreadDispatcher.h"
#include "platform/sdk/SdkLog.h"

namespace platform::sdk {

namespace {

// A placement of the local offerwall: its content comes from the offerwall's per-name setting.
class LocalPlacement final : public IOfferwallPlacement {
public:
    LocalPlacement(LocalOfferwall& owner, std::string name)
        : owner_(&owner), name_(std::move(name)) {}

    const std::string& Name() const override { return name_; }

    void RequestContent() override {
        SdkLog::Write("Offerwall.RequestContent(" + name_ + ")");
        requested_ = true;
        auto self = self_.lock();
        owner_->Later([this, self] {
            IOfferwallListener* listener = owner_->Listener();
            if (!listener) {
                return;
            }
            const auto content = owner_->ContentOf(name_);
            if (!owner_->IsConnected()) {
                listener->OnRequestFailed(*this, "not connected");
                return;
            }
            listener->OnRequestSucceeded(*this, content.Available);
            if (content.Available && content.Ready) {
                listener->OnContentReady(*this);
            }
        });
    }

    bool IsContentAvailable() const override {
        return requested_ && owner_->ContentOf(name_).Available;
    }
    bool IsContentReady() const override {
        return IsContentAvailable() && owner_->ContentOf(name_).Ready;
    }

    void ShowContent() override {
        SdkLog::Write("Offerwall.ShowContent(" + name_ + ")");
        if (!IsContentReady()) {
            return;
        }
        owner_->NoteShown(name_);
        auto self = self_.lock();
        owner_->Later([this, self] {
            if (IOfferwallListener* listener = owner_->Listener()) {
                listener->OnContentShown(*this);
            }
        });
    }

    void SetSelf(const std::shared_ptr<LocalPlacement>& self) { self_ = self; }

private:
    LocalOfferwall* owner_;  // placements live no longer than the SDK that made them
    std::string name_;
    bool requested_ = false;
    std::weak_ptr<LocalPlacement> self_;
};

}  // namespace

LocalOfferwall::LocalOfferwall() = default;

LocalOfferwall::~LocalOfferwall() {
    *alive_ = false;
}

void LocalOfferwall::Later(std::function<void()> call) {
    MainThreadDispatcher::Post([alive = alive_, call = std::move(call)] {
        if (*alive) {
            call();
        }
    });
}

LocalOfferwall::PlacementContent LocalOfferwall::ContentOf(const std::string& name) const {
    const auto it = content_.find(name);
    return it == content_.end() ? PlacementContent() : it->second;
}

void LocalOfferwall::Connect(std::string sdkKey) {
    ++connects_;
    SdkLog::Write("Offerwall.Connect(key=" + SdkLog::Mask(sdkKey) + ")");
    sdkKey_ = std::move(sdkKey);
    std::string error = std::exchange(failNextConnect_, std::string());
    Later([this, error = std::move(error)] {
        if (error.empty()) {
            connected_ = true;
            succeeded_.Invoke();
        } else {
            connected_ = false;
            failed_.Invoke(error);
        }
    });
}

void LocalOfferwall::SetUserConsent(std::string consent, bool subjectToDataRules) {
    SdkLog::Write("Offerwall.SetUserConsent(" + consent + ", " +
                  (subjectToDataRules ? "true" : "false") + ")");
    consents_.push_back({std::move(consent), subjectToDataRules});
}

void LocalOfferwall::SetUserId(std::string userId) {
    SdkLog::Write("Offerwall.SetUserId(" + userId + ")");
    userId_ = std::move(userId);
}

void LocalOfferwall::SetUserLevel(int level) {
    SdkLog::Write("Offerwall.SetUserLevel(" + std::to_string(level) + ")");
    level_ = level;
}

void LocalOfferwall::SetCohortVariable(int index, std::string value) {
    SdkLog::Write("Offerwall.SetCohortVariable(" + std::to_string(index) + ", " + value + ")");
    cohorts_[index] = std::move(value);
}

void LocalOfferwall::TrackEvent(std::string eventName, std::int64_t value) {
    TrackEvent({}, std::move(eventName), {}, {}, value);
}

void LocalOfferwall::TrackEvent(std::string category, std::string eventName, std::int64_t value) {
    TrackEvent(std::move(category), std::move(eventName), {}, {}, value);
}

void LocalOfferwall::TrackEvent(std::string category, std::string eventName, std::string param1,
                                std::string param2, std::int64_t value) {
    SdkLog::Write("Offerwall.TrackEvent(" + category + "/" + eventName + " " + param1 + " " +
                  param2 + " " + std::to_string(value) + ")");
    EventParams params;
    if (!param1.empty()) {
        params.emplace_back("param1", std::move(param1));
    }
    if (!param2.empty()) {
        params.emplace_back("param2", std::move(param2));
    }
    events_.push_back({std::move(eventName), std::move(category), std::move(params), value});
}

void LocalOfferwall::TrackStorePurchase(std::string productDetails, std::string purchaseData,
                                        std::string signature, std::string campaignId) {
    SdkLog::Write("Offerwall.TrackStorePurchase(signature=" + SdkLog::Mask(signature) + ")");
    purchases_.push_back({std::move(productDetails), std::move(purchaseData), std::move(signature),
                          std::move(campaignId)});
}

std::shared_ptr<IOfferwallPlacement> LocalOfferwall::CreatePlacement(std::string name) {
    SdkLog::Write("Offerwall.CreatePlacement(" + name + ")");
    auto placement = std::make_shared<LocalPlacement>(*this, std::move(name));
    placement->SetSelf(placement);
    return placement;
}

void LocalOfferwall::ShowEarnedCurrencyAlert() {
    SdkLog::Write("Offerwall.ShowEarnedCurrencyAlert()");
    ++alerts_;
}

}  // namespace platform::sdk
