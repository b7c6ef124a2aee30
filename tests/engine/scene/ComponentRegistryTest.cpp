/*
 * Checks the registry that ties a component type to a name and a list of fields. Register and the
 * chained Field calls work out kind, list flag and reference target from C++ types alone, and Find
 * and NameOf read the result back. The registry is shared through Main(), so the first test takes
 * its entry out again, while the second relies on the name Probe being taken already.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::ComponentRegistry;
using eng::FieldKind;

struct RegistryTest : scenetest::SceneTest {};

// &Derived::inherited has the type double Base::*, so Field must also accept a pointer to a member
// of a base class.
struct Base : eng::Component {
    double inherited = 0;
};
struct Derived : Base {
    uint8_t small = 0;
    std::vector<eng::Handle<scenetest::Probe>> probes;
    std::vector<eng::ResourcePath<eng::Template>> effects;
    std::vector<glm::quat> turns;
};
struct Other : eng::Component {};

TEST_F(RegistryTest, TheCppTypeOfAFieldGivesItsKind) {
    // The last field has no member behind it: its kind comes from the second parameter of the
    // setter, a const std::string& that counts as a plain String.
    ComponentRegistry::Main()
        .Register<Derived>("Derived")
        .Field("inherited", &Derived::inherited)
        .Field("small", &Derived::small)
        .Field("probes", &Derived::probes)
        .Field("effects", &Derived::effects)
        .Field("turns", &Derived::turns)
        .Field("named", [](Derived&, const std::string&) {});
    const eng::ComponentType* type = ComponentRegistry::Main().Find("Derived");
    ASSERT_NE(type, nullptr);
    struct Expect {
        const char* name;
        FieldKind kind;
        bool list;
    };
    for (const Expect& e :
         {Expect{"inherited", FieldKind::Float, false}, Expect{"small", FieldKind::Int, false},
          Expect{"probes", FieldKind::ComponentRef, true}, Expect{"effects", FieldKind::Resource, true},
          Expect{"turns", FieldKind::Quat, true}, Expect{"named", FieldKind::String, false}}) {
        SCOPED_TRACE(e.name);
        const int index = type->FieldIndex(e.name);
        // Has to stop the test here, since a negative index would read outside Fields() below.
        ASSERT_GE(index, 0);
        EXPECT_EQ(type->Fields()[index].kind, e.kind);
        EXPECT_EQ(type->Fields()[index].isList, e.list);
    }
    const auto& probes = type->Fields()[type->FieldIndex("probes")];
    // The target is the component type inside the handle, not the handle or the vector around it.
    EXPECT_EQ(probes.target, std::type_index(typeid(scenetest::Probe)));
    EXPECT_EQ(probes.Describe(), "list of component reference");
    // Nobody passes extensions to Field: they follow from the Template in ResourcePath.
    EXPECT_EQ(type->Fields()[type->FieldIndex("effects")].resourceExtensions,
              std::vector<std::string>{".json"});
    EXPECT_EQ(ComponentRegistry::Main().NameOf(typeid(Derived)), "Derived");
    ComponentRegistry::Main().Unregister("Derived");
    EXPECT_EQ(ComponentRegistry::Main().Find("Derived"), nullptr);
}

TEST_F(RegistryTest, ANameTakenByAnotherTypeIsRefusedAndLogged) {
    test::LogCapture log;
    // A refused Register still returns something that takes Field calls, so a chain needs no check
    // in between.
    ComponentRegistry::Main().Register<Other>("Probe").Field("x", [](Other&, int) {});
    EXPECT_TRUE(log.Has("@ComponentRegistry->Register \"Probe\" is already taken by scenetest::Probe; "
                        "(anonymous namespace)::Other is not registered",
                        eng::LogLevel::Error));
    EXPECT_EQ(ComponentRegistry::Main().Find("Probe")->Type(), std::type_index(typeid(scenetest::Probe)));
    // A type without a registered name falls back to its full C++ name.
    EXPECT_EQ(ComponentRegistry::Main().NameOf(typeid(Other)), "(anonymous namespace)::Other");
}

} // namespace
