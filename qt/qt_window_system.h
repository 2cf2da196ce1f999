#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "app/window_lifecycle.h"
#include "qt/form_window.h"

class QDateTime;
class QLocale;

namespace kodelcalc {

// The windows as Qt shows them: one FormWindow per form.
class QtWindowSystem : public WindowSystem {
 public:
  // `quit` ends the program (QCoreApplication::quit; tests count instead).
  explicit QtWindowSystem(std::function<void()> quit);

  // Where a window's closing goes: the lifecycle's CloseWindow. Set once,
  // before the first window opens.
  void OnClosed(std::function<void(Form&)> closed) { closed_ = std::move(closed); }

  void Create(Form& form) override;
  void ShowNew(Form& form) override;
  void Activate(Form& form) override;
  void Destroy(std::unique_ptr<Form> form) override;
  void Quit() override { quit_(); }

  // The window that shows `form`, or null.
  FormWindow* WindowOf(const Form& form) const;

 private:
  std::function<void()> quit_;
  std::function<void(Form&)> closed_;
  std::map<const Form*, QPointer<FormWindow>> windows_;
};

// The system's own services as Qt gives them: the user's locale, the clock,
// the working folder and the desktop's web browser.
SystemServices QtSystemServices();

// The moment `at` as a save writes it in `locale`: the short date form, and
// the long time form without the time zone's name, which Qt's long forms
// carry on Linux and Windows' long time form has not.
//   Korean, 2008-04-04 06:45:42 UTC -> "08. 4. 4." and "오전 6시 45분 42초"
SaveMoment SaveMomentOf(const QLocale& locale, const QDateTime& at);

// The time format `format` without its time zone (the t, tt, ttt and tttt
// fields, with parentheses that hold one alone) and the blanks that part it
// from the rest; quoted text stays as it is.
//   "AP h시 m분 s초 t" -> "AP h시 m분 s초"   "H:mm:ss (t)" -> "H:mm:ss"
//   "t HH:mm:ss" -> "HH:mm:ss"             "HH 'at' t" -> "HH 'at'"
QString WithoutTimeZone(const QString& format);

}  // namespace kodelcalc
