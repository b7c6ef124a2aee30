#pragma once
// What each bound component class expects of its package item (written by
// tools/uigen/gen_classes.py from the same list as the classes).
#include <string>
#include <utility>
#include <vector>

struct UIClassExpectation {
    std::string className, package, item, kind, url;
    std::vector<std::string> controllers;
    std::vector<std::pair<std::string, std::string>> children; // name, kind or class
    std::vector<std::string> transitions;
};

class UIClassExpectations {
public:
    static const std::vector<UIClassExpectation>& All();
};
