#include "uikit/GTween.h"

#include <algorithm>

namespace uikit {

namespace {
uint32_t g_nextId = 1;
}

std::vector<std::unique_ptr<GTweener>>& GTween::Active() {
    // Never destroyed: objects that die at exit still kill their tweens here.
    static auto* active = new std::vector<std::unique_ptr<GTweener>>();
    return *active;
}

GTweener& GTween::Make(float start, float end, float duration, bool isInt) {
    Active().push_back(std::unique_ptr<GTweener>(new GTweener(g_nextId++, start, end, duration, isInt)));
    return *Active().back();
}

GTweener& GTween::To(float start, float end, float duration) { return Make(start, end, duration, false); }
GTweener& GTween::ToInt(int start, int end, float duration) {
    return Make(static_cast<float>(start), static_cast<float>(end), duration, true);
}
GTweener& GTween::DelayedCall(float seconds) { return Make(0, 0, 0, false).SetDelay(seconds); }

bool GTween::IsTweening(uint32_t id) {
    for (auto& t : Active())
        if (t->_id == id && !t->_killed && !t->_completed) return true;
    return false;
}

bool GTween::IsTweening(const void* target) {
    for (auto& t : Active())
        if (t->_target == target && !t->_killed && !t->_completed) return true;
    return false;
}

void GTween::Kill(uint32_t id, bool complete) {
    // Finishing may start new tweens (pushed to Active), so look the tween up by index.
    auto& active = Active();
    for (size_t i = 0; i < active.size(); ++i)
        if (active[i]->_id == id) {
            GTweener* t = active[i].get();
            t->Finish(complete);
            t->_killed = true;
            return;
        }
}

void GTween::Kill(const void* target, bool complete) {
    // Only the tweens there are now: a completion may start the next one on the target.
    auto& active = Active();
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i)
        if (active[i]->_target == target && !active[i]->_killed && !active[i]->_completed) {
            GTweener* t = active[i].get();
            t->Finish(complete);
            t->_killed = true;
        }
}

void GTween::KillAll() {
    for (auto& t : Active()) t->_killed = true;
}

void GTween::Advance(float dt) {
    auto& active = Active();
    size_t count = active.size();
    // Tweens started by a callback this frame wait for the next one.
    for (size_t i = 0; i < count; ++i) active[i]->Advance(dt);
    std::erase_if(active, [](const std::unique_ptr<GTweener>& t) { return t->_killed || t->_completed; });
}

size_t GTween::Count() {
    return static_cast<size_t>(std::count_if(Active().begin(), Active().end(),
                                             [](auto& t) { return !t->_killed && !t->_completed; }));
}

} // namespace uikit
