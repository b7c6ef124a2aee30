#pragma once
// The states an Animator plays, read from "Animations/<name>.json" (docs/animation.md):
// each state has a length, a loop flag, key-frame tracks on the local transforms and active
// flags of the object and its children, and events at given times.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/resources/ResourceLoader.h"

namespace eng {

enum class AnimatedProperty { Position, Rotation, Scale, Active };

struct AnimationKey {
    float time = 0.0f;
    glm::vec3 value{0.0f}; // x holds 0 or 1 for the active flag; rotation is Euler degrees
};

struct AnimationTrack {
    std::string path; // child path below the animator's object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys; // sorted by time, never empty

    // Linear between keys (a step for the active flag), held before the first and after
    // the last.
    glm::vec3 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    int intParameter = 0;
};

struct AnimationState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; // sorted by time
};

class AnimatorController {
public:
    // A looping state shorter than this is lengthened to it: a frame would otherwise hold
    // more cycles than can be counted.
    static constexpr float kMinLoopLength = 0.001f;

    static const std::vector<std::string>& ResourceExtensions();
    // Bad parts are logged naming `path` and left out (or collected in `problems`, when
    // given, as "state \"Spin\": reason"); a document that is not an object gives null.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc, std::string_view path,
                                                        std::vector<std::string>* problems = nullptr);
    // The controller in the file `path` names, reported like FromJson; a missing file or one
    // that is not JSON gives null.
    static std::shared_ptr<AnimatorController> Read(std::string_view path,
                                                    std::vector<std::string>* problems);
    // What loading `path` would log, for the data check.
    static std::vector<std::string> Validate(std::string_view path);
    // Shared by every animator naming it while any of them lives.
    static std::shared_ptr<AnimatorController> Shared(std::string_view path);

    const std::string& Path() const { return _path; }
    const std::string& DefaultState() const { return _defaultState; }
    const AnimationState* FindState(std::string_view name) const;
    const std::map<std::string, AnimationState, std::less<>>& States() const { return _states; }

private:
    std::string _path;
    std::string _defaultState;
    std::map<std::string, AnimationState, std::less<>> _states;
};

template <>
struct ResourceLoader<AnimatorController> {
    static std::shared_ptr<AnimatorController> Load(std::string_view path);
};

} // namespace eng
