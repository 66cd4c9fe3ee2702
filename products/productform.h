// TProductForm: what the main window of every product shares: the setup supporter, the File and Help
// menus and the handlers that hook the supporter in and show or hide its windows. A product's TMainForm
// derives from it and adds its own components and handlers.
#pragma once

#include "setupctrls/boardimage.h"
#include "setupctrls/highlight.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/supporter.h"
#include "ui/core/forms.h"
#include "ui/core/menus.h"
#include "ui/stream/registry.h"

using namespace ui;
using setupctrls::TBoardHighlight;
using setupctrls::TBoardImage;
using setupctrls::TRadioPanel;
using setupctrls::TSetupSupporter;

class TProductForm : public TForm, public TPublished {
    UI_CLASS(TProductForm, TForm)
public:
    // Publishes the shared fields and handlers. A product's TMainForm has two constructors: one that takes
    // a description (its own by default), reads it (an EReadError names a faulty line) and raises
    // OnCreate through ReadAndCreate, and one that takes PublishOnly and publishes its fields and handlers
    // only, for the build's check of a description.
    explicit TProductForm(TComponent* owner);

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* SavePicture1 = nullptr;
    TMenuItem* Print1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;
    TSetupSupporter* SetSup = nullptr;

    void Exit2Click(TObject* sender);
    // The board with its circles and the popups on screen, saved as a picture or printed on one page.
    void SavePicture1Click(TObject* sender);
    void Print1Click(TObject* sender);
    // Hooks the supporter's one-shot idle handler, which builds the help and support windows.
    void FormCreate(TObject* sender);
    void Howtousethisprogram1Click(TObject* sender);
    void TechnicalSupport1Click(TObject* sender);
    void DisplayClick(TObject* sender);
    void Closehelpdialog1Click(TObject* sender);
    // A calibration popup's Start button: every Start button of the supporter's calibration controls
    // becomes a Stop button, and the run begins.
    void StartButtonClick(TObject* sender);
    // Ends the run; the supporter gives the buttons back their Start.
    void StopButtonClick(TObject* sender);

protected:
    // The product's board: the first one the window holds.
    TBoardImage* Board() const;
    // Reads the description into this window (an EReadError names a faulty line) and raises OnCreate.
    void ReadAndCreate(std::string_view description);
};

// Makes the main window's classes and pictures known; call once before creating a TMainForm.
void RegisterTemplate();
// The compiled-in description of the main window.
std::string_view TemplateDescription();
