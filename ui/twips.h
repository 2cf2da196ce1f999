#pragma once

#include <QRect>
#include <QSize>

namespace kodelcalc {

// Layouts are given in twips; 15 twips make one device-independent pixel
// (96 dots per inch). Halves round up.
constexpr int Twips(int twips) { return (twips + 7) / 15; }

constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

constexpr QSize TwipsSize(int width, int height) {
  return QSize(Twips(width), Twips(height));
}

}  // namespace kodelcalc
