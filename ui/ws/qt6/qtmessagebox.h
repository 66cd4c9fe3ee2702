// Message boxes whose buttons, icon, default button and stacking follow the platform's flags.
#pragma once

#include <memory>
#include <string>

#include "ui/core/widgetset.h"

namespace ui::qt {

std::unique_ptr<ModalBox> ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);

}  // namespace ui::qt
