/*
 * Turns a race record into JSON and back, and ties it to the tables and templates it was made
 * with. Of stamps a record with the current hash and Save writes what ToJson builds. On the way
 * back Load reads the file, Parse checks the layout field by field, and Load then compares level
 * and hash with the running game. The reading helpers throw Fault, which Parse turns into its
 * error text. The hash is worked out on first use and kept in gTablesHash until ResetTablesHash.
 */
#include "game/race/Replay.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/resources/Resources.h"
#include "game/progress/KorvelModel.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* FORMAT = "korvel-replay";

// What decides a race: the tables, every template (vehicles, roads, blocks, effects with
// colliders), the physics surfaces, the animations whose events complete a change, and the
// race scene.
struct HashedFolder {
    const char* folder;
    const char* extension;
};
// Hashed in this order, so adding, removing or moving an entry changes the hash and makes Load
// refuse replays saved before.
constexpr HashedFolder HASHED[] = {{"bundle", ".json"},     {"Prefabs", ".json"}, {"Physics", ".json"},
                                   {"Animations", ".json"}, {"Scenes", ".json"}};

// Empty until TablesHash first runs, and again after a reset.
std::optional<std::string> gTablesHash;

// Carries on from the h it is given, so successive calls hash one long stream. The multiplication
// wraps at 64 bits by design, and the unsigned char keeps bytes above 127 from being
// sign-extended.
void Fnv(uint64_t& h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
}

// These names are keys in the saved file, so changing one breaks old replays. CtrlFromName
// searches through this function, and a new racer must be added to both.
const char* CtrlName(PlayerControlType t) {
    switch (t) {
    case PlayerControlType::Normal: return "Normal";
    case PlayerControlType::Ai_1: return "Ai_1";
    case PlayerControlType::Ai_2: return "Ai_2";
    case PlayerControlType::Ai_3: return "Ai_3";
    default: return "";
    }
}

std::optional<PlayerControlType> CtrlFromName(std::string_view name) {
    for (auto t : {PlayerControlType::Normal, PlayerControlType::Ai_1, PlayerControlType::Ai_2, PlayerControlType::Ai_3})
        if (name == CtrlName(t)) return t;
    return std::nullopt;
}

// A known name is not enough: the value must also pass IsRealPlayerType.
std::optional<PlayerType> ShapeFromName(std::string_view name) {
    auto shape = PlayerTypeFromName(name);
    if (!shape || !IsRealPlayerType(static_cast<int>(*shape))) return std::nullopt;
    return shape;
}

// Reads with checks; the first fault is thrown as text.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into the document, so it is good only while that lives.
const json& Field(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw Fault(fmt::format("\"{}\" is missing", key));
    return *it;
}

// Both bounds are inclusive. A number written with a fraction, such as 3.0, is refused.
long long Integer(const json& value, const char* what, long long min, long long max) {
    if (!value.is_number_integer()) throw Fault(fmt::format("{} is not a whole number", what));
    long long n = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        // The library holds non-negative whole numbers as unsigned. One above the signed maximum
        // could turn negative in the cast, so it is refused before the bounds are looked at.
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            throw Fault(fmt::format("{} {} is out of range", what, u));
        n = static_cast<long long>(u);
    } else {
        n = value.get<long long>();
    }
    if (n < min || n > max) throw Fault(fmt::format("{} {} is outside {} to {}", what, n, min, max));
    return n;
}

// Whole numbers pass too: 3 reads as 3.0.
double Number(const json& value, const char* what) {
    if (!value.is_number()) throw Fault(fmt::format("{} is not a number", what));
    return value.get<double>();
}

bool Flag(const json& value, const char* what) {
    if (!value.is_boolean()) throw Fault(fmt::format("{} is not true or false", what));
    return value.get<bool>();
}

} // namespace

Replay Replay::Of(const RaceRecord& record) {
    Replay replay;
    replay.record = record;
    replay.tablesHash = TablesHash();
    return replay;
}

// The returned reference is into the cache and must not be held across ResetTablesHash.
const std::string& Replay::TablesHash() {
    if (gTablesHash) return *gTablesHash;
    eng::ProcessReset::Register(&Replay::ResetTablesHash);
    // The FNV starting value; everything below is mixed into this one number, so the order of
    // files matters as well as their contents.
    uint64_t h = 0xcbf29ce484222325ull;
    for (const auto& [folder, extension] : HASHED)
        for (const std::string& path : eng::Resources::List(folder, {extension})) {
            // The path counts too, so renaming a file changes the hash even when its contents stay
            // the same.
            Fnv(h, path);
            // The zero byte marks where the path ends; without it "ab" with "c" would hash like
            // "a" with "bc". The length is given because a view made from the bare literal would
            // stop at the zero and be empty.
            Fnv(h, std::string_view("\0", 1));
            // A file that gives no text counts as empty, though its path is still in the hash.
            Fnv(h, eng::Resources::LoadText(path, {extension}).value_or(""));
        }
    // Padded to 16 digits, so the text has one fixed form to compare.
    gTablesHash = fmt::format("{:016x}", h);
    return *gTablesHash;
}

void Replay::ResetTablesHash() { gTablesHash.reset(); }

std::string Replay::ToJson() const {
    const RaceRecord& r = record;
    json doc;
    doc["format"] = FORMAT;
    doc["version"] = VERSION;
    doc["tables"] = tablesHash;
    doc["level"] = r.level;
    doc["randTrack"] = r.randTrack;
    doc["wingTutorial"] = r.wingTutorial;
    doc["seed"] = r.seed;
    doc["waitSteps"] = r.waitSteps;
    doc["waitWallMicros"] = r.waitWallMicros;
    doc["stepPhase"] = r.stepPhase;
    // Set to an array first, as the maps below are set to objects, so that an empty one is written
    // as such and not as null, which Parse refuses.
    doc["trackRandom"] = json::array();
    for (uint32_t w : r.trackRandom.words) doc["trackRandom"].push_back(w);
    doc["aiSpeeds"] = json::object();
    for (auto [ctrl, bonus] : r.aiSpeeds) doc["aiSpeeds"][CtrlName(ctrl)] = bonus;
    doc["speedRates"] = json::object();
    for (auto [shape, bonus] : r.speedRates) doc["speedRates"][PlayerTypeName(shape)] = bonus;
    doc["changes"] = json::array();
    for (const auto& c : r.changes) {
        json change = json::array({c.step, PlayerTypeName(c.playerType)});
        // Left out when 0, and Parse accepts a third element only from 1 up, so each change has
        // one spelling.
        if (c.frozenFrames > 0) change.push_back(c.frozenFrames);
        doc["changes"].push_back(change);
    }
    json result;
    result["finished"] = r.finished;
    result["rank"] = r.rank;
    result["won"] = r.won;
    result["steps"] = r.steps;
    result["seconds"] = r.seconds;
    result["positions"] = json::object();
    for (auto [ctrl, p] : r.positions) result["positions"][CtrlName(ctrl)] = json::array({p.x, p.y, p.z});
    doc["result"] = result;
    return doc.dump(1);
}

bool Replay::Save(const fs::path& file) const {
    std::error_code ec;
    // A failure here is not reported by itself; it shows when the file below cannot be opened.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // Next to the target, so the rename stays within one folder.
    const fs::path temp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << ToJson() << '\n';
        // Stream errors stick, so this one test covers a failed open, a failed write and a failed
        // flush.
        if (!out.flush()) {
            eng::Log::Warning("@Replay->Save " + file.string() + " could not be written; the replay is not kept");
            fs::remove(temp, ec);
            return false;
        }
    }
    // Replaces a file already at that path.
    fs::rename(temp, file, ec);
    if (ec) {
        eng::Log::Warning("@Replay->Save " + file.string() + ": " + ec.message() + "; the replay is not kept");
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<Replay> Replay::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, broken text comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    try {
        // The key must be tested first, because indexing a const object by a missing key is not
        // allowed. Format and version come before all else, so a file of another version is told
        // so instead of being blamed for a missing field.
        if (!doc.contains("format") || doc["format"] != FORMAT) throw Fault("is not a Korvel replay (no \"format\": \"korvel-replay\")");
        const long long version = Integer(Field(doc, "version"), "version", 0, std::numeric_limits<int>::max());
        if (version != VERSION)
            throw Fault(fmt::format("is of replay version {}, this game plays version {}", version, VERSION));
        Replay replay;
        RaceRecord& r = replay.record;
        const json& tables = Field(doc, "tables");
        if (!tables.is_string()) throw Fault("\"tables\" is not text");
        replay.tablesHash = tables.get<std::string>();
        r.level = static_cast<int>(Integer(Field(doc, "level"), "level", 1, std::numeric_limits<int>::max()));
        r.randTrack = Flag(Field(doc, "randTrack"), "randTrack");
        r.wingTutorial = Flag(Field(doc, "wingTutorial"), "wingTutorial");
        r.seed = static_cast<uint32_t>(Integer(Field(doc, "seed"), "seed", 0, std::numeric_limits<uint32_t>::max()));
        r.waitSteps = static_cast<int>(Integer(Field(doc, "waitSteps"), "waitSteps", 0, std::numeric_limits<int>::max()));
        r.waitWallMicros = Integer(Field(doc, "waitWallMicros"), "waitWallMicros", 0, std::numeric_limits<int64_t>::max());
        r.stepPhase = Number(Field(doc, "stepPhase"), "stepPhase");
        // Half open: 0.0 passes, while 1.0 would already be a whole step.
        if (!(r.stepPhase >= 0.0 && r.stepPhase < 1.0)) throw Fault("stepPhase is not a part of a step");
        const json& words = Field(doc, "trackRandom");
        // The size is settled here, so the loop below can index four words.
        if (!words.is_array() || words.size() != 4) throw Fault("trackRandom is not four numbers");
        for (size_t i = 0; i < 4; ++i)
            r.trackRandom.words[i] =
                static_cast<uint32_t>(Integer(words[i], "a trackRandom word", 0, std::numeric_limits<uint32_t>::max()));
        if (r.trackRandom == eng::Random::State{}) throw Fault("trackRandom is all zero, which no race has");
        const json& ai = Field(doc, "aiSpeeds");
        if (!ai.is_object()) throw Fault("aiSpeeds is not an object");
        // An opponent that is not listed is no fault; the map simply has no entry for it.
        for (auto it = ai.begin(); it != ai.end(); ++it) {
            auto ctrl = CtrlFromName(it.key());
            // Normal is a valid racer name, but the player's bonuses belong in speedRates.
            if (!ctrl || *ctrl == PlayerControlType::Normal) throw Fault("aiSpeeds names \"" + it.key() + "\", not an opponent");
            r.aiSpeeds[*ctrl] = static_cast<float>(Number(it.value(), "an opponent's bonus"));
        }
        const json& rates = Field(doc, "speedRates");
        if (!rates.is_object()) throw Fault("speedRates is not an object");
        for (auto it = rates.begin(); it != rates.end(); ++it) {
            auto shape = ShapeFromName(it.key());
            if (!shape) throw Fault("speedRates names \"" + it.key() + "\", not a shape");
            r.speedRates[*shape] = static_cast<float>(Number(it.value(), "a speed bonus"));
        }
        // Read ahead of the changes, whose check needs finished and steps.
        const json& result = Field(doc, "result");
        if (!result.is_object()) throw Fault("result is not an object");
        r.finished = Flag(Field(result, "finished"), "result.finished");
        // 0 must pass, being the rank a record holds until one is set.
        r.rank = static_cast<int>(Integer(Field(result, "rank"), "result.rank", 0, 5));
        r.won = Flag(Field(result, "won"), "result.won");
        r.steps = static_cast<int>(Integer(Field(result, "steps"), "result.steps", 0, std::numeric_limits<int>::max()));
        r.seconds = Number(Field(result, "seconds"), "result.seconds");
        const json& positions = Field(result, "positions");
        if (!positions.is_object()) throw Fault("result.positions is not an object");
        for (auto it = positions.begin(); it != positions.end(); ++it) {
            auto ctrl = CtrlFromName(it.key());
            if (!ctrl) throw Fault("result.positions names \"" + it.key() + "\", not a racer");
            const json& p = it.value();
            if (!p.is_array() || p.size() != 3) throw Fault("the position of " + it.key() + " is not three numbers");
            r.positions[*ctrl] = {Number(p[0], "x"), Number(p[1], "y"), Number(p[2], "z")};
        }
        const json& changes = Field(doc, "changes");
        if (!changes.is_array()) throw Fault("changes is not a list");
        // Steps may repeat but not fall: 40, 40, 35 is refused at change 3. ReplayPlayer walks the
        // list in order and depends on this.
        int previous = 0;
        for (size_t i = 0; i < changes.size(); ++i) {
            const json& c = changes[i];
            // The size is tested before the second element is looked at, which keeps the index in
            // range.
            if (!c.is_array() || c.size() < 2 || c.size() > 3 || !c[1].is_string())
                throw Fault(fmt::format("change {} is not [step, \"Shape\"] or [step, \"Shape\", frozen frames]", i + 1));
            const int frozen = c.size() == 3 ? static_cast<int>(Integer(c[2], "a change's frozen frames", 1, 1 << 20)) : 0;
            const int step = static_cast<int>(Integer(c[0], "a change's step", 0, std::numeric_limits<int>::max()));
            if (step < previous)
                throw Fault(fmt::format("change {} is at step {}, before the step {} of the change before it", i + 1,
                                        step, previous));
            // A change at the very step of the end is still allowed. An unfinished race has no end
            // to compare with.
            if (r.finished && step > r.steps)
                throw Fault(fmt::format("change {} is at step {}, after the race ended at step {}", i + 1, step, r.steps));
            auto shape = ShapeFromName(c[1].get<std::string>());
            if (!shape) throw Fault(fmt::format("change {} names \"{}\", not a shape", i + 1, c[1].get<std::string>()));
            previous = step;
            r.changes.push_back({step, *shape, frozen});
        }
        return replay;
    } catch (const Fault& fault) {
        error = fault.what();
    } catch (const json::exception& e) {
        // Catches what the library itself throws, so no JSON error leaves Parse.
        error = e.what();
    }
    // Reached from both handlers; the half-filled replay went with the try block.
    return std::nullopt;
}

std::optional<Replay> Replay::Load(const fs::path& file, std::string& error) {
    // Puts the file name before the reason, logs the line and gives the empty result, so each
    // check can return it directly.
    auto fail = [&](const std::string& why) {
        error = file.string() + " " + why;
        eng::Log::Warning("@Replay->Load " + error + "; nothing is played");
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // Kept apart from error, since fail still has to put the file name in front.
    std::string why;
    auto replay = Parse(text.str(), why);
    if (!replay) return fail(why);
    const auto* levels = KorvelModel::inst().LevelTable();
    // The table is looked up by the text of this key, not by the level number itself.
    const int key = KorvelModel::GetLevelDataKey(replay->record.level);
    if (!levels || !levels->contains(std::to_string(key)))
        return fail(fmt::format("names level {}, which the level table does not have", replay->record.level));
    // Left to the end because the first call has to read every hashed file.
    if (replay->tablesHash != TablesHash())
        return fail(fmt::format("was made with other tables or templates (hash {}, this game's {})",
                                replay->tablesHash, TablesHash()));
    return replay;
}
