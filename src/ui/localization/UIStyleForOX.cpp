/*
 * Turns the style JSON into a table of optional text looks and writes a look onto either kind of
 * label. The first Instance call fills the table; ApplyTo finds the entry for a style type, and
 * that entry runs one shared template which drives both label classes through the same setter
 * names.
 */
#include "ui/localization/UIStyleForOX.h"

#include <nlohmann/json.hpp>

#include "platform/engine/EngineLog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/ui/UiLabel.h"
#include "ui/text/AdvancedUILabel.h"

namespace Orvex::UI {

namespace {

// Null here means not loaded yet: Instance fills the pointer and Reset empties it.
std::unique_ptr<UIStyleForOX>& Loaded() {
    static std::unique_ptr<UIStyleForOX> instance;
    return instance;
}

// Takes an array of three or four numbers; with three, alpha is 1, so [1, 0.5, 0] reads as (1,
// 0.5, 0, 1). Fewer than three make at() throw, which ends the whole FromJson.
platform::ui::Color ColorOf(const nlohmann::json& c) {
    return {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(),
            c.size() > 3 ? c.at(3).get<float>() : 1.0f};
}

// The steps both label kinds share, through their own property names.
template <class Label, class EffectNone, class EffectShadow>
void Apply(const UIStyleForOX::TextStyle& s, Label& label, EffectNone none, EffectShadow shadow) {
    label.SetColor(s._textColor);
    // Set in both cases, so a label that goes from a shadowed look to a plain one loses its
    // shadow. The same holds for the gradient switch below.
    label.SetEffectStyle(s._useShadow ? shadow : none);
    if (s._useShadow)
        label.SetEffectColor(s._shadowColor);
    label.SetApplyGradient(s._useGradient);
    if (s._useGradient) {
        label.SetGradientBottom(s._gradientBottom);
        label.SetGradientTop(s._gradientTop);
    }
    label.SetFontSize(s._textSize);
}

// The toolkit label sets both gradient colours at once.
struct ToolkitLabel {
    platform::ui::UiLabel& label;
    void SetColor(const platform::ui::Color& c) { label.SetColor(c); }
    void SetEffectStyle(platform::ui::UiLabel::Effect e) { label.SetEffectStyle(e); }
    void SetEffectColor(const platform::ui::Color& c) { label.SetEffectColor(c); }
    void SetApplyGradient(bool on) { label.SetApplyGradient(on); }
    void SetGradientBottom(const platform::ui::Color& c) {
        // Passes the current top colour back in, so setting one end keeps the other and the two
        // setters work in either order.
        label.SetGradient(label.GradientTop(), c);
    }
    void SetGradientTop(const platform::ui::Color& c) {
        label.SetGradient(c, label.GradientBottom());
    }
    void SetFontSize(int size) { label.SetFontSize(size); }
};

}  // namespace

UIStyleForOX& UIStyleForOX::Instance() {
    if (!Loaded()) {
        try {
            if (auto text = platform::Resources::Load<platform::TextAsset>(ResourcePath))
                Loaded() = FromJson(text->Text());
        } catch (const std::exception& e) {
            platform::EngineLog::Error(std::string("UIStyleForOX does not read: ") + e.what());
        }
        // An empty asset is stored as well, so a resource that is missing or fails to parse is
        // tried once and not at each call.
        if (!Loaded())
            Loaded() = std::make_unique<UIStyleForOX>();
    }
    return *Loaded();
}

// The next Instance call loads again; references and Style pointers obtained earlier are no longer
// valid.
void UIStyleForOX::Reset() {
    Loaded().reset();
}

std::unique_ptr<UIStyleForOX> UIStyleForOX::FromJson(std::string_view json) {
    const nlohmann::json doc = nlohmann::json::parse(json);
    auto asset = std::make_unique<UIStyleForOX>();
    for (size_t k = 0; k < Names.size(); ++k) {
        const auto it = doc.find(std::string(Names[k]));
        // The slot stays empty, which is how Style tells an absent style from one with default
        // values.
        if (it == doc.end())
            continue;
        TextStyle s;
        // The one required member of a style: without it at() throws and no style of the asset is
        // kept. The others fall back to their defaults.
        s._textColor = ColorOf(it->at("textColor"));
        s._useShadow = it->value("useShadow", false);
        if (it->contains("shadowColor"))
            s._shadowColor = ColorOf(it->at("shadowColor"));
        s._useGradient = it->value("useGradient", false);
        if (it->contains("gradientBottom"))
            s._gradientBottom = ColorOf(it->at("gradientBottom"));
        if (it->contains("gradientTop"))
            s._gradientTop = ColorOf(it->at("gradientTop"));
        s._textSize = it->value("textSize", 16);
        asset->styles_[k] = s;
    }
    return asset;
}

const UIStyleForOX::TextStyle* UIStyleForOX::Style(UIStyleType type) const {
    // The enum starts at 1 and the array at 0: BigButton (5) reads slot 4, while 0 becomes -1 and
    // is rejected.
    const int k = static_cast<int>(type) - 1;
    if (k < 0 || k >= static_cast<int>(styles_.size()) || !styles_[static_cast<size_t>(k)])
        return nullptr;
    return &*styles_[static_cast<size_t>(k)];
}

void UIStyleForOX::ApplyTo(platform::ui::UiLabel& label, UIStyleType type) const {
    if (const TextStyle* s = Style(type))
        s->ApplyToLabel(label);
}

void UIStyleForOX::ApplyTo(AdvancedUILabel& label, UIStyleType type) const {
    if (const TextStyle* s = Style(type))
        s->ApplyToAdvancedLabel(label);
}

void UIStyleForOX::TextStyle::ApplyToLabel(platform::ui::UiLabel& label) const {
    ToolkitLabel wrapped{label};
    Apply(*this, wrapped, platform::ui::UiLabel::Effect::None,
          platform::ui::UiLabel::Effect::Shadow);
}

void UIStyleForOX::TextStyle::ApplyToAdvancedLabel(AdvancedUILabel& label) const {
    Apply(*this, label, AdvancedUILabel::Effect::None, AdvancedUILabel::Effect::Shadow);
}

}  // namespace Orvex::UI
