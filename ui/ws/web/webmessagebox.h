// The message box. For now a box of HTML that shows the text until its OK is pressed, while the core takes
// the box's default answer at once: a question is not yet asked of the user.
#pragma once

#include <memory>
#include <string>

#include "ui/core/widgetset.h"

namespace ui::web {

std::unique_ptr<ModalBox> ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption,
                                         unsigned flags);

}  // namespace ui::web
