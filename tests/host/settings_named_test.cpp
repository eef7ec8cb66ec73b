// The members a run's settings name, each once for each giver: the first
// given stands, whichever of two settings of one member names it first,
// and the later is refused, each quoted as it was given.
#include <string>
#include <vector>

#include "fixtures/fixture_types.h"
#include "kvt_settings.h"
#include "test_support.h"

using testing_support::HostTest;

class SettingsNamedTest : public HostTest {};

TEST_F(SettingsNamedTest, TheFirstGivenOfAMemberStandsWhicheverNamesItFirst) {
  KX_FIXMIXER m(true, nullptr);
  m.SetIdentity("B1", nullptr);
  kvt::SettingsNamed named;
  const kvt::SettingGiver user = kvt::SettingGiver::User, cased = kvt::SettingGiver::Case;
  struct Step {
    KX_VarParamProp* member;
    kvt::SettingGiver giver;
    std::size_t order;      // where the setting stands among its giver's
    std::string given;      // as it was written: "your setting K=1"
    std::string refusal;    // what Name gives ("" where it is taken)
    std::string displaced;  // the refusal of another it takes the member from
  } const steps[] = {
      {&m.K, user, 5, "your setting K=1", "", ""},
      // A later setting of the member, by another spelling.
      {&m.K, user, 7, "your setting B1.K=2", "B1.K is named already (your setting K=1): each member once", ""},
      // An earlier one that names it after them (a structure instance's own
      // settings are applied before the type's): it takes the member.
      {&m.K, user, 3, "your setting k=3", "",
       "your setting K=1 is refused: B1.K is named already (your setting k=3): each member once"},
      // The same setting named again (it moved to a member of the same name).
      {&m.K, user, 3, "your setting k=3", "", ""},
      {&m.K, user, 5, "your setting K=1", "B1.K is named already (your setting k=3): each member once", ""},
      // Each giver names a member once of its own; another member is free.
      {&m.K, cased, 9, "FILE:4: K=4", "", ""},
      {&m.K, cased, 10, "FILE:5: K=5", "B1.K is named already (FILE:4: K=4): each member once", ""},
      {&m.N, user, 8, "your setting N=1", "", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.given + " at " + std::to_string(s.order));
    std::string displaced = "left as it was";
    EXPECT_EQ(named.Name(*s.member, s.giver, s.given, s.order, s.given, displaced), s.refusal);
    EXPECT_EQ(displaced, s.displaced);
  }
}
