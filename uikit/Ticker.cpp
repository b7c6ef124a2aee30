/*
 * Runs registered callbacks once per Advance on the unscaled time step, after the tweens. Remove
 * only empties an entry, and Advance drops the emptied ones after its loop, so callbacks may add
 * or remove ticks while they run without shifting the entries being walked.
 */
#include "uikit/Ticker.h"

#include <algorithm>

#include "engine/loop/FrameLoop.h"
#include "uikit/GTween.h"

namespace uikit {

namespace {
int g_nextId = 1;
bool g_removed = false;
} // namespace

std::vector<Ticker::Entry>& Ticker::Entries() {
    // Never destroyed: transitions that die at exit still unregister here.
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

int Ticker::Install(eng::FrameLoop& loop) {
    return loop.AddFrameHook([](float, float unscaled) { Advance(unscaled); });
}

int Ticker::Add(Tick tick) {
    int id = g_nextId++;
    Entries().push_back({id, std::move(tick)});
    return id;
}

void Ticker::Remove(int id) {
    for (auto& e : Entries())
        if (e.id == id) {
            e.tick = nullptr;
            g_removed = true;
        }
}

void Ticker::Advance(float dt) {
    GTween::Advance(dt);
    auto& entries = Entries();
    // Taken before the loop: with 3 entries, a tick added by the second lands at index 3 and waits
    // for the next Advance.
    size_t count = entries.size();
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        if (!entries[i].tick) continue;
        // Copy: the tick may remove itself (and free its closure) while it runs.
        Tick tick = entries[i].tick;
        tick(dt);
    }
    if (g_removed) {
        std::erase_if(entries, [](const Entry& e) { return !e.tick; });
        g_removed = false;
    }
}

size_t Ticker::Count() {
    return static_cast<size_t>(std::count_if(Entries().begin(), Entries().end(), [](const Entry& e) { return bool(e.tick); }));
}

} // namespace uikit
