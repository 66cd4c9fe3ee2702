// The Qt widgets the model's controls get, on Qt's offscreen platform: which widget each kind of control
// becomes, and the scroll bars a memo shows.
#include <gtest/gtest.h>

#include <QApplication>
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

class QtControlsTest : public NativeFormTest {
protected:
    QtControlsTest() : NativeFormTest(Create()) {}
    static std::unique_ptr<WidgetSet> Create() {
        static int argc = 1;
        static char name[] = "qt_unit_tests";
        static char* argv[] = {name, nullptr};
        return CreateQtWidgetSet(argc, argv);
    }
};

}  // namespace

TEST_F(QtControlsTest, AKindWithoutAFactoryOfItsOwnTakesItsBaseClassesOrIsPainted) {
    auto* button = Add<TButton>(Bounds(8, 8, 75, 25));
    auto* command = Add<TCommandButton>(Bounds(90, 8, 75, 25));
    auto* gauge = Add<TGauge>(Bounds(170, 8, 75, 25));
    form->Show();
    EXPECT_NE(qobject_cast<QPushButton*>(ClientWidgetOf(button)), nullptr);
    EXPECT_NE(qobject_cast<QPushButton*>(ClientWidgetOf(command)), nullptr);
    EXPECT_NE(dynamic_cast<qt::PaintedWidget*>(ClientWidgetOf(gauge)), nullptr);
}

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
