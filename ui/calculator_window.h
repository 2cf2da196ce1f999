#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <initializer_list>

#include "numeric/calc_outcome.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kodelcalc {

class ChoiceComboBox;

// The frame shared by every calculator window: a fixed-size top-level
// window with its labels, text boxes and buttons placed in twips, the
// compute button "계산하기" (Command1), a close button "닫기", and the result
// list List1, which only grows and does not scroll by itself. A calculator
// builds its controls with the Add functions, connects Command1 to its own
// Command1_Click, and hands that press's outcome to Present. The experience
// calculators add the save button "결과저장" (Command2), whose Command2_Click
// calls SaveResultList.
class CalculatorWindow : public QWidget {
  Q_OBJECT

 protected:
  CalculatorWindow(const char* className, const QString& title,
                   QSize clientTwips, QWidget* parent);

  QLabel* AddLabel(const char* name, const QString& text, QRect twips);
  // A text box with its default text; `label`, when given, becomes its
  // buddy, so screen readers name the box by the label.
  QLineEdit* AddTextBox(const char* name, const QString& defaultText,
                        QRect twips, QLabel* label = nullptr);
  // An editable drop-down list showing `prompt` until an entry is picked;
  // `label`, when given, becomes its buddy. Its entries are added later,
  // by the window's load step.
  ChoiceComboBox* AddComboBox(const char* name, const QString& prompt,
                              QRect twips, QLabel* label = nullptr);
  QPushButton* AddButton(const char* name, const QString& caption, QRect twips);
  QPushButton* AddComputeButton(QRect twips);  // Command1, "계산하기"
  QPushButton* AddCloseButton(const char* name, QRect twips);  // "닫기"
  QPushButton* AddSaveButton(QRect twips);    // Command2, "결과저장"
  QListWidget* AddResultList(QRect twips);    // List1

  // The keyboard tab order, first to last; focus starts on the first.
  static void SetTabOrder(std::initializer_list<QWidget*> order);

  // Shows a message outcome in a modal box, or appends its lines to List1.
  void Present(const CalcOutcome& outcome);

  // Every line of List1, first to last.
  QStringList ResultLines() const;

  // A text box that the result file shows above the results, after its
  // label: {"입력된 체력 :", Text1}.
  struct SavedInput {
    const char* label;  // UTF-8
    const QLineEdit* box;
  };

  // Saves `titlePrefix` ("천명 경험치 계산 결과 ("), the current texts of
  // `inputs` and every line of List1 to the result file in the working
  // directory, dated by the clock and the forms of the user's locale, and
  // shows the message of that save.
  void SaveResultList(const char* titlePrefix,
                      std::initializer_list<SavedInput> inputs);

 private:
  QPointer<QListWidget> resultList_;
};

}  // namespace kodelcalc
