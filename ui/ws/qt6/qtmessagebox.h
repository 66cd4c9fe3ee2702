// Message boxes whose buttons, icon, default button and stacking follow the platform's flags.
#pragma once

#include <memory>
#include <QWidget>
#include <string>

#include "ui/core/widgetset.h"

namespace ui::qt {

// Over `owner`'s window (nullptr: none).
std::unique_ptr<ModalBox> ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                                         unsigned flags);

}  // namespace ui::qt
