// References that calls return into objects the script owns: instances of classes with a
// destructor (kept alive by the reference, checked on every use after a `delete`) and the
// temporaries registered conversions build for one call (the result is a copy of its own).
#include <stdexcept>
#include <string>

#include "BindingFixture.h"
#include "BindingTestTypes.h"

namespace Nimbic::Testing {
namespace {

// Text long enough to live on the heap, so reading it after its destructor ran is a read of
// freed memory that ASan reports.
const char kLongText[] = "a label long enough to be kept outside the string object";

struct Label {
  std::string text = kLongText;
  Label() = default;
  explicit Label(const std::string& t) : text(t) {}
  std::string Text() const { return text; }
  std::size_t Length() const { return text.size(); }
};

// A class with a destructor holding classes: references to its members point inside its block.
struct Tagged {
  Label label;
  Vec3 at{1, 2, 3};
  Label& GetLabel() { return label; }
  const Vec3* At() const { return &at; }
  Tagged& Itself() { return *this; }
};

// Built from a Label by a registered conversion; copyable.
struct Title {
  Label label;
  explicit Title(const Label& from) : label(from.text + " (title)") {}
  std::string Text() const { return label.text; }
};

// Built from a Label by a registered conversion; not copyable.
struct Pinned {
  Label label;
  explicit Pinned(const Label& from) : label(from.text) {}
  Pinned(const Pinned&) = delete;
  Pinned& operator=(const Pinned&) = delete;
};

const Title& Echo(const Title& title) { return title; }
const Label& LabelOf(const Title& title) { return title.label; }
const Pinned& SamePinned(const Pinned& pinned) { return pinned; }
const Label& Longer(const Label& a, const Label& b) { return a.text.size() >= b.text.size() ? a : b; }

Label gNativeLabel{"native"};
const Label& Either(const Title&, bool native) {
  if (native) return gNativeLabel;
  throw std::runtime_error("no label");
}

class ReferenceLifetimeTest : public BindingFixture {
 protected:
  ReferenceLifetimeTest() {
    Scripting& s = S();
    s.BindClass<Vec3>("Vec3");
    s.BindMethod<Vec3>("Sum", &Vec3::Sum);
    s.BindClass<Label>("Label");
    s.BindConstructor<Label>("");
    s.BindMethod<Label>("Text", &Label::Text);
    s.BindMethod<Label>("Length", &Label::Length);
    s.BindClass<Tagged>("Tagged");
    s.BindConstructor<Tagged>("");
    s.BindMethod<Tagged>("GetLabel", &Tagged::GetLabel);
    s.BindMethod<Tagged>("At", &Tagged::At);
    s.BindMethod<Tagged>("Itself", &Tagged::Itself);
    s.BindMember<Tagged>("label", &Tagged::label);
    s.BindClass<Title>("Title");
    s.BindMethod<Title>("Text", &Title::Text);
    s.BindClass<Pinned>("Pinned");
    s.AllowConversion<Label, Title>();
    s.AllowConversion<Label, Pinned>();
    s.BindFunction("Echo", &Echo);
    s.BindFunction("LabelOf", &LabelOf);
    s.BindFunction("SamePinned", &SamePinned);
    s.BindFunction("Longer", &Longer);
    s.BindFunction("Either", &Either);
  }

  // Full collections with garbage of the same sizes in between, so a freed block is likely to
  // be reused before the next read.
  void CollectAndChurn() {
    for (int round = 0; round < 3; ++round) {
      FullCollect();
      Run("for i = 1, 200 do local t, l = Tagged(), Label() end");
    }
    FullCollect();
  }
};

TEST_F(ReferenceLifetimeTest, AReferenceIntoAnInstanceKeepsItAlive) {
  Run("seen = setmetatable({}, {__mode = 'v'}) "
      "label = (function() local t = Tagged() seen.tagged = t return t:GetLabel() end)() "
      "at = Tagged():At() "
      "chained = Tagged():Itself():GetLabel() "
      "longer = Longer(Tagged():GetLabel(), Label())");
  CollectAndChurn();
  const char* checks[] = {
      "seen.tagged ~= nil",
      "label:Text() == 'a label long enough to be kept outside the string object'",
      "at:Sum() == 6",
      "chained:Length() == 56",
      "longer:Length() == 56",
      // Still a reference: deleting it is refused and leaves the instance alone.
      "getmetatable(label) == debug.getregistry().Label_ref",
  };
  for (const char* check : checks) EXPECT_EQ(Eval(check), "true") << check;
  EXPECT_TRUE(Contains(Run("delete(label)"), "unable to delete userdata type 'Label', no gc event found"));
  Run("label = nil");
  CollectAndChurn();
  EXPECT_EQ(Eval("seen.tagged"), "nil");
}

TEST_F(ReferenceLifetimeTest, AReferenceIntoADeletedInstanceReportsItDeleted) {
  Run("t = Tagged() label = t:GetLabel() at = t:At() inner = t:Itself():GetLabel() delete(t)");
  CollectAndChurn();
  const std::pair<const char*, const char*> uses[] = {{"label:Text()", "Label has been deleted (Text)"},
                                                      {"at:Sum()", "has been deleted (Sum)"},
                                                      {"inner:Length()", "has been deleted (Length)"},
                                                      {"local text = label.text", "Label has been deleted (text)"},
                                                      {"(function() label.x = 1 end)()", "Label has been deleted (x)"}};
  for (const auto& [use, expected] : uses) {
    const std::string result = Run(use);
    EXPECT_TRUE(Contains(result, expected)) << use << ": " << result;
  }
  // As an argument the reference is refused like any deleted object.
  EXPECT_TRUE(Contains(Run("Longer(label, Label())"), "bad argument #1 to 'Longer' (Label has been deleted)"));
  // Dropping them all frees the deleted instance's block without destroying its object again
  // (a second run of its destructor frees its text twice, which ASan reports).
  Run("label, at, inner, t = nil, nil, nil, nil");
  CollectAndChurn();
}

TEST_F(ReferenceLifetimeTest, AResultIntoAConvertedArgumentIsACopyOfItsOwn) {
  Run("title = Echo(Label()) "
      "inner = LabelOf(Label()) "
      "native = Either(Label(), true)");
  CollectAndChurn();
  const char* checks[] = {
      "title:Text() == 'a label long enough to be kept outside the string object (title)'",
      "getmetatable(title) == debug.getregistry().Title",
      "inner:Length() == 64",
      "getmetatable(inner) == debug.getregistry().Label",
      // A result elsewhere stays a reference.
      "getmetatable(native) == debug.getregistry().Label_ref and native:Text() == 'native'",
  };
  for (const char* check : checks) EXPECT_EQ(Eval(check), "true") << check;
  EXPECT_TRUE(Contains(Run("Either(Label(), false)"), "error in native function 'Either': no label"));
}

TEST_F(ReferenceLifetimeTest, AResultIntoAConvertedArgumentThatCannotBeCopiedIsRefused) {
  const std::string result = Run("SamePinned(Label())");
  EXPECT_TRUE(Contains(result, "error in native function 'SamePinned': the result refers to a converted argument"))
      << result;
}

}  // namespace
}  // namespace Nimbic::Testing
