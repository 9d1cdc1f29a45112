// The printer behind SchemaCodec::ToJson, and the slow path it stands in for. Internal to the schema
// folder and its tests.
#pragma once

#include <string>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace Orvex::Data::JsonPrint {

// Writes the message's JSON by reflection into *out, byte for byte what Reference gives: protobuf's
// JSON form, or for types that take object maps that form as nlohmann reads and writes it back with every ordered
// map an object. False when the message holds something only Reference prints (well-known types
// other than Timestamp, protobuf maps, invalid UTF-8, a timestamp out of range, map keys that are
// not strings, integers, bools or enums); *out is then unspecified.
bool Print(const google::protobuf::Message& message, std::string* out);

// Whether the type prints in the object-map form: an ordered map or a record with defaults is
// reachable from it.
bool TakesObjectMaps(const google::protobuf::Descriptor* type);

// protobuf's printer (through the binary form), then nlohmann's rewrite of ordered maps when the
// type needs it. Throws SchemaError when protobuf refuses the message.
std::string Reference(const google::protobuf::Message& message);

}  // namespace Orvex::Data::JsonPrint
