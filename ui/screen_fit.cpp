#include "ui/screen_fit.h"

#include "ui/twips.h"

namespace kodelcalc {
namespace {

// The start of a span of `length` placed at `start`, moved just enough to
// lie within the span of `areaLength` at `areaStart`; a longer span starts
// where the area does.
int FitSpan(int start, int length, int areaStart, int areaLength) {
  if (length >= areaLength) return areaStart;
  if (start < areaStart) return areaStart;
  if (start + length > areaStart + areaLength) return areaStart + areaLength - length;
  return start;
}

}  // namespace

ScreenRect FitOnScreen(const ScreenRect& frame, const ScreenRect& available) {
  return ScreenRect{FitSpan(frame.left, frame.width, available.left, available.width),
                    FitSpan(frame.top, frame.height, available.top, available.height),
                    frame.width, frame.height};
}

std::optional<ScreenRect> PlacedFrame(const FormDescription& description,
                                      const FrameSize& frame, const ScreenRect& available,
                                      std::optional<ScreenPoint> systemDefault, int dpi) {
  switch (description.placement) {
    case Placement::Fixed:
      return ScreenRect{TwipsToPixels(description.fixedAt.left, dpi) - frame.clientLeft,
                        TwipsToPixels(description.fixedAt.top, dpi) - frame.clientTop,
                        frame.width, frame.height};
    case Placement::CentredOnScreen:
      return ScreenRect{available.left + (available.width - frame.width) / 2,
                        available.top + (available.height - frame.height) / 2, frame.width,
                        frame.height};
    case Placement::SystemDefault:
      if (!systemDefault) return std::nullopt;
      return ScreenRect{systemDefault->left, systemDefault->top, frame.width, frame.height};
  }
  return std::nullopt;
}

ScreenRect PlaceFixed(const ScreenRect& frame, const ScreenRect& available) {
  const int roomLeft = frame.left - available.left;
  const int roomRight = available.left + available.width - (frame.left + frame.width);
  if (roomRight >= roomLeft) return frame;
  return ScreenRect{available.left + (available.width - frame.width) / 2,
                    available.top + (available.height - frame.height) / 2, frame.width,
                    frame.height};
}

}  // namespace kodelcalc
