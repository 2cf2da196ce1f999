/*
 * Builds a modal box for one message and blocks until it is closed.
 */
#include "qt/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "qt/text.h"

namespace kodelcalc {

void ShowMessage(QWidget* parent, const Message& message) {
  const auto icon = message.kind == MessageKind::Error ? QMessageBox::Critical
                                                       : QMessageBox::Information;
  QMessageBox box(icon, FromUtf8(kProgramTitle), FromUtf8(message.text),
                  QMessageBox::NoButton, parent);
  // Plain text keeps Qt from guessing that a message with angle brackets is rich text and
  // rendering it as such.
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(kOkCaption, QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace kodelcalc
