// The Qt widgets the model's controls get, on Qt's offscreen platform: which widget each kind of control
// becomes, the scroll bars a memo shows, and a menu entry's shortcut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "native_cases.h"
#include "ui/core/forms.h"
#include "ui/ws/qt6/qtwidgetset.h"
#include "ui/ws/qt6/qtwindows.h"

using namespace ui;
using qt::ClientWidgetOf;

namespace {

// Each test runs against the widget set that Create makes.
class QtControlsTest : public NativeFormTest {
protected:
    QtControlsTest() : NativeFormTest(Create()) {}
    // argc and argv are static so they stay valid after Create returns, for as long as the widget
    // set may hold on to them. argv ends in a null entry, as a C argument vector does.
    static std::unique_ptr<WidgetSet> Create() {
        static int argc = 1;
        static char name[] = "qt_unit_tests";
        static char* argv[] = {name, nullptr};
        return CreateQtWidgetSet(argc, argv);
    }
};

}  // namespace

// TCommandButton must come out a QPushButton just as TButton does, and TGauge a qt::PaintedWidget.
// The widgets are checked only after form->Show().
TEST_F(QtControlsTest, AKindWithoutAFactoryOfItsOwnTakesItsBaseClassesOrIsPainted) {
    auto* button = Add<TButton>(Bounds(8, 8, 75, 25));
    auto* command = Add<TCommandButton>(Bounds(90, 8, 75, 25));
    auto* gauge = Add<TGauge>(Bounds(170, 8, 75, 25));
    form->Show();
    EXPECT_NE(qobject_cast<QPushButton*>(ClientWidgetOf(button)), nullptr);
    EXPECT_NE(qobject_cast<QPushButton*>(ClientWidgetOf(command)), nullptr);
    EXPECT_NE(dynamic_cast<qt::PaintedWidget*>(ClientWidgetOf(gauge)), nullptr);
}

// Each case from AddMemoForEachCase pairs a requested style and whether the text fits with the
// scroll bars expected. Visibility is read only after Show and ProcessMessages have both run.
TEST_F(QtControlsTest, AMemoShowsTheScrollBarsItAsksForWhetherOrNotTheTextFitsAndNoOthers) {
    form->SetWidth(500);
    const auto memos = AddMemoForEachCase(*form);
    form->Show();
    app.ProcessMessages();
    for (const auto& [c, memo] : memos) {
        SCOPED_TRACE(testing::Message() << "style " << int{c->style} << (c->textFits ? ", text fits" : ""));
        auto* edit = qobject_cast<QPlainTextEdit*>(ClientWidgetOf(memo));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->verticalScrollBar()->isVisible(), c->vertical);
        EXPECT_EQ(edit->horizontalScrollBar()->isVisible(), c->horizontal);
    }
}

TEST_F(QtControlsTest, AMenuEntryShowsItsShortCutAndItsKeyReachesTheCoreBeforeTheFocusedWidget) {
    int saves = 0;
    AddSaveMenu(*form, saves);
    auto* memo = Add<TMemo>(Bounds(8, 8, 200, 100));
    memo->Lines().Add("one");
    form->Show();
    app.ProcessMessages();

    // The menu bar belongs to the top-level FormWindow, not to the form's client widget.
    // AddSaveMenu must give exactly one group holding one entry.
    auto* window = dynamic_cast<qt::FormWindow*>(ClientWidgetOf(form)->window());
    ASSERT_NE(window, nullptr);
    const QList<QAction*> groups = window->MenuBar()->actions();
    ASSERT_EQ(groups.size(), 1);
    const QList<QAction*> entries = groups[0]->menu()->actions();
    ASSERT_EQ(entries.size(), 1);
    // The shortcut is shown by appending it to the entry's text after a tab.
    EXPECT_EQ(entries[0]->text(), "&Save\tCtrl+S");
    EXPECT_TRUE(entries[0]->shortcut().isEmpty());  // the core takes the key, never Qt's shortcut map

    auto* edit = qobject_cast<QPlainTextEdit*>(ClientWidgetOf(memo));
    ASSERT_NE(edit, nullptr);
    // Focus moves to the memo first, so the keys below go to its QPlainTextEdit. Ctrl+S must still
    // reach the menu before the edit handles it.
    app.FocusControl(memo);
    ASSERT_EQ(window->focusWidget(), edit);
    // Each press sends a Ctrl-modified key straight to the edit. It then processes pending
    // messages before the counts are checked.
    auto press = [&](Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(edit, &e);
        app.ProcessMessages();
    };
    press(Qt::Key_S);
    EXPECT_EQ(saves, 1);
    press(Qt::Key_A);  // no entry's: the text box selects its text
    EXPECT_EQ(saves, 1);
    // Ctrl+A reaching the edit selects everything. QTextDocument::characterCount includes the
    // final paragraph separator, so the selection ends one before that count.
    EXPECT_EQ(edit->textCursor().selectionStart(), 0);
    EXPECT_EQ(edit->textCursor().selectionEnd(), edit->document()->characterCount() - 1);
}
