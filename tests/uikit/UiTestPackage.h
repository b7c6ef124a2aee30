#pragma once
// A small package that exercises every kind of child, loaded fresh for each test.
#include <string>

namespace test {

// Package "Test" (id "tst0"): items "Panel", "Row" (button), "Pane" (window content).
const std::string& UiTestPackageJson();
// Clears packages, bindings, strings, tweens and the root.
void ResetUi();

} // namespace test
