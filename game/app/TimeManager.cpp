/*
 * Runs timers by counting each one down by the frame step. Add gives a timer an id and puts it in
 * a slot table shared by the static methods. Update works in two passes: it first counts down and
 * notes the ids that are due, then calls them, so callbacks are free to change the table. Timers
 * that have used up their repeats are removed after the calls.
 */
#include "game/app/TimeManager.h"

#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

namespace {

// The timer table: slots walked in order, so timers fire in the order they were added;
// a removed slot is reused by the next add, and the index finds a timer by id.
struct TimerTable {
    struct Slot {
        bool used = false;
        TimerStruct timer;
    };
    std::vector<Slot> slots;
    std::vector<std::size_t> freeSlots;
    std::unordered_map<uint32_t, std::size_t> index;

    // The pointer goes into the slots vector, so an Insert that grows it leaves the pointer
    // dangling; look the timer up again after an Add.
    TimerStruct* Find(uint32_t id) {
        auto it = index.find(id);
        return it == index.end() ? nullptr : &slots[it->second].timer;
    }

    void Insert(TimerStruct timer) {
        std::size_t at;
        if (freeSlots.empty()) {
            at = slots.size();
            slots.emplace_back();
        } else {
            // The slot freed last is taken first, and slot order is firing order: with timers 1, 2
            // and 3, removing 1 and adding 4 puts 4 ahead of 2.
            at = freeSlots.back();
            freeSlots.pop_back();
        }
        index[timer.timerId] = at;
        slots[at].used = true;
        slots[at].timer = std::move(timer);
    }

    void Erase(uint32_t id) {
        auto it = index.find(id);
        if (it == index.end()) return;
        Slot& slot = slots[it->second];
        slot.used = false;
        // Overwriting the timer also releases its callback and whatever that holds, while the slot
        // stays in place so other indexes remain valid.
        slot.timer = TimerStruct{};
        freeSlots.push_back(it->second);
        index.erase(it);
    }

    void Clear() {
        slots.clear();
        freeSlots.clear();
        index.clear();
    }
};

struct TimerState {
    TimerTable _dicTimer;
    // Incremented before use, so the first id is 1.
    uint32_t _timeId = 0;
    // Summed in double: a float stops counting small steps after a few hours of play.
    double _playingTime = 0.0;
};

TimerState& State() {
    static TimerState state;
    static const bool registered = (eng::ProcessReset::Register(&TimeManager::ResetInstance), true);
    (void)registered;
    return state;
}

} // namespace

uint32_t TimeManager::Add(float interval, TimerCallback callBack, int repeatCount, const void* target) {
    TimerState& s = State();
    TimerStruct timer;
    timer.timerId = ++s._timeId;
    timer.timerDelay = interval;
    timer.callBack = std::move(callBack);
    timer.repeatCount = repeatCount;
    timer.target = target;
    timer.curTime = interval;
    s._dicTimer.Insert(std::move(timer));
    return s._timeId;
}

uint32_t TimeManager::CallLater(TimerCallback callback, const void* target) {
    // A single shot that a step of 0.001 seconds or more brings due. Called from a callback, it
    // waits for the next Update, as the due list is already made.
    return Add(0.001f, std::move(callback), 1, target);
}

int TimeManager::Remove(const TimerCallback& callback, bool removeAll) {
    TimerTable& table = State()._dicTimer;
    std::vector<uint32_t> matching;
    // Walking backwards puts the match in the highest slot first, the one removed when removeAll
    // is false.
    for (auto it = table.slots.rbegin(); it != table.slots.rend(); ++it)
        if (it->used && it->timer.callBack == callback) matching.push_back(it->timer.timerId);
    for (std::size_t i = 0; i < matching.size() && (i == 0 || removeAll); ++i) Remove(matching[i]);
    // Counts matches, not removals: three matches with removeAll false remove one timer and return
    // 3.
    return static_cast<int>(matching.size());
}

void TimeManager::Remove(uint32_t timerId) {
    TimerTable& table = State()._dicTimer;
    TimerStruct* timer = table.Find(timerId);
    if (!timer) return;
    timer->callBack = nullptr;
    table.Erase(timerId);
}

void TimeManager::Remove(const void* target) {
    // Timers added without an owner hold a null target, so a null argument would otherwise remove
    // all of them.
    if (!target) return;
    std::vector<uint32_t> owned;
    for (const auto& slot : State()._dicTimer.slots)
        if (slot.used && slot.timer.target == target) owned.push_back(slot.timer.timerId);
    for (uint32_t id : owned) Remove(id);
}

void TimeManager::ClearInvoke() {
    // Ids and playing time carry on, so an id from before the clearing does not come to mean a new
    // timer straight away.
    State()._dicTimer.Clear();
}

void TimeManager::Update(float deltaTime) {
    if (deltaTime == 0.0f) return;
    TimerState& s = State();
    s._playingTime += deltaTime;

    // No callback runs during the first pass, because an Add could grow the slots vector and
    // invalidate the loop.
    std::vector<uint32_t> firing;
    std::vector<uint32_t> removal;
    for (auto& slot : s._dicTimer.slots) {
        if (!slot.used) continue;
        TimerStruct& timer = slot.timer;
        timer.curTime -= deltaTime;
        if (timer.curTime > 0.0f) continue;
        firing.push_back(timer.timerId);
        // A count of 3 goes to 2, 1 and 0, and the third firing marks the timer for removal.
        // Counts of 0 or less skip the decrement and repeat forever.
        if (timer.repeatCount >= 1 && --timer.repeatCount <= 0) {
            removal.push_back(timer.timerId);
            continue;
        }
        // Adding the delay to the negative rest keeps the rhythm: delay 1.0, 0.25 left and a step
        // of 0.5 give -0.25, then 0.75.
        timer.curTime += timer.timerDelay;
        // A step longer than the delay drops the missed firings: delay 0.25 and a step of 1.0 from
        // a full countdown give -0.75, then -0.5, clamped to 0, so the timer is due at the next
        // positive step.
        if (timer.curTime < 0.0f) timer.curTime = 0.0f;
    }

    // Callbacks may add and remove timers, so each one is looked up again by id: a timer
    // removed by an earlier callback of this pass is not called.
    for (uint32_t id : firing) {
        const TimerStruct* timer = s._dicTimer.Find(id);
        if (!timer || !timer->callBack) continue;
        // A copy: the callback may remove its own timer while it runs.
        const TimerCallback callBack = timer->callBack;
        try {
            callBack();
        } catch (const std::exception& e) {
            eng::Log::Error("@TimeManager->Update timer " + std::to_string(id) +
                            " threw, removed: " + e.what());
            // A throwing timer loses its remaining repeats, while the other due timers still get
            // their call.
            Remove(id);
        } catch (...) {
            eng::Log::Error("@TimeManager->Update timer " + std::to_string(id) +
                            " threw an unknown exception, removed");
            Remove(id);
        }
    }
    // Deferred to here so that the last call could still find its timer; ids already removed by a
    // callback or an exception are ignored.
    for (uint32_t id : removal) Remove(id);
}

float TimeManager::GetPlayingTime() {
    return static_cast<float>(State()._playingTime);
}

const TimerStruct* TimeManager::Find(uint32_t timerId) {
    return State()._dicTimer.Find(timerId);
}

int TimeManager::Count() {
    // Taken from the index, because slots also contains the free entries.
    return static_cast<int>(State()._dicTimer.index.size());
}

void TimeManager::ResetInstance() {
    // Assigned in place, so references to the state stay valid.
    State() = TimerState{};
}
