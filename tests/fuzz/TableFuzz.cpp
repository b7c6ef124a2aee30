// The nine game data tables, each through the reader the progress model loads it with: the
// first byte picks the table, the rest is its file, laid over the package as a designer's
// --assets overlay would be. Every problem names the table it was found in.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSetup.h"
#include "game/progress/AiChangeData.h"
#include "game/progress/AiSpeedData.h"
#include "game/progress/CoinRewardData.h"
#include "game/progress/GameDataReader.h"
#include "game/progress/GameResData.h"
#include "game/progress/LevelData.h"
#include "game/progress/RandRoadData.h"
#include "game/progress/SkinData.h"
#include "game/progress/SpeedUpgradeData.h"

namespace {

struct Table {
    const char* path;
    std::function<void(GameDataReader&, const std::string&)> read;
};

template <typename R> Table List(const char* path) {
    return {path, [](GameDataReader& reader, const std::string& p) { reader.ReadList<R>(p); }};
}
template <typename R> Table Map(const char* path) {
    return {path, [](GameDataReader& reader, const std::string& p) { reader.ReadMap<R>(p); }};
}

// In the order the seed script numbers them (tests/fuzz/make_seeds.py).
const std::vector<Table>& Tables() {
    static const std::vector<Table> tables = {
        List<CoinRewardData>("bundle/coinRewardData"),
        List<SpeedUpgradeData>("bundle/speedUpgradeData"),
        Map<SkinData>("bundle/skinData"),
        Map<LevelData>("bundle/levelData"),
        List<RandRoadData>("bundle/randRoadData"),
        List<AiChangeData>("bundle/aiChangeData"),
        List<AiSpeedData>("bundle/aiSpeedData"),
        Map<GameResData>("bundle/roadResData"),
        Map<GameResData>("bundle/blockResData"),
    };
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::Once();
    if (size == 0) return 0;
    const Table& table = Tables()[data[0] % Tables().size()];
    const std::string path = table.path;
    FuzzSetup::WriteOverlayFile(path + ".json",
                                std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::vector<DataProblem> problems;
    GameDataReader reader(&problems);
    table.read(reader, path);
    for (const auto& p : problems)
        FuzzSetup::Require(p.where == path, "a problem names another file than its table");
    return 0;
}
