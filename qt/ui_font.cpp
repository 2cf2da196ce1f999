#include "qt/ui_font.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFont>
#include <QObject>
#include <QWidget>

#if defined(KODELCALC_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace kodelcalc {
namespace {

// Gives the application the Korean family of `font` at the first exposure
// of any window, unless the application's font is no longer `font`.
class KoreanFamilyAtFirstExposure : public QObject {
 public:
  KoreanFamilyAtFirstExposure(QApplication& application, const QFont& font)
      : QObject(&application), font_(font) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
      QCoreApplication::instance()->removeEventFilter(this);
      if (QApplication::font() == font_) {
        const QString family = KoreanFamilyFor(font_.family());
        if (family != font_.family()) {
          QFont korean = font_;
          korean.setFamily(family);
          QApplication::setFont(korean);
          // Qt tells the widgets from its event loop, after this exposure,
          // whose texts are measured and drawn now.
          QEvent change(QEvent::ApplicationFontChange);
          for (QWidget* widget : QApplication::allWidgets()) {
            QCoreApplication::sendEvent(widget, &change);
          }
        }
      }
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const QFont font_;
};

}  // namespace

void ApplyUiFont(QApplication& application) {
  QFont font = QApplication::font();
  font.setPointSize(9);
  QApplication::setFont(font);
  application.installEventFilter(new KoreanFamilyAtFirstExposure(application, font));
}

#if defined(KODELCALC_HAVE_FONTCONFIG)

QString KoreanFamilyFor(const QString& family) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return family;
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ko"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (font == nullptr) return family;

  QString chosen = family;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    const QString fontFamily = QString::fromUtf8(reinterpret_cast<const char*>(value));
    if (fontFamily.compare(family, Qt::CaseInsensitive) == 0) {
      chosen = family;
      break;
    }
    if (i == 0) chosen = fontFamily;
  }
  FcPatternDestroy(font);
  return chosen;
}

#else

QString KoreanFamilyFor(const QString& family) { return family; }

#endif

}  // namespace kodelcalc
