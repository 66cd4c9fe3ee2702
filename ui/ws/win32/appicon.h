// The resource identifier of the program's icon, which every window of this widgetset shows. A macro:
// the program's resource script includes this header too.
#pragma once

#define UI_APP_ICON 1
