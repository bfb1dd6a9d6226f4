/*
 * Tests calling registered functions by name on managers and components, with log output captured
 * so each test can check what was reported. Gauge registers its methods through its class table;
 * the fixture builds an Engine, adds a Gauge as the "Graphics" manager, runs the registration and
 * clears the messages logged so far. The tests then look functions up through CallNamed and
 * CallNamedOr, which return the caller's default for unknown names, unknown managers or a
 * signature other than the registered one. The last test drives NamedFunctionTable directly with
 * many similar names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "scripting/Scripting.h"
#include "StandardComponentTypes.h"

namespace Nimbic {
namespace {

// Filled by Collect through the log listener and cleared in SetUp, so each test sees only what its
// own body logged.
std::vector<std::string> gMessages;
void Collect(const char* message, void*) { gMessages.emplace_back(message); }

class Gauge : public Manager {
 public:
  void RegisterFunctions() override {
    // Sensor's test shows this block runs once per class, not once per instance.
    if (UseClassTable<Gauge>()) {
      NIMBIC_REGISTER_FUNCTION(&Gauge::GetWidth);
      NIMBIC_REGISTER_PROCEDURE(&Gauge::Add);
      NIMBIC_REGISTER_FUNCTION(&Gauge::Scaled);
      NIMBIC_REGISTER_FUNCTION(&Gauge::GetLabel);
      // A second entry under an existing name is discarded.
      RegisterNamed<&Gauge::GetHeight>("&Gauge::GetWidth");
    }
  }
  int GetWidth() { return 800; }
  int GetHeight() { return 600; }
  void Add(int amount) { mTotal += amount; }
  float Scaled(float value) const { return value * 2.0f; }
  // Returns a reference, so the test can check by address that CallNamedOr passes it through and
  // does not copy it.
  const std::string& GetLabel() { return mLabel; }

  int mTotal = 0;
  std::string mLabel = "gauge";
};

class Sensor : public Component {
 public:
  explicit Sensor(Object* owner) : Component(owner) {
    if (UseClassTable<Sensor>()) {
      ++sRegistrations;
      NIMBIC_REGISTER_FUNCTION(&Sensor::Reading);
    }
  }
  int Reading() { return 7; }
  // Counts entries into the registration block across all Sensor instances.
  static inline int sRegistrations = 0;
};

class NamedCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStandardComponentTypes();
    ResetLogForTesting();
    AddLogListener(&Collect, nullptr);
    gMessages.clear();
    const char* argv[] = {"nimbic"};
    mEngine = std::make_unique<Engine>(1, argv);
    auto gauge = std::make_unique<Gauge>();
    // The raw pointer is taken before ownership moves into the engine, and it stays valid until
    // TearDown resets mEngine.
    mGauge = gauge.get();
    mEngine->AddManager("Graphics", std::move(gauge));
    mGauge->RegisterFunctions();
    // Drops whatever engine construction and registration logged, so the tests can expect an empty
    // log.
    gMessages.clear();
  }
  void TearDown() override {
    mEngine.reset();
    ResetLogForTesting();
  }

  std::unique_ptr<Engine> mEngine;
  Gauge* mGauge = nullptr;
};

TEST_F(NamedCallTest, RegisteredFunctionsAreCalledByTheNameAfterTheLastColon) {
  Manager& graphics = mEngine->GetManager("Graphics");
  // GetWidth is found by its bare name, and the later RegisterNamed entry under the same name did
  // not replace it.
  EXPECT_EQ(CallNamed<int()>(graphics, "GetWidth"), 800) << "the first registration of a name stays";
  CallNamed<void(int)>(graphics, "Add", 5);
  CallNamed<void(int)>(graphics, "Add", 2);
  EXPECT_EQ(mGauge->mTotal, 7);
  EXPECT_EQ(CallNamed<float(float)>(graphics, "Scaled", 1.5f), 3.0f);
  const std::string fallback = "none";
  EXPECT_EQ(&CallNamedOr<const std::string&()>(graphics, "GetLabel", fallback), &mGauge->mLabel);
  // Each misses: qualified names are not keys, lookup is case-sensitive, and GetHeight exists only
  // under the discarded duplicate name.
  for (const char* notAName : {"&Gauge::GetWidth", "Gauge::GetWidth", "getwidth", "GetHeight"}) {
    EXPECT_EQ(CallNamedOr<int()>(graphics, notAName, -1), -1) << notAName;
  }
  EXPECT_TRUE(gMessages.empty()) << "an unknown function name is not reported";
}

TEST_F(NamedCallTest, UnknownManagerIsReportedOnceAndAnswersWithDefaults) {
  // Looked up three times as if on three frames, yet the log below holds a single report.
  for (int frame = 0; frame < 3; ++frame) {
    Manager& missing = mEngine->GetManager("Grafics");
    // An unknown name gives the shared empty manager, which answers every call with the default
    // and ignores procedures.
    EXPECT_EQ(&missing, &EmptyManager::Instance());
    EXPECT_EQ(CallNamedOr<int()>(missing, "GetWidth", 42), 42);
    CallNamed<void(int)>(missing, "Add", 1);
  }
  EXPECT_EQ(gMessages, (std::vector<std::string>{"The requested manager 'Grafics' does not exist.\n"}));
}

TEST_F(NamedCallTest, CallerSignatureOtherThanTheRegisteredOneYieldsTheDefault) {
  Manager& graphics = mEngine->GetManager("Graphics");
  // The same name answers with the default for float() but still returns 800 for the registered
  // int() signature.
  EXPECT_EQ(CallNamedOr<float()>(graphics, "GetWidth", -1.0f), -1.0f);
  EXPECT_EQ(CallNamedOr<int()>(graphics, "GetWidth", -1), 800);
  // void(float) does not match void(int), so Add never runs; the repeated identical mismatch adds
  // no second report.
  CallNamed<void(float)>(graphics, "Add", 1.0f);
  CallNamed<void(float)>(graphics, "Add", 1.0f);
  EXPECT_EQ(mGauge->mTotal, 0);
  ASSERT_EQ(gMessages.size(), 2u) << "one report per distinct mismatch";
  EXPECT_NE(gMessages[0].find("GetWidth"), std::string::npos);
  EXPECT_NE(gMessages[1].find("Add"), std::string::npos);
}

TEST_F(NamedCallTest, ComponentsShareOneTablePerClassAndReachSiblingsThroughTheirObject) {
  Object object;
  Sensor first(&object);
  Sensor second(&object);
  // Two constructions, one pass through the registration block.
  EXPECT_EQ(Sensor::sRegistrations, 1);
  EXPECT_EQ(first.GetFunctionTable(), second.GetFunctionTable());
  // Only the second Sensor is placed in the object's Physics slot, and the call reaches it through
  // the object.
  object.AddComponent(&second, "Physics");
  EXPECT_EQ(CallNamed<int()>(*object.Get("Physics"), "Reading"), 7);
  // The Audio slot is empty, so the call goes to the empty component and yields the default.
  EXPECT_EQ(CallNamedOr<int()>(*object.Get("Audio"), "Reading", -3), -3) << "empty slot yields the default";
}

// Free functions with the RTTI_Object& parameter that Thunk<int> wraps; their return values tell
// the two entries apart.
int Answer(RTTI_Object&) { return 1; }
int OtherAnswer(RTTI_Object&) { return 2; }

TEST(NamedFunctionTableTest, FindsEveryNameAmongManyThatShareLengthsAndEnds) {
  NamedFunctionTable table;
  // Names Get0x to Get299x share a prefix and suffix and have only three lengths, so the lookup
  // must compare whole names.
  for (int i = 0; i < 300; ++i) {
    table.Add("Get" + std::to_string(i) + "x", NamedFunction(NamedFunction::Thunk<int>(&Answer)));
  }
  // A duplicate name: Size stays 300 and Find still returns the Answer entry.
  table.Add("Get7x", NamedFunction(NamedFunction::Thunk<int>(&OtherAnswer)));
  EXPECT_EQ(table.Size(), 300u);
  for (int i = 0; i < 300; ++i) {
    const NamedFunction* found = table.Find("Get" + std::to_string(i) + "x");
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(found->As<int>(), &Answer) << "the first registration stays";
  }
  // Misses: one past the range, the empty name, and any name in an empty table.
  EXPECT_EQ(table.Find("Get300x"), nullptr);
  EXPECT_EQ(table.Find(""), nullptr);
  EXPECT_EQ(NamedFunctionTable().Find("Get1x"), nullptr);
}

}  // namespace
}  // namespace Nimbic
