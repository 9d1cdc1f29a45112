// The offerwall SDK here: connects in the next frame (or fails, when a test says so), records events,
// consent and purchases, and serves placements whose content a test sets per name (none by default).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/IOfferwall.h"
#include "platform/sdk/TrackedEvent.h"

namespace platform::sdk {

class LocalOfferwall final : public IOfferwall {
public:
    struct PlacementContent {
        bool Available = false;
        bool Ready = false;
    };
    struct Consent {
        std::string Value;
        bool SubjectToDataRules = false;
    };
    struct StorePurchase {
        std::string ProductDetails, PurchaseData, Signature, CampaignId;
    };

    LocalOfferwall();
    ~LocalOfferwall() override;

    void Connect(std::string sdkKey) override;
    bool IsConnected() const override { return connected_; }
    Event<>& ConnectSucceeded() override { return succeeded_; }
    Event<std::string>& ConnectFailed() override { return failed_; }
    void SetUserConsent(std::string consent, bool subjectToDataRules) override;
    void SetUserId(std::string userId) override;
    void SetUserLevel(int level) override;
    void SetCohortVariable(int index, std::string value) override;
    void TrackEvent(std::string eventName, std::int64_t value) override;
    void TrackEvent(std::string category, std::string eventName, std::int64_t value) override;
    void TrackEvent(std::string category, std::string eventName, std::string param1,
                    std::string param2, std::int64_t value) override;
    void TrackStorePurchase(std::string productDetails, std::string purchaseData,
                            std::string signature, std::string campaignId) override;
    void SetListener(IOfferwallListener* listener) override { listener_ = listener; }
    std::shared_ptr<IOfferwallPlacement> CreatePlacement(std::string name) override;
    void ShowEarnedCurrencyAlert() override;

    // --- for tests ------------------------------------------------------------------------------

    void FailNextConnect(std::string error) { failNextConnect_ = std::move(error); }
    void SetPlacementContent(const std::string& name, PlacementContent content) {
        content_[name] = content;
    }
    PlacementContent ContentOf(const std::string& name) const;
    IOfferwallListener* Listener() const { return listener_; }
    bool Alive() const { return *alive_; }

    int ConnectCount() const { return connects_; }
    const std::string& SdkKey() const { return sdkKey_; }
    const std::vector<Consent>& Consents() const { return consents_; }
    const std::string& UserId() const { return userId_; }
    int UserLevel() const { return level_; }
    const std::map<int, std::string>& Cohorts() const { return cohorts_; }
    const std::vector<TrackedEvent>& Events() const { return events_; }
    const std::vector<StorePurchase>& StorePurchases() const { return purchases_; }
    const std::vector<std::string>& ShownPlacements() const { return shown_; }
    int EarnedCurrencyAlerts() const { return alerts_; }

    // Runs `call` in the next frame unless this offerwall is gone by then.
    void Later(std::function<void()> call);
    void NoteShown(const std::string& placement) { shown_.push_back(placement); }

private:
    bool connected_ = false;
    Event<> succeeded_;
    Event<std::string> failed_;
    IOfferwallListener* listener_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string failNextConnect_;
    std::map<std::string, PlacementContent> content_;
    int connects_ = 0;
    std::string sdkKey_;
    std::vector<Consent> consents_;
    std::string userId_;
    int level_ = 0;
    std::map<int, std::string> cohorts_;
    std::vector<TrackedEvent> events_;
    std::vector<StorePurchase> purchases_;
    std::vector<std::string> shown_;
    int alerts_ = 0;
};

}  // namespace platform::sdk
