#pragma once
// The start-up component of the first scene, one per process: the first made does the
// start-up below and stays across scene loads; one that comes with the first scene loaded
// again (the interface restart) destroys its own object and does nothing. docs/startup.md
// tells the order:
//   Awake: one instance, kept across loads; 45 frames a second; the log hook; the screen
//          never sleeps; resource paths; the windows registered; the daily record; the
//          first-launch time; the country-dependent defaults (they read the first-launch
//          time, so they come after it); multi-touch stays off (the input follows the
//          first finger only).
//   Start: the vendor services, then THIRD_DEPENDENCES_OVER listened for.
// Afterwards it follows the lifecycle: background and foreground (a minimised and a
// restored window on the desktop) and quitting.
#include <any>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

class GameInit : public eng::Component {
public:
    static GameInit* inst() { return _inst; }

    // Errors, assertions and exceptions of the whole process go to crash reporting;
    // warnings and plain lines do not.
    void OnLogCallback(const std::string& condition, const std::string& stackTrace, eng::LogLevel type);
    void OnDependencesOver(const std::any& payload);
    // The services said they are ready (the push subscription's flag); nothing reads it.
    bool DependencesOver() const { return _dependencesOver; }
    // The start-up hook of the debug console; the console places itself.
    void InitDebugger() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    bool IsDuplicate() const { return _inst != this; }

    static GameInit* _inst;
    int _logReceiver = 0;
    bool _inLogCallback = false;
    bool _subscribed = false;
    bool _dependencesOver = false;
};
