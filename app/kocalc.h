#pragma once

#include <QPointer>
#include <QWidget>

namespace kodelcalc {

class koac;
class kocl;
class koex;
class kointro;
class komi;
class kora;
class kosg;
class kosu;
class koti;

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
  QPointer<koti> koti_;
  QPointer<koex> koex_;
  QPointer<kora> kora_;
  QPointer<kosu> kosu_;
};

}  // namespace kodelcalc
