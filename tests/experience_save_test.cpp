// The save buttons of the three experience calculators: what a press writes
// to the result file and the message it shows. The folder and the moment are
// the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "expected_messages.h"
#include "expected_results.h"
#include "form_fakes.h"
#include "report/code_page_949.h"
#include "test_printers.h"
#include "ui/kocl.h"
#include "ui/komi.h"
#include "ui/kosg.h"

namespace kodelcalc {
namespace {

using namespace kodelcalc::testing;
using Lines = std::vector<std::string>;

const Lines& kHeavenDefaults = expected::kHeavenDefaultLines;

class ExperienceSaveTest : public ::testing::Test {
 protected:
  std::filesystem::path ResultFile() const {
    return fixed_.folder.path() / std::filesystem::path(u8"결과저장.txt");
  }

  // The file a save must write: `lines` in code page 949, CR LF after each.
  static std::string FileOf(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return ToCodePage949(text).value_or("(no code page 949)");
  }

  // Presses the save button; fails unless it shows exactly `message`.
  static void Save(FakeView& view, const Message& message) {
    view.Click("Command2");
    EXPECT_EQ(view.TakeMessages(), std::vector<Message>{message});
  }

  FixedServices fixed_;
};

TEST_F(ExperienceSaveTest, HeavenSavesItsEditedInputsAboveTheEarlierResults) {
  komi form(fixed_.services);
  FakeView view(form, fixed_.separators);
  view.Click("Command1");
  view.Type("Text1", "abc");
  Save(view, expected::kSaved);
  Lines file{"천명 경험치 계산 결과 (2008-04-04 오후 3:04:05)", "", "입력된 체력 :abc",
             "입력된 마력 :1,000,000", ""};
  file.insert(file.end(), kHeavenDefaults.begin(), kHeavenDefaults.end());
  file.insert(file.end(), {"", "Made by Nebrix (푸른돌@가람)"});
  EXPECT_EQ(FileBytes(ResultFile()), FileOf(file));
  EXPECT_EQ(fixed_.folder.Entries().size(), 1u);
  // Saving changes neither the texts nor the list.
  EXPECT_EQ(view.Text("Text1"), "abc");
  EXPECT_EQ(view.ListLines(), kHeavenDefaults);

  // A second save rewrites the whole file, at its own moment.
  fixed_.moment = {"2008-04-05", "오전 9:00:00"};
  view.Type("Text1", "5000000");
  view.Type("Text2", "5000000");
  view.Click("Command1");
  Save(view, expected::kSaved);
  file = {"천명 경험치 계산 결과 (2008-04-05 오전 9:00:00)", "", "입력된 체력 :5,000,000",
          "입력된 마력 :5,000,000", ""};
  file.insert(file.end(), kHeavenDefaults.begin(), kHeavenDefaults.end());
  file.insert(file.end(), {"1굴 경험치 : 1,728,000,000", "2굴 경험치 : 3,456,000,000",
                           "3굴 경험치 : 5,184,000,000", "클리어 경험치 : 6,750,000,000",
                           "총 경험치(휴경 적용시) : 171.180억 (378.540억)", "",
                           "Made by Nebrix (푸른돌@가람)"});
  EXPECT_EQ(FileBytes(ResultFile()), FileOf(file));
}

TEST_F(ExperienceSaveTest, SiegeSavesTwoInputsAndReplacesAnEarlierSave) {
  komi heaven(fixed_.services);
  FakeView heavenView(heaven, fixed_.separators);
  heavenView.Click("Command1");
  Save(heavenView, expected::kSaved);

  kosg siege(fixed_.services);
  FakeView siegeView(siege, fixed_.separators);
  siegeView.Type("Text3", "2.50");
  siegeView.Click("Command1");
  // Four result lines, n + 7 in the file; the interval and span are no inputs.
  Save(siegeView, expected::kSaved);
  EXPECT_EQ(FileBytes(ResultFile()),
            FileOf({"공성 경험치 계산 결과 (2008-04-04 오후 3:04:05)", "",
                    "입력된 체력 :1,000,000", "입력된 마력 :1,000,000", "",
                    "2.50초당 1회 발사 기준 획득 경험치",
                    "한발당 경험치(발석차/충차) : 5,400,000/10,800,000",
                    "60분 동안 획득한 경험치(발석차) : 77.760억",
                    "60분 동안 획득한 경험치(충차) : 155.520억", "",
                    "Made by Nebrix (푸른돌@가람)"}));
}

TEST_F(ExperienceSaveTest, ChronicleSavesThreeInputs) {
  kocl form(fixed_.services);
  FakeView view(form, fixed_.separators);
  view.Click("Command1");
  view.Type("Text3", "1");
  view.Click("Command1");
  Save(view, expected::kSaved);
  EXPECT_EQ(FileBytes(ResultFile()),
            FileOf({"연대기 경험치 계산 결과 (2008-04-04 오후 3:04:05)", "",
                    "입력된 체력 :1,000,000", "입력된 마력 :1,000,000", "입력된 연대기 경험치 :1",
                    "", "환산된 경험치 :67,500,000,000.000",
                    "15번의 풀경 및 3,075,490,544의 잔여 경험치", "환산된 경험치 :1,350,000.000",
                    "0번의 풀경 및 1,350,000의 잔여 경험치", "", "Made by Nebrix (푸른돌@가람)"}));
}

TEST_F(ExperienceSaveTest, SavingWithNoResultsTouchesNoFile) {
  komi heaven(fixed_.services);
  kosg siege(fixed_.services);
  kocl chronicle(fixed_.services);
  std::vector<std::unique_ptr<FakeView>> views;
  for (Form* form : std::vector<Form*>{&heaven, &siege, &chronicle}) {
    SCOPED_TRACE(form->Description().name);
    auto& view = *views.emplace_back(std::make_unique<FakeView>(*form, fixed_.separators));
    view.Type("Text1", "abc");
    view.Click("Command1");  // refused: still no results
    view.TakeMessages();
    Save(view, expected::kNoResults);
    EXPECT_EQ(FileBytes(ResultFile()), "(missing)");
  }

  // With a file from an earlier save, it stays byte for byte.
  views[0]->Type("Text1", "1000000");
  views[0]->Click("Command1");
  Save(*views[0], expected::kSaved);
  const std::string earlier = FileBytes(ResultFile());
  Save(*views[1], expected::kNoResults);
  EXPECT_EQ(FileBytes(ResultFile()), earlier);
}

TEST_F(ExperienceSaveTest, AFailedSaveSaysSoAndKeepsTheListAsItWas) {
  // A folder that holds the result file's name cannot be replaced by a file.
  ASSERT_TRUE(MakeFolder(ResultFile()));
  komi form(fixed_.services);
  FakeView view(form, fixed_.separators);
  view.Click("Command1");
  Save(view, expected::NotSavedIn(expected::kFolderHasTheName, fixed_.folder.path()));
  EXPECT_TRUE(IsFolder(ResultFile()));
  EXPECT_EQ(fixed_.folder.Entries().size(), 1u);
  EXPECT_EQ(view.ListLines(), kHeavenDefaults);
}

}  // namespace
}  // namespace kodelcalc
