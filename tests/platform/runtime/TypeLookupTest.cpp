/*
 * Checks lookup by type, for components on objects and for services in the runtime. A lookup
 * accepts the type itself and anything derived from it, and gives the first match in the order of
 * adding. The lookups are repeated in a second round, since an answer kept from an earlier ask
 * must still hold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/TestRuntime.h"

namespace {

// An interface beside Component, laid out after it, so a wrong pointer adjustment shows.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual int Voice() const = 0;
    // Gives the interface some data of its own, so that it takes up room inside a Runner.
    int pad[3] = {};
};

class Walker : public Component {};
// Speaker is the second base, so its part of a Runner lies at another address than the Component
// part. A lookup for Speaker has to return that shifted address.
class Runner : public Walker, public Speaker {
public:
    int voice = 0;
    int Voice() const override { return voice; }
};
class Sitter : public Component {};
class Loner : public Component {};

template <class T>
std::vector<const void*> Found(const SceneObject& object) {
    std::vector<const void*> found;
    // The address is stored exactly as the lookup gave it, so a wrongly adjusted pointer is not
    // put right by a later conversion.
    for (T* t : object.GetComponents<T>()) found.push_back(t);
    return found;
}

// The remembered answers are per pair of types: whichever object asks first, every later ask,
// on any object and in any order, must give what dynamic_cast gives.
TEST(TypeLookup, GetComponentMatchesOwnTypesBasesAndInterfacesInComponentOrder) {
    TestRuntime rt;
    SceneObject& sitterFirst = rt->CreateObject("SitterFirst");
    Sitter& sitter = sitterFirst.AddComponent<Sitter>();
    Runner& runner = sitterFirst.AddComponent<Runner>();
    runner.voice = 7;
    Walker& walker = sitterFirst.AddComponent<Walker>();
    // Switched off: still found, as a lookup by type has always done.
    walker.SetEnabled(false);

    SceneObject& walkerOnly = rt->CreateObject("WalkerOnly");
    Walker& lone = walkerOnly.AddComponent<Walker>();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The Runner was added before the plain Walker, so it wins as the first component that is
        // a Walker.
        EXPECT_EQ(sitterFirst.GetComponent<Walker>(), &runner);
        EXPECT_EQ(sitterFirst.GetComponent<Runner>(), &runner);
        EXPECT_EQ(sitterFirst.GetComponent<Sitter>(), &sitter);
        EXPECT_EQ(sitterFirst.GetComponent<Component>(), &sitter);
        EXPECT_EQ(sitterFirst.GetComponent<Loner>(), nullptr);
        Speaker* speaker = sitterFirst.GetComponent<Speaker>();
        // Stops the test before Voice is called through a wrong pointer.
        ASSERT_EQ(speaker, static_cast<Speaker*>(&runner));
        EXPECT_EQ(speaker->Voice(), 7);
        EXPECT_EQ(Found<Walker>(sitterFirst), (std::vector<const void*>{&runner, &walker}));
        EXPECT_EQ(Found<Speaker>(sitterFirst),
                  (std::vector<const void*>{static_cast<Speaker*>(&runner)}));

        EXPECT_EQ(walkerOnly.GetComponent<Walker>(), &lone);
        // The relation goes one way: a Runner answers for Walker, but a plain Walker does not
        // answer for Runner.
        EXPECT_EQ(walkerOnly.GetComponent<Runner>(), nullptr);
        EXPECT_EQ(walkerOnly.GetComponent<Speaker>(), nullptr);
        EXPECT_EQ(walkerOnly.GetComponent<Sitter>(), nullptr);
    }
    EXPECT_EQ(rt->FindObjectOfType<Speaker>(), static_cast<Speaker*>(&runner));
    // The three are the runner, the switched-off walker and the one on the second object.
    EXPECT_EQ(rt->FindObjectsOfType<Walker>().size(), 3u);
}

class Clock : public Service {};
class Sundial : public Clock {};
class Bell : public Service {};

TEST(TypeLookup, GetServiceFindsTheFirstServiceOfTheTypeOrDerivedFromIt) {
    TestRuntime rt;
    // Asked before any service exists. The empty answer must not stick, because the same question
    // finds a service further down.
    EXPECT_EQ(rt->GetService<Clock>(), nullptr);
    Bell& bell = rt->AddService<Bell>();
    Sundial& sundial = rt->AddService<Sundial>();
    rt->AddService<Clock>();
    for (int round = 0; round < 2; ++round) {
        // The order of adding decides, not the closest type: the Sundial came before the plain
        // Clock.
        EXPECT_EQ(rt->GetService<Clock>(), &sundial);
        EXPECT_EQ(rt->GetService<Sundial>(), &sundial);
        EXPECT_EQ(rt->GetService<Bell>(), &bell);
        EXPECT_EQ(rt->GetService<Service>(), &bell);
    }
}

}  // namespace
