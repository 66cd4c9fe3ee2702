/*
 * Maps the model's fonts to QFont, and draws and measures text with them. DrawText wraps the
 * canvas's target memory as a QImage, clips it to the canvas's device clip, shifts it to the
 * canvas origin, scales it by the canvas factor, and then draws the text with alignment taken from
 * the flags. Measuring uses QFontMetrics on the same font mapping.
 */
#include "ui/ws/qt6/qttext.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "ui/ws/qt6/qtcontext.h"

namespace ui::qt {

QFont ToQFont(const TFont& f) {
    QFont q(ToQString(f.Name));
    // The sign of Height is ignored, and zero falls back to 11 pixels.
    q.setPixelSize(std::abs(f.Height) > 0 ? std::abs(f.Height) : 11);
    q.setBold(f.Style & static_cast<TFontStyles>(TFontStyle::Bold));
    q.setItalic(f.Style & static_cast<TFontStyles>(TFontStyle::Italic));
    q.setUnderline(f.Style & static_cast<TFontStyles>(TFontStyle::Underline));
    q.setStrikeOut(f.Style & static_cast<TFontStyles>(TFontStyle::StrikeOut));
    return q;
}

void QtTextService::DrawText(TCanvas& canvas, const TRect& rect, const std::string& text, const TFont& font,
                             unsigned flags) {
    const TPixels& target = canvas.Target();
    // A zero-sized target has no memory to wrap, so nothing is drawn.
    if (target.width == 0 || target.height == 0) return;
    QImage image(reinterpret_cast<uchar*>(target.bits), target.width, target.height,
                 static_cast<qsizetype>(target.stride) * 4, QImage::Format_RGB32);
    QPainter painter(&image);
    const TPoint o = canvas.Origin();
    painter.setClipRect(ToQRect(canvas.DeviceClip()));
    painter.translate(o.x, o.y);
    painter.scale(canvas.Scale(), canvas.Scale());  // text at the device's resolution on a scaled screen
    painter.setFont(ToQFont(font));
    const TColor c = ColorToRGB(font.Color);
    // The red channel is the low byte, so 0x0000FF becomes QColor(255,0,0).
    painter.setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    int align = Qt::AlignTop;
    // Right wins when both Right and Center are set, and text is always top-aligned.
    align |= (flags & Right) ? Qt::AlignRight : (flags & Center) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (flags & WordBreak) align |= Qt::TextWordWrap;
    if (flags & ExpandTabs) align |= Qt::TextExpandTabs;
    painter.drawText(ToQRect(rect), align, ToQString(text));
}

int QtTextService::TextHeight(const TFont& font) { return QFontMetrics(ToQFont(font)).height(); }

int QtTextService::TextWidth(const TFont& font, const std::string& text) {
    // Tabs are expanded even when drawing would not expand them, and each newline starts a new
    // measured line.
    return QFontMetrics(ToQFont(font)).boundingRect(QRect(), Qt::TextExpandTabs, ToQString(text)).width();
}

}  // namespace ui::qt
