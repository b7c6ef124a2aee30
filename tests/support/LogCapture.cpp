/*
 * Registers a receiver with the engine log for the object's lifetime and stores the lines it
 * delivers, which the queries then scan.
 */
#include "support/LogCapture.h"

namespace test {

LogCapture::LogCapture() {
    _id = eng::Log::AddReceiver([this](eng::LogLevel level, const std::string& text) {
        _lines.push_back({level, text});
    });
}

// The receiver captures this, so it has to go before _lines is destroyed.
LogCapture::~LogCapture() { eng::Log::RemoveReceiver(_id); }

int LogCapture::Count(const std::string& part, eng::LogLevel level) const {
    int n = 0;
    for (auto& line : _lines)
        if (line.level >= level && line.text.find(part) != std::string::npos) ++n;
    return n;
}

std::string LogCapture::All() const {
    std::string out;
    for (auto& line : _lines) out += std::string(eng::LogLevelName(line.level)) + ": " + line.text + "\n";
    return out;
}

} // namespace test
