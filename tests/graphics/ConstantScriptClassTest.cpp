// Scripts build constants through the bound class "Constant".
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Engine.h"
#include "graphics/effects/Constant.h"
#include "graphics/effects/ConstantScriptClass.h"
#include "scripting/Scripting.h"

namespace Nimbic {
namespace {

// Sink for constants handed back from the script. It lives across tests, so the test clears it
// before running the script.
std::vector<Constant> gKept;

// Stores a copy, so each entry keeps the value set just before the call even though the script
// reuses one Constant.
void Keep(const Constant& constant) { gKept.push_back(constant); }

TEST(ConstantScriptClassTest, ScriptsSetEachKindOfValue) {
  const char* argv[] = {"nimbic"};
  Engine engine(1, argv);
  Scripting& scripting = engine.GetScripting();
  BindConstantScriptClass(scripting);
  scripting.BindFunction("Keep", &Keep);
  gKept.clear();
  scripting.RunString(
      "local c = Constant()\n"
      "c:SetFloat(2.5) Keep(c)\n"
      "c:SetBool(true) Keep(c)\n"
      "c:SetInteger(-4) Keep(c)\n"
      "c:SetTexture('rock.png') Keep(c)\n");
  ASSERT_EQ(gKept.size(), 4u);
  float f = 0;
  std::memcpy(&f, gKept[0].GetData(), 4);
  EXPECT_EQ(gKept[0].GetType(), Constant::TypeFloat);
  EXPECT_EQ(f, 2.5f);
  int32_t b = 0, i = 0;
  std::memcpy(&b, gKept[1].GetData(), 4);
  std::memcpy(&i, gKept[2].GetData(), 4);
  EXPECT_EQ(gKept[1].GetType(), Constant::TypeBool);
  // A bool occupies four bytes and reads back as the integer 1.
  EXPECT_EQ(gKept[1].GetSize(), 4u);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(i, -4);
  EXPECT_EQ(gKept[3].GetType(), Constant::TypeTexture);
  EXPECT_EQ(gKept[3].GetTextureName(), "rock.png");
  // The size is one more than the 8 characters of "rock.png".
  EXPECT_EQ(gKept[3].GetSize(), 9u);
}

}  // namespace
}  // namespace Nimbic
