#include "framework/schema/RecordDefaults.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <google/protobuf/message.h>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {
namespace {

struct Registry {
    std::mutex lock;
    std::unordered_map<const google::protobuf::Descriptor*, RecordDefaults::Init> inits;
    std::atomic<std::uint64_t> generation{1};
};

// Built-in defaults: one line per record type that sets values at construction.
std::vector<std::pair<const google::protobuf::Descriptor*, RecordDefaults::Init>> BuiltIn() {
    return {
        // Trial 65792 = 0x10100: trial 1, floor 1, progress 0.
        {CharacterDataProto::descriptor(),
         [](google::protobuf::Message* m) {
             auto* r = static_cast<CharacterDataProto*>(m);
             r->set_floor(1);
             r->set_currentlevel(1);
             r->set_trial(65792);
             r->set_avatar("main_role");
         }},
    };
}

Registry& Instance() {
    static Registry* registry = [] {
        auto* r = new Registry();
        for (const auto& [type, init] : BuiltIn())
            r->inits[type] = init;
        return r;
    }();
    return *registry;
}

}  // namespace

void RecordDefaults::Apply(google::protobuf::Message* record) {
    Registry& r = Instance();
    Init init = nullptr;
    {
        std::lock_guard guard(r.lock);
        if (r.inits.empty())
            return;
        auto it = r.inits.find(record->GetDescriptor());
        if (it != r.inits.end())
            init = it->second;
    }
    if (init)
        init(record);
}

bool RecordDefaults::Has(const google::protobuf::Descriptor* type) {
    Registry& r = Instance();
    std::lock_guard guard(r.lock);
    return r.inits.count(type) != 0;
}

void RecordDefaults::Register(const google::protobuf::Descriptor* type, Init init) {
    Registry& r = Instance();
    std::lock_guard guard(r.lock);
    r.inits[type] = init;
    r.generation.fetch_add(1);
}

void RecordDefaults::Unregister(const google::protobuf::Descriptor* type) {
    Registry& r = Instance();
    std::lock_guard guard(r.lock);
    r.inits.erase(type);
    r.generation.fetch_add(1);
}

std::uint64_t RecordDefaults::Generation() {
    return Instance().generation.load();
}

}  // namespace Orvex::Data
