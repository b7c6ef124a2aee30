/*
 * Plays one save through the levels in order, until the last level is won, a level cannot be built
 * or one is lost too often. Run gets each race from SimRace::Play and hands a built one to
 * AfterRace, which changes the KorvelModel singleton: a win raises the level and may pay coins,
 * and upgrades are bought after wins and losses alike. The loop depends on that shared model,
 * since the next level and its coins are read back from it.
 */
#include "tools/sim/SimCareer.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/main/HeadlessGame.h"
#include "game/progress/KorvelModel.h"
#include "game/progress/StrictInt.h"
#include "game/race/GameControl.h"

namespace {

// Averages the speed rates of the shapes in the level's playerInfo: rates 0.1 and 0.3 give 0.2. A
// missing row or a list that is empty or does not parse gives 0, which also avoids dividing by
// zero.
float ShapeBonus(const KorvelModel& model) {
    const LevelData* row = model.GetCurLevelData();
    const auto shapes = row ? StrictInt::ParseList(row->playerInfo) : std::nullopt;
    if (!shapes || shapes->empty()) return 0.0f;
    float sum = 0.0f;
    for (int shape : *shapes) sum += model.GetPlayerSpeedRate(static_cast<PlayerType>(shape));
    return sum / static_cast<float>(shapes->size());
}

int UpgradeSteps(const KorvelModel& model) {
    int steps = 0;
    for (int t = 1; t < static_cast<int>(PlayerType::Max); ++t)
        steps += model.GetPlayerSpeedLevel(static_cast<PlayerType>(t));
    return steps;
}

} // namespace

// The career takes the place of the run at level 0; the xor makes the mixed input differ from
// RaceSeed(seed, 0, career).
uint32_t SimCareer::CareerSeed(uint32_t seed, int career) { return SimRace::RaceSeed(seed ^ 0xc2b2ae35u, 0, career); }

// On an unknown text buy keeps its former value.
bool SimCareer::ParseBuy(const std::string& text, Buy& buy) {
    if (text == "cheapest") buy = Buy::Cheapest;
    else if (text == "none") buy = Buy::None;
    else return false;
    return true;
}

void SimCareer::AfterRace(bool won, Buy buy, int& earned, int& spent) {
    KorvelModel& model = KorvelModel::inst();
    if (won) {
        // The finish window draws the reward when it opens and advances the skin first.
        const int reward = model.GetCurLevelRandRewardCoin(model.GetLevel());
        const int skin = model.GetShapeSkinId();
        if (skin != 0) model.AddShapeSkinGetRate(skin);
        // The rate is read after the add above, so the win just played counts; anything over 0.99
        // passes, which allows for float sums ending just short of 1.
        if (skin != 0 && model.GetShapeShikGetRate(skin) > 0.99f) {
            // Keeping the skin takes a video: this player declines it, and a skin win pays nothing.
            model.ClearShapeSkinGetRate(skin);
            model.ChangeNextPriority();
            model.AddLevel();
        } else {
            model.AddLevel();
            model.GiveRewardCoin(reward, false);
            earned += std::max(reward, 0);
        }
    }
    // Buying follows a lost race as well, so the next attempt can start with better speed levels.
    if (buy == Buy::None) return;
    // The race screen offers up to three steps; the cheapest affordable one is bought (the
    // first offered on a tie) until none is affordable.
    for (;;) {
        // Offers and coins are read anew in each round, as a purchase may change both. With 45
        // coins and offers of 30, 20 and 20, the first 20 is bought and the next round starts with
        // 25.
        const SpeedUpgradeData* pick = nullptr;
        for (const SpeedUpgradeData* offer : model.GetCanUpgradeDataList())
            if (offer->needCoin <= model.GetCoin() && (!pick || offer->needCoin < pick->needCoin)) pick = offer;
        if (!pick) return;
        spent += std::max(pick->needCoin, 0);
        model.UpgradePlayerSpeedLevel(pick->playerType, pick->playerLevel, pick->needCoin);
    }
}

SimCareer::Result SimCareer::Run(const Setup& setup) {
    Result out;
    HeadlessGame game({KORVEL_ASSETS_DIR, setup.assets, std::nullopt, setup.seed});
    KorvelModel& model = KorvelModel::inst();
    while (model.GetLevel() <= setup.lastLevel) {
        // Coins, steps and bonus are read before the first attempt, so upgrades bought between
        // attempts show up at the next level.
        Level level;
        level.level = model.GetLevel();
        level.coins = model.GetCoin();
        level.upgradeSteps = UpgradeSteps(model);
        level.shapeBonus = ShapeBonus(model);
        while (!level.won && level.attempts < MAX_ATTEMPTS) {
            SimRace::Setup race;
            race.level = 0;
            // The attempt serves as the run number: the first try at level 3 uses RaceSeed(seed,
            // 3, 0), the retry RaceSeed(seed, 3, 1), so a retry is not the same race again.
            race.seed = SimRace::RaceSeed(setup.seed, level.level, level.attempts);
            race.reaction = setup.reaction;
            race.mistakes = setup.mistakes;
            race.assets = setup.assets;
            // Each race draws from its own seed, as a race of a fresh game with that seed does.
            eng::Random::InitState(race.seed);
            GameControl::SetSeedOverride(race.seed);
            const SimRace::Result r = SimRace::Play(game, race);
            ++level.attempts;
            if (level.attempts == 1) level.first = r;
            if (!r.stall.empty()) level.stalled.push_back(r);
            // Leaves the inner loop before AfterRace, so nothing is paid or bought; the level is
            // still recorded with this attempt counted, and the error check below then ends the
            // career.
            if (!r.built) {
                out.error = "level " + std::to_string(level.level) + " could not be built: " + r.error;
                break;
            }
            level.won = r.finished && r.won;
            AfterRace(level.won, setup.buy, out.coinsEarned, out.coinsSpent);
        }
        out.levels.push_back(level);
        if (!out.error.empty()) break;
        if (!level.won) {
            out.error = "level " + std::to_string(level.level) + " lost " + std::to_string(MAX_ATTEMPTS) +
                        " times in a row";
            break;
        }
    }
    return out;
}

nlohmann::json SimCareer::ToJson(const Result& r) {
    nlohmann::json levels = nlohmann::json::array();
    for (const Level& l : r.levels) {
        nlohmann::json stalled = nlohmann::json::array();
        for (const auto& s : l.stalled) stalled.push_back(SimRace::ToJson(s));
        levels.push_back({{"level", l.level},
                          {"coins", l.coins},
                          {"upgradeSteps", l.upgradeSteps},
                          {"shapeBonus", l.shapeBonus},
                          {"attempts", l.attempts},
                          {"won", l.won},
                          {"first", SimRace::ToJson(l.first)},
                          {"stalled", stalled}});
    }
    return {{"levels", levels}, {"coinsEarned", r.coinsEarned}, {"coinsSpent", r.coinsSpent}, {"error", r.error}};
}

// Missing keys fall back to defaults; a key with the wrong type makes value throw.
SimCareer::Result SimCareer::FromJson(const nlohmann::json& j) {
    Result r;
    r.coinsEarned = j.value("coinsEarned", 0);
    r.coinsSpent = j.value("coinsSpent", 0);
    r.error = j.value("error", std::string());
    if (!j.contains("levels")) return r;
    for (const auto& l : j["levels"]) {
        Level level;
        level.level = l.value("level", 0);
        level.coins = l.value("coins", 0);
        level.upgradeSteps = l.value("upgradeSteps", 0);
        level.shapeBonus = l.value("shapeBonus", 0.0f);
        level.attempts = l.value("attempts", 0);
        level.won = l.value("won", false);
        if (l.contains("first")) level.first = SimRace::FromJson(l["first"]);
        if (l.contains("stalled"))
            for (const auto& s : l["stalled"]) level.stalled.push_back(SimRace::FromJson(s));
        r.levels.push_back(level);
    }
    return r;
}
