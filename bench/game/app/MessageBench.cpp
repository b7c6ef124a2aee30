#include <benchmark/benchmark.h>

#include <vector>

#include "game/app/Message.h"
#include "game/app/MsgType.h"

namespace {
struct Subscriber {
    void OnCoin(const std::any& payload) { sum += std::any_cast<int>(payload); }
    int sum = 0;
};
} // namespace

// Target: under 1 µs for one send to ten listeners.
static void BM_MessageSend10Listeners(benchmark::State& state) {
    Message::ResetInstance();
    std::vector<Subscriber> subscribers(10);
    for (auto& s : subscribers)
        Message::AddListener(MsgType::GET_COIN_SHOW_EFFECT, Listener::Bind(&s, &Subscriber::OnCoin));
    // A few other keys, as in a running game.
    for (auto& s : subscribers)
        Message::AddListener(MsgType::CHANGE_SHAPE, Listener::Bind(&s, &Subscriber::OnCoin));
    const std::any payload = 1;
    for (auto _ : state) Message::Send(MsgType::GET_COIN_SHOW_EFFECT, payload);
    benchmark::DoNotOptimize(subscribers.front().sum);
    Message::ResetInstance();
}
BENCHMARK(BM_MessageSend10Listeners);
