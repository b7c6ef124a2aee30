#include "game/services/AnalyticsSink.h"

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrivateFile.h"

std::unique_ptr<AnalyticsSink> AnalyticsSink::_inst;

AnalyticsSink& AnalyticsSink::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&AnalyticsSink::ResetInstance);
        _inst.reset(new AnalyticsSink());
    }
    return *_inst;
}

void AnalyticsSink::ResetInstance() { _inst.reset(); }

std::filesystem::path AnalyticsSink::FilePath() const {
    const auto& db = eng::PlayerPrefs::DatabasePath();
    if (db.empty() || !eng::PlayerPrefs::IsPersistent()) return {};
    return db.parent_path() / FILE_NAME;
}

void AnalyticsSink::SendEvent(const std::string& name, const nlohmann::json& params) {
    auto path = FilePath();
    if (path.empty()) return;
    nlohmann::json line = {{"event", name}, {"params", params}, {"time", eng::Clock::Main().UtcSeconds()}};
    eng::PrivateFile::Create(path);
    std::ofstream out(path, std::ios::app);
    if (!out) {
        eng::Log::Warning("@AnalyticsSink->SendEvent cannot append to " + path.string() + "; \"" + name +
                          "\" dropped");
        return;
    }
    out << line.dump() << '\n';
}
