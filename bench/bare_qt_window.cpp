// The yardstick of the Qt program's start-up: a bare Qt Widgets program with
// one window of the main window's size, place and title and its thirteen
// push buttons with their captions, nothing else.
#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace {

struct Button {
  const char* caption;
  int left, top, width, height;
};

// The main window's buttons, in pixels at 96 dots per inch.
constexpr Button kButtons[] = {
    {"방어력 계산", 16, 24, 89, 41},          {"천명 경험치  계 산", 128, 24, 89, 41},
    {"공성 경험치  계 산", 240, 24, 89, 41},   {"캐시↔코돈   환산", 352, 24, 89, 41},
    {"연대기 경험치 계 산", 16, 88, 89, 41},   {"승급 경험치  계 산", 128, 88, 89, 41},
    {"재생력 계산", 240, 88, 89, 41},          {"내구 보호율  계 산", 352, 88, 89, 41},
    {"제작자 소개", 368, 224, 81, 25},         {"환수 부화시간 계 산", 16, 152, 89, 41},
    {"강화 성공율  계 산", 128, 152, 89, 41},  {"필살기 데미지 계 산", 240, 152, 89, 41},
    {"마법 데미지  계 산", 352, 152, 89, 41},
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)"));
  window.setFixedSize(458, 257);
  for (const Button& button : kButtons) {
    auto* push = new QPushButton(QString::fromUtf8(button.caption), &window);
    push->setGeometry(button.left, button.top, button.width, button.height);
  }
  window.move(292, 404);
  window.show();
  return QApplication::exec();
}
