/*
 * Adds the "br" handler at construction, so each instance has it.
 */
#include "game/ui/localisation/MyUBBParser.h"

MyUBBParser::MyUBBParser() {
    RegisterTag("br", [](uikit::MarkupState& state, std::string_view, bool closing) {
        if (!closing) state.AppendText("\n");
    });
}
