#include "ui/twips.h"

namespace kodelcalc {

PixelRect PlaceInClientArea(const FormDescription& description, const Control& control,
                            int dpi) {
  PixelRect place = ToPixels(control.twips, dpi);
  if (const Control* frame = control.frame.empty() ? nullptr : FindControl(description, control.frame)) {
    const PixelRect origin = ToPixels(frame->twips, dpi);
    place.left += origin.left;
    place.top += origin.top;
  }
  return place;
}

}  // namespace kodelcalc
