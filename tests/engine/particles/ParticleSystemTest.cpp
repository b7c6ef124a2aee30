/*
 * Steps particle systems and checks how many particles live, how they move and when a run is over.
 * Steady() builds a known system and Run() feeds it steps of 0.125 s; at 8 particles a second that
 * is one birth per step, so counts can be worked out exactly. After Stop(), IsPlaying() is false
 * at once, but IsStopped() waits for the last particle to go. The last two tests drive a system
 * through the frame loop and load one from a template.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::ParticleSystem;

constexpr float kStep = 0.125f; // exact in binary, so counts come out whole

struct ParticleSystemTest : ::testing::Test {
    void SetUp() override {
        eng::Clock::Main().SetSource(std::make_shared<eng::VirtualTimeSource>());
        eng::Resources::SetRoots(std::string(KORVEL_TEST_DATA) + "/engine/particles");
        eng::RegisterParticleComponents();
    }
    void TearDown() override {
        // The clock, scene manager and dispatcher are shared by the process, so a frozen clock or
        // a live object would carry over into the next test.
        eng::Clock::Main().SetTimeScale(1.0f);
        eng::SceneManager::Main().UnloadAll();
        eng::Dispatcher::Main().Clear();
    }
    // A non-looping system emitting 8 a second for 5 s, each particle living 5 s.
    ParticleSystem* Steady() {
        // The component is already playing when the setters run. Tests that need a clean start
        // call Stop() and Clear(), set their values and then call Play().
        auto* p = eng::GameObject::Create("FX")->AddComponent<ParticleSystem>();
        p->SetLoop(false);
        p->SetRateOverTime(8.0f);
        p->SetDuration(5.0f);
        p->SetStartLifetime(5.0f);
        return p;
    }
    static void Run(ParticleSystem* p, float seconds) {
        // Adding 0.5 rounds to the nearest whole step: 2.375 s gives 19.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) p->Simulate(kStep);
    }
};

TEST_F(ParticleSystemTest, ANonLoopingRunEmitsForItsDurationThenDiesOut) {
    ParticleSystem* p = Steady();
    EXPECT_TRUE(p->IsPlaying()); // plays on awake
    struct Mark {
        float until;
        int count;
        bool playing;
    };
    float now = 0.0f;
    // Births fall at 0.125 s, 0.25 s and so on up to 5 s, 40 in all. By 7.5 s the 20 born up to
    // 2.5 s have lived their 5 s. At 9.875 s only the one born at 5 s is left, and it dies at 10
    // s.
    for (const Mark& m : {Mark{1.0f, 8, true}, Mark{5.0f, 40, true}, Mark{7.5f, 20, true}, Mark{9.875f, 1, true},
                          Mark{10.0f, 0, false}}) {
        Run(p, m.until - now);
        now = m.until;
        EXPECT_EQ(p->ParticleCount(), m.count) << "at " << now;
        EXPECT_EQ(p->IsPlaying(), m.playing) << "at " << now;
        EXPECT_EQ(p->IsStopped(), !m.playing) << "at " << now;
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsTheLivingDie) {
    ParticleSystem* p = Steady();
    Run(p, 1.0f);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_FALSE(p->IsStopped()); // eight still alive
    Run(p, 4.0f);
    // The oldest was born at 0.125 s and is 4.875 s old here, so none has died yet.
    EXPECT_EQ(p->ParticleCount(), 8);
    Run(p, 1.0f);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_TRUE(p->IsStopped());
    p->Play(); // from the start again
    Run(p, 0.5f);
    EXPECT_EQ(p->ParticleCount(), 4);
    p->Stop();
    p->Clear();
    EXPECT_TRUE(p->IsStopped());
}

TEST_F(ParticleSystemTest, StartDelayBurstsAndLoopsFollowTheirTimes) {
    ParticleSystem* p = Steady();
    p->Stop();
    p->Clear();
    p->SetRateOverTime(0.0f);
    // Longer than the test runs, so the count is the total emitted so far.
    p->SetStartLifetime(100.0f);
    p->SetDuration(2.0f);
    p->SetLoop(true);
    p->SetStartDelay(1.0f);
    p->SetBursts({{0.0f, 5, 0.0f}, {1.0f, 3, 0.5f}});
    p->Play();
    struct Mark {
        float until;
        int count;
    };
    float now = 0.0f;
    // Delay 1 s; then each 2 s cycle: 5 at 0, 3 at 1 and 3 at 1.5.
    for (const Mark& m : {Mark{1.0f, 0}, Mark{1.125f, 5}, Mark{2.125f, 8}, Mark{2.625f, 11}, Mark{3.0f, 11},
                          Mark{3.125f, 16}, Mark{5.125f, 27}}) {
        Run(p, m.until - now);
        now = m.until;
        // A burst shows after the step that begins at its time, hence 0 at 1 s and 5 at 1.125 s.
        // The second cycle starts at 3 s and makes 11 + 5 = 16; its two bursts of 3 and the third
        // cycle's 5 bring that to 27.
        EXPECT_EQ(p->ParticleCount(), m.count) << "at " << now;
    }
    EXPECT_TRUE(p->IsPlaying());
}

TEST_F(ParticleSystemTest, EmissionIsCappedAndCanBeSwitchedOff) {
    ParticleSystem* p = Steady();
    p->SetMaxParticles(10);
    p->SetBursts({{0.5f, 50, 0.0f}});
    Run(p, 2.0f);
    EXPECT_EQ(p->ParticleCount(), 10);
    p->Clear();
    p->SetEmissionEnabled(false);
    Run(p, 2.0f);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_TRUE(p->IsPlaying()); // the run goes on, emitting nothing
}

TEST_F(ParticleSystemTest, ParticlesFlyAtTheStartSpeedAndFall) {
    ParticleSystem* p = Steady();
    p->Stop();
    p->Clear();
    p->SetRateOverTime(0.0f);
    p->SetBursts({{0.0f, 1, 0.0f}});
    p->SetStartSpeed(4.0f);
    p->SetGravityModifier(1.0f);
    p->SetWorldSpace(true);
    p->GetTransform().SetPosition({10, 0, 0});
    p->Play();
    p->Simulate(kStep); // born at the end of this step
    ASSERT_EQ(p->ParticleCount(), 1);
    // Copied, so that the values at birth can still be compared after Run() has moved the
    // particle.
    const eng::Particle born = p->Particles()[0];
    EXPECT_LE(glm::distance(born.position, glm::vec3(10, 0, 0)), 1.0f); // on the unit cone's base
    EXPECT_NEAR(glm::length(born.velocity), 4.0f, 1e-4f);
    EXPECT_GT(born.velocity.z, 3.5f); // within 25 degrees of +z
    Run(p, 1.0f);
    const eng::Particle& q = p->Particles()[0];
    EXPECT_FLOAT_EQ(q.age, 1.0f);
    // Gravity acts on y alone, so z moves by one second of its unchanged speed.
    EXPECT_NEAR(q.position.z - born.position.z, born.velocity.z, 1e-4f);
    EXPECT_NEAR(q.velocity.y - born.velocity.y, -9.81f, 1e-3f); // a second of gravity
}

TEST_F(ParticleSystemTest, AFrozenGameFreezesParticlesDrivenByTheFrameLoop) {
    eng::FrameLoop loop;
    eng::HeadlessRunner runner(loop);
    ParticleSystem::Install(loop);
    ParticleSystem* p = Steady();
    runner.RunSeconds(1.0);
    const int count = p->ParticleCount();
    EXPECT_GT(count, 5);
    const float age = p->Particles()[0].age;
    eng::Clock::Main().SetTimeScale(0.0f);
    // Ten seconds would outlast both the 5 s run and the 5 s lifetime, so a system running on
    // unscaled time would lose its particles here.
    runner.RunSeconds(10.0);
    EXPECT_EQ(p->ParticleCount(), count);
    EXPECT_EQ(p->Particles()[0].age, age);
    eng::Clock::Main().SetTimeScale(1.0f);
    runner.RunSeconds(10.0);
    EXPECT_TRUE(p->IsStopped());
}

TEST_F(ParticleSystemTest, TemplateFieldsArriveAndBadOnesFallBackWithAWarning) {
    // Made before loading, so that warnings given while the template is read or instantiated are
    // caught.
    test::LogCapture log;
    auto tpl = eng::Template::Load("Prefabs/Spark");
    ASSERT_NE(tpl, nullptr);
    eng::GameObject* spark = eng::Instantiate(*tpl);
    auto* p = spark->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(p->Duration(), 2.0f);
    EXPECT_FALSE(p->Loop());
    EXPECT_FLOAT_EQ(p->StartLifetime(), 0.5f);
    EXPECT_EQ(p->StartColor(), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(p->Shape(), eng::ParticleShape::Sphere);
    ASSERT_EQ(p->Bursts().size(), 2u);
    EXPECT_EQ(p->Bursts()[1].count, 3);
    EXPECT_FLOAT_EQ(p->Bursts()[1].interval, 0.5f);
    p->Simulate(kStep);
    EXPECT_EQ(p->ParticleCount(), 12);
    // The bound is 0.2 plus one step at speed 5: 0.2 + 0.625 = 0.825, with a little room for
    // rounding.
    for (auto& q : p->Particles()) EXPECT_LE(glm::length(q.position), 0.2f + 5.0f * kStep + 1e-4f);

    auto* bad = spark->Find("Bad")->GetComponent<ParticleSystem>();
    // A field that cannot be used ends up at its default, and the warnings name the object's path
    // as well as the field or value.
    EXPECT_FLOAT_EQ(bad->Duration(), 5.0f);
    EXPECT_EQ(bad->Shape(), eng::ParticleShape::Cone);
    EXPECT_EQ(bad->StartColor(), glm::vec4(1.0f));
    for (const char* said : {"Spark/Bad", "duration", "donut", "startColor"})
        EXPECT_TRUE(log.Has(said, eng::LogLevel::Warning)) << said << "\n" << log.All();
}

} // namespace
