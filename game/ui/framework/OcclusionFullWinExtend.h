#pragma once
// The base of full-screen windows (the race screen): no dimming of its own, and the
// occlusion update runs when it starts to close.
#include "game/ui/framework/IOcclusionFullWin.h"
#include "game/ui/framework/WindowExtend.h"

class OcclusionFullWinExtend : public WindowExtend, public IOcclusionFullWin {
public:
    explicit OcclusionFullWinExtend(const std::type_info& windowClass);

    bool IsOnClosing() const override { return _isClosing; }
    void OnOcclusUpdate(bool show) override { OnUpdateOcclus(show); }
    using WindowExtend::Close;
    void Close() override;

protected:
    virtual void OnUpdateOcclus(bool /*show*/) {}
    void OnInit() override { WindowExtend::OnInit(); }

private:
    bool _isClosing = false;
};
