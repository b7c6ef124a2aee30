/*
 * Keeps the selected page and the one before it, and passes a change on to the owner and the
 * listeners. The setters all end in Select, which is the only place that changes the two indexes.
 */
#include "uikit/Controller.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "uikit/GComponent.h"

namespace uikit {

namespace {
// SelectedPage returns a reference, so its empty result needs a string that outlives the call.
const std::string kNoPage;
}

Controller::Controller(GComponent* owner, std::string name, std::vector<std::string> pages)
    : _owner(owner), _name(std::move(name)), _pages(std::move(pages)) {}

int Controller::GetPageIndex(std::string_view page) const {
    for (size_t i = 0; i < _pages.size(); ++i)
        if (_pages[i] == page) return static_cast<int>(i);
    return -1;
}

const std::string& Controller::SelectedPage() const {
    return _pages.empty() ? kNoPage : _pages[static_cast<size_t>(_selectedIndex)];
}

void Controller::SetSelectedIndex(int index) { Select(index, true); }
void Controller::SetSelectedIndexSilently(int index) { Select(index, false); }

void Controller::SetSelectedPage(std::string_view page) {
    int index = GetPageIndex(page);
    if (index < 0) {
        eng::Log::Warning(fmt::format("@Controller \"{}\" of \"{}\" has no page \"{}\"", _name,
                                      _owner ? _owner->Name() : "", page));
        return;
    }
    Select(index, true);
}

bool Controller::Select(int index, bool notify) {
    if (index < 0 || index >= PageCount()) {
        eng::Log::Warning(fmt::format("@Controller \"{}\" of \"{}\": page index {} out of range (0..{})", _name,
                                      _owner ? _owner->Name() : "", index, PageCount() - 1));
        return false;
    }
    // Page 0 is selected from the start, so selecting it on a new controller neither applies gears
    // nor fires onChanged.
    if (index == _selectedIndex) return false;
    // Both indexes are set before anyone is told, so the owner and the listeners already read the
    // new state. The owner goes first, so listeners run after ApplyController.
    _previousIndex = _selectedIndex;
    _selectedIndex = index;
    if (_owner) _owner->ApplyController(*this);
    if (notify) {
        EventContext context;
        context.sender = context.initiator = _owner;
        onChanged.Call(context);
    }
    return true;
}

} // namespace uikit
