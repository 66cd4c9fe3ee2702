// The keys a window hands the core: those the focused element leaves, and Tab and Shift+Tab, whose order
// is the model's.
#pragma once

namespace ui::web {

// Listens on the page, once.
void ListenToKeys();

}  // namespace ui::web
