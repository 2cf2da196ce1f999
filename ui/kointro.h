#pragma once

#include <string_view>

#include "ui/form.h"

namespace kodelcalc {

// "제작자 소개": a picture, the maker's note on this version, the credits and
// where to report errors, and the addresses of the maker's blog and of three
// fan sites. Five labels are links: a click opens its web page, and the
// window stays as it is. It has no buttons and keeps no state.
//   a click on the credit line "제작자 : Nebrix (푸른돌@가람)"
//     -> https://www.kodel.example/character?server=가람&name=푸른돌
//   a click on "blog.kodel.example"
//     -> https://blog.kodel.example/posts/kodel-calculator-0.2
class kointro : public Form {
 public:
  static const FormDescription kForm;

  explicit kointro(const SystemServices& services) : Form(kForm, services) {}

  void Label16_Click();  // the maker's character page
  void Label17_Click();  // the blog's post on this version
  void Label11_Click();  // the fan community
  void Label13_Click();  // the clan union's community
  void Label4_Click();   // the fan site's home page

 private:
  // Hands `address` to the browser; when that fails, says so in a message
  // box, and the program carries on.
  void OpenWebAddress(std::string_view address);
};

}  // namespace kodelcalc
