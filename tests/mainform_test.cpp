// The shipped main window, loaded headless: a description mistake fails here, not at a user's start-up.
#include <algorithm>

#include "products/usbserial/template.h"
#include "desktop.h"
#include "ui/core/jpeg.h"
#include "ui/core/resources.h"

using namespace ui;

namespace {

// Registers the product template so the shipped form description and its resources can be found,
// then creates the main window through the headless application; the window stays hidden until a
// test calls Show.
class MainFormTest : public DesktopTest {
protected:
    MainFormTest() {
        RegisterTemplate();
        form = app->CreateForm<TMainForm>();
    }
    TMainForm* form;
};

// Lists the captions of an item's direct children in order; entries inside nested groups are not
// visited.
std::vector<std::string> Captions(TMenuItem* item) {
    std::vector<std::string> out;
    for (int i = 0; i < item->Count(); ++i) out.push_back(item->Items(i)->Caption());
    return out;
}

}  // namespace

TEST_F(MainFormTest, OpensMaximisedWithItsCaptionMenuAndBoard) {
    EXPECT_EQ(form->Caption(), "Setup");
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_EQ(form->BoundsRect(), Bounds(318, 99, 873, 730));
    EXPECT_EQ(form->Color(), clWhite);
    EXPECT_EQ(form->Font().Name, "Tahoma");
    EXPECT_EQ(form->Font().Height, -11);
    ASSERT_NE(form->MainMenu1, nullptr);
    EXPECT_EQ(Captions(form->MainMenu1->Items()), (std::vector<std::string>{"&File", "&Help"}));
    EXPECT_EQ(Captions(form->File1), (std::vector<std::string>{"&Save Picture\u2026", "&Print\u2026", "&Exit"}));
    EXPECT_EQ(Captions(form->Help1), (std::vector<std::string>{"H&ow to use this program", "&Technical Support"}));
    ASSERT_NE(form->BoardImage1, nullptr);
    EXPECT_EQ(form->BoardImage1->Menu(), form->MainMenu1);
    EXPECT_EQ(form->ControlCount(), 5);  // the board and the four hidden panels

    form->Show();
    app->ProcessMessages();
    const TPoint screen = desktop->ScreenSize();
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, screen.x, screen.y));
    // Maximised, the board is centred on the screen by its 600 x 288 size rather than kept at its
    // design position: on a 1920 x 1080 screen it stands at 660, 396, while DesignLeft and
    // DesignTop still report 150, 210.
    EXPECT_EQ(form->BoardImage1->Left(), (screen.x - 600) / 2);
    EXPECT_EQ(form->BoardImage1->Top(), (screen.y - 288) / 2);
    EXPECT_EQ(form->BoardImage1->DesignLeft(), 150);
    EXPECT_EQ(form->BoardImage1->DesignTop(), 210);
    // Showing adds an "&Options" group that the description does not have, placed before "&Help".
    EXPECT_EQ(Captions(form->MainMenu1->Items()), (std::vector<std::string>{"&File", "&Options", "&Help"}));
}

// With alignment off and the window not maximised, it keeps the stored bounds checked in the test
// above, and the board's place is checked for that outer size.
TEST_F(MainFormTest, OnAnOuterSizeOf873By730TheBoardMovesTo136And221) {
    form->SetAlign(alNone);  // keeps its stored bounds instead of filling the work area
    form->SetWindowState(wsNormal);
    form->Show();
    app->ProcessMessages();
    EXPECT_EQ(form->BoardImage1->Left(), 136);
    EXPECT_EQ(form->BoardImage1->Top(), 221);
}

// Every board pixel outside the highlight children's bounds must equal the decoded resource pixel
// at the same coordinates, so the photograph is drawn unscaled from the board's origin. Requiring
// more than 86400 of the 172800 pixels stops a board mostly covered by circles from passing on a
// handful of comparisons.
TEST_F(MainFormTest, ThePhotographIsDrawnOneToOneAroundTheCircles) {
    auto data = FindResource("board.jpg");
    ASSERT_TRUE(data);
    TJPEGImage photo;
    photo.LoadFromBytes(*data);
    ASSERT_EQ(photo.Width(), 600);
    ASSERT_EQ(photo.Height(), 288);
    form->Show();
    TBitmap painted = desktop->Pixels(*form->BoardImage1);
    ASSERT_EQ(painted.Width(), 600);
    ASSERT_EQ(painted.Height(), 288);
    auto underACircle = [&](int x, int y) {
        for (int i = 0; i < form->BoardImage1->ControlCount(); ++i)
            if (form->BoardImage1->Controls(i)->BoundsRect().Contains({x, y})) return true;
        return false;
    };
    int compared = 0;
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 600; ++x)
            if (!underACircle(x, y)) {
                ASSERT_EQ(painted.Pixel(x, y), photo.Bitmap().Pixel(x, y)) << x << "," << y;
                ++compared;
            }
    EXPECT_GT(compared, 600 * 288 / 2);
}

TEST_F(MainFormTest, TheWindowIsPaintedBeforeTheSupporterBuildsItsWindowsAndTheInstructionsComeAtItsFirstTick) {
    desktop->SetMapDelay(40);  // a window manager that takes its time
    const TIdleEvent supporter = app->OnIdle;
    int boardPaintsAtIdle = -1;
    int64_t idleAt = -1, instructionsAt = -1;
    // The wrapper records the board's paint count and the clock at idle, then calls the original
    // idle handler, which builds the supporter's windows. Only after that call does the help form
    // exist to take the OnActivate hook, and that hook ends the loop. Expected: idle at 40 ms,
    // after the mapping delay, with one paint of the board, and the instructions 100 ms later.
    app->OnIdle = TIdleEvent(
        [&](TObject* sender, bool& done) {
            boardPaintsAtIdle = desktop->PaintCount(*form->BoardImage1);
            idleAt = desktop->NowMs();
            supporter(sender, done);
            form->SetSup->HelpForm()->OnActivate = TNotifyEvent(
                [&](TObject*) {
                    instructionsAt = desktop->NowMs();
                    app->Terminate();
                },
                nullptr);
        },
        nullptr);
    app->Run();
    EXPECT_EQ(boardPaintsAtIdle, 1);
    EXPECT_EQ(idleAt, 40);
    EXPECT_EQ(instructionsAt, 140);
}

TEST_F(MainFormTest, ExitEndsTheProgram) {
    form->Show();
    // ChooseMenu goes through the simulated desktop, so Exit must be a visible, enabled entry;
    // choosing it both terminates the application and hides the form.
    ASSERT_TRUE(desktop->ChooseMenu(*form, {"&File", "&Exit"}));
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(form->Visible());
}

TEST(Photograph, HasTheFormatOfTheProductSheet) {
    RegisterTemplate();
    auto data = FindResource("board.jpg");
    ASSERT_TRUE(data);
    const std::vector<uint8_t> bytes(data->begin(), data->end());
    auto find = [&](std::initializer_list<uint8_t> marker) {
        return std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end()) != bytes.end();
    };
    // JFIF 1.01, density in dots per inch, 180 x 180.
    ASSERT_GT(bytes.size(), 20u);
    // Fixed JFIF offsets: bytes 0-3 are start-of-image and the APP0 marker, 4-5 the segment
    // length, 6-10 the identifier, 11-12 version 1.01, 13 the unit (1, dots per inch), and 14-17
    // the two densities, big-endian.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0}));
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 11), std::string("JFIF\0", 5));
    EXPECT_EQ(bytes[11], 1);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[13], 1);
    EXPECT_EQ((bytes[14] << 8) | bytes[15], 180);
    EXPECT_EQ((bytes[16] << 8) | bytes[17], 180);
    // An embedded ICC profile that describes sRGB.
    EXPECT_TRUE(find({'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0}));
    const std::string description = "sRGB IEC61966-2.1";
    EXPECT_TRUE(std::search(bytes.begin(), bytes.end(), description.begin(), description.end()) != bytes.end());
    // Progressive (SOF2): 8 bits, 288 x 600, three components each sampled 1 x 1.
    const std::vector<uint8_t> sofMarker{0xFF, 0xC2};
    auto sof = std::search(bytes.begin(), bytes.end(), sofMarker.begin(), sofMarker.end());
    ASSERT_NE(sof, bytes.end());
    // Offsets from the SOF2 marker: 2-3 length, 4 precision, 5-6 height, 7-8 width, 9 component
    // count, then three bytes per component (id, sampling, table), so the sampling bytes sit at
    // 11, 14 and 17, where 0x11 means 1 x 1.
    const uint8_t* s = &*sof;
    EXPECT_EQ(s[4], 8);
    EXPECT_EQ((s[5] << 8) | s[6], 288);
    EXPECT_EQ((s[7] << 8) | s[8], 600);
    EXPECT_EQ(s[9], 3);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(s[11 + 3 * c], 0x11) << "component " << c;
}

TEST(Photograph, ABrokenCopyIsRefused) {
    RegisterTemplate();
    auto data = FindResource("board.jpg");
    ASSERT_TRUE(data);
    TJPEGImage image;
    // Half the file, and then the whole file with 2000 bytes in the middle overwritten by 0xFF,
    // must each fail with EInvalidGraphic.
    EXPECT_THROW(image.LoadFromBytes(data->subspan(0, data->size() / 2)), EInvalidGraphic);
    std::vector<uint8_t> corrupt(data->begin(), data->end());
    for (size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 2000; ++i) corrupt[i] = 0xFF;
    EXPECT_THROW(image.LoadFromBytes(corrupt), EInvalidGraphic);
    // A header claiming 8000 x 8000 pixels over the photograph's data: refused for its size, undecoded.
    std::vector<uint8_t> huge(data->begin(), data->end());
    // Scans from just past the start-of-image marker for the first baseline or progressive frame
    // marker; the bound keeps the nine header bytes after it in range. The value 8000 is written
    // as the bytes 0x1F and 0x40.
    size_t frame = 2;
    while (frame + 9 < huge.size() && !(huge[frame] == 0xFF && (huge[frame + 1] == 0xC0 || huge[frame + 1] == 0xC2)))
        ++frame;
    ASSERT_LT(frame + 9, huge.size());
    for (size_t at : {frame + 5, frame + 7}) {  // height, then width, big-endian
        huge[at] = 8000 >> 8;
        huge[at + 1] = 8000 & 0xFF;
    }
    // Only the message is checked here; an exception of any other type escapes the catch and fails
    // the test.
    try {
        image.LoadFromBytes(huge);
        ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("too few for a 8000x8000 picture"), std::string::npos) << e.what();
    }
}
