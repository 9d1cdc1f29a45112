/*
 * Keeps the single shared set of entries through which the draw screens reach other areas, and
 * supplies the fallbacks for entries that are empty. The lookups here read the set anew at each
 * call, so an entry takes effect as soon as it is installed.
 */
#include "features/shop/draw/DrawSeams.h"

#include "data/gear/SupportArtifactTable.h"
#include "framework/FlintLog.h"
#include "framework/SeamRegistry.h"

namespace Orvex::Draw {
namespace {

class ClosedArBridge final : public IDrawArBridge {
public:
    bool IsOpen() const override { return false; }
    void LoadSupporterDraw(const std::string&) override {}
    void ShowSupporterDraw() override {}
    // Null here, so a caller has to test the circle or IsOpen before using it.
    DrawCircle* Circle() const override { return nullptr; }
};

}  // namespace

DrawSeams& DrawSeams::Current() {
    static DrawSeams seams;
    return seams;
}

void DrawSeams::Reset() {
    // Assigns into the one static object, so references taken from Current() stay valid and see
    // the emptied entries.
    Current() = DrawSeams();
}

void DrawSeams::Skipped(std::string_view name) {
    Flint::FlintLog::Log("draw seam not installed: " + std::string(name), Flint::FlintLogType::UI);
}

IDrawArBridge& DrawSeams::Ar() {
    // Static, because the caller receives a reference that must outlive this call.
    static ClosedArBridge closed;
    IDrawArBridge* installed = Current().ArBridge;
    return installed != nullptr ? *installed : closed;
}

std::string DrawSeams::ArtifactName(const std::string& name) {
    // A missing entry is not logged here, as the table can still name the artifact; with no table
    // either, the raw name is returned.
    if (const auto& translate = Current().SupporterArtifactName)
        return translate(name);
    const auto table = Config::SupportArtifactTable::Instance();
    return table ? table->GetTranslation(name) : name;
}

ORVEX_SEAM_SLOTS(DrawSeams, DrawSeams::Current(),
                 ("shop/draw", SupporterDetailInit, SupporterDetailRefresh,
                  SupporterDetailShowAsFirstGain, SupporterDetailMenuShowAsFirstGain,
                  SupporterArtifactDetailInit, SupporterArtifactDetailShowStory,
                  SupporterArtifactName),
                 ("sharing", ShareMenuInit), ("shop/draw", ArBridge),
                 ("hub", SetClickLock, ShowBuildingNames, ClickDrawBuilding, SetUpperBarShown),
                 ("guide", IsGuideFinished, TriggerGuide), ("tower", TowerDraw));

}  // namespace Orvex::Draw
