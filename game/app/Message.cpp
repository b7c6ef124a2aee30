/*
 * Forwards the static bus calls to one process-wide listener table, created on first use. A reset
 * empties that table instead of destroying it. Payload type mismatches end in WrongPayload, which
 * logs readable type names.
 */
#include "game/app/Message.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <cxxabi.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

ListenerTable& Message::Table() {
    static ListenerTable table;
    // A static initialiser runs once, so the reset is registered together with the first use of
    // the table; the comma expression supplies a value to store.
    static const bool registered = (eng::ProcessReset::Register(&Message::ResetInstance), true);
    (void)registered;
    return table;
}

void Message::AddListener(EventKey key, const Listener& listener) {
    Table().Append(key, listener);
}

void Message::RemoveListener(EventKey key, const Listener& listener) {
    Table().Remove(key, listener);
}

void Message::Send(EventKey key, const std::any& payload) {
    Table().Send(key, payload);
}

int Message::ListenerCount(EventKey key) {
    return Table().Count(key);
}

std::size_t Message::KeyCount() {
    return Table().KeyCount();
}

void Message::ResetInstance() {
    Table().Clear();
}

namespace {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name is a malloc buffer that the caller must release, hence std::free as the
    // deleter. On failure the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}
} // namespace

void Message::WrongPayload(std::string_view listener, std::string_view event, const std::type_info& got,
                           const std::type_info& wanted) {
    // An empty std::any reports typeid(void) as its type.
    const std::string kind = got == typeid(void) ? "no payload" : "a " + TypeName(got);
    eng::Log::Error(std::string(listener) + " " + std::string(event) + " came with " + kind + " instead of a " +
                    TypeName(wanted) + "; ignored");
}
