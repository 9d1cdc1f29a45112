#include "net/RestRequestParameter.h"

#include <google/protobuf/message.h>

#include <cmath>
#include <cstdio>

#include "data/core/SchemaCodec.h"

namespace Orvex::Net {

namespace {

// The "G" form of the platform's number formatting: the shortest of fixed and scientific notation
// with `digits` significant digits, no trailing zeros, exponent as "E+07".
std::string GeneralText(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0) return "0";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
  return buffer;
}

}  // namespace

NullParameterError::NullParameterError(const std::string& key)
    : std::invalid_argument("the value of form parameter \"" + key + "\" is absent") {}

std::string RestRequestParameter::Text(float value) { return GeneralText(value, 7); }

std::string RestRequestParameter::Text(double value) { return GeneralText(value, 15); }

std::string RestRequestParameter::Text(const google::protobuf::Message& value) {
  return Orvex::Data::SchemaCodec::ToJson(value);
}

std::string RestRequestParameter::EnumText(const google::protobuf::EnumDescriptor* descriptor, int value) {
  const auto* named = descriptor != nullptr ? descriptor->FindValueByNumber(value) : nullptr;
  return named != nullptr ? named->name() : std::to_string(value);
}

}  // namespace Orvex::Net
