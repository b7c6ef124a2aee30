#pragma once
// Collects the log lines written while it lives, so a test can check what was reported.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        eng::LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return _lines; }
    // How many lines at or above `level` contain `part`.
    int Count(const std::string& part, eng::LogLevel level = eng::LogLevel::Info) const;
    bool Has(const std::string& part, eng::LogLevel level = eng::LogLevel::Info) const {
        return Count(part, level) > 0;
    }
    int CountAtLeast(eng::LogLevel level) const { return Count("", level); }
    std::string All() const;

private:
    int _id;
    std::vector<Line> _lines;
};

} // namespace test
