// The message box: a modal HTML <dialog> over the page, with the buttons the core asks for, answered by
// a click, a button's access letter, Enter on the focused button (the default one at first) or Esc.
#pragma once

#include <memory>
#include <string>

#include "ui/core/widgetset.h"

namespace ui::web {

std::unique_ptr<ModalBox> ShowMessageBox(TForm* owner, const std::string& text, const std::string& caption,
                                         unsigned flags);

}  // namespace ui::web
