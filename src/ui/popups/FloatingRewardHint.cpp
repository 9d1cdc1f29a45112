/*
 * Turns lists of rewards into lines of coloured text and plays them in the floating bar, and
 * builds the rows of the change list and keeps it off whatever is drawn beneath it. A reward list
 * runs through ChangeToText, which picks a builder by reward type and mostly goes through Lines,
 * and ends in ShowContent, which sets the texts and calls the base's Play. InitBattlePointChange
 * only fills the rows and sizes the background, so playing is left to its caller.
 * StandClearOfScreen records the screen state it placed for, and LateUpdate compares that record
 * with the present state to decide whether to place again. OnAwake has to run first, since the
 * other methods skip any child it did not find.
 */
#include "ui/popups/FloatingRewardHint.h"

#include "DataStructs/UserData.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/core/ItemTable.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "platform/engine/AudioSource.h"  // AudioManager.h needs it complete
#include "framework/AudioManager.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Screen.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTools.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/popups/PointChangeBox.h"
#include "ui/widgets/MenuBaseExtensions.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Orvex::UI {
namespace {

using Config::ConfigsExtensions;

// The closing "[-]" ends the colour, so a count that the caller appends stays outside it.
std::string Colored(std::uint32_t rank, const std::string& name) {
    return ConfigsExtensions::GetColorString(rank) + name + "[-]";
}

// A widget's area on the screen, in pixels.
struct Area {
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    // Read only for the areas lying underneath; the pop-up's own backs keep the default and it is
    // not used.
    std::size_t Weight = 1;
    // The comparisons are strict, so areas that merely share an edge do not meet: 0..10 and 10..20
    // give 10 > 10, which is false. An area of no width or height therefore meets nothing, which
    // is why labels are measured by their printed text.
    bool Meets(const Area& o) const {
        return std::min(MaxX, o.MaxX) > std::max(MinX, o.MinX) &&
               std::min(MaxY, o.MaxY) > std::max(MinY, o.MinY);
    }
};

// `text`: the widget is a label, whose kind may place its corners its own way.
Area OnScreen(const platform::ui::UiCamera::ScreenMap& screen, const platform::ui::UiWidget& widget,
              bool text) {
    platform::Vector3 low, high;
    if (text) {
        const auto corners = widget.WorldCorners();
        low = corners[0];
        high = corners[2];
    } else {
        // Two opposite corners are all it needs: the same points WorldCorners would place.
        const auto corners = widget.LocalCorners();
        const platform::Transform* t = widget.GetTransform();
        low = t->TransformPoint(corners[0]);
        high = t->TransformPoint(corners[2]);
    }
    const platform::Vector2 a = screen.ToScreen(low);
    const platform::Vector2 b = screen.ToScreen(high);
    // Sorted per axis, because a mirrored or turned widget may put corner 0 right of or above
    // corner 2, and Meets needs min below max.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A label's area with its printed text, which may reach past its box (a box 0 high, say).
Area TextOnScreen(const platform::ui::UiCamera::ScreenMap& screen, platform::ui::UiLabel& label) {
    // Grows the box about its own centre to the larger of box and print on each axis. A box 200
    // wide and 0 high with a print of 120 by 30 gives half sizes 100 and 15, so the area is 200 by
    // 30 before scaling to the screen.
    const auto corners = label.LocalCorners();
    const platform::Vector2 printed = label.PrintedSize();
    const float cx = (corners[0].x + corners[2].x) / 2, cy = (corners[0].y + corners[2].y) / 2;
    const float hx = std::max(std::abs(corners[2].x - corners[0].x), printed.x) / 2;
    const float hy = std::max(std::abs(corners[2].y - corners[0].y), printed.y) / 2;
    const platform::Transform* t = label.GetTransform();
    const platform::Vector2 a = screen.ToScreen(t->TransformPoint({cx - hx, cy - hy, 0}));
    const platform::Vector2 b = screen.ToScreen(t->TransformPoint({cx + hx, cy + hy, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A single reward shows its name alone; any other count is written out, so 5 gives "×5" and 0
// gives "×0".
std::string CountSuffix(std::int64_t count) {
    return count == 1 ? std::string() : "×" + std::to_string(count);
}

// The prefix of the supporter lines: text 10315 ("获得英雄").
std::string HeroPrefix() {
    return TranslationManager::GetTransResultById(10315);
}

// One line "\n" + prefix + text per reward whose id is not 0; an empty source is text 10184.
template <class T, class Id, class Text>
std::string Lines(const std::vector<T>& rewards, Id id, const std::string& source, Text text) {
    // Only the id decides whether a line is made. When `text` returns "" for a reward it cannot
    // name, the line still appears with its prefix alone. The result is either empty or begins
    // with a line break, which ShowContent relies on.
    std::string lines;
    for (const T& r : rewards)
        if (id(r) != 0)
            lines += "\n" + FloatingRewardHint::GetGetString(source) + text(r);
    return lines;
}

}  // namespace

void FloatingRewardHint::OnAwake() {
    // The base finds the content label and the tweens that Play uses, so it must be called here
    // too.
    FloatingBarMenu::OnAwake();
    if (platform::GameObject* t = GetGameObject()->Find("TitleLabel"))
        _title = t->GetComponent<platform::ui::UiLabel>();
    _grid = GetGameObject()->Find("Grid");
    if (platform::GameObject* line = GetGameObject()->Find("ChangeTemplate"))
        _changeTemplate = line->GetComponent<PointChangeBox>();
    if (platform::GameObject* bg = GetGameObject()->Find("Bg"))
        _bg = bg->GetComponent<platform::ui::UiWidget>();
}

FloatingRewardHint* FloatingRewardHint::setTitle(const std::string& title) {
    if (_title)
        _title->SetText(title);
    return this;
}

// Takes the content by value because it trims its own copy. An empty content still plays, showing
// the title over an empty text.
FloatingRewardHint* FloatingRewardHint::ShowContent(const std::string& title, std::string content) {
    setTitle(title);
    setText("");
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySound(Flint::AudioManager::SoundType::reward);
    // Drops exactly one character, so "\nA\nB" becomes "A\nB". Content passed in must start with
    // its separator, or its first byte is lost.
    if (!content.empty())
        content.erase(0, 1);  // the leading line break
    setText(content);
    Play();
    return this;
}

FloatingRewardHint* FloatingRewardHint::InitBattlePointChange(
    const std::string& title, const std::vector<BattlePointChange>& list) {
    // Clears the rows of the previous list. The loop runs over a copy of the children, since
    // DestroyImmediate changes the real list while it is being walked. The row template must not
    // lie under the grid, or it would be destroyed here as well.
    if (_grid)
        for (platform::Transform* child :
             std::vector<platform::Transform*>(_grid->GetTransform()->Children()))
            platform::GameObject::DestroyImmediate(child->GetGameObject());
    setTitle(title);
    if (_bg)
        _bg->GetGameObject()->SetActive(!list.empty());
    // By now the old rows are gone, the title is set and the background is hidden, so an empty
    // list leaves no stale rows behind.
    if (list.empty())
        return this;
    for (const BattlePointChange& change : list) {
        if (!_grid || !_changeTemplate)
            break;
        platform::GameObject* line =
            platform::GameObject::Instantiate(_changeTemplate->GetGameObject(), _grid);
        // The template is kept inactive and its clone starts out the same way, so each row has to
        // be switched on.
        line->SetActive(true);
        line->GetTransform()->SetLocalScale({1, 1, 1});
        // The pointer leads into the caller's list and is good only as long as that list lives.
        line->GetComponent<PointChangeBox>()->SetChangeDescription(&change);
    }
    // Laid out once, after all the rows exist.
    if (_grid)
        if (auto* grid = _grid->GetComponent<platform::ui::UiGrid>())
            grid->Reposition();
    // Three changes give 50 * 3 + 110 = 260.
    if (_bg)
        _bg->SetHeight(50 * static_cast<int>(list.size()) + 110);
    return this;
}

// Works in three steps: collect the areas drawn by other screens, try the candidate heights one
// after another by really moving the pop-up, then settle on the best. Without a camera or an
// active back it returns 0 and leaves placedOver_ as it was, so LateUpdate will ask again on the
// next frame.
std::size_t FloatingRewardHint::StandClearOfScreen(bool onlyWhenCovered) {
    platform::ui::UiCamera* camera = platform::ui::UiCamera::Main();
    if (camera == nullptr)
        return 0;
    std::vector<std::pair<const platform::ui::UiWidget*, bool>> backs;  // with whether a text
    for (const char* name : {"Bg", "TitleBack"})
        if (platform::GameObject* o = GetGameObject()->Find(name); o && o->ActiveInHierarchy())
            if (const auto* w = o->GetComponent<platform::ui::UiWidget>())
                backs.emplace_back(w, dynamic_cast<const platform::ui::UiLabel*>(w) != nullptr);
    if (backs.empty())
        return 0;
    const float width = static_cast<float>(platform::Screen::Width());
    const float height = static_cast<float>(platform::Screen::Height());
    // What a person reads or taps on the other screens: drawn texts, the widgets that take a finger
    // but veils and backdrops (half the screen or more), and the pictures of buttons and icons
    // (whole pictures of a sixteenth of the screen or less; a finger aims at the picture).
    std::vector<Area> under;
    under.reserve(64);  // a screen shows a few dozen
    const platform::Transform* self = GetTransform();
    // Read once the walk has brought the panels up to date; nothing moves the camera meanwhile.
    std::optional<platform::ui::UiCamera::ScreenMap> screen;
    platform::ui::UiSnapshot::ForEachDrawn(
        *camera, false, [&](const platform::ui::UiSnapshot::Drawn& drawn) {
            const platform::ui::UiWidget& w = *drawn.Widget;
            // The pop-up's own widgets are left out, or it would count as covering itself wherever
            // it stood.
            if (drawn.DrawCall == nullptr || w.GetTransform()->IsChildOf(self))
                return;
            const bool text = dynamic_cast<const platform::ui::UiLabel*>(&w) != nullptr;
            // A text counts whatever its size: what it takes a finger or shows is not asked.
            const bool tap = !text && w.GetComponent<platform::ui::UiCollider>() != nullptr &&
                             !platform::ui::UiSnapshot::IsVeil(w);
            const bool picture = !text && platform::ui::UiSnapshot::Covers(drawn);
            if (!text && !tap && !picture)
                return;
            if (!screen)
                screen = camera->MapToScreen();
            const Area area =
                text ? TextOnScreen(*screen, const_cast<platform::ui::UiLabel&>(
                                                 static_cast<const platform::ui::UiLabel&>(w)))
                     : OnScreen(*screen, w, false);
            // The share of the screen separates controls from backdrops. On 1920 by 1080, a
            // tappable widget of 960 by 1080 has a share of exactly 0.5 and is ignored, while a
            // picture of 480 by 270 has exactly 1/16 and still counts.
            const float share =
                (area.MaxX - area.MinX) * (area.MaxY - area.MinY) / (width * height);
            if (text || (tap && share < 0.5f) || (picture && share <= 1.0f / 16)) {
                under.push_back(area);
                // Where nothing is clear, lying over a button's picture is better than over
                // words, which then cannot be read at all.
                under.back().Weight = text ? 100 : 1;
            }
        });
    // Set again unconditionally, because the walk leaves it empty when no widget passed the tests,
    // and coveredAt dereferences it.
    screen = camera->MapToScreen();
    // Moves the pop-up to `y` and leaves it there, so whoever calls this must set the final
    // position afterwards. The result is the sum of weights, one label and two pictures giving
    // 102; something lying under both backs is counted for each.
    const auto coveredAt = [&](float y) {
        GetTransform()->SetLocalPosition({0, y, 0});
        std::size_t count = 0;
        for (const auto& [back, text] : backs) {
            const Area mine = OnScreen(*screen, *back, text);
            // A place where a back would stick out of the screen gets the largest value, which can
            // never be less than `fewest` and so is never chosen.
            if (mine.MinX < 0 || mine.MinY < 0 || mine.MaxX > width || mine.MaxY > height)
                return static_cast<std::size_t>(-1);
            for (const Area& a : under)
                if (mine.Meets(a))
                    count += a.Weight;
        }
        return count;
    };
    // Read before the first trial moves the pop-up; it remains the answer when no candidate is
    // better.
    const float here = GetTransform()->LocalPosition().y;
    float best = here;
    std::size_t fewest = static_cast<std::size_t>(-1);
    if (onlyWhenCovered) {
        // The present place sets the mark to beat, so an equally covered candidate does not cause
        // a move.
        fewest = coveredAt(here);
        if (fewest == 0) {
            placedOver_ = CurrentScreen();
            return 0;
        }
    }
    // Its own place near the top, then every 40 points from the screen's top edge down; it moves
    // only for a place that lies over less, so a screen that changes little does not shift it.
    std::vector<float> places{0};
    // Runs from 360 down to -1560, 49 heights. 0 comes up a second time among them, which changes
    // nothing, as a repeat cannot be strictly lower.
    for (float y = 360; y >= -1560; y -= 40)
        places.push_back(y);
    for (const float y : places) {
        const std::size_t covered = coveredAt(y);
        // Strictly less, so among equals the earlier place wins: its own first, then the higher
        // ones.
        if (covered < fewest) {
            fewest = covered;
            best = y;
        }
        if (covered == 0)
            break;
    }
    // The trials left the pop-up at the last height tried, which need not be the best one.
    GetTransform()->SetLocalPosition({0, best, 0});
    // Read after the walk, whose panel pass may itself have rebuilt draw calls.
    placedOver_ = CurrentScreen();
    // This is the largest std::size_t value when no height tried fits wholly on the screen;
    // callers should not take it for a real sum.
    return fewest;
}

// Cheap enough to ask every frame. The initial placedOver_ has a screen size of 0 by 0, so it does
// not match a real screen and the first check goes through.
FloatingRewardHint::ScreenState FloatingRewardHint::CurrentScreen() {
    return {platform::ui::UiPanel::DrawnGeneration(), platform::Screen::Width(),
            platform::Screen::Height()};
}

void FloatingRewardHint::LateUpdate() {
    // The screen under it may change while it shows (a menu or a text appearing where it lies):
    // checked after the frame's updates, before the frame is drawn.
    if (KeepClear && IsPlaying() && !(placedOver_ == CurrentScreen()))
        StandClearOfScreen(true);
}

std::string FloatingRewardHint::GetGetString(const std::string& source) {
    const std::string text =
        source.empty() ? TranslationManager::GetTransResultById(10184) : source;
    // This applies to a given source too, so in Japanese the supporter lines also lose their
    // prefix.
    if (platform::Localization::CurrentLanguage().find("Japanese") != std::string::npos)
        return "";
    return text;
}

// Ids up to 100000 are looked up as equipment, higher ones as items. `iscolor` matters only for
// equipment, whose count is never shown; item names are always coloured and always carry a count,
// even "×1".
std::string FloatingRewardHint::ToString(std::uint32_t itemId, std::int64_t itemCount, bool iscolor,
                                         bool isshort) {
    if (itemId <= 100000) {
        const auto equips = Config::EquipTable::Instance();
        const auto& row = equips->GetEquipConfigById(itemId);
        const std::string name = equips->GetName(row);
        return iscolor ? Colored(Config::EquipTable::GetRank(row), name) : name;
    }
    const auto items = Config::ItemTable::Instance();
    // An unknown item yields "" here, whereas the equipment branch above has no such check.
    if (!items || !items->ContainsItem(itemId))
        return "";
    const auto& row = items->GetItemById(itemId);
    const std::string name = Colored(Config::ItemTable::GetRank(row), items->GetName(row));
    // For this id the count is a multiplier of the base gold reward, not an amount: with a base of
    // 250, a count of 4 is shown as 1000.
    if (itemId == ConfigsExtensions::GPM_ID) {
        const float amount = MenuBaseExtensions::BaseGoldReward() * static_cast<float>(itemCount);
        return name + "×" +
               (isshort ? MenuBaseExtensions::ToFormattedString(amount)
                        : platform::NumberFormat::Format(amount));
    }
    // Diamonds are written with all their digits even when the short form is asked for.
    const bool shortCount = isshort && itemId != ConfigsExtensions::DIAMOND_ID;
    return name + "×" +
           (shortCount ? MenuBaseExtensions::ToFormattedString(itemCount)
                       : std::to_string(itemCount));
}

std::string FloatingRewardHint::ToSupportString(std::uint32_t id, std::int64_t count) {
    const auto table = Config::SupportTable::Instance();
    const auto& row = table->GetSupporterConfigById(id);
    return Colored(static_cast<std::uint32_t>(Config::SupportTable::GetQuality(row)),
                   table->GetName(row)) +
           CountSuffix(count);
}

std::string FloatingRewardHint::ToSupporterArtifactString(std::uint32_t id, std::int64_t count) {
    const auto& row = Config::SupportArtifactTable::Instance()->GetSupporterArtifactConfig(id);
    return Colored(row.rank(), TranslationManager::GetTermTranslation(row.name())) +
           CountSuffix(count);
}

std::string FloatingRewardHint::ToFashionString(std::uint32_t id) {
    const Config::OneShowConfig* row = Config::ShowTable::Instance()->GetShowConfig(id);
    // An id without a row gives an empty name rather than an error.
    if (!row)
        return "";
    return Colored(row->rank(), TranslationManager::GetTermTranslation(row->name()));
}

std::string FloatingRewardHint::ToArtifactString(std::uint32_t id) {
    const auto artifacts = Config::ArtifactTable::Instance();
    return artifacts->GetName(artifacts->GetOneArtifactConfig(id));
}

// The description's type selects the table in which its id is looked up. Fashion ignores the
// count, and a type outside 1 to 4 gives "", which still leaves a line with just the prefix in the
// list.
std::string FloatingRewardHint::ToItemDescString(const Data::ItemDesc& d, bool isshort) {
    switch (d.type()) {
        case 1:
            return ToString(d.id(), d.count(), true, isshort);
        case 2:
            return ToSupportString(d.id(), d.count());
        case 3:
            return ToSupporterArtifactString(d.id(), d.count());
        case 4:
            return ToFashionString(d.id());
        default:
            return "";
    }
}

std::string FloatingRewardHint::ChangeToText(const std::vector<Data::EquipProto>& rewards) {
    return Lines(
        rewards, [](const Data::EquipProto& r) { return r.eid(); }, "",
        [](const Data::EquipProto& r) { return ToString(r.eid(), 1, true, true); });
}

// Ids pass through ToString, so one of 100000 or less would be named from the equipment table and
// lose its count.
std::string FloatingRewardHint::ChangeToText(const std::vector<Data::ItemProto>& rewards) {
    return Lines(
        rewards, [](const Data::ItemProto& r) { return r.id(); }, "",
        [](const Data::ItemProto& r) { return ToString(r.id(), r.count(), true, true); });
}

std::string FloatingRewardHint::ChangeToText(const std::vector<Data::SupporterProto>& rewards) {
    // The prefix is fetched once for the whole list. Should it come back empty, GetGetString falls
    // back to the general "obtained" text.
    return Lines(
        rewards, [](const Data::SupporterProto& r) { return r.id(); }, HeroPrefix(),
        [](const Data::SupporterProto& r) { return ToSupportString(r.id(), 1); });
}

std::string FloatingRewardHint::ChangeToText(
    const std::vector<Data::SuperfluousSupporterProto>& rewards) {
    // Each entry is one line without a number, so the same supporter listed twice shows as two
    // lines.
    return Lines(
        rewards, [](const Data::SuperfluousSupporterProto& r) { return r.id(); }, HeroPrefix(),
        [](const Data::SuperfluousSupporterProto& r) { return ToSupportString(r.id(), 1); });
}

std::string FloatingRewardHint::ChangeToText(
    const std::vector<Data::SupporterArtifactProto>& rewards) {
    return Lines(
        rewards, [](const Data::SupporterArtifactProto& r) { return r.eid(); }, "",
        [](const Data::SupporterArtifactProto& r) {
            return ToSupporterArtifactString(r.eid(), 1);
        });
}

std::string FloatingRewardHint::ChangeToText(const std::vector<Data::ArtifactProto>& rewards) {
    return Lines(
        rewards, [](const Data::ArtifactProto& r) { return r.id(); }, "",
        [](const Data::ArtifactProto& r) { return ToArtifactString(r.id()); });
}

std::string FloatingRewardHint::ChangeToText(const std::vector<Data::FashionProto>& rewards) {
    return Lines(
        rewards, [](const Data::FashionProto& r) { return r.id(); }, "",
        [](const Data::FashionProto& r) { return ToFashionString(r.id()); });
}

std::string FloatingRewardHint::ChangeToText(const std::vector<Data::ItemDesc>& rewards) {
    return Lines(
        rewards, [](const Data::ItemDesc& r) { return r.id(); }, "",
        [](const Data::ItemDesc& r) { return ToItemDescString(r, true); });
}

// Plain pairs do not say what kind they are, so the tables are asked. Equipment is tried first and
// its amount is dropped; an id found in neither table adds no line at all, unlike in Lines, where
// only the id 0 is skipped.
std::string FloatingRewardHint::ChangeToText(const ItemPairs& rewards) {
    const auto items = Config::ItemTable::Instance();
    const auto equips = Config::EquipTable::Instance();
    std::string text;
    for (const auto& [id, amount] : rewards) {
        if (equips && equips->Contents().Contains(id))
            text += "\n" + GetGetString("") + ToString(id, 1, true, true);
        else if (items && items->ContainsItem(id))
            text += "\n" + GetGetString("") + ToString(id, amount, true, true);
    }
    return text;
}

}  // namespace Orvex::UI
