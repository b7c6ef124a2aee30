#pragma once
// A text with markup ([b], [color=#..], [br], and the game's own tags), laid out run by
// run; each styled piece of a line becomes its own draw item.
#include "uikit/GTextField.h"

namespace uikit {

class MarkupParser;

class GRichTextField : public GTextField {
public:
    // Null: the toolkit's parser (UIConfig::Markup).
    void SetParser(const MarkupParser* parser);
    int SegmentCount(int line) const { return static_cast<int>(_lines[static_cast<size_t>(line)].segments.size()); }
    const Segment& GetSegment(int line, int index) const {
        return _lines[static_cast<size_t>(line)].segments[static_cast<size_t>(index)];
    }

    void Draw(DrawContext& context) const override;

protected:
    void BuildLines(float maxWidth) override;

private:
    const MarkupParser* _parser = nullptr;
};

} // namespace uikit
