/*
 * Tests the setup supporter in a product window. A form description holding a TSetupSupporter is
 * read, the supporter is bound to a driver loader built over stub libraries, and creation, showing
 * and idle processing are then driven on the test desktop. The checks cover the title, the card
 * list window and its File menu entry, the help and support windows and their layout, the help
 * text from setupctrls::HelpText, driver faults reported by message box or log, and running out of
 * timers. TSupportForm supplies card names, LogCapture gathers log lines, and SupporterTest::Start
 * runs the setup order every test relies on.
 */
#include <regex>

#include "products/usbserial/template.h"
#include "board_fixture.h"
#include "library_copies.h"
#include "setupctrls/supporter.h"
#include "setupctrls/supporter_texts.h"
#include "ui/core/log.h"

namespace {

// A product window whose supporter can be given card strings and calibration events.
class TSupportForm : public TForm, public TPublished {
    UI_CLASS(TSupportForm, TForm)
public:
    // Both methods are published by name so that the description's OnGetCardString = CardString
    // and OnCreate = FormCreate bind to them.
    explicit TSupportForm(TComponent* owner) : TForm(owner) {
        // CardString returns the stored name of a card, or an empty string for an index at or past
        // the end of cards; the card-list tests rely on empty names being left out.
        PublishMethod<std::string(TObject*, int32_t)>(
            "CardString",
            [this](TObject*, int32_t card) { return card < static_cast<int32_t>(cards.size()) ? cards[card] : ""; },
            this);
        // FormCreate routes the application's idle event to the supporter, so nothing idle-driven
        // happens until DoCreate has run it.
        PublishMethod(
            "FormCreate",
            [this](TObject*) {
                auto* sup = As<TSetupSupporter>(FindComponent("Sup"));
                Application()->OnIdle = TIdleEvent([sup](TObject* s, bool& d) { sup->AppIdle(s, d); }, sup);
            },
            this);
    }
    std::vector<std::string> cards;
};

// The program's log, line after line, while this lives.
class LogCapture {
public:
    // Every log line is appended to text with a newline while the object lives, and the destructor
    // removes the sink. Copying is deleted because the sink's lambda captures this.
    LogCapture() {
        ui::SetLogSinkForTesting([this](const std::string& line) { text += line + "\n"; });
    }
    ~LogCapture() { ui::SetLogSinkForTesting(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::string text;
};

class SupporterTest : public DesktopTest {
protected:
    static ClassRegistry& Registry() {
        // Built once per process on first use and shared by every test, with both the standard and
        // the setup-control classes registered.
        static ClassRegistry r = [] {
            ClassRegistry reg;
            RegisterStandardClasses(reg);
            RegisterSetupControls(reg);
            return reg;
        }();
        return r;
    }
    // A window with a File menu and a supporter with `settings`; idle has run once afterwards.
    // The stand-in driver library of that name, loaded by the system's loader from its own folder.
    static llzornix::DriverBinding::Loader Stub(const std::string& folder) {
        // The loader searches only ZORNIX_STUB_DIR/folder, so each folder stands for one behaviour
        // of the driver library; "none" is also the folder the "absent" case uses.
        return [dir = std::string(ZORNIX_STUB_DIR) + "/" + folder](const std::string& name) {
            return LoadLibraryFrom({dir}, name);
        };
    }
    // settings is spliced in as extra property lines of Sup, each indented and ending in a
    // newline, before the text closes Sup and the window.
    TSetupSupporter* Start(const std::string& settings, std::vector<std::string> cards = {},
                           llzornix::DriverBinding::Loader loader = Stub("none")) {
        form = app->CreateForm<TSupportForm>();
        // The cards are set before the description is read, so CardString already has them when
        // the supporter first asks.
        form->cards = std::move(cards);
        ReadDescription(*form, R"(object Main: TSupportForm
  Menu = Menu1
  OnCreate = FormCreate
  object Menu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = '&Exit'
      end
    end
  end
  object Sup: TSetupSupporter
    CompanyName = 'ACME'
    CardNameA = 'CARDA'
    CardNameB = 'CARDB'
)" + settings + "  end\nend\n",
                        Registry());
        // The fixture owns the binding, and it is handed to the supporter before DoCreate and
        // Show, so the first card query goes through this loader. RunIdle then runs the idle
        // handler that FormCreate installed, once.
        driver = std::make_unique<llzornix::DriverBinding>(std::move(loader));
        sup = As<TSetupSupporter>(form->FindComponent("Sup"));
        sup->SetDriverBinding(*driver);
        form->DoCreate();
        form->Show();
        desktop->RunIdle();
        return sup;
    }
    // Title reads the supporter's header caption, and HelpPlainText reads the help window's rich
    // document as plain text.
    std::string Title() { return sup->HeaderLabel()->Caption(); }
    std::string HelpPlainText() { return sup->HelpForm()->HelpRich->Document().PlainText(); }

    TSupportForm* form = nullptr;
    TSetupSupporter* sup = nullptr;
    std::unique_ptr<llzornix::DriverBinding> driver;
};

}  // namespace

TEST_F(SupporterTest, ConstructionGivesTheValuesAfterConstruction) {
    // A supporter with no owner, outside any window, already has its defaults and a window handle
    // after construction, but no help window yet.
    TSetupSupporter s(nullptr);
    EXPECT_EQ(s.Channels, 8);
    EXPECT_TRUE(s.ChangeButtons);
    EXPECT_TRUE(s.bSeries);
    EXPECT_FALSE(s.UseCardNameB || s.MultiPort || s.Running() || s.ShowHelpPending());
    EXPECT_NE(s.WindowHandle(), 0u);
    EXPECT_EQ(s.HelpForm(), nullptr);
}

TEST(SupporterTexts, TheHelpTextIsJoinedPieceByPiece) {
    const std::string text = setupctrls::HelpText({"NORVEL", "TESSARO", false, false, false});
    // The header is exactly 41 bytes: "{\rtf1" 6, "\ansi" 5, "\ansicpg1252" 12, "\deff0" 6 and
    // "\deflang1033" 12.
    EXPECT_EQ(text.substr(0, 41), "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033");
    EXPECT_NE(text.find("\\cf0\r\n{\\b NORVEL TESSARO Settings Program}\\par\\par\\fs24\r\nThis program will help"),
              std::string::npos);
    EXPECT_NE(text.find("once the card is installed. Repeat the {\\cf1 setup circles}"), std::string::npos);
    EXPECT_NE(text.find("remain on-screen. You can have all"), std::string::npos);
    // The last 22 bytes are "you desire." (11), two "\par" (8), "\r\n" (2) and the closing brace
    // (1).
    EXPECT_EQ(text.substr(text.size() - 22), "you desire.\\par\\par\r\n}");
    EXPECT_EQ(text.find("Note:"), std::string::npos);
    EXPECT_EQ(text.find("To see a list"), std::string::npos);
    // With all three flags on, the title gains "Series", and the note and the card-list paragraph
    // follow the popups paragraph in that order.
    const std::string all = setupctrls::HelpText({"NORVEL", "TESSARO", true, true, true});
    EXPECT_NE(all.find("{\\b NORVEL TESSARO Series Settings Program}"), std::string::npos);
    const size_t popups = all.find("as you desire."), note = all.find("{\\fs32\\b Note:}"),
                 list = all.find("To see a list");
    EXPECT_LT(popups, note);
    EXPECT_LT(note, list);
    EXPECT_NE(all.find("option group \\emdash  the configuration"), std::string::npos);
    EXPECT_NE(all.find("click \"Display TESSARO Cards Installed\" under the File menu.\\par\\par\r\n}"),
              std::string::npos);
    EXPECT_EQ(
        setupctrls::SupportText("NORVEL", "at any hour"),
        "There are several ways to get technical support. First and fastest is to skim the relevant sections of the "
        "manual. However, some questions require personal assistance, and NORVEL stands ready to provide that help. "
        "You can call us at any hour for any of your product questions.\r\n\r\nIn order to provide the best and "
        "fastest support possible, we ask that you be at your computer when you call, and have the NORVEL product "
        "manual and Vantrell CD at hand.");
}

TEST_F(SupporterTest, ThisProductHasNoCardListAndShowsItsHelpOnceByItself) {
    RegisterTemplate();
    auto* main = app->CreateForm<TMainForm>();
    main->Show();
    desktop->RunIdle();
    TSetupSupporter* s = main->SetSup;
    EXPECT_EQ(s->HeaderLabel()->Caption(), "TESSARO Settings Program");
    EXPECT_EQ(s->HeaderLabel()->Align(), alTop);
    EXPECT_EQ(s->PCIForm(), nullptr);
    EXPECT_EQ(main->File1->Count(), 3);  // no entry for a list of boards beside Save Picture, Print and Exit
    EXPECT_EQ(s->HelpForm()->HelpRich->Document().PlainText().find("To see a list"), std::string::npos);
    EXPECT_FALSE(s->HelpForm()->Visible());
    // The help window is not shown at once but marked pending. Advance(100) shows it, and once the
    // user has hidden it a further second does not bring it back, so it appears by itself only
    // once.
    EXPECT_TRUE(s->ShowHelpPending());
    desktop->Advance(100);
    EXPECT_TRUE(s->HelpForm()->Visible());
    EXPECT_FALSE(s->ShowHelpPending());
    s->HelpForm()->Hide();
    desktop->Advance(1000);
    EXPECT_FALSE(s->HelpForm()->Visible());
    ASSERT_TRUE(desktop->ChooseMenu(*main, {"&Help", "H&ow to use this program"}));
    EXPECT_TRUE(s->HelpForm()->Visible());
    ASSERT_TRUE(desktop->ChooseMenu(*main, {"&Help", "&Technical Support"}));
    EXPECT_TRUE(s->TechForm()->Visible());
    // Escape closes the support window, and its memo still holds the support text.
    desktop->PressKey(*s->TechForm(), Key::Escape);
    EXPECT_FALSE(s->TechForm()->Visible());
    EXPECT_NE(s->TechForm()->TechMemo->Text().find("NORVEL stands ready"), std::string::npos);
}

TEST_F(SupporterTest, WithoutADriverTheCardListSaysNoCardFound) {
    // Runs for both bSeries values; each pass frees its window so the next Start builds a fresh
    // one.
    for (bool series : {true, false}) {
        Start(std::string("    bSeries = ") + (series ? "True" : "False") + "\n    OnGetCardString = CardString\n");
        ASSERT_NE(sup->PCIForm(), nullptr);
        EXPECT_TRUE(sup->PCIForm()->Visible());
        EXPECT_EQ(sup->PCIForm()->Caption(), "CARDA Cards installed");
        EXPECT_EQ(sup->PCIForm()->PCIMemo->Lines().Lines(), (std::vector<std::string>{"No Card Found"}));
        EXPECT_EQ(Title(), series ? "No CARDA Series Card Found" : "No CARDA Found");
        TMenuItem* file = form->Menu()->Items()->Items(0);
        EXPECT_EQ(file->Items(0)->Name(), "DisplayPCI");
        EXPECT_EQ(file->Items(0)->Caption(), "Display CARDA Cards Installed");
        // The added entry comes first in the File menu and is owned by the File item.
        EXPECT_EQ(file->Items(0)->Owner(), file);
        form->Free();
    }
}

TEST_F(SupporterTest, CardsWithEmptyStringsAreLeftOutAndOneLineIsEnough) {
    Start("    OnGetCardString = CardString\n", {"A", ""}, Stub("complete"));  // the stand-in reports two cards
    // Card 1's name is empty, so it is left out and one line remains. Because a card was found,
    // the title is the settings title, not the "No ... Found" one.
    EXPECT_EQ(sup->PCIForm()->PCIMemo->Lines().Lines(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Title(), "CARDA Series Settings Program");
    // Layout after fitting: Close stays where the new window's width put it.
    EXPECT_EQ(sup->PCIForm()->ClientWidth(), 305);
    EXPECT_EQ(sup->PCIForm()->ClientHeight(), 122);
    EXPECT_EQ(sup->PCIForm()->PCIMemo->BoundsRect(), Bounds(0, 0, 305, 89));
    EXPECT_EQ(sup->PCIForm()->CloseButton->BoundsRect(), Bounds(115, 97, 73, 25));
    sup->PCIForm()->Hide();
    ASSERT_TRUE(desktop->ChooseMenu(*form, {"&File", "Display CARDA Cards Installed"}));
    EXPECT_TRUE(sup->PCIForm()->Visible());
}

// Whatever the driver library does, the user gets a title, a card list and the help window, a failure
// is reported once, and a library that is there but cannot be used says why in the log. (A copy only in
// the working folder counts as absent; the loader's own tests show it in a process of their own, as a
// library once loaded here would be found again by name.)
TEST_F(SupporterTest, EveryDriverFaultEndsInCompleteWindowsAndAtMostOneReport) {
    // The copies of the library in `folders`, of which "broken" holds one the loader refuses.
    const auto copiesIn = [](std::vector<std::string> folders) {
        // Each case gets its own Scratch. "broken" becomes the folder where Scratch puts a garbage
        // copy, other names stay stub folders, and the folders are passed to LoadLibraryFrom in
        // the order given.
        return [folders](const library_copies::Scratch& scratch) -> llzornix::DriverBinding::Loader {
            std::vector<std::string> dirs;
            for (const std::string& folder : folders)
                dirs.push_back(folder == "broken" ? scratch.Put("broken", library_copies::kGarbage)
                                                  : std::string(ZORNIX_STUB_DIR) + "/" + folder);
            return [dirs](const std::string& name) { return LoadLibraryFrom(dirs, name); };
        };
    };
    const struct Case {
        const char* fault;
        std::function<llzornix::DriverBinding::Loader(const library_copies::Scratch&)> loader;
        std::vector<std::string> list;  // the card list's lines
        std::vector<std::string> boxes;
        const char* log;  // a pattern of all the log got
    } cases[] = {
        {"absent", copiesIn({"none"}), {"No Card Found"}, {}, ""},
        {"partial",
         copiesIn({"partial"}),
         {"card 0", "card 1", "card 2"},
         {},
         "ZORNIX\\.dll: entry point WDGPet not found\n"},
        {"refused by the loader",
         copiesIn({"broken"}),
         {"No Card Found"},
         {},
         "ZORNIX\\.dll: refused by the loader: .*broken.*ZORNIX.*\n"},
        {"negative count", copiesIn({"negative"}), {"No Card Found"}, {}, ""},
        {"huge count",
         copiesIn({"huge"}),
         {"card 0", "card 255", "The driver reports 2147483647 cards; the first 256 are listed."},
         {},
         ""},
#ifndef _WIN32  // a Windows driver library shares no C++ runtime with the program: nothing it throws gets here
        {"throws an exception", copiesIn({"throws_std"}), {"No Card Found"}, {"the card bus did not answer"}, ""},
        {"throws something else", copiesIn({"throws_int"}), {"No Card Found"}, {"Unknown error"}, ""},
#endif
        {"broken copy before a good one", copiesIn({"broken", "complete"}), {"card 0", "card 1"}, {}, ""},
    };
    std::vector<std::string> names;
    // The 300 names outnumber the 256 cards the list shows at most, so the huge-count case has a
    // name for every line it lists.
    for (int card = 0; card < 300; ++card) names.push_back("card " + std::to_string(card));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        library_copies::Scratch scratch;
        const size_t boxesBefore = desktop->Boxes().size();
        LogCapture log;
        Start("    OnGetCardString = CardString\n", names, c.loader(scratch));
        // regex_match needs the whole log to match, so an empty pattern means the case logged
        // nothing.
        EXPECT_TRUE(std::regex_match(log.text, std::regex(c.log))) << log.text;
        std::vector<std::string> lines = sup->PCIForm()->PCIMemo->Lines().Lines();
        // The huge count's 257 lines (256 cards and the notice) become card 0, card 255 and the
        // notice, while the partial stub's three lines stay whole.
        if (lines.size() > 3) lines.erase(lines.begin() + 1, lines.end() - 2);  // the first and the last two
        EXPECT_EQ(lines, c.list);
        EXPECT_EQ(Title(),
                  c.list[0] == "No Card Found" ? "No CARDA Series Card Found" : "CARDA Series Settings Program");
        std::vector<std::string> boxes;
        // Only boxes raised during this case are compared, counted from the size taken before
        // Start.
        for (size_t i = boxesBefore; i < desktop->Boxes().size(); ++i) boxes.push_back(desktop->Boxes()[i].text);
        EXPECT_EQ(boxes, c.boxes);
        // Whatever the fault, the pending help window appears after 100 ms.
        desktop->Advance(100);
        EXPECT_TRUE(sup->HelpForm()->Visible());
        form->Free();
    }
}

TEST_F(SupporterTest, CardNameBReachesEveryText) {
    Start("    UseCardNameB = True\n    OnGetCardString = CardString\n");
    EXPECT_EQ(form->Menu()->Items()->Items(0)->Items(0)->Caption(), "Display CARDB Cards Installed");
    EXPECT_EQ(sup->PCIForm()->Caption(), "CARDB Cards installed");
    EXPECT_EQ(Title(), "No CARDB Series Card Found");
    EXPECT_NE(HelpPlainText().find("ACME CARDB Series Settings Program"), std::string::npos);
    EXPECT_NE(HelpPlainText().find("To see a list of CARDB cards installed, click \"Display CARDB Cards Installed\""),
              std::string::npos);
}

TEST_F(SupporterTest, MultiPortAddsTheNoteBetweenPopupsAndCardList) {
    Start("    MultiPort = True\n    OnGetCardString = CardString\n");
    const std::string t = HelpPlainText();
    const size_t popups = t.find("as you desire."), note = t.find("Note: Make sure"), list = t.find("To see a list");
    ASSERT_NE(note, std::string::npos);
    EXPECT_LT(popups, note);
    EXPECT_LT(note, list);
    // The raw text has "\emdash", a space that ends the control word, then the space before "the",
    // so the plain text has one space on each side of the em dash.
    EXPECT_NE(t.find("option group \xE2\x80\x94 the configuration"), std::string::npos);
}

TEST_F(SupporterTest, TheHelpWindowIsLaidOutAndScaledToTheScreen) {
    const struct {
        TPoint screen;
        int width, height;
    } cases[] = {{{800, 450}, 305, 138}, {{1024, 768}, 390, 177}, {{640, 480}, 305, 138}, {{1920, 1080}, 732, 331}};
    for (const auto& c : cases) {
        desktop->SetScreenSize(c.screen);
        Start("");
        THelpForm* help = sup->HelpForm();
        EXPECT_EQ(help->ClientWidth(), c.width) << c.screen.x;
        EXPECT_EQ(help->ClientHeight(), c.height) << c.screen.x;
        EXPECT_EQ(help->Caption(), "Instructions for Settings utility");
        EXPECT_EQ(help->FormStyle(), fsStayOnTop);
        // Exact bounds are checked only at the base size; at the larger sizes only the Start
        // button's bottom edge, 8 pixels above the client area's bottom, is checked.
        if (c.width == 305) {
            EXPECT_EQ(help->HelpRich->BoundsRect(), Bounds(0, 24, 305, 73));
            EXPECT_EQ(help->StartButton->BoundsRect(), Bounds(66, 105, 173, 25));
            EXPECT_EQ(sup->TechForm()->ClientWidth(), 305);
            EXPECT_EQ(sup->TechForm()->ClientHeight(), 122);
            EXPECT_EQ(sup->TechForm()->TechMemo->BoundsRect(), Bounds(0, 0, 305, 89));
            EXPECT_EQ(sup->TechForm()->CloseButton->BoundsRect(), Bounds(116, 97, 73, 25));
        } else {
            EXPECT_EQ(help->StartButton->Top() + 25, help->ClientHeight() - 8);  // kept its distance to the bottom
        }
        form->Free();
    }
}

// The main window on a large monitor beside a small primary one, with a panel along its top: the help
// window is scaled to that monitor and the support window cascades from its work area's corner.
TEST_F(SupporterTest, WindowsOpenOnTheMainWindowsMonitorInsideItsWorkArea) {
    desktop->SetScreenSize({800, 450});
    // Each monitor is given as bounds and work area. The large one at the origin has a work area
    // starting 30 pixels down, which is the 30 in the expected Top, and the help window takes the
    // 1920×1080 size from the table above.
    desktop->SetMonitors({{{-800, 0, 0, 450}, {-800, 0, 0, 450}}, {{0, 0, 1920, 1080}, {0, 30, 1920, 1080}}});
    Start("");
    EXPECT_EQ(sup->HelpForm()->ClientWidth(), 732);
    EXPECT_EQ(sup->HelpForm()->ClientHeight(), 331);
    sup->TechForm()->Show();
    EXPECT_EQ(sup->TechForm()->Left(), 48 + 26);  // the main window took the cascade's first place
    EXPECT_EQ(sup->TechForm()->Top(), 30 + 48 + 26);
}

TEST_F(SupporterTest, RunningOutOfTimersIsReportedAndTheProgramCarriesOn) {
    // With no timer capacity, Start raises exactly one stop-icon message box, the pending help
    // never shows even after 500 ms, and the application is not terminated.
    app->Timers().SetCapacity(0);
    Start("");
    ASSERT_EQ(desktop->Boxes().size(), 1u);
    EXPECT_EQ(desktop->Boxes()[0].text, "Not enough timers available");
    EXPECT_EQ(desktop->Boxes()[0].flags, MB_OK | MB_ICONSTOP);
    desktop->Advance(500);
    EXPECT_FALSE(sup->HelpForm()->Visible());
    EXPECT_FALSE(app->Terminated());
}

TEST_F(SupporterTest, EnterAndEscapeInTheHelpWindowActAsStart) {
    RegisterTemplate();
    // Each key gets a fresh template window, shown and advanced 100 ms so the help window is up
    // with Start focused.
    for (Key key : {Key::Enter, Key::Escape}) {
        auto* main = app->CreateForm<TMainForm>();
        main->Show();
        desktop->RunIdle();
        desktop->Advance(100);
        THelpForm* help = main->SetSup->HelpForm();
        ASSERT_TRUE(help->Visible());
        EXPECT_TRUE(help->StartButton->Focused());
        // The key hides the help window and opens the DCHighlight popup pinned.
        desktop->PressKey(*help, key);
        EXPECT_FALSE(help->Visible());
        ASSERT_NE(main->DCHighlight->Popup(), nullptr);
        EXPECT_TRUE(main->DCHighlight->Popup()->Visible());
        EXPECT_TRUE(main->DCHighlight->Pinned());
        // Again: the popup stays open and pinned.
        main->BoardImage1->Perform(setupctrls::WM_BOARDSTART, 0, 0);
        EXPECT_TRUE(main->DCHighlight->Popup()->Visible());
        EXPECT_TRUE(main->DCHighlight->Pinned());
        main->Free();
    }
}
