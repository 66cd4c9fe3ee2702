// The page's elements as the widgetset sees them: numbers for the elements it made, and the few
// operations on them it needs. This file and webdom.cpp hold the JavaScript glue of the element tree.
#pragma once

#include <cstdint>
#include <string>

#include "ui/core/types.h"

namespace ui::web {

// An element the widgetset made; 0 is the desktop (the page's element that holds every window).
using Element = int;
constexpr Element kDesktop = 0;

Element CreateElement(const char* tag, Element parent, const char* className);
void RemoveElement(Element e);
// Placed at `r` in its parent's coordinates (CSS pixels: the model's units).
void PlaceElement(Element e, const TRect& r);
void ShowElement(Element e, bool shown);
void SetElementText(Element e, const std::string& text);
// A caption as written ("&" before the access letter): shown without the marks, the letter underlined.
void SetElementCaption(Element e, const std::string& caption);
void SetElementAttribute(Element e, const char* name, const std::string& value);
void SetElementStyle(Element e, const char* property, const std::string& value);
void SetElementDisabled(Element e, bool disabled);
// Above its siblings; one raised `onTop` also above every one that is not.
void RaiseElement(Element e, bool onTop);
void FocusElement(Element e);
// Removes every child of `e`.
void EmptyElement(Element e);

// A canvas of width x height device pixels shown at the element's CSS size, `rgba` (4 bytes a pixel, in
// rows of `width`) put on it at once.
void PutPixels(Element canvas, const uint8_t* rgba, int width, int height);

// The viewport: the desktop's screen and work area, in CSS pixels.
TPoint ViewportSize();
double DevicePixelRatio();
double NowMs();

// Calls back web_timer_fired after `delayMs`, replacing the call asked for before; a negative delay
// cancels it.
void SetWakeTimer(double delayMs);
// Calls back web_settle once the present JavaScript task has ended (at most one such call pending).
void QueueSettle();
// Calls back web_animation_frame before the browser's next paint (at most one pending).
void RequestFrame();

}  // namespace ui::web
