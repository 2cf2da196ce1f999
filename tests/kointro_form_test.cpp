// The about window's links, without a toolkit: each hands its own address
// to the browser and changes nothing; a failed opening says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_messages.h"
#include "expected_results.h"
#include "form_fakes.h"
#include "test_printers.h"
#include "ui/kointro.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using Addresses = std::vector<std::string>;

using expected::kLinks;
const std::string kBlogPost(expected::kBlogPost);
// This address and the next are picked by position in kLinks: index 3 must stay the link of
// Label13 and index 4 that of Label4, or the failure test expects the wrong pages.
const std::string kUnionCommunity(kLinks[3].address);
const std::string kFanSite(kLinks[4].address);

class AboutForm : public ::testing::Test {
 protected:
  // Declaration order matters here: form_ is built from fixed_.services, and view_ from form_ and
  // fixed_.separators.
  FixedServices fixed_;
  kointro form_{fixed_.services};
  FakeView view_{form_, fixed_.separators};
};

TEST_F(AboutForm, EachLinkOpensItsOwnAddress) {
  for (const expected::Link& link : kLinks) {
    SCOPED_TRACE(link.label);
    // Emptied for each link, so the comparison below proves that one click opened exactly one
    // address.
    fixed_.opened.clear();
    view_.Click(link.label);
    EXPECT_EQ(fixed_.opened, Addresses{std::string(link.address)});
    EXPECT_TRUE(view_.Messages().empty());
    EXPECT_FALSE(view_.CloseRequested());
    const Control* control = FindControl(kointro::kForm, link.label);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, ControlKind::LinkLabel);
    EXPECT_EQ(LinkDescription(*control), "웹 페이지 열기: " + std::string(link.address));
  }
}

TEST_F(AboutForm, TheBlogLineOpensAPostOnTheBlogItShows) {
  view_.Click("Label17");
  ASSERT_EQ(fixed_.opened.size(), 1u);
  const Control* label = FindControl(kointro::kForm, "Label17");
  ASSERT_NE(label, nullptr);
  EXPECT_NE(fixed_.opened[0], label->text);
  // A result of 0 from find() means the address begins with the scheme, the label's text and a
  // slash; the label shows just the host.
  EXPECT_EQ(fixed_.opened[0].find(std::string("https://") + std::string(label->text) + "/"), 0u);
}

// Walks the form's own control list, so a plain label added later is covered without a change
// here.
TEST_F(AboutForm, LabelsWithoutALinkDoNothing) {
  for (const Control& control : kointro::kForm.controls) {
    if (control.kind == ControlKind::LinkLabel) continue;
    SCOPED_TRACE(control.name);
    view_.Click(control.name);
  }
  EXPECT_TRUE(fixed_.opened.empty());
  EXPECT_TRUE(view_.Messages().empty());
}

TEST_F(AboutForm, EveryClickOpensThePageAgain) {
  for (int click = 0; click < 3; ++click) view_.Click("Label17");
  EXPECT_EQ(fixed_.opened, (Addresses{kBlogPost, kBlogPost, kBlogPost}));
  EXPECT_FALSE(view_.CloseRequested());
}

TEST_F(AboutForm, AFailedOpeningSaysSoEachTime) {
  fixed_.openerSucceeds = false;
  view_.Click("Label13");
  view_.Click("Label13");
  // TakeMessages() has to empty the list as well, since the end of this test expects no messages
  // after a successful click.
  EXPECT_EQ(view_.TakeMessages(),
            (std::vector<Message>{expected::kCannotOpenWebPage, expected::kCannotOpenWebPage}));
  // The address is recorded even when opening fails, so two entries prove that the second click
  // tried again.
  EXPECT_EQ(fixed_.opened, (Addresses{kUnionCommunity, kUnionCommunity}));
  fixed_.openerSucceeds = true;
  view_.Click("Label4");
  EXPECT_EQ(fixed_.opened.back(), kFanSite);
  EXPECT_TRUE(view_.Messages().empty());
}

}  // namespace
}  // namespace kodelcalc
