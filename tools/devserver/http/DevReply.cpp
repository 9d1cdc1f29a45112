#include "devserver/http/DevReply.h"

#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <stdexcept>

namespace devserver {

DevReply DevReply::Json(const google::protobuf::Message& message) {
  DevReply reply;
  reply.ContentType = "application/json; charset=utf-8";
  if (!google::protobuf::util::MessageToJsonString(message, &reply.Body).ok()) {
    throw std::runtime_error("cannot write " + message.GetTypeName() + " as JSON");
  }
  return reply;
}

DevReply DevReply::Bool(bool value) { return Text(value ? "true" : "false"); }

DevReply DevReply::Text(std::string text) {
  DevReply reply;
  reply.Body = std::move(text);
  return reply;
}

DevReply DevReply::Error(int status, std::string body) {
  DevReply reply;
  reply.Status = status;
  reply.Body = std::move(body);
  return reply;
}

}  // namespace devserver
