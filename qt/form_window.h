#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/form.h"

class QCloseEvent;
class QEvent;

namespace kodelcalc {

// The Qt window of one form, built from its description: a fixed-size
// top-level widget whose controls carry their form names as objectNames,
// sit at their twips places, take Tab in the form's order, and route clicks
// and picks to the form. It is the form's view.
class QtFormWindow : public QWidget, public FormView {
  Q_OBJECT

 public:
  // `closed` runs when the window is closed, by its close box or by the
  // form; it decides what becomes of the window.
  QtFormWindow(Form& form, std::function<void(Form&)> closed);
  ~QtFormWindow() override;

  Form& form() const { return form_; }

  // Keeps `form` until this window is destroyed.
  void Adopt(std::unique_ptr<Form> form) { owned_ = std::move(form); }

  // Puts the window, not yet shown, at its form's placement. Once shown,
  // a window whose frame would lie partly off its screen's available area
  // is moved just enough to lie inside it (FitOnScreen); placements that fit
  // stay as they are.
  void Place();

  std::string Text(std::string_view control) const override;
  bool IsSelected(std::string_view control) const override;
  void AddEntries(std::string_view control,
                  std::span<const std::string_view> entries) override;
  void AppendLines(std::string_view control,
                   std::span<const std::string> lines) override;
  std::vector<std::string> Lines(std::string_view control) const override;
  void ShowMessage(const Message& message) override;
  void Close() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Build(const Control& control);
  // The frame's geometry, or an estimate while the window system has not
  // told its size, as before the window is first shown under X11.
  QRect FrameOrEstimate() const;
  void FitOnItsScreen();
  // Grows, or moves down, the controls whose texts need more room than
  // their table gives them in this font (kodelcalc::FitTexts), and the
  // client area with them.
  void FitTexts();
  QWidget* ControlNamed(std::string_view name) const;

  Form& form_;
  std::function<void(Form&)> closed_;
  std::unique_ptr<Form> owned_;
  std::map<std::string, QWidget*, std::less<>> controls_;
  bool fitPending_ = false;  // placed, and not yet fitted with its real frame
  bool textsFitted_ = false;
};

}  // namespace kodelcalc
