#include "engine/core/ProcessReset.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

struct Entry {
    ProcessReset::ResetFn reset;
    ProcessReset::Stage stage;
};

std::vector<Entry>& Entries() {
    // Never destroyed: a singleton may register while static destructors run.
    static auto* entries = new std::vector<Entry>;
    return *entries;
}

} // namespace

void ProcessReset::Register(ResetFn reset, Stage stage) {
    auto& entries = Entries();
    if (!reset || std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.reset == reset; }))
        return;
    entries.push_back({reset, stage});
}

void ProcessReset::All() {
    // A copy: a reset may make a singleton that registers on its way.
    const std::vector<Entry> entries = Entries();
    for (const Entry& e : entries)
        if (e.stage == Stage::Objects) e.reset();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->stage == Stage::State) it->reset();
}

std::size_t ProcessReset::Count() { return Entries().size(); }

} // namespace eng
