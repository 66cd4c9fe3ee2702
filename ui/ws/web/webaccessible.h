// What the core tells assistive technology (ui/core/accessible.h), as ARIA: a painted control's element
// takes its role and name, and its windowless children (the board's circles) elements of their own over
// their places: buttons named by their titles, pressed while pinned, whose activation is their action;
// native controls their names.
#pragma once

#include <string>
#include <vector>

#include "ui/core/controls.h"
#include "ui/ws/web/webdom.h"

namespace ui::web {

// Names a native control's element as the core names the control; a text field the core gives no name of
// its own is named by the caption of the window it stands in, as a screen reader reads it there.
void NameNativeElement(Element element, const TWinControl& control);

class AccessibleElements {
public:
    AccessibleElements(TWinControl& control, Element element) : control_(control), element_(element) {}
    ~AccessibleElements();
    AccessibleElements(const AccessibleElements&) = delete;
    AccessibleElements& operator=(const AccessibleElements&) = delete;
    // Shows the description as it is now; nothing changes in the page when it is as shown.
    void Update();

private:
    void Clear();
    TWinControl& control_;
    Element element_;
    std::string shown_;  // the description last shown, as one string
    std::vector<Element> children_;
    std::vector<int> actions_;
};

}  // namespace ui::web
