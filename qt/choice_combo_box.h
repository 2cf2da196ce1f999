#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

class QEvent;
class QKeyEvent;

namespace kodelcalc {

// An editable drop-down list in which only an entry picked from the list is
// a choice. The user may type anything into its text field, but typing never
// chooses and never changes the current entry: `activated` comes only from a
// pick in the opened list (a click, or the keys there), from the arrow keys
// or the wheel on the closed box, each of which also shows the picked entry.
// A plain editable QComboBox also takes a typed entry name as a pick when
// Return is pressed or the text field loses the focus, and its completer can
// pick too; here neither happens, and typed text is never inserted.
// Enter or keypad Enter on the closed box emits `enterPressed` instead, and
// nothing else; with the list open it picks the highlighted entry.
// The opened list shows kOpenListEntries entries at most and starts where
// every toolkit's does (HighlightOnOpen): highlighted is the first entry
// that begins with what the text field shows (ignoring case), or none;
// with none, the first arrow or paging key highlights the first entry, and
// Enter closes the list and picks nothing.
//   Typing "강철투구", then Return or Tab -> no `activated`, no current entry.
//   Down on a box with no current entry -> the first entry, `activated`.
//   F4, Down, Down, Enter on a box showing its prompt -> the second entry.
//   Typing "금", then F4 and Enter -> "금장패", `activated`.
class ChoiceComboBox : public QComboBox {
  Q_OBJECT

 public:
  // The box shows `prompt` in its text field and has no current entry.
  explicit ChoiceComboBox(const QString& prompt, QWidget* parent = nullptr);

  // Appends `entries` to the list, in order. The text field keeps what it
  // shows, and a box with no current entry keeps none (QComboBox would make
  // the first entry of an empty list current).
  void AddEntries(const QStringList& entries);

 signals:
  // Enter or keypad Enter while the list is closed.
  void enterPressed();

 public:
  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether the opened list highlights no entry.
  bool NoneHighlighted() const;
};

}  // namespace kodelcalc
