// Save Picture and Print: the board and its open popups composed from the model's own painting, written
// whole or not at all, and printed at the printer's resolution.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "product_fixture.h"
#include "ui/core/picture.h"

using namespace ui;
namespace fs = std::filesystem;

namespace {

// A part's own painting at `scale`, alone.
TBitmap Painted(TWinControl& part, double scale) {
    // Each side is scaled and rounded to nearest by adding 0.5 before truncation.
    TBitmap alone(static_cast<int>(part.ClientWidth() * scale + 0.5), static_cast<int>(part.ClientHeight() * scale + 0.5));
    part.PaintPicture(alone.View(), {0, 0}, scale);
    return alone;
}

// Whether `picture` shows `part` pixel for pixel from `at`, but where `covered` (the picture's coordinates).
::testing::AssertionResult Shows(const TBitmap& picture, const TBitmap& part, TPoint at,
                                 const std::vector<TRect>& covered = {}) {
    // Pixels inside any covered rectangle are skipped; the first difference ends the check and is
    // reported in the part's coordinates.
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            if (std::none_of(covered.begin(), covered.end(),
                             [&](const TRect& r) { return r.Contains({at.x + x, at.y + y}); }) &&
                picture.Pixel(at.x + x, at.y + y) != part.Pixel(x, y))
                return ::testing::AssertionFailure() << "differs at " << x << "," << y << " of the part";
    return ::testing::AssertionSuccess();
}

class PictureTest : public ProductTest {
protected:
    PictureTest() {
        // One folder per test, named after it and emptied first, so files left by another test or
        // an earlier run never count.
        folder = fs::temp_directory_path() /
                 (std::string("picture_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~PictureTest() override { fs::remove_all(folder); }
    headless::HeadlessPictures& pictures() { return *desktop->Pictures(); }
    // The file dialog answers with `name` in the test's folder and remembers the name it suggested.
    void AnswerWith(const std::string& name, PictureFormat format = PictureFormat::Png, bool doubleSize = false) {
        // The lambda holds copies of the name, format and size choice, so it stays valid after
        // AnswerWith returns, and it records each suggested name.
        pictures().answerFileDialog = [this, name, format, doubleSize](const std::string& suggested) {
            suggestedName = suggested;
            return PictureFileChoice{(folder / name).string(), format, doubleSize};
        };
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        // directory_iterator gives no set order; the tests compare with one name or none, where
        // order cannot matter.
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }
    TPoint ClientAt(const TWinControl& part, const TRect& all) const {
        // The part's client origin on screen, taken relative to the top-left of the picture's
        // rectangle.
        const TPoint at = part.ClientToScreen({0, 0});
        return {at.x - all.left, at.y - all.top};
    }
    fs::path folder;
    std::string suggestedName;
};

TEST_F(PictureTest, TheSavedPictureIsTheBoardAndItsOpenPopupsEachAsTheModelPaintsIt) {
    setupctrls::TPopupForm* usb = Open("USB Connector");
    setupctrls::TPopupForm* serial = Open("Serial Connector");
    AnswerWith("board.png");
    ASSERT_TRUE(desktop->ChooseMenu(*form, {"&File", "&Save Picture\u2026"}));
    app->ProcessMessages();
    // The dialog suggests Setup.png, and a successful save shows no box.
    EXPECT_EQ(suggestedName, "Setup.png");
    EXPECT_TRUE(desktop->Boxes().empty());
    const TBitmap saved = headless::ReadPictureFile((folder / "board.png").string());
    ASSERT_GT(saved.Width(), 0);
    // Where the parts stand on screen, the popups within their one-unit outline.
    TRect all = Bounds(form->BoardImage1->ClientToScreen({0, 0}).x, form->BoardImage1->ClientToScreen({0, 0}).y,
                       form->BoardImage1->Width(), form->BoardImage1->Height());
    // The picture spans the board and each popup's client area grown by one on every side, for its
    // outline.
    for (setupctrls::TPopupForm* popup : {usb, serial}) {
        const TPoint at = popup->ClientToScreen({0, 0});
        all = all.Union(Bounds(at.x, at.y, popup->ClientWidth(), popup->ClientHeight()).Inflate(1, 1));
    }
    EXPECT_EQ(saved.Width(), all.Width());
    EXPECT_EQ(saved.Height(), all.Height());
    std::vector<TRect> popups;
    // The same outlined rectangles in picture coordinates mark where the parts beneath are hidden.
    for (setupctrls::TPopupForm* popup : {usb, serial}) {
        const TPoint at = ClientAt(*popup, all);
        popups.push_back(Bounds(at.x, at.y, popup->ClientWidth(), popup->ClientHeight()).Inflate(1, 1));
    }
    // The board is checked outside both popups, the USB popup outside the serial one, and the
    // serial one wholly, so it lies above the rest.
    EXPECT_TRUE(Shows(saved, Painted(*form->BoardImage1, 1), ClientAt(*form->BoardImage1, all), popups)) << "board";
    EXPECT_TRUE(Shows(saved, Painted(*usb, 1), ClientAt(*usb, all), {popups[1]})) << "USB popup";
    EXPECT_TRUE(Shows(saved, Painted(*serial, 1), ClientAt(*serial, all))) << "serial popup, over the USB one";
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"board.png"});
}

TEST_F(PictureTest, TwiceTheSizeRendersTheBoardAsAScreenOfThatScaleShowsIt) {
    AnswerWith("double.png", PictureFormat::Png, true);
    ASSERT_TRUE(desktop->ChooseMenu(*form, {"&File", "&Save Picture\u2026"}));
    const TBitmap saved = headless::ReadPictureFile((folder / "double.png").string());
    TWinControl& board = *form->BoardImage1;
    // At double size the picture is exactly twice the board's width.
    ASSERT_EQ(saved.Width(), board.Width() * 2);
    // The screen's own path at scale 2: photograph enlarged smoothly, circles rendered at that resolution.
    TBitmap screen(board.Width() * 2, board.Height() * 2);
    // PaintTo at scale 2 onto a bitmap twice the size is the reference the saved pixels must
    // match.
    board.PaintTo(screen.View(), {0, 0}, board.ClientRect(), 2.0);
    EXPECT_TRUE(Shows(saved, screen, {0, 0}));
}

TEST_F(PictureTest, FromAPopupTheKeysTakeItsContentAlone) {
    setupctrls::TPopupForm* usb = Open("USB Connector");
    AnswerWith("usb.png");
    // Ctrl+S on the popup saves its client area alone and suggests its caption plus .png.
    desktop->PressKey(*usb, kKeyCtrl | 'S');
    EXPECT_EQ(suggestedName, usb->Caption() + ".png");
    const TBitmap saved = headless::ReadPictureFile((folder / "usb.png").string());
    EXPECT_EQ(saved.Width(), usb->ClientWidth());
    EXPECT_EQ(saved.Height(), usb->ClientHeight());
    EXPECT_TRUE(Shows(saved, Painted(*usb, 1), {0, 0}));
    desktop->PressKey(*usb, kKeyCtrl | 'P');
    ASSERT_EQ(pictures().printedPages.size(), 1u);
    // The printed width is the client width times 600 / 96, rounded: a 257 wide client gives
    // 1606.25, so 1606.
    EXPECT_EQ(pictures().printedPages[0].Width(), static_cast<int>(usb->ClientWidth() * 600 / 96.0 + 0.5));
}

TEST_F(PictureTest, AFailedSaveShowsOneBoxNamingTheFileAndLeavesNothingHalfWritten) {
    const struct {
        const char* name;
        long long diskSpace;
        const char* reason;
    } cases[] = {{"missing folder/board.png", -1, "cannot be written"}, {"board.png", 100, "No space left on device"}};
    for (const auto& c : cases) {
        // A file written beforehand shows that a failed save neither removes nor truncates what
        // was there.
        std::ofstream(folder / "board.png") << "the picture saved before";
        pictures().diskSpace = c.diskSpace;
        AnswerWith(c.name);
        // Boxes are counted relative to before, since the first case's box is still listed during
        // the second.
        const size_t boxes = desktop->Boxes().size();
        ASSERT_TRUE(desktop->ChooseMenu(*form, {"&File", "&Save Picture\u2026"}));
        // Exactly one box per failure, naming the full path and the reason.
        ASSERT_EQ(desktop->Boxes().size(), boxes + 1) << c.name;
        const std::string& text = desktop->Boxes().back().text;
        EXPECT_NE(text.find((folder / c.name).string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"board.png"}) << c.name;
        std::ifstream kept(folder / "board.png");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the picture saved before") << c.name;
    }
}

TEST_F(PictureTest, CancellingTheDialogWritesNothing) {
    // No dialog answer is installed here; the test expects no file and no box.
    ASSERT_TRUE(desktop->ChooseMenu(*form, {"&File", "&Save Picture\u2026"}));
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_TRUE(desktop->Boxes().empty());
}

TEST_F(PictureTest, PrintingPaintsThePageAtThePrintersResolutionOrShowsWhyNot) {
    Open("USB Connector");
    ASSERT_TRUE(desktop->ChooseMenu(*form, {"&File", "&Print\u2026"}));
    ASSERT_EQ(pictures().printedPages.size(), 1u);
    const TBitmap& page = pictures().printedPages[0];
    // The page carries the scale 600 / 96 = 6.25 and matches the board's parts composed at that
    // scale.
    EXPECT_EQ(page.Scale(), 600 / 96.0);
    const TBitmap expected = ComposePicture(form->BoardImage1->ViewParts(), 600 / 96.0);
    EXPECT_EQ(page.Width(), expected.Width());
    EXPECT_TRUE(Shows(page, expected, {0, 0}));

    // A refusal from the printer gives one box, the first print having raised none, quoting the
    // printer's name and the reason.
    pictures().printerRefusal = "out of paper";
    ASSERT_TRUE(desktop->ChooseMenu(*form, {"&File", "&Print\u2026"}));
    ASSERT_EQ(desktop->Boxes().size(), 1u);
    EXPECT_EQ(desktop->Boxes()[0].text, "The printer \"Headless\" refused the job: out of paper");
}

}  // namespace
