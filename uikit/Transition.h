#pragma once
// A named timeline of a component: key frames on its children's properties, labels with
// hooks, played on unscaled time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "uikit/Ease.h"
#include "uikit/GObject.h"

namespace uikit {

class GComponent;
struct BuildContext;

enum class TransitionProperty { Position, Scale, Rotation, Alpha, Visible, Color, FillAmount };

struct TransitionKey {
    float time = 0;
    float value[4] = {0, 0, 0, 0}; // x y | sx sy | deg | alpha | visible | r g b a | amount
    EaseType ease = EaseType::Linear; // towards the next key
};

class Transition {
public:
    using Callback = std::function<void()>;

    Transition(GComponent& owner, std::string name);
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    // Bad tracks or keys are logged (naming the item, transition and child) and left out.
    static std::unique_ptr<Transition> FromJson(GComponent& owner, const nlohmann::json& desc,
                                                BuildContext& context);

    const std::string& Name() const { return _name; }
    // `target` null: the owner itself. Keys must come in time order.
    void AddTrack(GObject* target, TransitionProperty property, std::vector<TransitionKey> keys);
    void AddLabel(std::string label, float time);
    float LabelTime(std::string_view label) const; // -1 when there is no such label
    float Duration() const { return _duration; }

    // times: how often to play it through; -1 loops until stopped.
    void Play(Callback onComplete = {}, int times = 1, float delay = 0);
    void PlayReverse(Callback onComplete = {}, int times = 1, float delay = 0);
    // setToComplete: leave the children as at the end; processCallback: call onComplete.
    void Stop(bool setToComplete = true, bool processCallback = false);
    void SetPaused(bool paused) { _paused = paused; }
    bool Paused() const { return _paused; }
    bool Playing() const { return _playing; }
    // Called as playback passes the label (also when looping or playing in reverse).
    void SetHook(std::string_view label, Callback hook);
    void ClearHooks();

    // Poses the children at `time` without playing.
    void Seek(float time);
    void Advance(float dt);

private:
    struct Track {
        GObjectRef target;
        TransitionProperty property;
        std::vector<TransitionKey> keys;
    };
    struct Label {
        std::string name;
        float time;
        Callback hook;
    };

    // Taken before calling out; afterwards tells whether the callback disposed this
    // transition, stopped it or started it over, so that the caller must not carry on.
    class CallGuard {
    public:
        explicit CallGuard(const Transition& t) : _alive(t._alive), _t(t), _play(t._play) {}
        bool Interrupted() const;

    private:
        std::weak_ptr<bool> _alive;
        const Transition& _t;
        int _play;
    };

    void Start(Callback onComplete, int times, float delay, bool reverse);
    void FireLabels(float from, float to);
    void Finish(bool processCallback);
    void Unregister();

    GComponent& _owner;
    std::string _name;
    std::vector<Track> _tracks;
    std::vector<Label> _labels;
    float _duration = 0;
    Callback _onComplete;
    bool _playing = false, _paused = false, _reverse = false;
    int _timesLeft = 0;
    int _play = 0; // counts the starts
    float _delay = 0, _time = 0;
    int _tickId = 0;
    std::shared_ptr<bool> _alive;
};

} // namespace uikit
