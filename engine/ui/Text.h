#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiVisual.h"
#include "engine/ui/TextRun.h"

namespace engine {

// A UTF-8 label. With `richText` its markup (see RichText) styles runs of the text.
class Text : public UiVisual {
public:
    enum class Alignment {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
    bool richText = true;

    Text() { hitTestable = false; }
    void Visit(FieldVisitor& v) override;

    // The styled runs to draw; one run with the whole text when rich text is off.
    std::vector<TextRun> Runs() const;
    // The text as drawn, without markup.
    std::string DisplayedText() const;
};

}  // namespace engine
