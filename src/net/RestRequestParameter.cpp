/*
 * Holds the text forms that need protobuf, the JSON codec or the number formatter, which keeps
 * those includes out of the header's templates.
 */
#include "net/RestRequestParameter.h"

#include <google/protobuf/message.h>

#include "framework/schema/SchemaCodec.h"
#include "platform/base/NumberFormat.h"

namespace Orvex::Net {

NullParameterError::NullParameterError(const std::string& key)
    : std::invalid_argument("the value of form parameter \"" + key + "\" is absent") {}

std::string RestRequestParameter::Text(float value) {
    return platform::NumberFormat::Format(value);
}

std::string RestRequestParameter::Text(double value) {
    return platform::NumberFormat::Format(value);
}

std::string RestRequestParameter::Text(const google::protobuf::Message& value) {
    return Orvex::Data::SchemaCodec::ToJson(value);
}

// A null descriptor, or a number the enum does not name, gives the decimal number: an unnamed 7
// becomes "7". Where names share a number, the first one defined is used.
std::string RestRequestParameter::EnumText(const google::protobuf::EnumDescriptor* descriptor,
                                           int value) {
    const auto* named = descriptor != nullptr ? descriptor->FindValueByNumber(value) : nullptr;
    return named != nullptr ? named->name() : std::to_string(value);
}

}  // namespace Orvex::Net
