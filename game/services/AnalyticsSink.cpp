/*
 * Appends analytics events as JSON lines to one of two files, each served by its own instance
 * built on first use. SendEvent asks FilePath for the target at every event, builds the line and
 * hands it to AppendLine, which rotates a full file and then opens, writes and closes it. A failed
 * event is dropped, not queued: the outcome only moves the _failing flag, and the caller is told
 * nothing.
 */
#include "game/services/AnalyticsSink.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrivateFile.h"

std::unique_ptr<AnalyticsSink> AnalyticsSink::_inst;
std::unique_ptr<AnalyticsSink> AnalyticsSink::_social;

AnalyticsSink& AnalyticsSink::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&AnalyticsSink::ResetInstance);
        _inst.reset(new AnalyticsSink(FILE_NAME));
    }
    return *_inst;
}

AnalyticsSink& AnalyticsSink::SocialNetwork() {
    if (!_social) {
        eng::ProcessReset::Register(&AnalyticsSink::ResetInstance);
        _social.reset(new AnalyticsSink(SOCIAL_FILE_NAME));
    }
    return *_social;
}

// Drops both channels, whichever accessor registered it. References handed out earlier are dead
// after this, and the next accessor call builds a new sink with _failing back at false.
void AnalyticsSink::ResetInstance() {
    _inst.reset();
    _social.reset();
}

std::filesystem::path AnalyticsSink::FilePath() const {
    const auto& db = eng::PlayerPrefs::DatabasePath();
    if (db.empty() || !eng::PlayerPrefs::IsPersistent()) return {};
    return db.parent_path() / _fileName;
}

namespace {

// False with the reason when the line could not be written.
bool AppendLine(const std::filesystem::path& path, const std::string& text, std::string& why) {
    std::error_code ec;
    const std::uintmax_t size =
        std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    // An empty or absent file is not rotated, so a single line longer than the limit is still
    // written. With 1048500 bytes in the file, a 100-byte line would make 1048600, past 1048576,
    // so the old file moves aside first.
    if (size > 0 && size + text.size() > AnalyticsSink::ROTATE_BYTES) {
        std::filesystem::rename(path, path.string() + ".1", ec);
        // A file that cannot be rotated is not allowed to grow past the limit either.
        if (ec) {
            why = "cannot rotate it (" + ec.message() + ")";
            return false;
        }
    }
    // Has to come before the open: an append-mode ofstream would create a missing file itself,
    // bypassing PrivateFile.
    eng::PrivateFile::Create(path);
    // Cleared so that the reason given below cannot be left over from an earlier call.
    errno = 0;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // The flush makes a write error show in the stream state before it is tested.
    if (out) out << text << std::flush;
    if (out) return true;
    why = errno ? std::error_code(errno, std::generic_category()).message() : "the write failed";
    return false;
}

} // namespace

void AnalyticsSink::SendEvent(const std::string& name, const nlohmann::json& params,
                              const nlohmann::json& types) {
    auto path = FilePath();
    if (path.empty()) return;
    nlohmann::json line = {{"event", name}, {"params", params}};
    // The default argument is a null JSON value, which leaves the key out; an empty object would
    // still be written.
    if (!types.is_null()) line["types"] = types;
    line["time"] = eng::Clock::Main().UtcSeconds();
    std::string why;
    if (AppendLine(path, line.dump() + '\n', why)) {
        if (_failing) eng::Log::Info("@AnalyticsSink->SendEvent " + path.string() + " takes events again");
        _failing = false;
        return;
    }
    // Only the change from working to failing is logged, so a run of failures gives one warning.
    if (!_failing)
        eng::Log::Warning("@AnalyticsSink->SendEvent cannot write to " + path.string() + " (" + why +
                          "); \"" + name + "\" and the events after it are dropped until it can");
    _failing = true;
}
