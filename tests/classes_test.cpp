/*
 * Tests core object rules: component names and lookup within one owner, ownership and destruction
 * order, class identity by name, how a string list splits and joins lines, and an event handler
 * clearing its own event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/core/classes.h"
#include "ui/core/extctrls.h"

using namespace ui;

namespace {
// Appends its tag to the shared log when destroyed, so a test can read the destruction order.
class Recorder : public TComponent {
    UI_CLASS(Recorder, TComponent)
public:
    Recorder(TComponent* owner, std::vector<std::string>& log, std::string tag)
            : TComponent(owner), log_(log), tag_(std::move(tag)) {}
    ~Recorder() override { log_.push_back(tag_); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};
}  // namespace

TEST(Component, NamesAreUniquePerOwnerWithoutRegardToCase) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("Options1");
    auto* b = new TComponent(&owner);
    // Within one owner, names clash regardless of case, and a name that starts with a digit is
    // refused.
    EXPECT_THROW(b->SetName("options1"), EComponentError);
    EXPECT_THROW(b->SetName("1abc"), EComponentError);
    b->SetName("Options2");
    // Lookup ignores case as well.
    EXPECT_EQ(owner.FindComponent("OPTIONS1"), a);
    EXPECT_EQ(owner.FindComponent("options2"), b);
    EXPECT_EQ(owner.FindComponent("Options3"), nullptr);
    TComponent other(nullptr);
    auto* c = new TComponent(&other);
    EXPECT_NO_THROW(c->SetName("Options1"));  // another owner's names do not count
}

TEST(Component, OwnerDestroysItsComponentsInReverseOrderOfCreation) {
    std::vector<std::string> log;
    auto* owner = new TComponent(nullptr);
    new Recorder(owner, log, "first");
    auto* second = new Recorder(owner, log, "second");
    new Recorder(owner, log, "third");
    // Freeing a component removes it from its owner at once, leaving two.
    second->Free();
    EXPECT_EQ(owner->ComponentCount(), 2);
    owner->Free();
    // The owner destroys the rest newest first: third before first.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third", "first"}));
}

TEST(Component, ClassIdentityIsByExactName) {
    TCustomPanel panel(nullptr);
    EXPECT_EQ(panel.ClassName(), "TCustomPanel");
    EXPECT_TRUE(panel.ClassNameIs("TCustomPanel"));
    // ClassNameIs compares the exact name; InheritsFrom accepts any ancestor but no descendant, so
    // As<TPanel> gives null for a TCustomPanel.
    EXPECT_FALSE(panel.ClassNameIs("TWinControl"));
    EXPECT_TRUE(panel.InheritsFrom("TWinControl"));
    EXPECT_TRUE(panel.InheritsFrom("TComponent"));
    EXPECT_FALSE(panel.InheritsFrom("TPanel"));
    EXPECT_EQ(As<TPanel>(&panel), nullptr);
}

TEST(Strings, TextUsesCrLfAndSplitsAnyLineBreak) {
    TStrings s;
    s.SetText("a\r\nb\nc\r\rd");
    // CR LF, LF and a lone CR each end a line, so "c\r\rd" gives c, an empty line and d.
    EXPECT_EQ(s.Lines(), (std::vector<std::string>{"a", "b", "c", "", "d"}));
    s.SetLines({"x", ""});
    // Text ends every line with CR LF, the last one included.
    EXPECT_EQ(s.Text(), "x\r\n\r\n");
}

TEST(Event, AHandlerMayClearTheEventItRunsFrom) {
    TNotifyEvent event;
    int calls = 0;
    // The handler clears the event it runs from; the call completes and the event is left
    // unassigned.
    event = TNotifyEvent(
        [&](TObject*) {
            ++calls;
            event.Clear();
        },
        nullptr);
    event(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.Assigned());
}
