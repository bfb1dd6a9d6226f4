// The module error report: standard output, naming the calling script's file and line.
#include "SerializerFixture.h"

#include "scripting/ModuleError.h"

namespace Nimbic {
namespace {

using SerializerReportTest = SerializerFixture;

int ReportFromScript(lua_State* L) {
  ReportModuleError("Test Module", L, "value %d of %s", 7, "seven");
  return 0;
}

TEST_F(SerializerReportTest, NamesTheCallingScriptLine) {
  lua_register(L, "ReportFromScript", &ReportFromScript);
  testing::internal::CaptureStdout();
  Run("local a = 1\n\nReportFromScript()");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n* Module: Test Module\n    File: serializer_test\n    Line: 3\n   Error: value 7 of seven\n\n");
}

TEST_F(SerializerReportTest, WithoutACallingScriptTheLocationIsUnknown) {
  testing::internal::CaptureStdout();
  ReportModuleError("Test Module", L, "%s", "outside");
  // A C function called directly by another C function has no script line either.
  lua_pushcfunction(L, &ReportFromScript);
  lua_call(L, 0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n* Module: Test Module\n    File: unknown\n    Line: -1\n   Error: outside\n\n"
            "\n* Module: Test Module\n    File: unknown\n    Line: -1\n   Error: value 7 of seven\n\n");
}

TEST_F(SerializerReportTest, ANullFormatReportsNothing) {
  testing::internal::CaptureStdout();
  ReportModuleError("Test Module", L, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace Nimbic
