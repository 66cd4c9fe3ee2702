/*
 * Reads text descriptions into a TTestForm, using a registry of the standard classes, and checks
 * what they build. One test reads a nested form and checks property values, parents, owners, a
 * menu referenced before it is declared, and handlers bound by name. The other feeds one malformed
 * description after another to the same form. Each must raise an EReadError that carries the
 * offending line both in Line() and in its message. After every refusal the form must hold no
 * components and no controls; the loop relies on this, since every case reuses one form.
 */
#include <gtest/gtest.h>

#include "desktop.h"
#include "ui/core/extctrls.h"
#include "ui/stream/reader.h"
#include "ui/stream/standard_classes.h"

using namespace ui;

namespace {

// PublishMethod makes "Clicked" a handler name that a description's OnClick can use. PublishField
// lets the reader store the component named Panel1 into that field.
class TTestForm : public TForm, public TPublished {
    UI_CLASS(TTestForm, TForm)
public:
    explicit TTestForm(TComponent* owner) : TForm(owner) {
        // clang-format off
        PublishMethod("Clicked", [this](TObject*) { ++clicks; }, this);
        // clang-format on
        PublishField("Panel1", Panel1);
    }
    TPanel* Panel1 = nullptr;
    // Counts calls to Clicked from every control or menu item bound to it.
    int clicks = 0;
};

// The registry is built once, on first use, as a function-local static, and every test shares it.
const ClassRegistry& Registry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterStandardClasses(reg);
        return reg;
    }();
    return r;
}

class ReaderTest : public DesktopTest {
protected:
    // Created with the application object as its owner, afresh for each test.
    TTestForm* form = new TTestForm(app.get());
};

}  // namespace

TEST_F(ReaderTest, BuildsComponentsInOrderAndResolvesReferencesAndHandlersAtTheEnd) {
    ReadDescription(*form, R"(object Form1: TTestForm
  Caption = 'It''s a '#13#10'test' +
    ' window'
  Menu = Menu1            // declared further down
  Font.Charset = ANSI_CHARSET
  PixelsPerInch = 120
  TextHeight = 16
  object Panel1: TPanel
    Left = -5
    Anchors = [akLeft, akBottom]
    Font.Style = [fsBold]
    PopupMenu = Popup1
    object Inner: TPanel
      OnClick = Clicked
    end
  end
  object Popup1: TPopupMenu
    object Copy1: TMenuItem
      Caption = '&Copy'
    end
  end
  object Menu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = '&Exit'
        OnClick = Clicked
      end
    end
  end
end)",
                    Registry());
    EXPECT_EQ(form->Name(), "Form1");
    // The caption shows the string rules. A doubled quote is one quote, #13#10 inserts CR and LF,
    // and + joins the literal on the next line.
    EXPECT_EQ(form->Caption(), "It's a \r\ntest window");
    EXPECT_EQ(form->Font().Charset, ANSI_CHARSET);
    EXPECT_EQ(form->PixelsPerInch(), 120);
    EXPECT_EQ(form->TextHeight(), 16);
    ASSERT_NE(form->Panel1, nullptr);
    EXPECT_EQ(form->Panel1->Left(), -5);
    EXPECT_EQ(form->Panel1->Anchors(), akLeft | akBottom);
    EXPECT_TRUE(form->Panel1->Font().Bold());
    EXPECT_EQ(form->Panel1->Parent(), form);
    ASSERT_NE(form->Panel1->PopupMenu(), nullptr);
    EXPECT_EQ(form->Panel1->PopupMenu()->Items()->Items(0)->Caption(), "&Copy");
    auto* inner = As<TPanel>(form->FindComponent("Inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Parent(), form->Panel1);
    // Inner's parent is the panel it is nested in, but its owner is the form, which is why
    // FindComponent on the form finds it.
    EXPECT_EQ(inner->Owner(), form);
    ASSERT_NE(form->Menu(), nullptr);
    EXPECT_EQ(form->Menu()->Items()->Items(0)->Items(0)->Caption(), "&Exit");
    inner->Click();
    form->Menu()->Items()->Items(0)->Items(0)->Click();
    // Inner and Exit1 are both bound with OnClick = Clicked and call the same published method, so
    // two clicks give 2.
    EXPECT_EQ(form->clicks, 2);
    EXPECT_FALSE(inner->Loading());
}

TEST_F(ReaderTest, AMistakeNamesItsLineAndLeavesNoComponentBehind) {
    struct Case {
        std::string text;
        int line;
        const char* says;
    };
    std::string deep = "object F: TTestForm\n";
    for (int i = 0; i < 3000; ++i) deep += "object P" + std::to_string(i) + ": TPanel\n";
    const Case cases[] = {
        {"object F: TTestForm\n  object P: TNoSuchClass\n  end\nend", 2, "unknown class 'TNoSuchClass'"},
        {"object F: TTestForm\n  object P: TPanel\n    Colour = clRed\n  end\nend", 3, "no property 'Colour'"},
        {"object F: TTestForm\n  WindowState = wsHuge\nend", 2, "unknown value 'wsHuge'"},
        {"object F: TTestForm\n  object P: TPanel\n  end\n  Menu = NoMenu\nend", 4, "no component named 'NoMenu'"},
        {"object F: TTestForm\n  object P: TPanel\n  end\n  Menu = P\nend", 4, "not a TMainMenu"},
        {"object F: TTestForm\n  object P: TPanel\n    OnClick = Missing\n  end\nend", 3, "no handler named 'Missing'"},
        {"object F: TTestForm\n  object P: TPanel\n  end\n  object p: TPanel\n  end\nend", 4, "already exists"},
        {"object F: TTestForm\n  Caption = 'open\nend", 2, "unterminated string"},
        {"object F: TTestForm\n  object P: TPanel\n", 3, "'end' expected"},
        {"object F: TTestForm\n  Left = 'ten'\nend", 2, "a number expected"},
        {"object F: TTestForm\n  Anchors = [akLeft, akMiddle]\nend", 2, "unknown set member 'akMiddle'"},
        {"object F: TForm\nend", 1, "not of a TTestForm"},
        {"object F: TTestForm\n  object Panel1: TMainMenu\n  end\nend", 2, "cannot hold a TMainMenu"},
        {"object F: TTestForm\n  object I: TMenuItem\n  end\nend", 2, "must stand in a menu"},
        {"object F: TTestForm\nend\nend", 3, "text after the final 'end'"},
        {deep, 66, "nested more than 64 deep"},
        // The menu is set on the window before the handler is found missing; taken away again, the
        // window must not keep it.
        {"object F: TTestForm\n  Menu = M\n  object M: TMainMenu\n  end\n  object P: TPanel\n    OnClick = Missing\n  "
         "end\nend",
         6, "no handler named 'Missing'"},
        {"object F: TTestForm\n  Left = 40000\nend", 2, "40000 is out of range (-32768 to 32767)"},
        {"object F: TTestForm\n  ClientWidth = 2147483647\nend", 2, "out of range (0 to 32767)"},
        {"object F: TTestForm\n  object P: TPanel\n    Width = -1\n  end\nend", 3, "out of range (0 to 32767)"},
        {"object F: TTestForm\n  Font.Size = 2147483647\nend", 2, "out of range (-1000 to 1000)"},
        {"object F: TTestForm\n  Tag = $FFFFFFFF\nend", 2, "4294967295 is out of range"},
        {"object F: TTestForm\n  object M: TMainMenu\n    object I: TMenuItem\n      ShortCut = 65536\n    end\n  "
         "end\nend",
         4, "65536 is out of range (0 to 65535)"},
        // Its handlers would find the field empty.
        {"object F: TTestForm\n  object P: TPanel\n  end\nend", 1,
         "makes no component 'Panel1', which TTestForm needs"},
    };
    // Every case must throw, and its line must appear both in Line() and as "line N" in the
    // message. The component and control counts are checked after every case, so a leftover
    // component is caught before the next case reuses the form.
    for (const Case& c : cases) {
        try {
            ReadDescription(*form, c.text, Registry());
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos) << e.what();
        }
        EXPECT_EQ(form->ComponentCount(), 0) << c.text;
        EXPECT_EQ(form->ControlCount(), 0) << c.text;
    }
}
