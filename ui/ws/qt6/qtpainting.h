// Painting a self-painted control: the core paints into the window's own memory where Qt keeps it as an
// image of the model's layout, else into a bitmap that Qt then draws.
#pragma once

#include <QWidget>

#include "ui/ws/qt6/qtcontext.h"

namespace ui::qt {

// Shows a self-painted control's backing bitmap and forwards the mouse to the core.
class PaintedWidget : public QWidget {
public:
    PaintedWidget(TWinControl& control, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TWinControl& control_;
};

}  // namespace ui::qt
