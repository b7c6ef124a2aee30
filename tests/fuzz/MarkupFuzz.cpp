// Rich text as translations and the game write it ("[b]Win[/b] [color=#ff0000]{0}[/color]"):
// parsed into runs that are never empty and differ in style from their neighbours, and laid
// out in a field of a fixed width.
#include <cstdint>
#include <string_view>

#include "FuzzSetup.h"
#include "uikit/GRichTextField.h"
#include "uikit/MarkupParser.h"

using namespace uikit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::Once();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto runs = MarkupParser::Default().Parse(text);
    for (size_t i = 0; i < runs.size(); ++i) {
        FuzzSetup::Require(!runs[i].text.empty(), "an empty run");
        if (i > 0) FuzzSetup::Require(runs[i - 1].style != runs[i].style, "two neighbours of one style");
    }
    GRichTextField field;
    field.SetSize(240, 100);
    field.SetText(text);
    return 0;
}
