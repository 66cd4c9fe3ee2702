// What the setup components publish to a description: each property is set, stored and read back, starting
// from its declared default; what a class does not publish is refused with its line.
#include <functional>
#include <type_traits>

#include "board_fixture.h"

namespace {

using Read = std::function<std::string(TComponent&)>;

// A value as the rows below spell it: enums and sets by number, references by name, an event by the name of
// the window whose method it calls.
template <class V> std::string Text(const V& v) {
    // bool is tested before the integral branch because bool is itself integral and would
    // otherwise print as 1 or 0. Enums and sets go through int64_t, so Text(akLeft | akTop) yields
    // the same decimal as a stored Anchors value. A string gets single quotes, so an empty one
    // reads ''. A pointer gives its component's Name or nil. Anything else is treated as an event,
    // and its Data() is taken as the component whose method it calls.
    if constexpr (std::is_same_v<V, bool>)
        return v ? "True" : "False";
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
        return std::to_string(static_cast<int64_t>(v));
    else if constexpr (std::is_same_v<V, std::string>)
        return "'" + v + "'";
    else if constexpr (std::is_pointer_v<V>)
        return v ? v->Name() : "nil";
    else
        return v.Assigned() ? static_cast<TComponent*>(v.Data())->Name() : "nil";
}

// Reads a getter or a field of T.
template <class T, class M> Read Of(M T::*member) {
    // std::invoke accepts both a pointer to a getter and a pointer to a data member, so one helper
    // serves both kinds. The static_cast relies on the row naming a class that is T or derived
    // from T, because the component is found by name and cast without a check.
    return [member](TComponent& c) { return Text(std::invoke(member, static_cast<T&>(c))); };
}

// Constraints is a nested object, so its values are read through a lambda rather than through Of.
// Every row using these readers casts to TControl.
Read MinWidth = [](TComponent& c) { return Text(static_cast<TControl&>(c).Constraints().MinWidth); };
Read MaxHeight = [](TComponent& c) { return Text(static_cast<TControl&>(c).Constraints().MaxHeight); };

// One row of the table: a class, one assignment, a reader, and the texts that Text gives before
// and after the assignment.
struct Published {
    // Written into the description after "object Fresh:" and "object Given:".
    const char* cls;
    std::string assignment;  // as the description writes it
    Read read;
    // Compared as Text prints it, for example "nil" for an unset reference or "''" for an empty
    // string.
    std::string byDefault;  // read from a component the description leaves as created
    std::string stored;     // read after the assignment
};

// Expectations for enums and sets are built with Text from the same constants, for example
// Text(alNone) and Text(akLeft | akTop). Only the identity of the value is compared, never a
// number written by hand.
const std::vector<Published>& Table() {
    using B = TBoardImage;
    using H = TBoardHighlight;
    using P = TRadioPanel;
    using S = TSetupSupporter;
    using C = TControl;
    using W = TWinControl;
    // Built once as a function-local static. Some rows show a mapping rather than a copy. Picture
    // = 'photo.bmp' is checked as its size, 300x200. BorderStyle = bsSingle reads back through
    // PanelBorderStyle as bsPanelSingle. Lines.Strings = ('one' '' 'three') keeps the empty entry
    // and ends every line with CR LF. Defaults differ by class: Width is 105 for TBoardImage, 65
    // for TBoardHighlight and 194 for TRadioPanel, and a TRadioPanel starts invisible.
    static const std::vector<Published> table = {
        {"TBoardImage", "Picture = 'photo.bmp'",
         [](TComponent& c) {
             return Text(static_cast<B&>(c).Picture().Width()) + "x" + Text(static_cast<B&>(c).Picture().Height());
         },
         "0x0", "300x200"},
        {"TBoardImage", "Stretch = True", Of(&B::Stretch), "False", "True"},
        {"TBoardImage", "Center = True", Of(&B::Center), "False", "True"},
        {"TBoardImage", "Transparent = True", Of(&B::Transparent), "False", "True"},
        {"TBoardImage", "Scale = False", Of(&B::Scale), "True", "False"},
        {"TBoardImage", "CenterOnForm = False", Of(&B::CenterOnForm), "True", "False"},
        {"TBoardImage", "First = Circle", Of(&B::First), "nil", "Circle"},
        {"TBoardImage", "Menu = Menu1", Of(&B::Menu), "nil", "Menu1"},
        {"TBoardImage", "AutoSize = False", Of(&C::AutoSize), "True", "False"},
        {"TBoardImage", "Align = alBottom", Of(&C::Align), Text(alNone), Text(alBottom)},
        {"TBoardImage", "Anchors = [akRight, akBottom]", Of(&C::Anchors), Text(akLeft | akTop),
         Text(akRight | akBottom)},
        {"TBoardImage", "Constraints.MinWidth = 20", MinWidth, "0", "20"},
        {"TBoardImage", "Enabled = False", Of(&C::Enabled), "True", "False"},
        {"TBoardImage", "ParentShowHint = False", Of(&C::ParentShowHint), "True", "False"},
        {"TBoardImage", "PopupMenu = Popup1", Of(&C::PopupMenu), "nil", "Popup1"},
        {"TBoardImage", "ShowHint = True", Of(&C::ShowHint), "False", "True"},
        {"TBoardImage", "Visible = False", Of(&C::Visible), "True", "False"},
        {"TBoardImage", "OnClick = Notified", Of(&C::OnClick), "nil", "Main"},
        {"TBoardImage", "OnDblClick = Notified", Of(&C::OnDblClick), "nil", "Main"},
        {"TBoardImage", "OnMouseDown = ButtonDown", Of(&C::OnMouseDown), "nil", "Main"},
        {"TBoardImage", "OnMouseMove = MouseMoved", Of(&C::OnMouseMove), "nil", "Main"},
        {"TBoardImage", "OnMouseUp = ButtonUp", Of(&C::OnMouseUp), "nil", "Main"},
        {"TBoardImage", "Left = 150", Of(&C::Left), "0", "150"},
        {"TBoardImage", "Top = 210", Of(&C::Top), "0", "210"},
        {"TBoardImage", "Width = 600", Of(&C::Width), "105", "600"},
        {"TBoardImage", "Height = 288", Of(&C::Height), "105", "288"},
        {"TBoardImage", "Tag = 7", Of(&C::Tag), "0", "7"},

        {"TBoardHighlight", "CreatePopup = False", Of(&H::CreatePopup), "True", "False"},
        {"TBoardHighlight", "HighlightType = htCalibration", Of(&H::HighlightType), Text(htSettings),
         Text(htCalibration)},
        {"TBoardHighlight", "RadioPanel = Panel", Of(&H::RadioPanel), "nil", "Panel"},
        {"TBoardHighlight", "Title = 'J&umper'", Of(&H::Title), "''", "'J&umper'"},
        {"TBoardHighlight", "Align = alLeft", Of(&C::Align), Text(alNone), Text(alLeft)},
        {"TBoardHighlight", "Anchors = [akTop]", Of(&C::Anchors), Text(akLeft | akTop), Text(akTop)},
        {"TBoardHighlight", "Enabled = False", Of(&C::Enabled), "True", "False"},
        {"TBoardHighlight", "Constraints.MaxHeight = 40", MaxHeight, "0", "40"},
        {"TBoardHighlight", "ParentShowHint = False", Of(&C::ParentShowHint), "True", "False"},
        {"TBoardHighlight", "ShowHint = True", Of(&C::ShowHint), "False", "True"},
        {"TBoardHighlight", "Visible = False", Of(&C::Visible), "True", "False"},
        {"TBoardHighlight", "OnClick = Notified", Of(&C::OnClick), "nil", "Main"},
        {"TBoardHighlight", "OnMouseDown = ButtonDown", Of(&C::OnMouseDown), "nil", "Main"},
        {"TBoardHighlight", "OnMouseMove = MouseMoved", Of(&C::OnMouseMove), "nil", "Main"},
        {"TBoardHighlight", "OnMouseUp = ButtonUp", Of(&C::OnMouseUp), "nil", "Main"},
        {"TBoardHighlight", "Left = 479", Of(&C::Left), "0", "479"},
        {"TBoardHighlight", "Top = 48", Of(&C::Top), "0", "48"},
        {"TBoardHighlight", "Width = 121", Of(&C::Width), "65", "121"},
        {"TBoardHighlight", "Height = 193", Of(&C::Height), "65", "193"},
        {"TBoardHighlight", "Tag = 7", Of(&C::Tag), "0", "7"},

        {"TRadioPanel", "Lines.Strings = ('one' '' 'three')",
         [](TComponent& c) { return Text(static_cast<P&>(c).Lines().Text()); }, "''", "'one\r\n\r\nthree\r\n'"},
        {"TRadioPanel", "MemoHeight = 40", Of(&P::MemoHeight), "58", "40"},
        {"TRadioPanel", "FinalAnchors = [akLeft, akTop, akRight, akBottom]", Of(&P::FinalAnchors), Text(akLeft | akTop),
         Text(akLeft | akTop | akRight | akBottom)},
        {"TRadioPanel", "OnActivate = Notified", Of(&P::OnActivate), "nil", "Main"},
        {"TRadioPanel", "OnDeactivate = Notified", Of(&P::OnDeactivate), "nil", "Main"},
        {"TRadioPanel", "RadioEnabled = True", Of(&P::RadioEnabled), "False", "True"},
        {"TRadioPanel", "OnRadioChange = Notified", Of(&P::OnRadioChange), "nil", "Main"},
        {"TRadioPanel", "Visible = True", Of(&C::Visible), "False", "True"},
        {"TRadioPanel", "Align = alTop", Of(&C::Align), Text(alNone), Text(alTop)},
        {"TRadioPanel", "BevelOuter = bvRaised", Of(&P::BevelOuter), Text(bvNone), Text(bvRaised)},
        {"TRadioPanel", "BevelInner = bvLowered", Of(&P::BevelInner), Text(bvNone), Text(bvLowered)},
        {"TRadioPanel", "BevelWidth = 2", Of(&P::BevelWidth), "1", "2"},
        {"TRadioPanel", "BorderWidth = 3", Of(&P::BorderWidth), "0", "3"},
        {"TRadioPanel", "BorderStyle = bsSingle", Of(&P::PanelBorderStyle), Text(bsPanelNone), Text(bsPanelSingle)},
        {"TRadioPanel", "Color = clRed", Of(&C::Color), Text(clBtnFace), Text(clRed)},
        {"TRadioPanel", "ParentColor = True", Of(&C::ParentColor), "False", "True"},
        {"TRadioPanel", "ParentFont = False", Of(&C::ParentFont), "True", "False"},
        {"TRadioPanel", "FullRepaint = False", Of(&P::FullRepaint), "True", "False"},
        {"TRadioPanel", "TabStop = True", Of(&W::TabStop), "False", "True"},
        {"TRadioPanel", "BiDiMode = bdRightToLeft", Of(&C::BiDiMode), Text(bdLeftToRight), Text(bdRightToLeft)},
        {"TRadioPanel", "Constraints.MinWidth = 50", MinWidth, "0", "50"},
        {"TRadioPanel", "Ctl3D = False", Of(&W::Ctl3D), "True", "False"},
        {"TRadioPanel", "Enabled = False", Of(&C::Enabled), "True", "False"},
        {"TRadioPanel", "ParentBiDiMode = False", Of(&C::ParentBiDiMode), "True", "False"},
        {"TRadioPanel", "ParentCtl3D = False", Of(&W::ParentCtl3D), "True", "False"},
        {"TRadioPanel", "ParentShowHint = False", Of(&C::ParentShowHint), "True", "False"},
        {"TRadioPanel", "PopupMenu = Popup1", Of(&C::PopupMenu), "nil", "Popup1"},
        {"TRadioPanel", "ShowHint = True", Of(&C::ShowHint), "False", "True"},
        // Fresh comes second, after Panel; Given, asking to come first, moves it to third.
        {"TRadioPanel", "TabOrder = 0", Of(&W::TabOrder), "2", "0"},
        {"TRadioPanel", "OnCanResize = CanResize", Of(&C::OnCanResize), "nil", "Main"},
        {"TRadioPanel", "OnClick = Notified", Of(&C::OnClick), "nil", "Main"},
        {"TRadioPanel", "OnConstrainedResize = ConstrainedResize", Of(&C::OnConstrainedResize), "nil", "Main"},
        {"TRadioPanel", "OnDblClick = Notified", Of(&C::OnDblClick), "nil", "Main"},
        {"TRadioPanel", "OnEnter = Notified", Of(&W::OnEnter), "nil", "Main"},
        {"TRadioPanel", "OnExit = Notified", Of(&W::OnExit), "nil", "Main"},
        {"TRadioPanel", "OnMouseDown = ButtonDown", Of(&C::OnMouseDown), "nil", "Main"},
        {"TRadioPanel", "OnMouseMove = MouseMoved", Of(&C::OnMouseMove), "nil", "Main"},
        {"TRadioPanel", "OnMouseUp = ButtonUp", Of(&C::OnMouseUp), "nil", "Main"},
        {"TRadioPanel", "OnResize = Notified", Of(&C::OnResize), "nil", "Main"},
        {"TRadioPanel", "Left = 671", Of(&C::Left), "0", "671"},
        {"TRadioPanel", "Top = 504", Of(&C::Top), "0", "504"},
        {"TRadioPanel", "Width = 241", Of(&C::Width), "194", "241"},
        {"TRadioPanel", "Height = 9", Of(&C::Height), "100", "9"},
        {"TRadioPanel", "Tag = 7", Of(&C::Tag), "0", "7"},

        {"TSetupSupporter", "CompanyName = 'NORVEL'", Of(&S::CompanyName), "''", "'NORVEL'"},
        {"TSetupSupporter", "CardNameA = 'TESSARO'", Of(&S::CardNameA), "''", "'TESSARO'"},
        {"TSetupSupporter", "CardNameB = 'TESSARO B'", Of(&S::CardNameB), "''", "'TESSARO B'"},
        {"TSetupSupporter", "UseCardNameB = True", Of(&S::UseCardNameB), "False", "True"},
        {"TSetupSupporter", "CallHow = 'at any time,'", Of(&S::CallHow), "''", "'at any time,'"},
        {"TSetupSupporter", "MultiPort = True", Of(&S::MultiPort), "False", "True"},
        {"TSetupSupporter", "Channels = 1", Of(&S::Channels), "8", "1"},
        // Declared False, but a new supporter starts with True.
        {"TSetupSupporter", "ChangeButtons = False", Of(&S::ChangeButtons), "True", "False"},
        {"TSetupSupporter", "bSeries = False", Of(&S::bSeries), "True", "False"},
        {"TSetupSupporter", "OnBeginCalib = Notified", Of(&S::OnBeginCalib), "nil", "Main"},
        {"TSetupSupporter", "OnGetCardString = CardString", Of(&S::OnGetCardString), "nil", "Main"},
        {"TSetupSupporter", "OnGetCalibString = CalibString", Of(&S::OnGetCalibString), "nil", "Main"},
        {"TSetupSupporter", "OnStopButtonClick = Notified", Of(&S::OnStopButtonClick), "nil", "Main"},
        {"TSetupSupporter", "OnStartButtonClick = Notified", Of(&S::OnStartButtonClick), "nil", "Main"},
        {"TSetupSupporter", "Tag = 7", Of(&TComponent::Tag), "0", "7"},
    };
    return table;
}

// A component as created (Fresh) and one with a single assignment (Given), after the components that
// references name. The assignment stands on line 19 of the window's description.
std::string Body(const std::string& cls, const std::string& assignment) {
    // Menu1, Popup1, Circle and Panel come before Fresh and Given. That way every reference a row
    // assigns (Menu, PopupMenu, First, RadioPanel) names a component already declared. The
    // assignment is the twelfth line of this text, so kAssignmentLine of 19 holds only if the
    // description Load reads places seven lines ahead of it.
    return R"(  object Menu1: TMainMenu
  end
  object Popup1: TPopupMenu
  end
  object Circle: TBoardHighlight
  end
  object Panel: TRadioPanel
  end
  object Fresh: )" +
           cls + "\n  end\n  object Given: " + cls + "\n    " + assignment + "\n  end\n";
}
constexpr int kAssignmentLine = 19;

class PublishedTest : public BoardTest {};

}  // namespace

// Each row is loaded on its own. A read error is reported as a failure naming the row, and the row
// is skipped without reaching form->Free(). Fresh must hold the declared default and Given the
// assigned value, both read through the same reader.
TEST_F(PublishedTest, EveryPublishedPropertyStartsAtItsDefaultAndKeepsWhatTheDescriptionSets) {
    for (const Published& p : Table()) {
        try {
            Load(Body(p.cls, p.assignment));
        } catch (const EReadError& e) {
            ADD_FAILURE() << p.cls << " " << p.assignment << ": " << e.what();
            continue;
        }
        // FindComponent's result is used without a check because Body always declares both Fresh
        // and Given, and Load has succeeded.
        EXPECT_EQ(p.read(*form->FindComponent("Fresh")), p.byDefault) << p.cls << " " << p.assignment;
        EXPECT_EQ(p.read(*form->FindComponent("Given")), p.stored) << p.cls << " " << p.assignment;
        // Freed before the next row loads its own description.
        form->Free();
    }
}

// The same Body is used, so a refused assignment is reported at kAssignmentLine. The message names
// the class and the property as written, including a dotted one such as Font.Name.
TEST_F(PublishedTest, APropertyTheClassDoesNotPublishIsRefusedWithItsLine) {
    const struct {
        const char* cls;
        const char* assignment;
        const char* property;
    } cases[] = {
        {"TRadioPanel", "Anchors = [akLeft, akTop]", "Anchors"},
        {"TRadioPanel", "Caption = 'RS232Panel'", "Caption"},
        {"TRadioPanel", "AutoSize = True", "AutoSize"},
        {"TRadioPanel", "Font.Name = 'Arial'", "Font.Name"},
        {"TBoardImage", "Caption = 'Board'", "Caption"},
        {"TBoardImage", "Color = clRed", "Color"},
        {"TBoardImage", "BevelOuter = bvNone", "BevelOuter"},
        {"TBoardImage", "TabOrder = 0", "TabOrder"},
        {"TBoardImage", "Ctl3D = False", "Ctl3D"},
        {"TBoardImage", "OnEnter = Notified", "OnEnter"},
        {"TBoardHighlight", "Color = clRed", "Color"},
        {"TBoardHighlight", "PopupMenu = Popup1", "PopupMenu"},
        {"TBoardHighlight", "OnDblClick = Notified", "OnDblClick"},
        {"TBoardHighlight", "BiDiMode = bdRightToLeft", "BiDiMode"},
    };
    // An accepted assignment counts as a failure. Either way the form must be left without
    // components, and it is freed before the next case.
    for (const auto& c : cases) {
        try {
            Load(Body(c.cls, c.assignment));
            ADD_FAILURE() << "accepted: " << c.cls << " " << c.assignment;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), kAssignmentLine) << c.assignment;
            EXPECT_NE(std::string(e.what()).find(std::string(c.cls) + " has no property '" + c.property + "'"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(form->ComponentCount(), 0) << c.cls << " " << c.assignment;
        form->Free();
    }
}

// Circle sits at 10,20 inside the Board at its default 65 x 65 size, so its centre is 32,32 in its
// own coordinates. The Board click at 200,150 lies outside the circle's span of 10..74 by 20..84,
// so it reaches the Board, not the Circle.
TEST_F(PublishedTest, MouseEventsBoundByTheDescriptionAreRaisedOnTheCircleAndTheBoard) {
    Load(R"(  object Board: TBoardImage
    AutoSize = False
    Width = 300
    Height = 200
    Picture = 'photo.bmp'
    OnClick = Notified
    OnMouseDown = ButtonDown
    OnMouseMove = MouseMoved
    OnMouseUp = ButtonUp
    object Circle: TBoardHighlight
      Left = 10
      Top = 20
      CreatePopup = False
      OnClick = Notified
      OnMouseDown = ButtonDown
      OnMouseMove = MouseMoved
      OnMouseUp = ButtonUp
    end
  end
)");
    // The clicks are made only after the form is shown and painted. Both target screen points:
    // CentreOf for the circle, and ClientToScreen for a point on the board.
    ShowAndPaint();
    desktop->Click(CentreOf(Get("Circle")));
    desktop->Click(Get<TBoardImage>("Board")->ClientToScreen({200, 150}));
    // Each click logs, in order, a move, a button down, a button up and then the click
    // notification. Every entry carries the clicked control's name and its own coordinates.
    EXPECT_EQ(form->Log,
              (std::vector<std::string>{"MouseMoved Circle 32,32", "ButtonDown Circle 32,32", "ButtonUp Circle 32,32",
                                        "Notified Circle", "MouseMoved Board 200,150", "ButtonDown Board 200,150",
                                        "ButtonUp Board 200,150", "Notified Board"}));
}
