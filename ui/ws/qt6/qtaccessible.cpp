/*
 * Gives Qt's accessibility clients a view of the core's controls, built from each control's
 * AccessibleInfo. Once installed, the factory wraps form windows and our controls' widgets in
 * ControlAccessible, while Qt's own widget classes keep Qt's interfaces. Controls without a widget
 * are served by VirtualAccessible objects that the nearest widget-owning ancestor creates lazily,
 * registers with Qt and caches by control pointer. Changes reach clients through
 * AnnounceAccessibleChange, which updates a widget's name directly or finds the host, creates or
 * fetches the virtual interface and sends the matching events.
 */
#include "ui/ws/qt6/qtaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <map>
#include <vector>

#include "ui/core/forms.h"
#include "ui/ws/qt6/qtwindows.h"

namespace ui::qt {

namespace {

// Any role outside the listed cases falls out of the switch to NoRole.
QAccessible::Role RoleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Frame: return QAccessible::Window;
        case AccessibleRole::Dialog: return QAccessible::Dialog;
        case AccessibleRole::Group: return QAccessible::Grouping;
        case AccessibleRole::Pane: return QAccessible::Pane;
        case AccessibleRole::PushButton: return QAccessible::PushButton;
        case AccessibleRole::Text: return QAccessible::EditableText;
        case AccessibleRole::Label: return QAccessible::StaticText;
        case AccessibleRole::Image: return QAccessible::Graphic;
        case AccessibleRole::StatusBar: return QAccessible::StatusBar;
        case AccessibleRole::PageTabList: return QAccessible::PageTabList;
        case AccessibleRole::PageTab: return QAccessible::PageTab;
    }
    return QAccessible::NoRole;
}

// Only sets flags and never clears any, so it adds to a state the caller has already filled, such
// as the base widget's.
void AddStates(QAccessible::State& state, AccessibleStates states) {
    if (states & asFocusable) state.focusable = true;
    if (states & asFocused) state.focused = true;
    if (states & asPressed) state.pressed = true;
    if (states & asInvisible) state.invisible = true;
    if (states & asUnavailable) state.disabled = true;
    if (states & asReadOnly) state.readOnly = true;
    if (states & asMultiLine) state.multiLine = true;
    if (states & asActive) state.active = true;
    if (states & asDefault) state.defaultButton = true;
}

// The widget that shows `control`: a form's window or a child control's own widget; nullptr for a
// control without one (a graphic control, or a windowed one not shown yet).
QWidget* WidgetOf(const TControl& control) {
    if (!control.IsWindowed()) return nullptr;
    QWidget* widget = ClientWidgetOf(static_cast<const TWinControl*>(&control));
    // For a form, ClientWidgetOf yields its client area, and window() climbs to the top-level
    // window, so a form stands for its whole window.
    return widget && control.InheritsFrom<TForm>() ? widget->window() : widget;
}

// Linear scan of the model's current children; isValid uses it to prove each step of a path still
// belongs to its parent.
bool ListsChild(const TControl& parent, const TControl* child) {
    for (const TControl* c : parent.AccessibleChildren())
        if (c == child) return true;
    return false;
}

class VirtualAccessible;

// A form's window, a form's client area (a filler between the window and its controls) or a control
// that a widget of ours paints.
class ControlAccessible : public QAccessibleWidget {
public:
    // Window defers children to Qt's view of the window's widgets; Client and Control list the
    // model's children plus unclaimed toolkit parts.
    enum class Part { Window, Client, Control };
    ControlAccessible(QWidget* widget, const TWinControl& control, Part part)
            : QAccessibleWidget(widget), control_(control), part_(part) {}
    // Virtual interfaces are registered with Qt, so they are deleted through their ids when the
    // host's interface goes.
    ~ControlAccessible() override {
        for (const auto& entry : virtuals_) QAccessible::deleteAccessibleInterface(entry.second);
    }

    const TWinControl& Control() const { return control_; }
    // The interface of a control below this one that has no widget: `path` leads from a child of this
    // control down to it. Made when first asked for; `created` tells whether it was.
    QAccessibleInterface* Virtual(std::vector<const TControl*> path, bool* created = nullptr) const;

    // Reports invalid while the control is being destroyed, even though its widget still exists.
    bool isValid() const override { return QAccessibleWidget::isValid() && !control_.Destroying(); }
    QAccessible::Role role() const override {
        return part_ == Part::Client ? QAccessible::Client : RoleOf(control_.Accessible().role);
    }
    QString text(QAccessible::Text t) const override {
        // The client filler has empty text of every kind, leaving name and description to the
        // window part.
        if (part_ == Part::Client) return {};
        if (t == QAccessible::Name) return ToQString(control_.Accessible().name);
        if (t == QAccessible::Description) return ToQString(control_.Accessible().description);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Focus and activation are the window system's; the rest is the model's.
        if (part_ != Part::Client) AddStates(state, control_.Accessible().states & ~(asFocused | asActive));
        return state;
    }
    int childCount() const override {
        // The window part counts Qt's children of the window; the other parts count the rebuilt
        // Children list.
        return part_ == Part::Window ? QAccessibleWidget::childCount() : static_cast<int>(Children().size());
    }
    QAccessibleInterface* child(int index) const override {
        if (part_ == Part::Window) return QAccessibleWidget::child(index);
        // The list is rebuilt on every call, so iterating by index costs one full rebuild per
        // child.
        const auto children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<size_t>(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (part_ == Part::Window) return QAccessibleWidget::indexOfChild(child);
        const auto children = Children();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i] == child) return static_cast<int>(i);
        return -1;
    }

private:
    // The model's children, then the toolkit's own parts that stand for no control (a tab bar, a size grip).
    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        // A child with a widget uses that widget's interface; one without gets a single-step
        // virtual path from this control.
        for (const TControl* c : control_.AccessibleChildren()) {
            if (QWidget* w = WidgetOf(*c))
                children.push_back(QAccessible::queryAccessibleInterface(w));
            else
                children.push_back(Virtual({c}));
        }
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // Adds toolkit widgets that map to no control, skipping separate top-level windows.
            if (w && !w->isWindow() && !ControlOf(w))
                if (QAccessibleInterface* part = QAccessible::queryAccessibleInterface(w)) children.push_back(part);
        }
        // Drops any widget for which Qt gave no interface, so indices count only real children.
        std::erase(children, nullptr);
        return children;
    }

    const TWinControl& control_;
    const Part part_;
    // Control pointer to Qt interface id; mutable because Virtual, though const, creates and
    // caches entries.
    mutable std::map<const TControl*, QAccessible::Id> virtuals_;
};

// A control without a widget of its own, inside the nearest control that has one (its host); for
// labels and text, readable through the text interface; with the default action the model names (a
// circle's), through the action interface.
class VirtualAccessible : public QAccessibleInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleActionInterface {
public:
    // The snapshot taken here means the first Announce reports only what changed after creation.
    VirtualAccessible(QWidget* host, std::vector<const TControl*> path) : host_(host), path_(std::move(path)) {
        announced_ = Control().Accessible();
    }
    // A control at this address may stand somewhere else now.
    void SetPath(std::vector<const TControl*> path) { path_ = std::move(path); }
    const TControl& Control() const { return *path_.back(); }

    // Tells Qt's clients what changed since they were last told.
    void Announce() {
        const AccessibleInfo info = Control().Accessible();
        if (info.name != announced_.name) {
            QAccessibleEvent event(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        if (info.description != announced_.description) {
            QAccessibleEvent event(this, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
        // XOR keeps bits that flipped either way; if announced held asFocused|asPressed and now
        // only asPressed is set, the event marks focused as changed.
        if (const AccessibleStates changed = info.states ^ announced_.states) {
            QAccessible::State states;
            AddStates(states, changed);
            QAccessibleStateChangeEvent event(this, states);
            QAccessible::updateAccessibility(&event);
        }
        // A Focus event goes out only when the focused bit is set now and was not before.
        if (info.states & ~announced_.states & asFocused) {
            QAccessibleEvent event(this, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
        // Replaced only after every comparison, so each event compares against the same earlier
        // snapshot.
        announced_ = info;
    }

    bool isValid() const override {
        const ControlAccessible* host = Host();
        if (!host || !host->isValid()) return false;
        // Checked from the host down, so that only controls known to be alive are asked.
        const TControl* parent = &host->Control();
        // The path starts at a child of the host's control, so each element must be listed by the
        // one before it.
        for (const TControl* c : path_) {
            if (!ListsChild(*parent, c)) return false;
            parent = c;
        }
        return !Control().Destroying();
    }
    // Stands on no QObject; Qt reaches it only through the registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        ControlAccessible* host = Host();
        // A single-step path hangs directly under the host; a longer one gets its parent's virtual
        // interface, made on demand.
        if (!host || path_.size() == 1) return host;
        return host->Virtual({path_.begin(), path_.end() - 1});
    }
    int childCount() const override { return static_cast<int>(Control().AccessibleChildren().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto children = Control().AccessibleChildren();
        ControlAccessible* host = Host();
        if (!host || index < 0 || index >= static_cast<int>(children.size())) return nullptr;
        std::vector<const TControl*> path = path_;
        path.push_back(children[static_cast<size_t>(index)]);
        // Asking the host keeps one cached interface per control, whichever route reached it.
        return host->Virtual(std::move(path));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    // Returns the first child whose bounds contain the point; children overlapping later in the
    // list are never reported.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return ToQString(Control().Accessible().name);
        if (t == QAccessible::Description) return ToQString(Control().Accessible().description);
        return {};
    }
    // The text is read only, so writes are ignored.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return ToQRect(Control().Accessible().bounds); }
    QAccessible::Role role() const override { return RoleOf(Control().Accessible().role); }
    QAccessible::State state() const override {
        QAccessible::State state;
        AddStates(state, Control().Accessible().states);
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        const AccessibleInfo info = Control().Accessible();
        // Only labels and text expose the text interface; the action interface appears only when
        // the model names an action.
        if (type == QAccessible::TextInterface &&
            (info.role == AccessibleRole::Label || info.role == AccessibleRole::Text))
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ActionInterface && !info.action.empty())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Action: the one the model names, run by the core once the request has returned.
    QStringList actionNames() const override {
        const std::string action = Control().Accessible().action;
        return action.empty() ? QStringList{} : QStringList{ToQString(action)};
    }
    QString localizedActionName(const QString& name) const override { return name; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // Ignores names other than the model's one action and does nothing while no event sink is set;
    // the const_cast is needed because paths hold const pointers.
    void doAction(const QString& name) override {
        if (SharedContext().events && actionNames().contains(name))
            SharedContext().events->AccessibleActionRequested(*const_cast<TControl*>(&Control()));
    }

    // Text: read only, without a caret or selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = Content();
        // A negative or too large end clamps to the length; for "Hello", (1, -1) gives mid(1, 4),
        // "ello", and a start past the end gives an empty string.
        if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
        return all.mid(startOffset, std::max(0, endOffset - startOffset));
    }
    int characterCount() const override { return static_cast<int>(Content().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One attribute-free run covers the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The text interface reads the model's text field, not its name.
    QString Content() const { return ToQString(Control().Accessible().text); }
    ControlAccessible* Host() const {
        // Looked up on each call; null when the host widget is gone or its interface is not a
        // ControlAccessible.
        return host_ ? dynamic_cast<ControlAccessible*>(QAccessible::queryAccessibleInterface(host_.data())) : nullptr;
    }

    // QPointer turns null once the host widget is deleted, which isValid and window check.
    QPointer<QWidget> host_;
    std::vector<const TControl*> path_;
    AccessibleInfo announced_;
};

QAccessibleInterface* ControlAccessible::Virtual(std::vector<const TControl*> path, bool* created) const {
    const TControl* control = path.back();
    if (created) *created = false;
    if (auto it = virtuals_.find(control); it != virtuals_.end())
        if (auto* known = static_cast<VirtualAccessible*>(QAccessible::accessibleInterface(it->second))) {
            // The path is refreshed because the same control may now sit elsewhere under the host.
            known->SetPath(std::move(path));
            return known;
        }
    auto* made = new VirtualAccessible(widget(), std::move(path));
    virtuals_[control] = QAccessible::registerAccessibleInterface(made);
    if (created) *created = true;
    return made;
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Widgets of Qt's own classes (buttons, text views, tab bars) keep Qt's interfaces.
    if ((className != QLatin1String("QWidget") && className != QLatin1String("QFrame")) || !object ||
        !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* window = dynamic_cast<FormWindow*>(widget))
        return new ControlAccessible(widget, window->Form(), ControlAccessible::Part::Window);
    // Widgets that map to no control fall back to Qt's default handling.
    const TWinControl* control = ControlOf(widget);
    if (!control) return nullptr;
    auto* window = dynamic_cast<FormWindow*>(widget->parentWidget());
    return new ControlAccessible(
        widget, *control,
        window && window->Client() == widget ? ControlAccessible::Part::Client : ControlAccessible::Part::Control);
}

}  // namespace

// Until this runs, ControlAccessible is never made, and so no VirtualAccessible either.
void InstallAccessibility() { QAccessible::installFactory(&Factory); }

void ShowAccessibleName(QWidget& widget, const TControl& control) {
    const AccessibleInfo info = control.Accessible();
    // Compares before setting, so unchanged values are not set again.
    if (widget.accessibleName() != ToQString(info.name)) widget.setAccessibleName(ToQString(info.name));
    if (widget.accessibleDescription() != ToQString(info.description))
        widget.setAccessibleDescription(ToQString(info.description));
}

void AnnounceAccessibleChange(const TControl& control) {
    // A widget's own name and description are Qt's to announce.
    if (QWidget* widget = WidgetOf(control)) return ShowAccessibleName(*widget, control);
    // Skips the work while no accessibility client is active.
    if (!QAccessible::isActive()) return;
    std::vector<const TControl*> path{&control};
    const TWinControl* host = control.Parent();
    while (host && !WidgetOf(*host)) {
        // Prepends each ancestor without a widget, so for form > panel with widget > group > label
        // the path is {group, label} and the host is the panel.
        path.insert(path.begin(), host);
        host = host->Parent();
    }
    // No ancestor has a widget yet, so there is nothing to announce under.
    if (!host) return;
    // Children of a form stand in its client area.
    auto* hostInterface = dynamic_cast<ControlAccessible*>(QAccessible::queryAccessibleInterface(ClientWidgetOf(host)));
    if (!hostInterface) return;
    bool created = false;
    auto* changed = static_cast<VirtualAccessible*>(hostInterface->Virtual(std::move(path), &created));
    // A new interface sends ObjectCreated instead of Announce, since its snapshot was just taken
    // and would show no change.
    if (created) {
        // Clients that have seen the parent learn of the new child.
        QAccessibleEvent event(changed, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&event);
    } else {
        changed->Announce();
    }
}

}  // namespace ui::qt
