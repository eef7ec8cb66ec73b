// The gel-effect correlation options: their valid values and default, one
// default object per class, and the form a correlation text selects.
#include "models/polymers/gelcorrelation.h"

#include "test_support.h"

using namespace testing_support;

namespace {

class GelCorrelationTest : public testing_support::HostTest {};

template <class Option>
void ExpectCorrelationOption() {
  Option option(true);
  EXPECT_EQ(option.VALID().v().Strings(),
            (std::vector<std::string>{"Correlation 1", "Correlation 2", "User Correlation"}));
  EXPECT_STREQ(option.v(), "Correlation 2");
  // One default object each, built on first use.
  EXPECT_EQ(&option.KX_DefaultVALUE(), &Option(false).KX_DefaultVALUE());
  EXPECT_EQ(&option.KX_DefaultVALID(), &option.KX_DefaultVALID());
  EXPECT_STREQ(option.KX_DefaultVALUE().value().String(), "Correlation 2");
}

}  // namespace

TEST_F(GelCorrelationTest, BothOptionsOfferTheThreeCorrelationsWithTheSecondByDefault) {
  ExpectCorrelationOption<KX_GELCORRELATION>();
  ExpectCorrelationOption<KX_CORRTYPES>();
  // Same content, objects of their own.
  EXPECT_NE(static_cast<const void*>(&KX_GELCORRELATION().KX_DefaultVALUE()),
            static_cast<const void*>(&KX_CORRTYPES().KX_DefaultVALUE()));
  // A value outside the three is refused.
  KX_CORRTYPES option(true);
  KX_Value other("Correlation 3", 1u, 100u, 1);
  option.Assign(&other);
  EXPECT_TRUE(Diagnosed("Correlation 3"));
  EXPECT_STREQ(option.v(), "Correlation 2");
}

TEST_F(GelCorrelationTest, TextsSelectTheirFormIgnoringCaseAndAnyOtherIsTheUserCorrelation) {
  using kx::GelCorrelationForm;
  const std::vector<std::pair<const char*, GelCorrelationForm>> cases{
      {"Correlation 1", GelCorrelationForm::Correlation1},
      {"CORRELATION 1", GelCorrelationForm::Correlation1},
      {"correlation 2", GelCorrelationForm::Correlation2},
      {"User Correlation", GelCorrelationForm::User},
      {"Correlation 3", GelCorrelationForm::User},
      {"Correlation  2", GelCorrelationForm::User},
      {"", GelCorrelationForm::User},
      {nullptr, GelCorrelationForm::User}};
  for (const auto& [text, form] : cases) EXPECT_EQ(kx::GelCorrelationOf(text), form) << (text ? text : "(null)");
}
