// A window with a board image and circles, read from a small description, on a simulated desktop.
#pragma once

#include <string>

#include "bmp_builder.h"
#include "desktop.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/highlight.h"
#include "setupctrls/registration.h"
#include "setupctrls/supporter.h"
#include "ui/core/resources.h"
#include "ui/stream/reader.h"
#include "ui/stream/standard_classes.h"

using namespace ui;
using namespace setupctrls;

// Publishes a handler of each event kind that a description can bind; each call is logged with its sender.
class TBoardForm : public TForm, public TPublished {
    UI_CLASS(TBoardForm, TForm)
public:
    explicit TBoardForm(TComponent* owner) : TForm(owner) {
        // clang-format off
        PublishMethod("Notified", [this](TObject* s) { Note("Notified", s); }, this);
        // clang-format on
        PublishMethod<void(TObject*, TMouseButton, TShiftState, int, int)>(
            "ButtonDown", [this](TObject* s, TMouseButton, TShiftState, int x, int y) { Note("ButtonDown", s, x, y); },
            this);
        PublishMethod<void(TObject*, TMouseButton, TShiftState, int, int)>(
            "ButtonUp", [this](TObject* s, TMouseButton, TShiftState, int x, int y) { Note("ButtonUp", s, x, y); },
            this);
        PublishMethod<void(TObject*, TShiftState, int, int)>(
            "MouseMoved", [this](TObject* s, TShiftState, int x, int y) { Note("MouseMoved", s, x, y); }, this);
        PublishMethod<void(TObject*, int&, int&, bool&)>(
            "CanResize", [this](TObject* s, int&, int&, bool&) { Note("CanResize", s); }, this);
        PublishMethod<void(TObject*, int&, int&, int&, int&)>(
            "ConstrainedResize", [this](TObject* s, int&, int&, int&, int&) { Note("ConstrainedResize", s); }, this);
        PublishMethod<std::string(TObject*, int32_t)>(
            "CardString",
            [this](TObject* s, int32_t) {
                Note("CardString", s);
                return std::string();
            },
            this);
        PublishMethod<std::string(TObject*, uint8_t, bool&)>(
            "CalibString",
            [this](TObject* s, uint8_t, bool&) {
                Note("CalibString", s);
                return std::string();
            },
            this);
    }
    std::vector<std::string> Log;

private:
    void Note(const char* handler, TObject* sender, std::string more = "") {
        Log.push_back(std::string(handler) + " " + static_cast<TComponent*>(sender)->Name() + more);
    }
    void Note(const char* handler, TObject* sender, int x, int y) {
        std::string at = " ";
        at.append(std::to_string(x)).append(",").append(std::to_string(y));
        Note(handler, sender, at);
    }
};

class BoardTest : public DesktopTest {
protected:
    // `body` is what stands inside the window after its settings; the board is named Board.
    TBoardForm* Load(const std::string& body) {
        static const std::vector<uint8_t> photo = MakeBmp24(
            300, 200, [](int x, int y) { return static_cast<uint32_t>((x * 5) << 8 | (y * 3) | 0x400000) & 0xFFFFFF; });
        RegisterResource("photo.bmp", photo);
        static ClassRegistry registry = [] {
            ClassRegistry r;
            RegisterStandardClasses(r);
            RegisterSetupControls(r);
            return r;
        }();
        form = app->CreateForm<TBoardForm>();
        ReadDescription(*form,
                        "object Main: TBoardForm\n  Left = 0\n  Top = 0\n  Width = 873\n  Height = 730\n"
                        "  Position = poDesigned\n  Color = clWhite\n" +
                            body + "end\n",
                        registry);
        return form;
    }
    template <class T = TBoardHighlight> T* Get(const char* name) { return As<T>(form->FindComponent(name)); }
    // Shows the window and paints it, so that the circles build their markers and menu entries.
    void ShowAndPaint() {
        form->Show();
        app->ProcessMessages();
    }
    TPoint CentreOf(TControl* c) { return c->ClientToScreen({c->Width() / 2, c->Height() / 2}); }
    void Hover(TControl* c) { desktop->MoveCursor(CentreOf(c)); }
    // A point on the window's client area, away from the board.
    TPoint Elsewhere() { return form->ClientToScreen({5, 5}); }

    TBoardForm* form = nullptr;
};
