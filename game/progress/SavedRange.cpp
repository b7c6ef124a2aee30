/*
 * Pulls a saved number into its range with a logged warning, and adds ints so that the sum stops
 * at the limits.
 */
#include "game/progress/SavedRange.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "engine/core/Log.h"

double SavedRange::Clamp(std::string_view key, double value, double lo, double hi) {
    double clamped = std::clamp(value, lo, hi);
    if (clamped != value) {
        std::ostringstream line;
        // Ten digits show any int in full; the default six would print 2147483647 as 2.14748e+09.
        line.precision(10);
        line << "@KorvelModel->Init saved value " << key << " is " << value << ", outside " << lo << " to " << hi
             << "; using " << clamped << " and keeping what is stored";
        eng::Log::Warning(line.str());
    }
    return clamped;
}

int SavedRange::Add(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs both addends of one sign, so the sign of b tells which end was passed.
    return b > 0 ? INT_MAX : INT_MIN;
}
