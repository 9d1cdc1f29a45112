// The reward fields of a reply as the reward applier reads them: item totals, a supporter won, a
// duplicate supporter's new count, supporter artifacts and a fashion won. The world-boss and
// single-boss replies (and the activity shop's purchase reply) carry them as fields 12 to 16.
#pragma once

#include <google/protobuf/repeated_ptr_field.h>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Message {

class IRewardMsg {
public:
    virtual ~IRewardMsg() = default;
    virtual const google::protobuf::RepeatedPtrField<Data::ItemProto>& Items() const = 0;
    virtual Data::SupporterProto* Supporter() = 0;  // null when absent
    virtual Data::SuperfluousSupporterProto* SuperfluousSupporter() = 0;
    virtual const google::protobuf::RepeatedPtrField<Data::SupporterArtifactProto>&
    SupporterArtifacts() const = 0;
    virtual Data::FashionProto* Fashion() = 0;

    // The writes of a message that collects gains: the lists to append to, and the three single
    // records set to a copy (null clears).
    virtual google::protobuf::RepeatedPtrField<Data::ItemProto>& MutableItems() = 0;
    virtual google::protobuf::RepeatedPtrField<Data::SupporterArtifactProto>&
    MutableSupporterArtifacts() = 0;
    virtual void SetSupporter(const Data::SupporterProto* supporter) = 0;
    virtual void SetSuperfluousSupporter(const Data::SuperfluousSupporterProto* surplus) = 0;
    virtual void SetFashion(const Data::FashionProto* fashion) = 0;
};

// The interface over a reply message with those fields; the message must outlive the view.
template <class Msg>
class RewardMsgOf final : public IRewardMsg {
public:
    explicit RewardMsgOf(Msg& msg) : msg_(msg) {}
    const google::protobuf::RepeatedPtrField<Data::ItemProto>& Items() const override {
        return msg_.items();
    }
    Data::SupporterProto* Supporter() override {
        return msg_.has_supporter() ? msg_.mutable_supporter() : nullptr;
    }
    Data::SuperfluousSupporterProto* SuperfluousSupporter() override {
        return msg_.has_superfluoussupporter() ? msg_.mutable_superfluoussupporter() : nullptr;
    }
    const google::protobuf::RepeatedPtrField<Data::SupporterArtifactProto>& SupporterArtifacts()
        const override {
        return msg_.supporterartifacts();
    }
    Data::FashionProto* Fashion() override {
        return msg_.has_fashion() ? msg_.mutable_fashion() : nullptr;
    }

    google::protobuf::RepeatedPtrField<Data::ItemProto>& MutableItems() override {
        return *msg_.mutable_items();
    }
    google::protobuf::RepeatedPtrField<Data::SupporterArtifactProto>& MutableSupporterArtifacts()
        override {
        return *msg_.mutable_supporterartifacts();
    }
    void SetSupporter(const Data::SupporterProto* supporter) override {
        if (supporter)
            *msg_.mutable_supporter() = *supporter;
        else
            msg_.clear_supporter();
    }
    void SetSuperfluousSupporter(const Data::SuperfluousSupporterProto* surplus) override {
        if (surplus)
            *msg_.mutable_superfluoussupporter() = *surplus;
        else
            msg_.clear_superfluoussupporter();
    }
    void SetFashion(const Data::FashionProto* fashion) override {
        if (fashion)
            *msg_.mutable_fashion() = *fashion;
        else
            msg_.clear_fashion();
    }

private:
    Msg& msg_;
};

}  // namespace Orvex::Message
