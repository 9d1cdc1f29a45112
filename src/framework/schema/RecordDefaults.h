// Construction defaults of records: values a record holds as soon as it exists (before any parse or
// merge), so that a field left out of the input reads as the default, not as zero. Readers create a
// record, apply its defaults, then merge the input into it.
#pragma once

#include <cstdint>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace Orvex::Data {

class RecordDefaults {
public:
    using Init = void (*)(google::protobuf::Message* record);

    // Sets the defaults of the record's type; nothing for a type without defaults.
    static void Apply(google::protobuf::Message* record);
    static bool Has(const google::protobuf::Descriptor* type);

    // Adds or replaces the defaults of a type at run time (the built-in ones are listed in the source).
    static void Register(const google::protobuf::Descriptor* type, Init init);
    static void Unregister(const google::protobuf::Descriptor* type);
    // Changes with every registration, so caches that depend on the set can tell they are stale.
    static std::uint64_t Generation();

    // A new record of T with its defaults.
    template <class T>
    static T New() {
        T record;
        Apply(&record);
        return record;
    }
};

}  // namespace Orvex::Data
