#pragma once
// A full-screen window that hides the screens under it; told when it is the one on top.
class IOcclusionFullWin {
public:
    virtual ~IOcclusionFullWin() = default;
    virtual bool IsOnClosing() const = 0;
    virtual void OnOcclusUpdate(bool show) = 0;
};
