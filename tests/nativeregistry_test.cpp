// The registry through which a widgetset makes its native controls: a class takes the factory of its
// nearest registered class, and one with none is left to be painted.
#include "desktop.h"
#include "native_cases.h"
#include "ui/core/comctrls.h"
#include "ui/core/extctrls.h"
#include "ui/core/nativeregistry.h"

using namespace ui;

namespace {

// A handle that tells which factory made it, for which control and in which parent.
struct MadeHandle : WindowHandle {
    MadeHandle(std::string by, TWinControl& control, int parent)
            : by(std::move(by)), control(control), parent(parent) {}
    std::string by;
    TWinControl& control;
    int parent;
};

class NativeRegistryTest : public DesktopTest {
protected:
    NativeRegistryTest() {
        registry.Add<TNativeControl>(
            [](TNativeControl& c, int parent) { return std::make_unique<MadeHandle>("native", c, parent); });
        registry.Add<TButton>([](TButton& c, int parent) { return std::make_unique<MadeHandle>("button", c, parent); });
    }
    NativeControlRegistry<int> registry;
    TForm* form = new TForm(app.get());
};

}  // namespace

TEST_F(NativeRegistryTest, AControlTakesTheFactoryOfItsNearestRegisteredClass) {
    struct Case {
        TWinControl* control;
        const char* by;  // nullptr: no factory, painted
    };
    const Case cases[] = {
        {new TButton(form), "button"},
        {new TCommandButton(form), "button"},
        {new TMemo(form), "native"},
        {new TPanel(form), nullptr},
        {form, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->ClassName());
        std::unique_ptr<WindowHandle> handle = registry.Create(*c.control, 7);
        if (!c.by) {
            EXPECT_EQ(handle, nullptr);
            continue;
        }
        auto* made = dynamic_cast<MadeHandle*>(handle.get());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->by, c.by);
        EXPECT_EQ(&made->control, c.control);
        EXPECT_EQ(made->parent, 7);
    }
}
