/*
 * Checks when two delegates count as equal, which is what lets a listener be removed later by
 * building an equal one. Methods compare by object and method, free functions by their address,
 * and tagged lambdas by owner and id. An untagged lambda equals only copies of its own delegate.
 * Calls and the null delegate are covered too.
 */
#include "game/app/Delegate.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

namespace {

using Listener = Delegate<void(const std::any&)>;

struct Base {
    virtual ~Base() = default;
    virtual void OnEvent(const std::any&) { calls += "base"; }
    void OnOther(const std::any&) { calls += "other"; }
    void OnConst(const std::any&) const {}
    std::string calls;
};

struct Derived : Base {
    void OnEvent(const std::any&) override { calls += "derived"; }
};

int freeCalls = 0;
void FreeA(const std::any&) {
    ++freeCalls;
}
void FreeB(const std::any&) {
    ++freeCalls;
}

TEST(DelegateTest, MethodBindsAreEqualOnlyForTheSameMethodAndObject) {
    Base a, b;
    const Listener onA = Listener::Bind(&a, &Base::OnEvent);
    EXPECT_EQ(onA, Listener::Bind(&a, &Base::OnEvent));
    EXPECT_NE(onA, Listener::Bind(&b, &Base::OnEvent));
    EXPECT_NE(onA, Listener::Bind(&a, &Base::OnOther));
    const Base& constA = a;
    // Constness of the pointer is not part of the identity: both binds name the same object and
    // method.
    EXPECT_EQ(Listener::Bind(&constA, &Base::OnConst), Listener::Bind(&a, &Base::OnConst));
}

TEST(DelegateTest, BindThroughDerivedPointerMatchesBaseAndCallsTheOverride) {
    Derived d;
    Base* asBase = &d;
    // Binding names the base method, so the two delegates are equal, but the call is still virtual
    // and lands in the override.
    const Listener viaDerived = Listener::Bind(&d, &Base::OnEvent);
    EXPECT_EQ(viaDerived, Listener::Bind(asBase, &Base::OnEvent));
    viaDerived(std::any{});
    EXPECT_EQ(d.calls, "derived");
}

TEST(DelegateTest, FreeFunctionsKeepTheirIdentity) {
    // The counter is shared by the whole file, so it is set back before it is checked.
    freeCalls = 0;
    const Listener a = Listener::Bind(&FreeA);
    EXPECT_EQ(a, Listener(FreeA)); // the implicit conversion keeps it too
    EXPECT_NE(a, Listener::Bind(&FreeB));
    a(std::any{});
    EXPECT_EQ(freeCalls, 1);
}

TEST(DelegateTest, LambdasAreEqualByOwnerAndIdOrOnlyToTheirCopies) {
    int owner = 0, other = 0;
    const Listener tagged = Listener::Bind(&owner, 7, [](const std::any&) {});
    // The two lambdas have different types; only the owner and the id 7 decide, and the body is
    // not compared.
    EXPECT_EQ(tagged, Listener::Bind(&owner, 7, [](const std::any&) {}));
    EXPECT_NE(tagged, Listener::Bind(&owner, 8, [](const std::any&) {}));
    EXPECT_NE(tagged, Listener::Bind(&other, 7, [](const std::any&) {}));

    auto body = [](const std::any&) {};
    const Listener anonymous = body;
    const Listener copy = anonymous;
    EXPECT_EQ(anonymous, copy);
    // Wrapping the same lambda a second time makes a new identity. Whoever wants to remove such a
    // listener must keep the delegate or bind it with an owner and id.
    EXPECT_NE(anonymous, Listener(body));
}

TEST(DelegateTest, NullDelegateIsFalseAndCallingItDoesNothing) {
    const Listener none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none, Listener(nullptr));
    // Unlike an empty std::function, which throws when called, a null delegate ignores the call.
    none(std::any{});

    int hits = 0;
    const Listener some = [&hits](const std::any& payload) { hits += std::any_cast<int>(payload); };
    EXPECT_TRUE(some);
    EXPECT_NE(none, some);
    some(std::any{3});
    EXPECT_EQ(hits, 3);
}

} // namespace
