// The inspector as a user runs it: text and JSON reports of a fixture type,
// clear refusals with a non-zero exit.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// What one run of the inspector left behind. The status stays at -1 until a normal exit is seen,
// so a run that never started cannot pass for one that returned 0.
struct InspectorRun {
  std::string out;
  int status = -1;
};

// The arguments go to the shell as they stand, so a caller quotes whatever the shell would
// interpret, as 'Z(WATER)=0.7' is quoted below for its parentheses. Standard error is merged into
// the output, which lets a test search for a message whichever stream carried it.
InspectorRun Inspect(const std::string& args) {
  InspectorRun r;
  // Leak detection is turned off for this one command: under AddressSanitizer a leak report would
  // add text to the output and change the exit status the tests compare.
  std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 ") + KX_INSPECTOR + " --library " + KX_FIXTURE_LIBRARY +
                    " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  // The pipe is read to its end before pclose, since closing it early could end a child that is
  // still writing. Appending by count keeps output that holds zero bytes.
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int s = pclose(p);
  // pclose gives a wait status, not the exit code: on Linux an exit with 2 comes back as 512 and
  // is unpacked to 2 here. An end by a signal has no exit code and gives -1.
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return r;
}

// The inspector is a native program: the 32-bit build's tests run under an
// emulator that cannot start it.
#if defined(__i386__)
#define SKIP_IF_EMULATED() GTEST_SKIP() << "the inspector is run by the native build's tests"
#else
// An empty statement, so that the semicolon after the macro is valid in both builds. The skipping
// form returns from the function it stands in, so it belongs in the test's own body, ahead of the
// first run.
#define SKIP_IF_EMULATED() (void)0
#endif

}  // namespace

TEST(InspectorTest, ListsAndReportsAFixtureType) {
  SKIP_IF_EMULATED();
  InspectorRun list = Inspect("--list");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("FIXMIXER\n"), std::string::npos) << list.out;
  // The type is asked for in lower case and must still be found and reported as FIXMIXER.
  InspectorRun text = Inspect("fixmixer --set MODE=Detailed");
  EXPECT_EQ(text.status, 0) << text.out;
  EXPECT_NE(text.out.find("identity  \"Model FIXMIXER\\tV10\""), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("KX_Eqn6  g6:  B1.R - B1.T ^ 2"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("KX_If4  if (level 2):  B1.P <= 2.0"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("diagnostics\n  none"), std::string::npos) << text.out;
}

TEST(InspectorTest, JsonHasTheDocumentedKeys) {
  SKIP_IF_EMULATED();
  InspectorRun json = Inspect("FIXMIXER --json");
  EXPECT_EQ(json.status, 0) << json.out;
  // Each entry is searched for by itself, so the order of the keys is free but their spelling and
  // spacing are not.
  for (const char* key : {"\"type\": \"FIXMIXER\"", "\"identity\":", "\"members\":", "\"assignments\":",
                          "\"equations\":", "\"conditions\":", "\"procedures\":", "\"connections\":", "\"counts\":",
                          "\"diagnostics\": []", "{\"name\": \"N\", \"description\": \"Number of stages\"",
                          "\"label\": \"KX_Eqn2\"", "\"tree\": \"B1.T - B1.P * B1.K\"", "\"equations\": 10"})
    EXPECT_NE(json.out.find(key), std::string::npos) << key << "\n" << json.out;
}

TEST(InspectorTest, RefusalsAreClearAndNonZero) {
  SKIP_IF_EMULATED();
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"NOSUCHTYPE", "no exported type \"NOSUCHTYPE\""},
      {"FIXMIXER --set NOSUCH=1", "no member NOSUCH"},
      {"FIXMIXER --set MODE=Rigorous", "\"Rigorous\" is not one of {Detailed, Simple}"},
      {"FIXMIXER --set N=abc", "N takes an integer"},
      {"FIXMIXER --set", "--set needs NAME=VALUE"},
      {"--bogus", "unknown option --bogus"},
  };
  for (const auto& c : cases) {
    InspectorRun r = Inspect(c.args);
    EXPECT_NE(r.status, 0) << c.args;
    // -1 also differs from 0, so the check above would accept a crash or a failed start as a
    // refusal; this one tells them apart.
    EXPECT_NE(r.status, -1) << c.args << " did not exit normally";
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(InspectorTest, ShowsArrayElementsAndMultiportConnections) {
  SKIP_IF_EMULATED();
  // The names are given in mixed case and out of order. The report must sort them without regard
  // to case (ethanol before Water, s1 before S2), keep their spelling, and match WATER to Water.
  InspectorRun text = Inspect("FIXARRAYS --components Water,ethanol --connect FEEDS=S2,s1 --set 'Z(WATER)=0.7'");
  EXPECT_EQ(text.status, 0) << text.out;
  for (const char* line : {"  Z  [KX_ARRAY_S<KX_MOLEFRACTION, KX_MOLEFRACTION>, none]  \"Mole fractions\"\n"
                           "    Z(\"ethanol\")  = 0.5\n    Z(\"Water\")  = 0.7\n",
                           "    K(\"ethanol\",2)  = 0.2\n    K(\"Water\",1)  = 0.1\n",
                           "    TRAYS(1)\n    TRAYS(2)\n",
                           "\"Feed streams\"  connections {s1, S2}\n    CONNECTION(\"s1\")\n    CONNECTION(\"S2\")\n",
                           "KX_Eqn1  g1:  B1.SUMZ - sigma(B1.Z(\"ethanol\"), B1.Z(\"Water\"))",
                           "7  B1.FEEDS.CONNECTION(\"S2\").Z(\"Water\") property SPEC := Fixed", "diagnostics\n  none"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;

  InspectorRun json = Inspect("FIXARRAYS --json --components A --connect FEEDS=S1");
  EXPECT_EQ(json.status, 0) << json.out;
  for (const char* key : {"\"connections\": [\"S1\"], \"elements\": [{\"name\": \"CONNECTION(\\\"S1\\\")\"}]",
                          "\"elements\": [{\"name\": \"Z(\\\"A\\\")\", \"value\": \"1\"}]", "\"diagnostics\": []"})
    EXPECT_NE(json.out.find(key), std::string::npos) << key << "\n" << json.out;

  // Arrays over the component list and the connection ports take part in the solve.
  InspectorRun solved = Inspect("FIXARRAYS --components A,B --connect FEEDS=S1,S2 --solve");
  EXPECT_EQ(solved.status, 0) << solved.out;
  // The line break closing each value keeps "= 1" from matching 1.5 or 10. SUMZ at 1 agrees with
  // equation g1, the sum of two fractions of 0.5.
  for (const char* line : {"solve  converged", "B1.SUMZ = 1\n", "B1.FTOT = 2\n", "B1.TRAYS(2).Y = 4\n"})
    EXPECT_NE(solved.out.find(line), std::string::npos) << line << "\n" << solved.out;

  InspectorRun refused = Inspect("FIXARRAYS --connect NTRAY=S1");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("NTRAY is not a multiport of FIXARRAYS"), std::string::npos) << refused.out;
}

// Each assignment names the property it targets: the VALUE property of a
// parameter reads apart from the member itself, in the text and the JSON.
TEST(InspectorTest, AssignmentsNameTheirProperty) {
  SKIP_IF_EMULATED();
  const std::string model = std::string("--library ") + KX_MODEL_LIBRARY + " PSV_SW";
  InspectorRun text = Inspect(model);
  EXPECT_EQ(text.status, 0) << text.out;
  // The leading line break and blanks tie each statement number to the start of its line, so 9
  // cannot be found inside 19.
  for (const char* line : {"\n  9  B1.GJ_TO_MJ property VALUE := 1000  (double", "\n  13  B1.T property UPPER := 9726.85",
                           "\n  18  B1.ETA_CRIT := 1  (double"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
  InspectorRun json = Inspect(model + " --json");
  EXPECT_EQ(json.status, 0) << json.out;
  // An assignment to the member itself still carries the property key, with an empty string.
  for (const char* entry : {"{\"statement\": 9, \"target\": \"B1.GJ_TO_MJ\", \"property\": \"VALUE\"",
                            "{\"statement\": 18, \"target\": \"B1.ETA_CRIT\", \"property\": \"\""})
    EXPECT_NE(json.out.find(entry), std::string::npos) << entry;
}
