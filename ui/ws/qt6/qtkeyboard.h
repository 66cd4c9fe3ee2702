// The keys a form's window hands the core.
#pragma once

#include <memory>

class QApplication;
class QObject;

namespace ui::qt {

// Ctrl with a letter or a digit and the function keys (OfferedBeforeNativeControls) reach the core before
// the focused widget of one of our windows, which has them only when the core leaves them: the filter,
// installed on the application, that does so for as long as it is kept.
std::unique_ptr<QObject> OfferKeysBeforeWidgets(QApplication& app);

}  // namespace ui::qt
