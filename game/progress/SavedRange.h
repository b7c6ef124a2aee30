#pragma once
// The sound range of a saved number. A value read outside it is pulled in with a warning
// naming the key; nothing is written back, so the stored text stays until the game next
// changes the value. Sums of saved numbers stop at the ends of int instead of wrapping.
#include <string_view>

class SavedRange {
public:
    // `key` names the value as the warning shows it: "\"level\"", "\"speed_upgrade\" member \"Car\"".
    static double Clamp(std::string_view key, double value, double lo, double hi);
    static int Add(int a, int b);
};
