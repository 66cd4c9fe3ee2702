// A child id as the Windows accessibility interface takes it: a VARIANT of type VT_I4, CHILDID_SELF for
// the object itself, else the child's place from 1.
#pragma once

#include "ui/ws/win32/windowsapi.h"

#include <oaidl.h>

namespace ui::win32 {

inline VARIANT ChildId(LONG id) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

}  // namespace ui::win32
