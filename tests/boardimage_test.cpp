/*
 * Tests a board image control inside a form whose outer size is 873 by 730, on a simulated
 * desktop. The fixture builds the form and one board parented to it, and LoadPicture hands the
 * board a generated 24-bit bitmap of the asked size. Each test drives the board's setters or the
 * form's geometry, then reads back the position, the recorded design position, the drawing
 * rectangle, the control style or the paint count. Centring works from the form's outer size.
 */
#include <functional>

#include "bmp_builder.h"
#include "desktop.h"
#include "setupctrls/boardimage.h"

using namespace ui;
using setupctrls::TBoardImage;

namespace {

class BoardImageTest : public DesktopTest {
protected:
    BoardImageTest() {
        form = new TForm(app.get());
        form->SetPosition(poDesigned);
        // Every centring expectation below is computed from this 873 by 730 outer size.
        form->SetBounds(0, 0, 873, 730);
        board = new TBoardImage(form);
        board->SetParent(form);
    }
    // Replaces the board's picture with a w by h bitmap; with AutoSize on, the board takes that
    // size.
    void LoadPicture(int w, int h) {
        TPicture p;
        p.LoadFromBytes(
            MakeBmp24(w, h, [](int x, int y) { return static_cast<uint32_t>((x * 7) ^ (y * 13)) & 0xFFFFFF; }));
        board->SetPicture(p);
    }
    TForm* form;
    TBoardImage* board;
};

}  // namespace

TEST_F(BoardImageTest, ShowingRecordsTheDesignedPositionThenCentresOnTheParentsOuterSize) {
    board->SetAutoSize(false);
    board->SetBounds(150, 210, 600, 288);
    board->SetStretch(true);
    LoadPicture(600, 288);
    form->Show();
    // Showing records the designed 150,210 and centres the 600 by 288 board: (873-600)/2 = 136.5,
    // kept as 136, and (730-288)/2 = 221.
    EXPECT_TRUE(board->PositionRecorded());
    EXPECT_EQ(board->DesignLeft(), 150);
    EXPECT_EQ(board->DesignTop(), 210);
    EXPECT_EQ(board->Left(), 136);
    EXPECT_EQ(board->Top(), 221);
    // A later paint must neither move the board again nor overwrite the recorded design position.
    app->ProcessMessages();
    EXPECT_EQ(board->Left(), 136);
    EXPECT_EQ(board->DesignLeft(), 150);

    form->SetWidth(501);  // narrower than the board: a negative Left, truncated toward zero
    // (501-600)/2 = -49.5, kept as -49.
    EXPECT_EQ(board->Left(), -49);
    EXPECT_EQ(board->DesignLeft(), 150);
}

TEST_F(BoardImageTest, TheBoardCentresItselfAtOnceWhenTheWindowOrItsOwnSizeChangesWithoutWaitingForAPaint) {
    board->SetAutoSize(false);
    board->SetBounds(150, 210, 600, 288);
    form->Show();
    app->ProcessMessages();
    // Each case must leave this count unchanged, and no messages are processed in the loop, so the
    // new position has to be in place at once.
    const int paints = desktop->PaintCount(*board);
    struct Case {
        const char* change;
        std::function<void()> make;
        TPoint at;
    };
    // Cases run in order, each from the state the last one left: 1001 by 800 gives 200 and 256;
    // 701 by 500 gives 50 and 106; a 301 by 100 picture there gives 200, 200; with centring off
    // the board stays put; on again in 901 by 700 gives (901-301)/2 = 300 and (700-100)/2 = 300.
    const Case cases[] = {
        {"the program resizes the window", [&] { form->SetBounds(0, 0, 1001, 800); }, {200, 256}},
        {"the window manager resizes it",
         [&] { app->FormGeometryChanged(*form, Bounds(20, 10, 701, 500), form->Frame()); },
         {50, 106}},
        {"a picture of another size comes",
         [&] {
             board->SetAutoSize(true);
             LoadPicture(301, 100);
         },
         {200, 200}},
        {"centring is turned off and the window resized",
         [&] {
             board->SetCenterOnForm(false);
             form->SetBounds(0, 0, 901, 700);
         },
         {200, 200}},
        {"centring is turned on again", [&] { board->SetCenterOnForm(true); }, {300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        EXPECT_EQ(board->Left(), c.at.x);
        EXPECT_EQ(board->Top(), c.at.y);
        EXPECT_EQ(desktop->PaintCount(*board), paints);
        // The design position stays what was recorded before showing, whatever moves the board.
        EXPECT_EQ(board->DesignLeft(), 150);
        EXPECT_EQ(board->DesignTop(), 210);
    }
}

TEST_F(BoardImageTest, WithoutCentringTheDesignedPositionIsTheControlsOwn) {
    board->SetAutoSize(false);
    board->SetBounds(150, 210, 600, 288);
    board->SetCenterOnForm(false);
    form->Show();
    app->ProcessMessages();
    // With centring off the board stays where it was set, and the design position is simply its
    // current one.
    EXPECT_EQ(board->Left(), 150);
    EXPECT_EQ(board->DesignLeft(), board->Left());
    EXPECT_EQ(board->DesignTop(), board->Top());
}

TEST_F(BoardImageTest, DrawRectFollowsStretchThenCenter) {
    board->SetAutoSize(false);
    board->SetBounds(0, 0, 700, 300);
    LoadPicture(600, 288);
    struct Case {
        bool stretch, center;
        TRect expected;
    };
    // Unstretched and centred, 600 by 288 sits in 700 by 300 at (700-600)/2 = 50, (300-288)/2 = 6;
    // uncentred it sits at the origin; stretched it fills the board whatever Center says.
    const Case cases[] = {{false, true, Bounds(50, 6, 600, 288)},
                          {false, false, Bounds(0, 0, 600, 288)},
                          {true, true, Bounds(0, 0, 700, 300)},
                          {true, false, Bounds(0, 0, 700, 300)}};
    for (const Case& c : cases) {
        board->SetStretch(c.stretch);
        board->SetCenter(c.center);
        EXPECT_EQ(board->DrawRect(), c.expected) << c.stretch << c.center;
    }
}

TEST_F(BoardImageTest, AutoSizeFollowsThePictureOnTheSidesItsAlignmentLeaves) {
    // A new board is 105 by 105, then takes the picture's 600 by 288 size.
    EXPECT_EQ(board->Width(), 105);
    EXPECT_EQ(board->Height(), 105);
    LoadPicture(600, 288);
    EXPECT_EQ(board->Width(), 600);
    EXPECT_EQ(board->Height(), 288);

    auto* top = new TBoardImage(form);
    top->SetParent(form);
    // Top alignment decides the width, which is the form's client width, so only the height
    // follows the picture.
    top->SetAlign(alTop);
    TPicture p;
    p.LoadFromBytes(MakeBmp24(600, 288, [](int, int) { return 0u; }));
    top->SetPicture(p);
    EXPECT_EQ(top->Height(), 288);
    EXPECT_EQ(top->Width(), form->ClientWidth());
    int w = 1, h = 1;
    // A board without owner or picture asks for 0 by 0, overwriting the 1 by 1 passed in.
    TBoardImage empty(nullptr);
    empty.CanAutoSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(BoardImageTest, OpaqueOnlyWhenAnOpaquePictureCoversTheControl) {
    board->SetAutoSize(false);
    board->SetBounds(0, 0, 700, 300);
    LoadPicture(600, 288);
    // Unstretched, the picture leaves part of the 700 by 300 board uncovered; stretched it covers
    // all of it; transparency clears the flag again.
    EXPECT_FALSE(board->ControlStyle() & csOpaque);
    board->SetStretch(true);
    EXPECT_TRUE(board->ControlStyle() & csOpaque);
    board->SetTransparent(true);
    EXPECT_FALSE(board->ControlStyle() & csOpaque);
}

TEST_F(BoardImageTest, AnUnchangedSettingDoesNotRepaint) {
    board->SetAutoSize(false);
    board->SetBounds(0, 0, 600, 288);
    LoadPicture(600, 288);
    form->Show();
    app->ProcessMessages();
    const int paints = desktop->PaintCount(*board);
    // These three calls set values the board already has, so they must cause no paint. The real
    // change of Stretch adds exactly one paint once messages are processed.
    board->SetStretch(false);
    board->SetCenter(false);
    board->SetScale(true);
    app->ProcessMessages();
    EXPECT_EQ(desktop->PaintCount(*board), paints);
    board->SetStretch(true);
    app->ProcessMessages();
    EXPECT_EQ(desktop->PaintCount(*board), paints + 1);
}

TEST_F(BoardImageTest, WithoutAPictureOnlyTheBackgroundShows) {
    board->SetAutoSize(false);
    board->SetBounds(0, 0, 40, 30);
    form->Show();
    TBitmap pixels = desktop->Pixels(*board);
    // With no picture, the middle pixel is the button-face colour.
    EXPECT_EQ(pixels.Pixel(20, 15), PixelOf(ColorToRGB(clBtnFace)));
}
