// Reads and writes schema messages by the project's schema rules (docs/schemas.md): ordered map
// fields (repeated key/value entries, the wire form of a map) keep the input's order, and a key that
// stands twice keeps its first position and takes its last value; records with construction
// defaults, top-level or nested, get them before their input merges in (a zero written explicitly
// overrides them) and drop entries of unknown numbers or wire types; in JSON an ordered map is an object in entry order; unknown
// JSON fields are ignored.
#pragma once

#include <string>
#include <string_view>

#include "framework/schema/RecordDefaults.h"

namespace google::protobuf {
class Descriptor;
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace Orvex::Data {

class SchemaCodec {
public:
    // A repeated field whose type is the nested message "<Field>Entry" with exactly key = 1 and
    // value = 2: the declared form of every map of the project.
    static bool IsOrderedMapField(const google::protobuf::FieldDescriptor* field);

    // Applies the map rule (first position, last value) to every ordered map inside the message.
    // Parsers call it; code that appends entries with MergeFrom calls it too.
    static void Normalize(google::protobuf::Message* message);

    // Merge the input into the message, then Normalize. SchemaError on malformed input.
    static void MergeBinary(std::string_view bytes, google::protobuf::Message* message);
    static void MergeJson(std::string_view json, google::protobuf::Message* message);

    // The protobuf JSON form (field JSON names, defaults left out, 64-bit integers as strings),
    // ordered maps as objects in entry order. Also the diagnostic text of a message.
    static std::string ToJson(const google::protobuf::Message& message);

    // A new record of T with its defaults, with the input merged into it.
    template <class T>
    static T ParseBinary(std::string_view bytes) {
        T record = RecordDefaults::New<T>();
        MergeBinary(bytes, &record);
        return record;
    }
    template <class T>
    static T ParseJson(std::string_view json) {
        T record = RecordDefaults::New<T>();
        MergeJson(json, &record);
        return record;
    }
};

}  // namespace Orvex::Data
