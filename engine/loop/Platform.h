#pragma once
// What the frame loop needs of the platform: its events at the top of every frame, a place to
// show the frame, and a way to wait for the frame cap. The desktop SDL platform, the headless
// one and (later) Android each implement this one contract.
namespace eng {

class FrameLoop;

class Platform {
public:
    virtual ~Platform() = default;

    // Input to its receivers; focus, minimise and close to the loop's ApplicationFocus,
    // ApplicationPause and RequestQuit.
    virtual void PumpEvents(FrameLoop& loop) = 0;
    // A headless platform neither renders nor paces frames.
    virtual bool IsHeadless() const = 0;
    // Shows the rendered frame.
    virtual void Present() {}
    // Waits this many seconds of real time, for the frame cap.
    virtual void Sleep(double seconds);
    // Keeps the display from dimming or locking while the game runs (a player watching a
    // race touches nothing for a while).
    virtual void SetScreenNeverSleep(bool /*never*/) {}
    // The whole screen at its current resolution, or back to a window.
    virtual void SetFullscreen(bool /*fullscreen*/) {}
    virtual bool IsFullscreen() const { return false; }
};

} // namespace eng
