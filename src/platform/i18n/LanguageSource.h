// A language source on a scene object (the "Quillo" object, a language bundle's prefab): a component
// that holds one LanguageSourceData. Registering it with Localization is the owner's step; a source
// that goes away is unregistered. A copy holds a copy of the data.
//
// Bundles carry it as prefab entries of the kind "LanguageSource" whose payload is the UTF-8 CSV sheet
// (imported with no category, replacing everything).
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/i18n/LanguageSourceData.h"

namespace platform {

class LanguageSource : public Component {
public:
    static constexpr const char* BundlePrefabKind = "LanguageSource";

    LanguageSource();
    LanguageSource(const LanguageSource& other);
    ~LanguageSource() override;

    LanguageSourceData& SourceData() { return *data_; }
    const std::shared_ptr<LanguageSourceData>& SharedData() const { return data_; }

    // Lets asset bundles build language-source prefabs (done once at start-up; also done by this
    // file's own start-up registration where the program links it).
    static void RegisterBundlePrefabKind();

    PLATFORM_CLONABLE(LanguageSource)

private:
    std::shared_ptr<LanguageSourceData> data_;
};

}  // namespace platform
