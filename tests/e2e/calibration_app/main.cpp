// A small program for the end-to-end tests of the calibration run: one red circle whose popup holds a
// channel list and a Start button. Each run reads three channels for 15 steps (CALIBRATION_STEPS when
// set), then every channel fails, which brings up the total-failure prompt; after Retry it counts again.
#include <cstdio>
#include <cstdlib>

#include "setupctrls/registration.h"
#include "setupctrls/supporter.h"
#include "ui/core/resources.h"
#include "ui/stream/reader.h"
#include "ui/stream/standard_classes.h"
#ifdef _WIN32
#include "ui/ws/win32/win32widgetset.h"
#else
#include "ui/ws/qt6/qtwidgetset.h"
#endif

using namespace ui;
using namespace setupctrls;

void RegisterCalibrationResources();

class TCalibrationForm : public TForm, public TPublished {
    UI_CLASS(TCalibrationForm, TForm)
public:
    explicit TCalibrationForm(TComponent* owner) : TForm(owner) {
        PublishField("ChannelList", ChannelList);
        PublishField("StartButton", StartButton);
        PublishField("SetSup", SetSup);
        PublishMethod(
            "FormCreate",
            [this](TObject*) {
                SetSup->FCalibControls.push_back({&ChannelList, &StartButton, nullptr});
                TSetupSupporter* supporter = SetSup;
                Application()->OnIdle =
                    TIdleEvent([supporter](TObject* s, bool& done) { supporter->AppIdle(s, done); }, supporter);
            },
            this);
        // clang-format off
        PublishMethod("StartClick", [this](TObject*) { StartClick(); }, this);
        PublishMethod("TechnicalSupport1Click", [this](TObject*) { if (SetSup->TechForm()) SetSup->TechForm()->Show(); }, this);
        // clang-format on
        // A step after the failing one is a retried run: it starts counting again.
        // clang-format off
        PublishMethod("BeginCalib", [this](TObject*) { step_ = step_ > steps_ ? 1 : step_ + 1; }, this);
        // clang-format on
        PublishMethod<std::string(TObject*, uint8_t, bool&)>(
            "CalibString",
            [this](TObject*, uint8_t channel, bool& bad) -> std::string {
                if (step_ > steps_) return "no answer";
                bad = false;
                return std::to_string(1000 + 37 * step_ + 11 * channel) + " counts";
            },
            this);
        auto text = FindResource("calibration.desc");
        ReadDescription(*this, std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), Classes());
        DoCreate();
    }

    TMemo* ChannelList = nullptr;
    TButton* StartButton = nullptr;
    TSetupSupporter* SetSup = nullptr;

private:
    void StartClick() {
        step_ = 0;
        StartButton->SetCaption("Stop");
        StartButton->OnClick = TNotifyEvent([this](TObject*) { SetSup->ResetButtons(); }, this);
        SetSup->SetRunning(true);
    }
    int step_ = 0;
    const int steps_ = [] {
        const char* steps = std::getenv("CALIBRATION_STEPS");
        return steps ? std::atoi(steps) : 15;
    }();
};

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    TApplication application(CreateWin32WidgetSet());
#else
    TApplication application(CreateQtWidgetSet(argc, argv));
#endif
    RegisterCalibrationResources();
    RegisterStandardClasses(Classes());
    RegisterSetupControls(Classes());
    try {
        application.CreateForm<TCalibrationForm>();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "calibration_app: %s\n", e.what());
        return 1;
    }
    application.Run();
    return 0;
}
