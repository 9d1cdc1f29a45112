// Publishes config tables from JSON rows as the pipeline does (parse, Prepare, publish), through the
// config read hook, and unpublishes every table and drops the hook on destruction.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/config_pipeline/ConfigReader.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "devserver/DevServerOptions.h"
#include "devserver/config_pipeline/ConfigBundleBuilder.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/io/Files.h"

namespace Orvex::TestSupport {

class TableRows {
public:
    TableRows() {
        Config::ConfigReader::SetReadFunc(
            [this](const std::string& name) -> std::optional<std::string> {
                auto it = bytes_.find(name);
                if (it == bytes_.end())
                    return std::nullopt;
                return it->second;
            });
    }
    ~TableRows() {
        Config::ConfigReader::ResetForTests();
        for (const Config::ConfigTableEntry& table : Config::ConfigRegistry::All()) {
            if (auto t = table.Instance())
                t->SetTranslationFunc({});
            table.Dispose();
        }
    }
    TableRows(const TableRows&) = delete;
    TableRows& operator=(const TableRows&) = delete;

    // Publishes T with the rows of json; an error of Prepare propagates and publishes nothing.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view json) {
        bytes_[T::TableName()] =
            Data::SchemaCodec::ParseJson<typename T::Message>(json).SerializeAsString();
        T::ReloadConfigStatic();
        return T::Instance();
    }
    // Publishes T with the rows of a message built in the test.
    template <class T>
    std::shared_ptr<const T> Load(const typename T::Message& rows) {
        bytes_[T::TableName()] = rows.SerializeAsString();
        T::ReloadConfigStatic();
        return T::Instance();
    }
    // Publishes T with the local server's sample rows (parsed once a process, as the server does).
    template <class T>
    std::shared_ptr<const T> LoadSample() {
        bytes_[T::TableName()] = devserver::ConfigBundleBuilder::TableBytes(
            SampleFile(T::TableName()), T::Message::descriptor());
        T::ReloadConfigStatic();
        return T::Instance();
    }
    // Leaves T unpublished, as a table without a cached file.
    template <class T>
    void Drop() {
        bytes_.erase(T::TableName());
        T::ReloadConfigStatic();
    }

    static std::filesystem::path SampleFile(const std::string& table) {
        return std::filesystem::path(devserver::DevServerOptions().DataDir) / (table + ".json");
    }

private:
    std::map<std::string, std::string> bytes_;
};

}  // namespace Orvex::TestSupport
