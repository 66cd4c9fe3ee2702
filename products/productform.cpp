/*
 * Shared base of the products' main forms. It publishes the menu items, the supporter and the
 * handlers that every product shares, so that a description can name them; ReadAndCreate then
 * reads the description into the form and runs the creation step. Handlers reach the supporter
 * SetSup for its windows, idle work and calibration controls, and Save and Print act on the first
 * board image among the form's components.
 */
#include "products/productform.h"

#include "ui/core/picturefile.h"
#include "ui/core/stdctrls.h"
#include "ui/stream/reader.h"

TProductForm::TProductForm(TComponent* owner) : TForm(owner) {
    PublishField("MainMenu1", MainMenu1);
    PublishField("File1", File1);
    PublishField("SavePicture1", SavePicture1);
    PublishField("Print1", Print1);
    PublishField("Exit2", Exit2);
    PublishField("Help1", Help1);
    PublishField("Howtousethisprogram1", Howtousethisprogram1);
    PublishField("TechnicalSupport1", TechnicalSupport1);
    PublishField("SetSup", SetSup);
    // clang-format off
    PublishMethod("SavePicture1Click", [this](TObject* s) { SavePicture1Click(s); }, this);
    PublishMethod("Print1Click", [this](TObject* s) { Print1Click(s); }, this);
    PublishMethod("Exit2Click", [this](TObject* s) { Exit2Click(s); }, this);
    PublishMethod("FormCreate", [this](TObject* s) { FormCreate(s); }, this);
    PublishMethod("Howtousethisprogram1Click", [this](TObject* s) { Howtousethisprogram1Click(s); }, this);
    PublishMethod("TechnicalSupport1Click", [this](TObject* s) { TechnicalSupport1Click(s); }, this);
    PublishMethod("DisplayClick", [this](TObject* s) { DisplayClick(s); }, this);
    PublishMethod("Closehelpdialog1Click", [this](TObject* s) { Closehelpdialog1Click(s); }, this);
    PublishMethod("StartButtonClick", [this](TObject* s) { StartButtonClick(s); }, this);
    PublishMethod("StopButtonClick", [this](TObject* s) { StopButtonClick(s); }, this);
    // clang-format on
}

void TProductForm::ReadAndCreate(std::string_view description) {
    // Reading fills the published fields and hooks before DoCreate, so anything creation triggers
    // finds SetSup and the menu items in place.
    ReadDescription(*this, description, Classes());
    DoCreate();
}

void TProductForm::Exit2Click(TObject*) { Close(); }

TBoardImage* TProductForm::Board() const {
    // Returns the first component that is a board image, or nullptr when there is none, in which
    // case Save and Print do nothing.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* board = As<TBoardImage>(Components(i))) return board;
    return nullptr;
}

void TProductForm::SavePicture1Click(TObject*) {
    if (TBoardImage* board = Board()) SavePicture(board->ViewParts(), Caption());
}

void TProductForm::Print1Click(TObject*) {
    if (TBoardImage* board = Board()) PrintPicture(board->ViewParts(), Caption());
}

void TProductForm::FormCreate(TObject*) {
    // A desktop that can neither save nor print pictures (a browser's page) does not offer to.
    SavePicture1->SetVisible(PicturesAvailable());
    Print1->SetVisible(PicturesAvailable());
    // Copied into a local so that the idle handler captures the supporter pointer instead of the
    // form; assigning OnIdle replaces any handler set before.
    TSetupSupporter* supporter = SetSup;
    Application()->OnIdle = TIdleEvent([supporter](TObject* s, bool& done) { supporter->AppIdle(s, done); }, supporter);
}

// The supporter's windows exist only once it has built them; until then these do nothing.
void TProductForm::Howtousethisprogram1Click(TObject*) {
    if (SetSup->HelpForm()) SetSup->HelpForm()->SetVisible(true);
}

void TProductForm::TechnicalSupport1Click(TObject*) {
    if (SetSup->TechForm()) SetSup->TechForm()->SetVisible(true);
}

void TProductForm::DisplayClick(TObject*) {
    if (SetSup->PCIForm()) SetSup->PCIForm()->SetVisible(true);
}

void TProductForm::Closehelpdialog1Click(TObject*) {
    if (SetSup->HelpForm()) SetSup->HelpForm()->SetVisible(false);
}

void TProductForm::StartButtonClick(TObject*) {
    // Reads each button through its slot, so the button in the field at click time is changed;
    // with no calibration sets only SetRunning happens.
    for (const setupctrls::TCalibControlSet& set : SetSup->FCalibControls) {
        TButton* button = *set.ButtonSlot;
        button->SetCaption("Stop");
        // Every set's button is turned into a Stop button that calls StopButtonClick.
        button->OnClick = TNotifyEvent([this](TObject* s) { StopButtonClick(s); }, this);
    }
    SetSup->SetRunning(true);
}

// Stopping is handed entirely to the supporter's ResetButtons.
void TProductForm::StopButtonClick(TObject*) { SetSup->ResetButtons(); }
