#pragma once

#include <QPointer>
#include <QWidget>

namespace kodelcalc {

class koac;
class kocl;
class kointro;
class komi;
class kosg;

// The main window "코델 종합 계산기 for GUI by Nebrix (푸른돌@가람)": thirteen
// buttons that open the calculators and the about window, or announce the
// calculators still under development. It keeps no state but the windows it
// has opened, each of which exists at most once.
class Kocalc : public QWidget {
  Q_OBJECT

 public:
  explicit Kocalc(QWidget* parent = nullptr);

 private:
  void kocalcac_Click();
  void kocalcmi_Click();
  void kocalcsg_Click();
  void kocalcex_Click();
  void kocalccl_Click();
  void kocalcti_Click();
  void kocalcra_Click();
  void kocalcsu_Click();
  void intro_Click();
  void ShowUnderDevelopment();  // the four unfinished calculators

  QPointer<koac> koac_;
  QPointer<komi> komi_;
  QPointer<kosg> kosg_;
  QPointer<kocl> kocl_;
  QPointer<kointro> kointro_;
};

}  // namespace kodelcalc
