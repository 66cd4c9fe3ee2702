/*
 * Describes the four setup control classes to a ClassRegistry. Each entry gives the class, a
 * factory that builds it on an owner, and its own properties, each with a loader that applies the
 * read value. Every entry except the supporter's also lists the inherited properties it exposes.
 * Simple values go through the class's setter, or for the supporter straight into its public
 * fields. Every property, and many base properties, carry a Means text saying what it does on
 * screen. RegisterSetupControls adds the supporter, the board, its circles and their panels, in
 * that order.
 */
#include "setupctrls/registration.h"

#include "setupctrls/boardimage.h"
#include "setupctrls/highlight.h"
#include "setupctrls/supporter.h"

namespace setupctrls {

// The property tables are laid out by hand: a property a line, its values beside it.
// clang-format off
namespace {

// Picture is the one property with a raw loader: LoadPicture decodes the read value straight into
// the board's own picture. First and Menu are references typed by the class they point to, so
// their setters receive a circle and a main menu. In the base list, entries in braces carry a
// meaning and bare names carry none, so Top and Height lean on the texts given with Left and
// Width.
void RegisterBoardImage(ClassRegistry& r) {
    using B = TBoardImage;
    // The factory builds the board on whichever owner the registry passes in; the braces that
    // follow hold the board's own properties.
    r.Add({TBoardImage::StaticClass(),
           [](TComponent* owner) -> TComponent* { return new TBoardImage(owner); },
           {
               Prop<B>("Picture", PictureType(), [](B& b, const Value& v, LoadContext&) { LoadPicture(v, b.Picture()); })
                   .Means("the board's photograph, drawn at its own size from the board's top-left corner"),
               BoolProp<B>("Stretch", [](B& b, bool on) { b.SetStretch(on); }).Means("the photograph fills the board"),
               BoolProp<B>("Center", [](B& b, bool on) { b.SetCenter(on); }).Means("the photograph stands in the middle of the board"),
               BoolProp<B>("Transparent", [](B& b, bool on) { b.SetTransparent(on); })
                   .Means("the photograph's transparent parts show the window beneath"),
               BoolProp<B>("Scale", [](B& b, bool on) { b.SetScale(on); }).Means("kept; nothing on screen depends on it"),
               BoolProp<B>("CenterOnForm", [](B& b, bool on) { b.SetCenterOnForm(on); })
                   .Means("True (the default): the board stays in the middle of the main window whenever either changes size"),
               ReferenceProp<B, TBoardHighlight>("First", [](B& b, TBoardHighlight* h) { b.SetFirst(h); })
                   .Means("the circle whose popup the help window's Start button opens and pins"),
               ReferenceProp<B, TMainMenu>("Menu", [](B& b, TMainMenu* m) { b.SetMenu(m); })
                   .Means("the main menu in which its circles list themselves, each under the group of its kind"),
           },
           std::vector<BaseProperty>{{"Left", "where the description places the board; with CenterOnForm it then centres itself"},
                                    "Top", {"Width", "the board's size; with AutoSize (the default) the photograph's"},
                                    "Height", "Tag", "AutoSize", "Align", "Anchors", "Constraints",
                                    "Enabled", "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick",
                                    "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"}});
}

// HighlightType is read by name through the table, and each of the three written names maps to its
// THighlightType value. The popup size in RadioPanel's meaning follows ShowPopup: without a panel
// the popup is set to 194 x 141, which already passes the 194 x 122 minimum and so stays. Its
// top-left goes to the board's left and to the board's top plus its height plus 38. So a board at
// (100, 50) that is 300 high opens the popup at (100, 388) on the main window's monitor, before
// the work-area clamp.
void RegisterHighlight(ClassRegistry& r) {
    using H = TBoardHighlight;
    r.Add({TBoardHighlight::StaticClass(),
           [](TComponent* owner) -> TComponent* { return new TBoardHighlight(owner); },
           {
               BoolProp<H>("CreatePopup", [](H& h, bool on) { h.SetCreatePopup(on); })
                   .Means("True (the default): hovering the circle opens its popup"),
               EnumProp<H, THighlightType>("HighlightType",
                                           {{"htOptions", htOptions}, {"htSettings", htSettings}, {"htCalibration", htCalibration}},
                                           [](H& h, THighlightType t) { h.SetHighlightType(t); })
                   .Means("the circle's colour and menu: htOptions blue, listed in the Options menu (information); "
                          "htSettings yellow, in the Settings menu (jumpers and switches; the default); "
                          "htCalibration red, in the Calibration menu (runs on the card)"),
               ReferenceProp<H, TRadioPanel>("RadioPanel", [](H& h, TRadioPanel* p) { h.SetRadioPanel(p); })
                   .Means("the panel its popup shows, placed and sized by the panel; without one the popup is 194 x 141, "
                          "at the board's left edge 38 below it; a panel another circle (not a twin) has is refused"),
               StringProp<H>("Title", [](H& h, const std::string& t) { h.SetTitle(t); })
                   .Means("its popup's caption and its entry in its kind's menu; circles of one kind and Title are "
                          "twins: one entry, one popup, lit together"),
           },
           std::vector<BaseProperty>{{"Left", "the circle's left edge on the board's photograph, in its pixels"},
                                    {"Top", "the circle's top edge on the board's photograph, in its pixels"},
                                    {"Width", "the circle's box, 65 x 65 unless Width and Height say otherwise"}, "Height", "Tag", "Align", "Anchors", "Enabled", "Constraints",
                                    "ParentShowHint", "ShowHint", "Visible", "OnClick", "OnMouseDown", "OnMouseMove",
                                    "OnMouseUp"}});
}

// The sizes described here follow ShowPopup. A panel 250 high with MemoHeight 58 gives an inner
// height of 250 + 32 + 58 + 19 = 359, and a popup whose outer width comes out below 194 is widened
// to 194. Left and Top are shifted by the board's move from its designed place: a panel at Left
// 300, on a board designed at 100 but now at 160, opens the popup 360 from the monitor's left.
void RegisterRadioPanel(ClassRegistry& r) {
    using P = TRadioPanel;
    // Lines.Strings sets the panel's lines, which ShowPopup copies into the popup's memo;
    // FinalAnchors builds its set from the named flags as bits and casts the result to TAnchors.
    r.Add({TRadioPanel::StaticClass(),
           [](TComponent* owner) -> TComponent* { return new TRadioPanel(owner); },
           {
               StringsProp<P>("Lines.Strings", [](P& p, const std::vector<std::string>& l) { p.Lines().SetLines(l); })
                   .Means("the text of the read-only memo under the panel in its popup"),
               IntegerProp<P>("MemoHeight", kExtentRange, [](P& p, int h) { p.SetMemoHeight(h); })
                   .Means("the height of that memo, 58 by default; it grows with the popup"),
               SetProp<P>("FinalAnchors", {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}},
                          [](P& p, uint32_t a) { p.SetFinalAnchors(static_cast<TAnchors>(a)); })
                   .Means("the popup's edges the panel follows when the popup is enlarged, [akLeft, akTop] by default"),
               BoolProp<P>("RadioEnabled", [](P& p, bool on) { p.SetRadioEnabled(on); })
                   .Means("kept for the window's code; nothing on screen depends on it"),
               EventProp<P>("OnActivate", [](P& p, const TNotifyEvent& e) { p.OnActivate = e; })
                   .Means("called when its popup becomes the active window"),
               EventProp<P>("OnDeactivate", [](P& p, const TNotifyEvent& e) { p.OnDeactivate = e; })
                   .Means("called when its popup stops being the active window"),
               EventProp<P>("OnRadioChange", [](P& p, const TNotifyEvent& e) { p.OnRadioChange = e; })
                   .Means("kept for the window's code; never called"),
           },
           // Not Anchors: the panel is anchored left and top on the main window and by FinalAnchors in its popup.
           std::vector<BaseProperty>{{"Left", "where its popup opens: the popup's top-left corner on the main window's "
                                              "monitor, moved as far as the board has moved from where the description "
                                              "places it, and kept inside the monitor's work area"},
                                    {"Top", "as Left, downwards"},
                                    {"Width", "its popup's inner width (the popup is at least 194 x 122)"},
                                    {"Height", "the panel's height at the top of its popup, whose inner height is "
                                               "Height + 32 + MemoHeight + 19 (buttons, memo, status bar)"},
                                    "Tag", "Visible", "Align", "BevelOuter", "BevelInner",
                                    "BevelWidth", "BorderWidth", "BorderStyle", "Color", "ParentColor", "ParentFont",
                                    "FullRepaint", "TabStop", "BiDiMode", "Constraints", "Ctl3D", "Enabled",
                                    "ParentBiDiMode", "ParentCtl3D", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",
                                    "OnCanResize", "OnClick", "OnConstrainedResize", "OnDblClick", "OnEnter", "OnExit",
                                    "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"}});
}

// The text and flag helpers bind a property to a pointer to member, so each loader writes its own
// field of TSetupSupporter directly with no setter; OnBeginCalib alone goes through one. No
// base-property list is given, so this entry names only these properties.
void RegisterSupporter(ClassRegistry& r) {
    using S = TSetupSupporter;
    // The member pointer is captured by value, so every property the helper returns keeps its own
    // field after the helper's call ends.
    auto text = [](const char* name, std::string S::*field) {
        return StringProp<S>(name, [field](S& s, const std::string& v) { s.*field = v; });
    };
    auto flag = [](const char* name, bool S::*field) { return BoolProp<S>(name, [field](S& s, bool v) { s.*field = v; }); };
    // Channels gets the range 0 to UINT8_MAX, exactly what fits the uint8_t field, so a value
    // within it survives the cast whole. The typed events name their handler type as a second
    // template argument; the rest are plain TNotifyEvent.
    r.Add({TSetupSupporter::StaticClass(),
           [](TComponent* owner) -> TComponent* { return new TSetupSupporter(owner); },
           {
               text("CompanyName", &S::CompanyName)
                   .Means("the maker's name in the help window's heading and in the Technical Support text"),
               text("CardNameA", &S::CardNameA)
                   .Means("the card's name in the title strip, the help, the card list, its File menu entry and "
                          "the board's name for screen readers"),
               text("CardNameB", &S::CardNameB).Means("the card's name used instead of CardNameA when UseCardNameB"),
               flag("UseCardNameB", &S::UseCardNameB).Means("name the card CardNameB wherever it is named"),
               text("CallHow", &S::CallHow)
                   .Means("how to reach the maker, in the Technical Support text: \"You can call us <CallHow> for ...\""),
               flag("MultiPort", &S::MultiPort)
                   .Means("the help gains its note that the jumpers of each port are set the same way"),
               IntegerProp<S>("Channels", {0, UINT8_MAX}, [](S& s, int v) { s.Channels = static_cast<uint8_t>(v); })
                   .Means("how many channel lines a calibration run writes at each step, 8 by default"),
               flag("ChangeButtons", &S::ChangeButtons)
                   .Means("True (the default): when a run ends, the Start buttons say Start again and call "
                          "OnStartButtonClick"),
               flag("bSeries", &S::bSeries)
                   .Means("True (the default): \" Series\" follows the card's name in the title strip and the help's heading"),
               EventProp<S>("OnBeginCalib", [](S& s, const TNotifyEvent& e) { s.SetOnBeginCalib(e); })
                   .Means("called at each step of a calibration run (every 100 ms), before its channel lines"),
               EventProp<S, TPCIEvent>("OnGetCardString", [](S& s, const TPCIEvent& e) { s.OnGetCardString = e; })
                   .Means("(sender, card index) -> the card list's line for each card the driver reports; with it the "
                          "card list opens at start and the File menu gains \"Display <card> Cards Installed\""),
               EventProp<S, TCalibEvent>("OnGetCalibString", [](S& s, const TCalibEvent& e) { s.OnGetCalibString = e; })
                   .Means("(sender, channel, itsAllBad) -> the channel's line at each step; a step in which no call "
                          "clears itsAllBad stops the run with the \"Total A/D failure\" prompt"),
               EventProp<S>("OnStopButtonClick", [](S& s, const TNotifyEvent& e) { s.OnStopButtonClick = e; })
                   .Means("kept for the window's code, which gives it to the Start buttons it turns into Stop"),
               EventProp<S>("OnStartButtonClick", [](S& s, const TNotifyEvent& e) { s.OnStartButtonClick = e; })
                   .Means("what a Start button calls again once a run has ended (with ChangeButtons)"),
           }});
}

}  // namespace
// clang-format on

void RegisterSetupControls(ClassRegistry& registry) {
    // The supporter is added first and the panel last; each call adds only its own class's entry
    // to the registry.
    RegisterSupporter(registry);
    RegisterBoardImage(registry);
    RegisterHighlight(registry);
    RegisterRadioPanel(registry);
}

}  // namespace setupctrls
