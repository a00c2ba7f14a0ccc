/*
 * Saves and loads a label's fields, and works out its styled runs and plain text from `text` on
 * each call, so no parsed result can go stale.
 */
#include "engine/ui/Text.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RichText.h"

namespace engine {

void Text::Visit(FieldVisitor& v) {
    UiVisual::Visit(v);
    v.Field("text", text);
    v.Field("font", font);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("richText", richText);
}

std::vector<TextRun> Text::Runs() const {
    if (richText) return RichText::Parse(text);
    // With markup off, an empty label gives no runs, not one empty run.
    if (text.empty()) return {};
    TextRun run;
    run.text = text;
    return {run};
}

std::string Text::DisplayedText() const { return richText ? RichText::StripTags(text) : text; }

}  // namespace engine
