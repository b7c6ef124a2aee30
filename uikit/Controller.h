#pragma once
// Named pages of a component (a state machine with one page selected). Selecting a page
// puts every child that has a gear on this controller into its state for that page.
#include <string>
#include <string_view>
#include <vector>

#include "uikit/EventListener.h"

namespace uikit {

class GComponent;

class Controller {
public:
    Controller(GComponent* owner, std::string name, std::vector<std::string> pages);

    const std::string& Name() const { return _name; }
    GComponent* Owner() const { return _owner; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    const std::vector<std::string>& Pages() const { return _pages; }
    int GetPageIndex(std::string_view page) const; // -1 when there is no such page

    int SelectedIndex() const { return _selectedIndex; }
    int PreviousIndex() const { return _previousIndex; }
    // Empty when the controller has no pages.
    const std::string& SelectedPage() const;
    // An index out of range or an unknown page is logged and ignored.
    void SetSelectedIndex(int index);
    void SetSelectedPage(std::string_view page);
    // Selects without firing onChanged (gears still apply).
    void SetSelectedIndexSilently(int index);

    EventListener onChanged;

private:
    bool Select(int index, bool notify);

    GComponent* _owner;
    std::string _name;
    std::vector<std::string> _pages;
    int _selectedIndex = 0;
    int _previousIndex = -1;
};

} // namespace uikit
