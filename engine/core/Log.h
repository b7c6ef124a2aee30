#pragma once
// The engine log: every line goes to stderr (above a threshold) and to every receiver
// (the debug console, the crash-report adapter, tests that check a warning was given).
// Lines quote data (table strings, file names), so what is not printable is escaped on the
// way in: a table must not be able to move the cursor or retitle the terminal.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Assert: a broken invariant, which the debug console lists apart as fatal.
enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3, Assert = 4 };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Receiver = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text);
    static void Exception(const std::exception& e);
    static void Assert(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveReceiver. Receivers are called in the order they were added.
    static int AddReceiver(Receiver receiver);
    static void RemoveReceiver(int id);

    // Lines below this level are not printed to stderr (receivers still get them).
    static void SetStderrLevel(LogLevel level);
    static LogLevel StderrLevel();

    // `text` with control characters and bytes that are not UTF-8 written as escapes ("\n",
    // "\x1b", "\u009b"); printable text in any script stays as it is. For output that quotes
    // data outside the log.
    static std::string Printable(std::string_view text);
};

} // namespace eng
