#pragma once
// The debug console's tabs.
enum class DebugType { Console = 0, Memory = 1, System = 2, Screen = 3, Quality = 4, Environment = 5 };
