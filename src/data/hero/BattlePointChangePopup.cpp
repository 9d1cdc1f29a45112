/*
 * Compares two snapshots of buff values and combat points and turns the change into a title, text
 * lines and a sound. Show decides whether anything appears, then builds title and lines and hands
 * both to the caller's callback. Lines passes over the shared, added and removed IDs in turn,
 * sending each through one local helper that filters and formats. Nothing is kept between calls.
 */
#include "data/hero/BattlePointChangePopup.h"

#include <cmath>
#include <limits>

#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffData.h"
#include "framework/AudioManager.h"
#include "platform/engine/AudioSource.h"

namespace Orvex::Data {
namespace {

// With a repeated ID only the first entry counts. The pointer goes into `list` and lasts only
// while that vector stays unchanged.
const BuffData* Find(const std::vector<BuffData>& list, std::uint32_t id) {
    for (const BuffData& buff : list) {
        if (buff.ID == id)
            return &buff;
    }
    return nullptr;
}

// "{0:0%}": the number times 100, rounded half away from zero, then "%".
std::string Percent(double n) {
    return std::to_string(static_cast<std::int64_t>(std::lround(n * 100.0))) + "%";
}

// The bound is the smallest positive float, so among float values only an exact zero is dropped;
// the tiniest real change still counts.
bool Negligible(double n) {
    return std::fabs(n) < static_cast<double>(std::numeric_limits<float>::denorm_min());
}

}  // namespace

std::string BattlePointChangePopup::Title(std::uint32_t previousPoint, std::uint32_t point,
                                          const Format& format) {
    const auto difference =
        static_cast<std::int32_t>(point) - static_cast<std::int32_t>(previousPoint);
    // Without a table the title is just the signed number: 1000 to 1200 gives "+" and then
    // format(200).
    const auto table = Config::BattlePointTable::Instance();
    return (table ? table->GetTranslation("") : std::string()) + (difference >= 0 ? "+" : "") +
           format(difference);
}

std::vector<BattlePointChange> BattlePointChangePopup::Lines(const std::vector<BuffData>& previous,
                                                             const std::vector<BuffData>& current,
                                                             const Format& format) {
    std::vector<BattlePointChange> lines;
    const auto table = Config::BattlePointTable::Instance();
    if (!table)
        return lines;
    // Appends the line of `id` with `n` (the difference, the new or the old value); `sign` before
    // whole numbers and percentages alike, `percentOf` the number a percentage shows.
    auto line = [&](std::uint32_t id, double n, const std::string& sign, bool isAdd,
                    double percentOf) {
        // Checked before the row is requested, so a buff without a weight row is skipped and never
        // looked up.
        if (Negligible(n) || !table->ContainsId(id))
            return;
        const auto& row = table->GetOneBattlePointConfigByBuffId(id);
        const bool whole = std::fabs(Config::BattlePointTable::GetDenominator(row) - 1.0f) <
                           std::numeric_limits<float>::denorm_min();
        // ceil rounds toward positive infinity: 2.1 goes to `format` as 3, a fall of -2.5 as -2.
        const std::string text =
            whole ? format(static_cast<std::int32_t>(std::ceil(n))) : Percent(percentOf);
        lines.push_back({isAdd, table->GetTranslation(row.name()), sign + text});
    };
    for (const BuffData& old : previous) {
        if (const BuffData* now = Find(current, old.ID)) {
            const double n = static_cast<double>(now->value) - static_cast<double>(old.value);
            // A fall gets no sign because the number brings its own minus: 0.12 to 0.15 reads
            // "+3%", the way back "-3%".
            line(old.ID, n, n > 0 ? "+" : "", n > 0, n);
        }
    }
    for (const BuffData& added : current) {
        if (!Find(previous, added.ID))
            line(added.ID, added.value, "+", true, added.value);
    }
    for (const BuffData& removed : previous) {
        if (!Find(current, removed.ID))
            line(removed.ID, removed.value, "", false, -static_cast<double>(removed.value));
    }
    return lines;
}

void BattlePointChangePopup::Show(const std::vector<BuffData>& previous,
                                  const std::vector<BuffData>& current, std::uint32_t previousPoint,
                                  std::uint32_t point, const std::function<bool()>& canPop,
                                  const Format& format, const Pop& pop) {
    // The title is made only for a pop-up that shows: every recompute of a batch comes here.
    if (point == previousPoint || previous.empty() || !canPop())
        return;
    pop(Title(previousPoint, point, format), Lines(previous, current, format));
    // Only a rise is heard; a missing audio manager just leaves it silent.
    if (point > previousPoint) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::battlepointUp);
    }
}

}  // namespace Orvex::Data
