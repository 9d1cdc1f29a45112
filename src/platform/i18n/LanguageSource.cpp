/*
 * Ties the table of terms to a component's lifetime and teaches asset bundles to build that
 * component from a CSV payload. The destructor passes the shared table to Localization, so removal
 * goes by the table, not the component.
 */
#include "platform/i18n/LanguageSource.h"

#include <string>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localization.h"

namespace platform {

LanguageSource::LanguageSource() : data_(std::make_shared<LanguageSourceData>()) {}

// Copies the table itself, so edits to a clone leave the original unchanged.
LanguageSource::LanguageSource(const LanguageSource& other)
    : Component(other), data_(std::make_shared<LanguageSourceData>(*other.data_)) {}

LanguageSource::~LanguageSource() {
    Localization::RemoveSource(data_);
}

void LanguageSource::RegisterBundlePrefabKind() {
    AssetBundle::RegisterPrefabKind(BundlePrefabKind, [](GameObject& root, ByteView payload) {
        auto* source = root.AddComponent<LanguageSource>();
        const std::string csv(payload.begin(), payload.end());
        source->SourceData().ImportCsv("", csv, SpreadsheetUpdateMode::Replace, ',');
    });
}

namespace {

const bool registered = (LanguageSource::RegisterBundlePrefabKind(), true);

}  // namespace

}  // namespace platform
