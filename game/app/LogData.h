#pragma once
// One message the debug console captured.
#include <string>

struct LogData {
    std::string time; // local "HH:mm:ss"
    std::string type; // "Info", "Warning", "Error" or "Fatal"
    std::string message;
    std::string stackTrace;
};
