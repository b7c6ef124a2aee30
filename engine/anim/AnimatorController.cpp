/*
 * Turns an animator JSON document into states with sorted key-frame tracks and timed events, and
 * samples those tracks. Shared looks in a cache and goes through Load to Read, which fetches and
 * parses the text; FromJson then hands each state to the Parser, which works down through tracks
 * and events to single keys. A bad part is dropped or replaced with a warning, while a missing
 * file, broken JSON or a document that is not an object gives null. Sampling relies on the key
 * order that parsing sets up.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {

using nlohmann::json;

// A value as a message quotes it: strings as they are, anything else by its kind (a value
// nested a million deep would take the stack down with it if written out).
std::string Quoted(const json& j) {
    // dump() keeps the quotes around a string, so an empty or blank name still shows in the
    // message.
    return j.is_string() ? j.dump() : std::string(j.type_name());
}

struct Parser {
    std::string_view path;
    std::vector<std::string>* problems = nullptr; // instead of the log, when set

    // `where` grows on the way down, so a bad key reads as: state "Spin".tracks[0].keys[2].
    void Warn(std::string_view where, std::string_view what) const {
        if (problems)
            problems->push_back(fmt::format("{}: {}", where, what));
        else
            Log::Warning(fmt::format("Animator controller {}: {}: {}", path, where, what));
    }

    // A number a float holds, or false with the warning given.
    bool ReadFloat(const json& j, const std::string& where, const char* what, float& out) const {
        // On failure `out` keeps its old value and `why` carries the converter's reason into the
        // warning.
        std::string why;
        auto value = JsonNumber::ToFloat(j, &why);
        if (!value)
            Warn(where, fmt::format("{}: {}; it is left out", what, why));
        else
            out = *value;
        return value.has_value();
    }

    // Names match exactly, case included; on false `out` is unchanged and the caller words the
    // warning.
    static bool ReadProperty(const json& j, AnimatedProperty& out) {
        if (!j.is_string()) return false;
        const auto name = j.get<std::string>();
        if (name == "position") out = AnimatedProperty::Position;
        else if (name == "rotation") out = AnimatedProperty::Rotation;
        else if (name == "scale") out = AnimatedProperty::Scale;
        else if (name == "active") out = AnimatedProperty::Active;
        else return false;
        return true;
    }

    // Fills `track` and returns true only if at least one key survived. The property is read
    // before the keys because it decides what shape a key's value must have.
    bool ReadTrack(const json& j, const std::string& where, AnimationTrack& track) const {
        if (!j.is_object()) {
            Warn(where, "a track is an object; it is left out");
            return false;
        }
        // Without a "path" the track keeps the empty one, which means the animator's own object.
        if (auto it = j.find("path"); it != j.end()) {
            if (!it->is_string()) {
                Warn(where, "\"path\" is not a string; the track is left out");
                return false;
            }
            track.path = it->get<std::string>();
        }
        auto prop = j.find("property");
        if (prop == j.end() || !ReadProperty(*prop, track.property)) {
            Warn(where,
                 fmt::format(
                     "\"property\" {} is not position, rotation, scale or active; the track is left out",
                     prop == j.end() ? std::string("(none)") : Quoted(*prop)));
            return false;
        }
        auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array()) {
            Warn(where, "\"keys\" must be a list; the track is left out");
            return false;
        }
        // A bad key is skipped on its own and the rest of the track still loads.
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            const std::string at = where + ".keys[" + std::to_string(i) + "]";
            AnimationKey key;
            auto t = k.is_object() ? k.find("time") : k.end();
            if (!k.is_object() || t == k.end() || !t->is_number()) {
                Warn(at, "a key needs a numeric \"time\"; it is left out");
                continue;
            }
            if (!ReadFloat(*t, at, "\"time\"", key.time)) continue;
            auto v = k.find("value");
            bool ok = v != k.end();
            if (ok && track.property == AnimatedProperty::Active) {
                ok = v->is_boolean();
                if (ok) key.value.x = v->get<bool>() ? 1.0f : 0.0f;
            } else if (ok) {
                // Two kinds of failure are told apart here: a reason in `why` is reported as it
                // is, while a false result with no reason falls through to the general message
                // about the expected shape.
                std::string why;
                ok = JsonNumber::ToFloats(*v, std::span(glm::value_ptr(key.value), 3), why);
                if (!why.empty()) {
                    Warn(at, "\"value\": " + why + "; it is left out");
                    continue;
                }
            }
            if (!ok) {
                Warn(at, track.property == AnimatedProperty::Active ? "\"value\" must be true or false; it is left out"
                                                                    : "\"value\" must be [x, y, z]; it is left out");
                continue;
            }
            track.keys.push_back(key);
        }
        // ReadState calls keys.back() on each track it keeps, so an empty one must not get
        // through.
        if (track.keys.empty()) {
            Warn(where, "no usable keys; the track is left out");
            return false;
        }
        // Sample searches by time and needs this order. The sort is stable, so keys with equal
        // times stay in file order and make a jump: with keys at 0, 1, 1 and 2, the blend runs up
        // to the first key at 1 and goes on from the second.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
        return true;
    }

    // Time and function name are both required, and false tells the caller to discard the event. A
    // bad "intParameter" only costs the parameter.
    bool ReadEvent(const json& j, const std::string& where, AnimationEvent& event) const {
        auto t = j.is_object() ? j.find("time") : j.end();
        auto f = j.is_object() ? j.find("function") : j.end();
        if (!j.is_object() || t == j.end() || !t->is_number() || f == j.end() || !f->is_string() ||
            f->get<std::string>().empty()) {
            Warn(where, "an event needs a numeric \"time\" and a \"function\" name; it is left out");
            return false;
        }
        if (!ReadFloat(*t, where, "\"time\"", event.time)) return false;
        event.function = f->get<std::string>();
        if (auto p = j.find("intParameter"); p != j.end()) {
            // This text stands for values that are no integer at all; ToInt gets the same string
            // to put its own reason in when it refuses one.
            std::string why = "is not an integer";
            auto value = JsonNumber::IsInteger(*p) ? JsonNumber::ToInt(*p, &why) : std::nullopt;
            if (value)
                event.intParameter = *value;
            else
                Warn(where, fmt::format("\"intParameter\" {}; 0 is used", why));
        }
        return true;
    }

    // Always leaves a usable state, since the entry is already in the controller's map. The order
    // matters: tracks and events give the default length, the length decides whether looping is
    // possible, and the events are fitted to the final length.
    void ReadState(const std::string& name, const json& j, AnimationState& state) const {
        state.name = name;
        const std::string where = "state \"" + name + "\"";
        if (!j.is_object()) {
            Warn(where, "a state is an object; it plays nothing");
            state.length = 0.0f;
            return;
        }
        if (auto it = j.find("tracks"); it != j.end()) {
            if (!it->is_array()) Warn(where, "\"tracks\" is not a list");
            else
                for (size_t i = 0; i < it->size(); ++i) {
                    AnimationTrack track;
                    if (ReadTrack((*it)[i], where + ".tracks[" + std::to_string(i) + "]", track))
                        state.tracks.push_back(std::move(track));
                }
        }
        if (auto it = j.find("events"); it != j.end()) {
            if (!it->is_array()) Warn(where, "\"events\" is not a list");
            else
                for (size_t i = 0; i < it->size(); ++i) {
                    AnimationEvent event;
                    if (ReadEvent((*it)[i], where + ".events[" + std::to_string(i) + "]", event))
                        state.events.push_back(std::move(event));
                }
        }
        // Without a length the state lasts until its last key or event.
        float last = 0.0f;
        // back() is the latest key because ReadTrack sorted them. With a last key at 1.2 and an
        // event at 1.5 the length becomes 1.5; with neither it is 0, not the 1 that the struct
        // starts with.
        for (auto& t : state.tracks) last = std::max(last, t.keys.back().time);
        for (auto& e : state.events) last = std::max(last, e.time);
        state.length = last;
        // A given length may be shorter than the tracks; keys beyond it are kept, while events are
        // pulled in below.
        if (auto it = j.find("length"); it != j.end()) {
            auto length = it->is_number() ? JsonNumber::ToFloat(*it) : std::nullopt;
            if (length && *length >= 0.0f)
                state.length = *length;
            else
                Warn(where, fmt::format("\"length\" must be a number of seconds, at least 0; {} is used", last));
        }
        if (auto it = j.find("loop"); it != j.end()) {
            if (it->is_boolean()) state.loop = it->get<bool>();
            else Warn(where, "\"loop\" is not true or false; the state does not loop");
        }
        // Length 0 turns looping off, while a length such as 0.0004 is raised to 0.001 and still
        // loops. A state that plays once may keep either.
        if (state.loop && state.length <= 0.0f) {
            Warn(where, "a looping state needs a length above 0; it plays once");
            state.loop = false;
        } else if (state.loop && state.length < AnimatorController::kMinLoopLength) {
            Warn(where, fmt::format("a looping state lasts at least {} s; its length {} is raised to that",
                                    AnimatorController::kMinLoopLength, state.length));
            state.length = AnimatorController::kMinLoopLength;
        }
        // For a length of 1, an event at 1.5 moves to 1 and one at -0.2 moves to 0, so neither is
        // lost.
        for (auto& e : state.events)
            if (e.time < 0.0f || e.time > state.length) {
                Warn(where, fmt::format("event \"{}\" at {} lies outside 0..{}; it is moved inside", e.function,
                                        e.time, state.length));
                e.time = std::clamp(e.time, 0.0f, state.length);
            }
        // Events that share a time keep their file order, including those just moved to the same
        // end: 1.8 listed before 1.5 stays first when both become 1.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
};

} // namespace

// Blends each component on its own: between keys of 10 at time 1 and 20 at time 3, time 1.5 gives
// f = 0.25 and 12.5. Rotation is blended the same way, so going from 350 to 10 degrees passes
// through 180 rather than 0.
glm::vec3 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than `time`. The two returns above ensure that it exists
    // and has a key before it, so `next - 1` is valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    auto prev = next - 1;
    // A flag has no halfway value, so the earlier key holds until the next one is reached.
    if (property == AnimatedProperty::Active) return prev->value;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

const std::vector<std::string>& AnimatorController::ResourceExtensions() {
    static const std::vector<std::string> extensions{".json"};
    return extensions;
}

// Only a document that is not an object gives null. Missing or malformed "states" still give a
// controller, one without any states.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc,
                                                                 std::string_view path,
                                                                 std::vector<std::string>* problems) {
    Parser parser{path, problems};
    if (!doc.is_object()) {
        parser.Warn("document", "expected a JSON object");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->_path = std::string(path);
    auto states = doc.find("states");
    if (states == doc.end() || !states->is_object()) {
        parser.Warn("document", "\"states\" must be an object of states by name; it has none");
    } else {
        // Indexing creates the entry before it is read, so even a malformed state can be found by
        // name and plays nothing.
        for (auto& [name, value] : states->items()) parser.ReadState(name, value, controller->_states[name]);
    }
    // Must come after the states are read, since the name is checked against them. An absent
    // "defaultState" leaves the name empty without a warning.
    if (auto it = doc.find("defaultState"); it != doc.end()) {
        if (!it->is_string())
            parser.Warn("defaultState", "not a string; nothing plays by default");
        else if (!controller->FindState(it->get<std::string>()))
            parser.Warn("defaultState", "no state \"" + it->get<std::string>() + "\"; nothing plays by default");
        else
            controller->_defaultState = it->get<std::string>();
    }
    return controller;
}

// Failures to find or parse the file are reported through the same Parser as bad parts, so a
// caller that passes `problems` gets them in the one list.
std::shared_ptr<AnimatorController> AnimatorController::Read(std::string_view path,
                                                             std::vector<std::string>* problems) {
    Parser parser{path, problems};
    auto text = Resources::LoadText(path, ResourceExtensions());
    if (!text) {
        parser.Warn("document", "no such file");
        return nullptr;
    }
    std::string error;
    auto doc = JsonText::Parse(*text, &error);
    if (!doc) {
        parser.Warn("document", "not valid JSON at " + error);
        return nullptr;
    }
    return FromJson(*doc, path, problems);
}

std::vector<std::string> AnimatorController::Validate(std::string_view path) {
    std::vector<std::string> problems;
    // The controller is thrown away; only the collected messages matter.
    Read(path, &problems);
    return problems;
}

std::shared_ptr<AnimatorController> ResourceLoader<AnimatorController>::Load(std::string_view path) {
    return AnimatorController::Read(path, nullptr);
}

// The cache holds weak pointers, so it never keeps a controller alive by itself. An expired entry
// is loaded again and overwritten; a failed load is not stored, so the next call tries again.
std::shared_ptr<AnimatorController> AnimatorController::Shared(std::string_view path) {
    static std::map<std::string, std::weak_ptr<AnimatorController>, std::less<>> cache;
    auto it = cache.find(path);
    if (it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    auto loaded = ResourceLoader<AnimatorController>::Load(path);
    if (loaded) cache[std::string(path)] = loaded;
    return loaded;
}

// The pointer leads into this controller's own map, so the caller must keep the controller alive
// while using it.
const AnimationState* AnimatorController::FindState(std::string_view name) const {
    auto it = _states.find(name);
    return it == _states.end() ? nullptr : &it->second;
}

} // namespace eng
