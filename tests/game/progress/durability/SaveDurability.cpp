/*
 * Makes up play for the progress model and judges whether a store found after a kill can have come
 * from that play. Steps travel as text: NextStep picks a call and writes it out, Apply parses and
 * runs it, and Check hands the last logged one to Replay when the log ends inside it. States are
 * compared as JSON taken from the preferences by Read. The store and the model are shared by the
 * whole process, so `stored` must be read before Check, whose replay swaps both.
 */
#include "game/progress/durability/SaveDurability.h"

#include <set>
#include <sstream>

#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/KorvelModel.h"

using eng::PlayerPrefs;

namespace {

const char* const kKeys[] = {KorvelModel::PREFS_KEY_LEVEL,        KorvelModel::PREFS_KEY_COIN,
                             KorvelModel::PREFS_KEY_SPEED_UPGRADE, KorvelModel::PREFS_KEY_SKIN_PROCESS,
                             KorvelModel::PREFS_KEY_SKIN_INFO,     KorvelModel::PREFS_KEY_GUIDE_WING};

// The kind decides which fields count: a step fills `n` and `text`, a done `n`, `saved` and
// `state`, a start only `saved` and `state`.
struct Entry {
    std::string kind; // start, step, done
    int n = 0;
    std::string text; // the call of a step
    bool saved = false;
    SaveDurability::State state;
};

// Complete lines only: the last one may have been cut by the kill.
std::vector<Entry> Parse(const std::string& log, std::vector<std::string>& problems) {
    std::vector<Entry> out;
    size_t at = 0;
    for (size_t end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
        std::istringstream line(log.substr(at, end - at));
        Entry e;
        line >> e.kind;
        if (e.kind == "step") {
            line >> e.n >> std::ws;
            std::getline(line, e.text);
        } else if (e.kind == "done" || e.kind == "start") {
            std::string saved, rest;
            if (e.kind == "done") line >> e.n >> saved;
            // A start counts as saved because its state came out of the store; Check relies on
            // this to begin its list of possible states there.
            e.saved = e.kind == "start" || saved == "saved";
            std::getline(line >> std::ws, rest);
            // With exceptions off, bad or missing JSON gives a discarded value, which the test
            // below turns into a problem.
            e.state = SaveDurability::State::parse(rest, nullptr, false);
        }
        if ((e.kind != "step" && e.kind != "done" && e.kind != "start") || e.state.is_discarded()) {
            problems.push_back("unreadable log line: " + log.substr(at, end - at));
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

// An absent key shows as the bare word nothing, while a stored string is dumped with its quotes,
// so the two never compare equal; neither do 150 and "150".
std::string Show(const SaveDurability::State& state, const std::string& key) {
    return state.contains(key) ? state[key].dump() : "nothing";
}

} // namespace

SaveDurability::State SaveDurability::Read() {
    State state = State::object();
    for (const char* key : kKeys) {
        if (PlayerPrefs::KindOf(key) == PlayerPrefs::Kind::Int) state[key] = PlayerPrefs::GetInt(key);
        else if (PlayerPrefs::KindOf(key) == PlayerPrefs::Kind::String) state[key] = PlayerPrefs::GetString(key);
    }
    return state;
}

std::string SaveDurability::NextStep(const KorvelModel& model, std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int roll = pick(100);
    auto offer = model.GetCanUpgradeDataList();
    // A roll that cannot be used falls through to the later limits: under 20 with nothing
    // affordable it becomes a coin reward, and 75 without a skin becomes UpdateGuideWing.
    if (roll < 20 && !offer.empty()) {
        auto* row = offer[pick(static_cast<int>(offer.size()))];
        if (model.GetCoin() >= row->needCoin)
            return "UpgradePlayerSpeedLevel " + std::to_string(static_cast<int>(row->playerType)) + " " +
                   std::to_string(row->playerLevel) + " " + std::to_string(row->needCoin);
    }
    int skin = model.GetShapeSkinId();
    if (roll < 50) return "GiveRewardCoin " + std::to_string(40 + pick(200));
    if (roll < 70) return "AddLevel";
    if (roll < 85 && skin) return "AddShapeSkinGetRate " + std::to_string(skin);
    if (roll < 90 && skin && model.GetShapeShikGetRate(skin) > 0.99f) return "ClearShapeSkinGetRate " + std::to_string(skin);
    if (roll < 93) return "UpdateGuideWing";
    return "ChangeNextPriority";
}

void SaveDurability::Apply(KorvelModel& model, const std::string& step) {
    std::istringstream in(step);
    std::string call;
    // Arguments the step leaves out stay 0: "AddLevel" sets only `call`. A name not listed below
    // changes nothing.
    int a = 0, b = 0, c = 0;
    in >> call >> a >> b >> c;
    if (call == "UpgradePlayerSpeedLevel") model.UpgradePlayerSpeedLevel(static_cast<PlayerType>(a), b, c);
    else if (call == "GiveRewardCoin") model.GiveRewardCoin(a, false);
    else if (call == "AddLevel") model.AddLevel();
    else if (call == "AddShapeSkinGetRate") model.AddShapeSkinGetRate(a);
    else if (call == "ClearShapeSkinGetRate") model.ClearShapeSkinGetRate(a);
    else if (call == "UpdateGuideWing") model.UpdateGuideWing();
    else if (call == "ChangeNextPriority") model.ChangeNextPriority();
}

SaveDurability::State SaveDurability::Replay(const State& before, const std::string& step) {
    PlayerPrefs::OpenInMemory();
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (it->is_number_integer()) PlayerPrefs::SetInt(it.key(), it->get<int>());
        else PlayerPrefs::SetString(it.key(), it->get<std::string>());
    }
    // Dropped only after the store is filled, so that the new model starts from `before`; dropped
    // again after Read so that the replayed progress does not outlive this call.
    KorvelModel::ResetInstance();
    Apply(KorvelModel::inst(), step);
    State after = Read();
    KorvelModel::ResetInstance();
    PlayerPrefs::OpenInMemory();
    return after;
}

std::vector<std::string> SaveDurability::Check(const State& stored, const State& before, const std::string& log) {
    std::vector<std::string> problems;
    auto entries = Parse(log, problems);
    if (entries.empty() || entries.front().kind != "start") {
        // Killed before it read the store: nothing can have changed.
        if (stored != before) problems.push_back("the store changed before the game read it");
        return problems;
    }
    if (entries.front().state != before)
        problems.push_back("the game read " + entries.front().state.dump() + " from a store holding " + before.dump());

    // Every state from the last one known to be saved on, and the one the last step was
    // making when the kill came.
    std::vector<State> possible;
    // With start (coin 100), done 1 saved (150), done 2 unsaved (level 4) and a trailing step 3,
    // the list becomes 100, then 150 alone, then 150 and level 4, and the replay of step 3 comes
    // last. The first entry is a start, so the list is not empty when front and back are used.
    for (auto& e : entries) {
        if (e.kind == "step") continue;
        if (e.saved) possible.clear();
        possible.push_back(e.state);
    }
    if (entries.back().kind == "step") possible.push_back(Replay(possible.back(), entries.back().text));

    // Keys from both sides, so that one missing from the store is checked as well as one that
    // should not be there.
    std::set<std::string> keys;
    for (auto it = stored.begin(); it != stored.end(); ++it) keys.insert(it.key());
    for (auto& state : possible)
        for (auto it = state.begin(); it != state.end(); ++it) keys.insert(it.key());
    // Each key is matched on its own: a store may hold the level of one possible state and the
    // coins of another.
    for (auto& key : keys) {
        bool found = false;
        for (auto& state : possible) found = found || Show(state, key) == Show(stored, key);
        if (!found)
            problems.push_back("key \"" + key + "\" holds " + Show(stored, key) +
                               ", which the game did not write after its last saved step (" +
                               Show(possible.front(), key) + ")");
    }
    return problems;
}
