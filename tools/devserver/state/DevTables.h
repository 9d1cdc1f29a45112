// The local server's own copies of the tables it plays by, read from its data folder and prepared once
// per folder, never published: the client's tables in the same process stay its own.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "data/config_pipeline/ConfigReader.h"
#include "devserver/DevServer.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"

namespace devserver {

// The rows of a table file as its plain message, for tables whose preparation reads tables the
// server does not publish.
template <class Msg>
std::shared_ptr<const Msg> ServerRows(const DevServer& server, const std::string& name) {
    const std::string json = platform::Files::ReadAllText(
        std::filesystem::path(server.Options().DataDir) / (name + ".json"));
    return std::make_shared<const Msg>(Orvex::Data::SchemaCodec::ParseJson<Msg>(json));
}

template <class T>
std::shared_ptr<const T> ServerTable(const DevServer& server) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const T>> built;  // by data folder
    std::lock_guard<std::mutex> hold(lock);
    std::shared_ptr<const T>& table = built[server.Options().DataDir];
    if (!table) {
        const std::string json = platform::Files::ReadAllText(
            std::filesystem::path(server.Options().DataDir) / (T::TableName() + ".json"));
        table = Orvex::Config::ConfigReader::Build<T>(
            Orvex::Data::SchemaCodec::ParseJson<typename T::Message>(json).SerializeAsString());
    }
    return table;
}

}  // namespace devserver
