/*
 * Keeps unanswered requests in a list and filled tickets in a set, so a test decides when and how
 * a request ends. A ticket goes from the list to the set on a fill and leaves the set when it is
 * taken or released. The screen half holds the callbacks of a single full-screen ad until the test
 * closes it.
 */
#include "ScriptedAdNetwork.h"

#include <algorithm>

namespace test {

uint64_t ScriptedAdNetwork::Request(const std::string& unitKey, AD_TYPE type, AnswerFn answer) {
    (void)type;
    requested.push_back(unitKey);
    _open.push_back({_nextTicket, unitKey, std::move(answer)});
    return _nextTicket++;
}

std::optional<AdCreative> ScriptedAdNetwork::Take(uint64_t ticket) {
    // The erase makes a fill good for one take: an unanswered, failed, released or already taken
    // ticket gives nullopt.
    if (!_filled.erase(ticket)) return std::nullopt;
    return creative;
}

void ScriptedAdNetwork::Release(uint64_t ticket) {
    released.push_back(ticket);
    _filled.erase(ticket);
}

bool ScriptedAdNetwork::Answer(const std::string& unitKey, const AdNetwork::Answer& answer) {
    auto it = std::find_if(_open.begin(), _open.end(), [&](const Open& o) { return o.unitKey == unitKey; });
    if (it == _open.end()) return false;
    // The request leaves the list before its callback runs, because the callback may make a new
    // request, and that push could invalidate the iterator.
    Open open = std::move(*it);
    _open.erase(it);
    // Marked as filled before the callback, so that the callback itself can already take the ad.
    if (answer.filled) _filled.insert(open.ticket);
    open.answer(answer);
    return true;
}

bool ScriptedAdNetwork::Fill(const std::string& unitKey) { return Answer(unitKey, {.filled = true}); }

bool ScriptedAdNetwork::Fail(const std::string& unitKey, const std::string& message) {
    return Answer(unitKey, {.filled = false, .message = message});
}

int ScriptedAdNetwork::OpenRequests(const std::string& unitKey) const {
    return static_cast<int>(std::count_if(_open.begin(), _open.end(), [&](const Open& o) { return o.unitKey == unitKey; }));
}

bool ScriptedAdNetwork::ShowFullScreen(AD_TYPE type, const AdCreative& ad, Callbacks callbacks) {
    (void)type;
    (void)ad;
    if (refuseShows || _show) return false;
    _show = std::move(callbacks);
    return true;
}

bool ScriptedAdNetwork::ShowBanner(const AdCreative& ad, std::function<void()> clicked) {
    (void)ad;
    (void)clicked;
    bannerUp = !refuseShows;
    return bannerUp;
}

void ScriptedAdNetwork::FinishCountdown() {
    if (_show && _show->countdownFinished) _show->countdownFinished();
}

void ScriptedAdNetwork::Click() {
    if (_show && _show->clicked) _show->clicked();
}

void ScriptedAdNetwork::Close() {
    if (!_show) return;
    auto closed = std::move(_show->closed);
    // The show is over before the callback runs, so the callback may put up the next ad without
    // being refused.
    _show.reset();
    if (closed) closed();
}

} // namespace test
