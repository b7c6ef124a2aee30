#pragma once
// A stack of reusable objects. Get hands back the most recently stored one, reset, or a new
// one from the create function when the stack is empty (a new object is not reset).
#include <functional>
#include <stack>
#include <utility>

template <typename T>
class ObjPool {
public:
    explicit ObjPool(std::function<T()> create, std::function<void(T&)> reset = nullptr)
        : _create(std::move(create)), _reset(std::move(reset)) {}

    T Get() {
        if (_stack.empty()) return _create();
        T obj = std::move(_stack.top());
        _stack.pop();
        if (_reset) _reset(obj);
        return obj;
    }
    void Store(T obj) { _stack.push(std::move(obj)); }
    std::stack<T>& GetAll() { return _stack; }
    void Clear() {
        while (!_stack.empty()) _stack.pop();
    }

private:
    std::function<T()> _create;
    std::function<void(T&)> _reset;
    std::stack<T> _stack;
};
