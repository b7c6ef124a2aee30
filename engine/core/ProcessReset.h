#pragma once
// Everything process-wide back to a fresh start with one call, so one process can play race
// after race and every test starts clean. Each singleton, registry or override registers its
// own reset when it is first made or set, so a new service cannot be forgotten:
//
//     KorvelModel& KorvelModel::inst() {
//         if (!_inst) { eng::ProcessReset::Register(&KorvelModel::ResetInstance); ... }
//
// What is on screen goes first, scenes then windows, in the order registered (their
// components still reach the services as they are destroyed); then the rest, the last
// registered first, as destructors run.
#include <cstddef>

namespace eng {

class ProcessReset {
public:
    using ResetFn = void (*)();
    enum class Stage { Objects, State };

    // Once per function: registering the same one again changes nothing.
    static void Register(ResetFn reset, Stage stage = Stage::State);
    // Runs every registered reset; they stay registered for the next time.
    static void All();
    static std::size_t Count();
};

} // namespace eng
