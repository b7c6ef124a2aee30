#pragma once
// The toolkit's markup parser with the game's line break: "[br]" starts a new line, "[/br]"
// is nothing.
#include "uikit/MarkupParser.h"

class MyUBBParser : public uikit::MarkupParser {
public:
    MyUBBParser();
};
