/*
 * Fills a ClassRegistry with the classes a window description may name. Each entry pairs a class's
 * info with a factory, or nullptr, and the properties it publishes. Each property has a name, a
 * value type or range, a setter lambda that applies a read value to the object, and optionally a
 * plain-language meaning. The Register functions each add one family, and RegisterStandardClasses
 * adds TComponent, TControl and TWinControl before TForm, the menus, the panels and the concrete
 * controls. Entries whose factory is nullptr only publish properties; the others build the object
 * with the owner they are handed.
 */
#include "ui/stream/standard_classes.h"

#include "ui/core/comctrls.h"
#include "ui/core/extctrls.h"
#include "ui/core/forms.h"
#include "ui/core/menus.h"

namespace ui {

// The property tables are laid out by hand: a property a line, its values beside it.
// clang-format off
namespace {

// Names for the Anchors set. Each maps to the control's own anchor value widened to uint32_t, the
// type SetProp hands its setter, and the setter casts the result back to TAnchors.
const std::vector<std::pair<std::string, uint32_t>> kAnchorNames = {
    {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
// Same shape as kAnchorNames, for Font.Style. The TFontStyle enumerators are cast to uint32_t so
// one SetProp form serves both sets, and the Font.Style setter casts the result back to
// TFontStyles.
const std::vector<std::pair<std::string, uint32_t>> kFontStyleNames = {
    {"fsBold", static_cast<uint32_t>(TFontStyle::Bold)},
    {"fsItalic", static_cast<uint32_t>(TFontStyle::Italic)},
    {"fsUnderline", static_cast<uint32_t>(TFontStyle::Underline)},
    {"fsStrikeOut", static_cast<uint32_t>(TFontStyle::StrikeOut)}};

void RegisterComponent(ClassRegistry& r) {
    // TComponent has a null factory, so this entry only publishes Tag, whose allowed values are
    // given as kInt32Range.
    r.Add({TComponent::StaticClass(), nullptr, {IntegerProp<TComponent>("Tag", kInt32Range, [](TComponent& c, int v) { c.SetTag(v); }).Means("a number for the window's code; nothing on screen")}});
}

void RegisterControl(ClassRegistry& r) {
    using C = TControl;
    // Wraps a setter on TFont into a property setter: it writes the value into the control's
    // Font() in place and then calls FontChanged, so the control is told after each Font.* edit.
    // The LoadContext is not used.
    auto font = [](std::function<void(TFont&, const Value&)> set) {
        return [set](C& c, const Value& v, LoadContext&) {
            set(c.Font(), v);
            c.FontChanged();
        };
    };
    // TControl has a null factory: this entry publishes position, size, appearance, font and
    // mouse-event properties without making TControl creatable. Left and Top take kPositionRange,
    // while sizes and Constraints take kExtentRange. The Font.Name, Height, Size and Color
    // properties use the general Prop with an explicit value type because their setter is the font
    // wrapper, which takes a raw Value.
    r.Add({TControl::StaticClass(),
           nullptr,
           {
               IntegerProp<C>("Left", kPositionRange, [](C& c, int v) { c.SetLeft(v); }).Means("from its parent's left edge, in units of 96 per inch"),
               IntegerProp<C>("Top", kPositionRange, [](C& c, int v) { c.SetTop(v); }).Means("from its parent's top edge, in units of 96 per inch"),
               IntegerProp<C>("Width", kExtentRange, [](C& c, int v) { c.SetWidth(v); }),
               IntegerProp<C>("Height", kExtentRange, [](C& c, int v) { c.SetHeight(v); }),
               StringProp<C>("Caption", [](C& c, const std::string& s) { c.SetCaption(s); }),
               ColorProp<C>("Color", [](C& c, TColor v) { c.SetColor(v); }),
               BoolProp<C>("ParentColor", [](C& c, bool v) { c.SetParentColor(v); }).Means("take the parent's Color instead of its own"),
               BoolProp<C>("Visible", [](C& c, bool v) { c.SetVisible(v); }),
               BoolProp<C>("Enabled", [](C& c, bool v) { c.SetEnabled(v); }),
               BoolProp<C>("AutoSize", [](C& c, bool v) { c.SetAutoSize(v); }).Means("its size follows what it shows"),
               BoolProp<C>("ShowHint", [](C& c, bool v) { c.SetShowHint(v); }),
               BoolProp<C>("ParentShowHint", [](C& c, bool v) { c.SetParentShowHint(v); }).Means("take the parent's ShowHint"),
               BoolProp<C>("ParentFont", [](C& c, bool v) { c.SetParentFont(v); }).Means("take the parent's Font instead of its own"),
               EnumProp<C, TAlign>("Align",
                                   {{"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom}, {"alLeft", alLeft},
                                    {"alRight", alRight}, {"alClient", alClient}},
                                   [](C& c, TAlign a) { c.SetAlign(a); })
                   .Means("the parent's edge it sticks to, at full width or height (alClient: fills what is left)"),
               SetProp<C>("Anchors", kAnchorNames, [](C& c, uint32_t a) { c.SetAnchors(static_cast<TAnchors>(a)); })
                   .Means("the parent's edges it keeps its distance to when the parent changes size"),
               IntegerProp<C>("Constraints.MinWidth", kExtentRange, [](C& c, int v) { c.Constraints().MinWidth = v; }),
               IntegerProp<C>("Constraints.MinHeight", kExtentRange, [](C& c, int v) { c.Constraints().MinHeight = v; }),
               IntegerProp<C>("Constraints.MaxWidth", kExtentRange, [](C& c, int v) { c.Constraints().MaxWidth = v; }),
               IntegerProp<C>("Constraints.MaxHeight", kExtentRange, [](C& c, int v) { c.Constraints().MaxHeight = v; }),
               Prop<C>("Font.Name", StringType(), font([](TFont& f, const Value& v) { f.Name = AsString(v); })),
               Prop<C>("Font.Height", IntegerType(kFontRange), font([](TFont& f, const Value& v) { f.Height = AsInteger(v, kFontRange); }))
                   .Means("the text's height in pixels; negative: of the letters alone, without the leading"),
               Prop<C>("Font.Size", IntegerType(kFontRange), font([](TFont& f, const Value& v) { f.SetSize(AsInteger(v, kFontRange)); }))
                   .Means("the text's size in points, instead of Font.Height"),
               Prop<C>("Font.Color", ColorType(), font([](TFont& f, const Value& v) { f.Color = ParseColor(v); })),
               SetProp<C>("Font.Style", kFontStyleNames,
                          [](C& c, uint32_t s) {
                              // Font.Style and Font.Charset arrive typed from SetProp and EnumProp
                              // rather than as a Value, so they cannot use the font wrapper. They
                              // repeat its two steps by hand: set the field, then call
                              // FontChanged.
                              c.Font().Style = static_cast<TFontStyles>(s);
                              c.FontChanged();
                          }),
               EnumProp<C, TFontCharset>("Font.Charset", {{"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"ANSI_CHARSET", ANSI_CHARSET}},
                                         [](C& c, TFontCharset cs) {
                                             c.Font().Charset = cs;
                                             c.FontChanged();
                                         }),
               EnumProp<C, TBiDiMode>("BiDiMode",
                                      {{"bdLeftToRight", bdLeftToRight}, {"bdRightToLeft", bdRightToLeft},
                                       {"bdRightToLeftNoAlign", bdRightToLeftNoAlign},
                                       {"bdRightToLeftReadingOnly", bdRightToLeftReadingOnly}},
                                      [](C& c, TBiDiMode m) { c.SetBiDiMode(m); })
                   .Means("the direction its text reads in"),
               BoolProp<C>("ParentBiDiMode", [](C& c, bool v) { c.SetParentBiDiMode(v); }),
               ReferenceProp<C, TPopupMenu>("PopupMenu", [](C& c, TPopupMenu* m) { c.SetPopupMenu(m); })
                   .Means("the menu a right click on it opens"),
               EventProp<C>("OnClick", [](C& c, const TNotifyEvent& e) { c.OnClick = e; }),
               EventProp<C>("OnDblClick", [](C& c, const TNotifyEvent& e) { c.OnDblClick = e; }),
               EventProp<C, TMouseEvent>("OnMouseDown", [](C& c, const TMouseEvent& e) { c.OnMouseDown = e; }),
               EventProp<C, TMouseMoveEvent>("OnMouseMove", [](C& c, const TMouseMoveEvent& e) { c.OnMouseMove = e; }),
               EventProp<C, TMouseEvent>("OnMouseUp", [](C& c, const TMouseEvent& e) { c.OnMouseUp = e; }),
               EventProp<C, TCanResizeEvent>("OnCanResize", [](C& c, const TCanResizeEvent& e) { c.OnCanResize = e; }),
               EventProp<C, TConstrainedResizeEvent>("OnConstrainedResize",
                                                     [](C& c, const TConstrainedResizeEvent& e) { c.OnConstrainedResize = e; }),
               EventProp<C>("OnResize", [](C& c, const TNotifyEvent& e) { c.OnResize = e; }),
           }});
}

// TWinControl adds focus and Tab navigation. TabOrder's range starts at -1 rather than 0, so -1 is
// accepted along with 0 up to kMaxExtent.
void RegisterWinControl(ClassRegistry& r) {
    using C = TWinControl;
    r.Add({TWinControl::StaticClass(),
           nullptr,
           {
               IntegerProp<C>("TabOrder", {-1, kMaxExtent}, [](C& c, int v) { c.SetTabOrder(v); })
                   .Means("its place in the order Tab moves the focus among its parent's controls"),
               BoolProp<C>("TabStop", [](C& c, bool v) { c.SetTabStop(v); }).Means("Tab stops on it"),
               BoolProp<C>("Ctl3D", [](C& c, bool v) { c.SetCtl3D(v); }),
               BoolProp<C>("ParentCtl3D", [](C& c, bool v) { c.SetParentCtl3D(v); }),
               EventProp<C>("OnEnter", [](C& c, const TNotifyEvent& e) { c.OnEnter = e; }),
               EventProp<C>("OnExit", [](C& c, const TNotifyEvent& e) { c.OnExit = e; }),
           }});
}

// Window-level properties of TForm, again with a null factory. PixelsPerInch is limited to 1
// through 9600. Both it and TextHeight are still passed to their setters, even though their
// meanings say the layout ignores them.
void RegisterForm(ClassRegistry& r) {
    using C = TForm;
    r.Add({TForm::StaticClass(),
           nullptr,
           {
               EnumProp<C, TBorderStyle>("BorderStyle",
                                         {{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
                                          {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow},
                                          {"bsSizeToolWin", bsSizeToolWin}},
                                         [](C& c, TBorderStyle s) { c.SetBorderStyle(s); })
                   .Means("the window's frame: sizeable, fixed, a dialog's or a tool window's"),
               EnumProp<C, TFormStyle>("FormStyle", {{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}},
                                       [](C& c, TFormStyle s) { c.SetFormStyle(s); })
                   .Means("fsStayOnTop: above the other windows"),
               EnumProp<C, TWindowState>("WindowState",
                                         {{"wsNormal", wsNormal}, {"wsMinimized", wsMinimized}, {"wsMaximized", wsMaximized}},
                                         [](C& c, TWindowState s) { c.SetWindowState(s); }),
               EnumProp<C, TPosition>("Position",
                                      {{"poDesigned", poDesigned}, {"poDefault", poDefault},
                                       {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
                                       {"poScreenCenter", poScreenCenter}, {"poMainFormCenter", poMainFormCenter}},
                                      [](C& c, TPosition p) { c.SetPosition(p); })
                   .Means("where the window opens: at Left and Top (poDesigned), where the system puts it, or centred"),
               IntegerProp<C>("ClientWidth", kExtentRange, [](C& c, int v) { c.SetClientWidth(v); }),
               IntegerProp<C>("ClientHeight", kExtentRange, [](C& c, int v) { c.SetClientHeight(v); }),
               BoolProp<C>("AutoScroll", [](C& c, bool v) { c.SetAutoScroll(v); })
                   .Means("scroll bars appear when its controls reach beyond the window"),
               ReferenceProp<C, TMainMenu>("Menu", [](C& c, TMainMenu* m) { c.SetMenu(m); }).Means("the window's menu bar"),
               EventProp<C>("OnCreate", [](C& c, const TNotifyEvent& e) { c.OnCreate = e; })
                   .Means("called once the description has been read, before the window shows"),
               EventProp<C>("OnActivate", [](C& c, const TNotifyEvent& e) { c.OnActivate = e; }),
               EventProp<C>("OnDeactivate", [](C& c, const TNotifyEvent& e) { c.OnDeactivate = e; }),
               IntegerProp<C>("PixelsPerInch", {1, 9600}, [](C& c, int v) { c.SetPixelsPerInch(v); })
                   .Means("kept; the layout is in units of 96 per inch whatever it says"),
               IntegerProp<C>("TextHeight", kExtentRange, [](C& c, int v) { c.SetTextHeight(v); }).Means("kept; nothing on screen depends on it"),
           }});
}

// TMainMenu and TPopupMenu get factories but empty property lists here. A description can
// therefore create them and name them by reference from a form's Menu or a control's PopupMenu.
void RegisterMenus(ClassRegistry& r) {
    using M = TMenuItem;
    r.Add({TMainMenu::StaticClass(), [](TComponent* owner) -> TComponent* { return new TMainMenu(owner); }, {}});
    r.Add({TPopupMenu::StaticClass(), [](TComponent* owner) -> TComponent* { return new TPopupMenu(owner); }, {}});
    // The menu item carries its own caption, state, shortcut and click event. ShortCut's upper
    // bound, 0xFFFF, is 65535. That equals the largest key number below 8192 plus all three
    // modifiers: 8191 + 8192 + 16384 + 32768 = 65535.
    r.Add({TMenuItem::StaticClass(),
           [](TComponent* owner) -> TComponent* { return new TMenuItem(owner); },
           {
               StringProp<M>("Caption", [](M& m, const std::string& s) { m.SetCaption(s); }).Means("its text; & marks the access letter"),
               BoolProp<M>("Checked", [](M& m, bool v) { m.SetChecked(v); }),
               BoolProp<M>("Enabled", [](M& m, bool v) { m.SetEnabled(v); }),
               BoolProp<M>("Visible", [](M& m, bool v) { m.SetVisible(v); }),
               IntegerProp<M>("ShortCut", {0, 0xFFFF}, [](M& m, int v) { m.SetShortCut(v); }).Means("the key that chooses it wherever the focus is in its window, shown at its right: the key's number plus 8192 for Shift, 16384 for Ctrl, 32768 for Alt (16467 is Ctrl+S)"),
               EventProp<M>("OnClick", [](M& m, const TNotifyEvent& e) { m.OnClick = e; }),
           }});
}

// TCustomPanel publishes the bevel and border properties with no factory. TPanel, added after it,
// is the creatable panel and adds no properties of its own. The cuts table is built once and given
// to both BevelOuter and BevelInner. The panel's BorderStyle takes the names bsNone and bsSingle
// like the form's, but maps them to TPanelBorderStyle values, so each property keeps its own name
// table.
void RegisterPanels(ClassRegistry& r) {
    using P = TCustomPanel;
    const std::vector<std::pair<std::string, TBevelCut>> cuts = {
        {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
    r.Add({TCustomPanel::StaticClass(),
           nullptr,
           {
               EnumProp<P, TBevelCut>("BevelOuter", cuts, [](P& p, TBevelCut b) { p.SetBevelOuter(b); }).Means("the outer edge drawn raised, lowered or not at all"),
               EnumProp<P, TBevelCut>("BevelInner", cuts, [](P& p, TBevelCut b) { p.SetBevelInner(b); }).Means("the inner edge, as BevelOuter"),
               IntegerProp<P>("BevelWidth", {0, 1000}, [](P& p, int v) { p.SetBevelWidth(v); }),
               IntegerProp<P>("BorderWidth", {0, 1000}, [](P& p, int v) { p.SetBorderWidth(v); }),
               EnumProp<P, TPanelBorderStyle>("BorderStyle", {{"bsNone", bsPanelNone}, {"bsSingle", bsPanelSingle}},
                                              [](P& p, TPanelBorderStyle s) { p.SetPanelBorderStyle(s); }),
               BoolProp<P>("FullRepaint", [](P& p, bool v) { p.SetFullRepaint(v); }),
           }});
    r.Add({TPanel::StaticClass(), [](TComponent* owner) -> TComponent* { return new TPanel(owner); }, {}});
}

// Scroll bar names shared by TMemo's and TRichEdit's ScrollBars properties.
const std::vector<std::pair<std::string, TScrollStyle>> kScrollStyles = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};

// Builds a creatable entry for T whose factory calls new T(owner). T therefore needs a constructor
// taking a TComponent* and a static StaticClass(); the property list is moved into the entry.
template <class T> ClassEntry Creatable(std::vector<PropertyInfo> properties) {
    return {T::StaticClass(), [](TComponent* owner) -> TComponent* { return new T(owner); }, std::move(properties)};
}

// Every control here gets a factory through Creatable and lists only the properties it adds.
// TStatusBar and TTabSheet come with empty lists, so a description can create them but sets
// nothing through their own entries.
void RegisterControls(ClassRegistry& r) {
    r.Add(Creatable<TLabel>({EnumProp<TLabel, TAlignment>("Alignment",
                                                {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}},
                                                [](TLabel& l, TAlignment a) { l.SetAlignment(a); }),
                   BoolProp<TLabel>("WordWrap", [](TLabel& l, bool on) { l.SetWordWrap(on); }),
                   BoolProp<TLabel>("Transparent", [](TLabel& l, bool on) { l.SetTransparent(on); })}));
    r.Add(Creatable<TButton>({BoolProp<TButton>("Default", [](TButton& b, bool on) { b.SetDefault(on); }),
                                         BoolProp<TButton>("Cancel", [](TButton& b, bool on) { b.SetCancel(on); })}));
    // The whole list read for Lines.Strings is passed to SetLines in a single call, rather than
    // line by line.
    r.Add(Creatable<TMemo>({StringsProp<TMemo>("Lines.Strings", [](TMemo& m, const std::vector<std::string>& l) { m.Lines().SetLines(l); }),
                  BoolProp<TMemo>("ReadOnly", [](TMemo& m, bool on) { m.SetReadOnly(on); }),
                  BoolProp<TMemo>("WordWrap", [](TMemo& m, bool on) { m.SetWordWrap(on); }),
                  EnumProp<TMemo, TScrollStyle>("ScrollBars", kScrollStyles, [](TMemo& m, TScrollStyle s) { m.SetScrollBars(s); })}));
    r.Add(Creatable<TRichEdit>({BoolProp<TRichEdit>("ReadOnly", [](TRichEdit& e, bool on) { e.SetReadOnly(on); }),
                      EnumProp<TRichEdit, TScrollStyle>("ScrollBars", kScrollStyles, [](TRichEdit& e, TScrollStyle s) { e.SetScrollBars(s); })}));
    r.Add(Creatable<TStatusBar>({}));
    r.Add(Creatable<TTabSheet>({}));
    // ActivePage is a reference property: its value names a TTabSheet object, which the setter
    // receives as a pointer.
    r.Add(Creatable<TPageControl>({ReferenceProp<TPageControl, TTabSheet>("ActivePage", [](TPageControl& p, TTabSheet* s) { p.SetActivePage(s); }).Means("the page shown first")}));
    // Picture uses the general Prop with PictureType and loads the value into the image's own
    // Picture() through LoadPicture, leaving the LoadContext unused.
    r.Add(Creatable<TImage>({Prop<TImage>("Picture", PictureType(), [](TImage& i, const Value& v, LoadContext&) { LoadPicture(v, i.Picture()); }).Means("the picture it shows"),
                   BoolProp<TImage>("Center", [](TImage& i, bool on) { i.SetCenter(on); }),
                   BoolProp<TImage>("Stretch", [](TImage& i, bool on) { i.SetStretch(on); }),
                   BoolProp<TImage>("Transparent", [](TImage& i, bool on) { i.SetTransparent(on); })}));
}

}  // namespace
// clang-format on

void RegisterStandardClasses(ClassRegistry& registry) {
    // Base classes are added first: TComponent, then TControl, TWinControl and TForm. The menus,
    // panels and concrete controls follow.
    RegisterComponent(registry);
    RegisterControl(registry);
    RegisterWinControl(registry);
    RegisterForm(registry);
    RegisterMenus(registry);
    RegisterPanels(registry);
    RegisterControls(registry);
}

}  // namespace ui
