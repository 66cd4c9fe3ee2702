// The page's mouse and clicks into the core, as the desktops report them.
#pragma once

namespace ui::web {

// Listens on the desktop element, once.
void ListenToInput();

}  // namespace ui::web
