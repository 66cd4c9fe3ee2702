/*
 * Qt widgets for the core's native controls. Each handle creates its widget in its constructor and
 * keeps a reference to its core control. ContentChanged copies the control's current state into
 * the widget, and user actions go back through SharedContext().events. RegisterNativeControls
 * tells the registry which handle serves which control type.
 */
#include "ui/ws/qt6/qtnative.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "ui/core/textchange.h"
#include "ui/ws/qt6/qttext.h"

namespace ui::qt {

// ColorToRGB resolves the colour first; the result holds red in the low byte, then green, then
// blue, so 0x0000FF gives pure red.
QColor ToQColor(TColor c) {
    c = ColorToRGB(c);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

namespace {

// Each bar is always on or always off, so the widget never adds or drops one as the content grows.
void ShowScrollBars(QAbstractScrollArea& area, TScrollStyle s) {
    const TShownScrollBars shown = ShownScrollBars(s);
    area.setVerticalScrollBarPolicy(shown.Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(shown.Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

class ButtonHandle : public ChildHandle {
public:
    ButtonHandle(TButton& button, QWidget* parent) : ChildHandle(button, new QPushButton(parent)), button_(button) {
        auto* b = static_cast<QPushButton*>(widget_.data());
        // Only the core's Default flag, applied in ContentChanged, makes a button the default; Qt
        // does not pass it to whichever button has focus.
        b->setAutoDefault(false);
        b->setFont(ToQFont(button.Font()));
        QObject::connect(b, &QPushButton::clicked, [this] { SharedContext().events->ControlClicked(button_); });
        ContentChanged();
    }
    void SetText(const std::string& s) override { static_cast<QPushButton*>(widget_.data())->setText(ToQString(s)); }
    void ContentChanged() override { static_cast<QPushButton*>(widget_.data())->setDefault(button_.Default()); }

private:
    TButton& button_;
};

class MemoHandle : public ChildHandle {
public:
    MemoHandle(TMemo& memo, QWidget* parent) : ChildHandle(memo, new QPlainTextEdit(parent)), memo_(memo) {
        widget_->setFont(ToQFont(memo.Font()));
        ContentChanged();
    }
    void ContentChanged() override {
        auto* e = static_cast<QPlainTextEdit*>(widget_.data());
        QStringList lines;
        // Joined with '\n' so the comparison in ShowText matches what toPlainText returns for the
        // same lines.
        for (const std::string& l : memo_.Lines().Lines()) lines << ToQString(l);
        ShowText(*e, lines.join('\n'));
        e->setReadOnly(memo_.ReadOnly());
        e->setLineWrapMode(memo_.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        ShowScrollBars(*e, memo_.ScrollBars());
    }

private:
    // Replaces only what changed: the document moves the user's selection with the text around it, and
    // the lines in view stay.
    static void ShowText(QPlainTextEdit& edit, const QString& text) {
        const QString shown = edit.toPlainText();
        if (shown == text) return;
        // Compares UTF-16 code units, the units QTextCursor positions count, so the change's
        // offsets apply directly to the document.
        const auto units = [](const QString& s) {
            return std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
        };
        // Replaces one span: with at 4, removed 3, inserted 3, positions 4 to 7 of the shown text
        // are selected and replaced by text.mid(4, 3).
        const TextChange change = ChangeBetween(units(shown), units(text));
        const int scrolled = edit.verticalScrollBar()->value();
        QTextCursor span(edit.document());
        span.setPosition(static_cast<int>(change.at));
        span.setPosition(static_cast<int>(change.at + change.removed), QTextCursor::KeepAnchor);
        span.insertText(text.mid(static_cast<qsizetype>(change.at), static_cast<qsizetype>(change.inserted)));
        edit.verticalScrollBar()->setValue(scrolled);
    }
    TMemo& memo_;
};

class RichEditHandle : public ChildHandle {
public:
    RichEditHandle(TRichEdit& rich, QWidget* parent) : ChildHandle(rich, new QTextEdit(parent)), rich_(rich) {
        ContentChanged();
    }
    void ContentChanged() override {
        auto* e = static_cast<QTextEdit*>(widget_.data());
        // Rebuilds the whole document and puts the cursor at the start, so the view opens at the
        // top and any selection is dropped.
        FillDocument(*e->document(), rich_.Document());
        e->moveCursor(QTextCursor::Start);
        e->setReadOnly(rich_.ReadOnly());
        ShowScrollBars(*e, rich_.ScrollBars());
        // The Base role is the one an edit area paints its background with.
        QPalette p = e->palette();
        p.setColor(QPalette::Base, ToQColor(rich_.Color()));
        e->setPalette(p);
    }

private:
    TRichEdit& rich_;
};

class StatusBarHandle : public ChildHandle {
public:
    StatusBarHandle(TStatusBar& bar, QWidget* parent) : ChildHandle(bar, new QFrame(parent)), bar_(bar) {
        auto* layout = new QHBoxLayout(widget_);
        layout->setContentsMargins(2, 1, 2, 1);
        layout->setSpacing(2);
        ContentChanged();
    }
    void ContentChanged() override {
        auto* layout = static_cast<QHBoxLayout*>(widget_->layout());
        // Every label and the last pass's size grip are deleted first, so panels never pile up
        // across calls.
        while (QLayoutItem* item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (int i = 0; i < bar_.PanelCount(); ++i) {
            const TStatusPanel& p = bar_.Panel(i);
            auto* label = new QLabel(ToQString(p.Text), widget_);
            label->setFont(ToQFont(bar_.Font()));
            label->setFrameStyle(p.Bevel ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
            // Each panel but the last has its model width; the last gets stretch 1 and takes the
            // rest, e.g. panels of 100, 80 and 50 in a 400-pixel bar leave the third whatever the
            // first two, the grip and the margins leave.
            if (i + 1 < bar_.PanelCount()) label->setFixedWidth(p.Width);
            layout->addWidget(label, i + 1 == bar_.PanelCount() ? 1 : 0);
        }
        // As on the platform, a status bar at the bottom of a sizeable window carries a size grip.
        layout->addWidget(new QSizeGrip(widget_), 0, Qt::AlignBottom | Qt::AlignRight);
    }

private:
    TStatusBar& bar_;
};

class PageControlHandle : public ChildHandle {
public:
    PageControlHandle(TPageControl& pc, QWidget* parent) : ChildHandle(pc, new QWidget(parent)), pc_(pc) {
        pane_ = new QFrame(widget_);
        pane_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        tabs_ = new QTabBar(widget_);
        tabs_->setFont(ToQFont(pc.Font()));
        tabs_->setDrawBase(false);
        // The focus given to the control goes to its tabs, which show it and change pages by the arrows.
        widget_->setFocusProxy(tabs_);
        QObject::connect(tabs_, &QTabBar::currentChanged, [this](int index) {
            // updating_ hides the currentChanged signals that removing and adding tabs emit in
            // ContentChanged, which are no choice of the user's; index -1 comes when the last tab
            // goes.
            if (!updating_ && index >= 0) SharedContext().events->PageChosen(pc_, index);
        });
        ContentChanged();
    }
    // The tab bar and pane are placed by hand, not by a layout, so they are placed again whenever
    // the bounds change.
    void SetBounds(const TRect& r) override {
        ChildHandle::SetBounds(r);
        Layout();
    }
    void ContentChanged() override {
        updating_ = true;
        while (tabs_->count() > 0) tabs_->removeTab(0);
        const auto pages = pc_.Pages();
        for (TTabSheet* page : pages) tabs_->addTab(ToQString(page->Caption()));
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i] == pc_.ActivePage()) tabs_->setCurrentIndex(static_cast<int>(i));
        updating_ = false;
        Layout();
    }

private:
    void Layout() {
        // The bar is 2 pixels taller than the model's tab height, and the pane starts at the
        // model's tab height and reaches the bottom, so the bar overlaps the pane's top edge and,
        // raised, is drawn over it.
        const int tabHeight = TPageControl::kTabHeight + 2;
        tabs_->setGeometry(2, 0, std::max(0, pc_.Width() - 4), tabHeight);
        pane_->setGeometry(0, tabHeight - 2, pc_.Width(), std::max(0, pc_.Height() - tabHeight + 2));
        pane_->lower();
        tabs_->raise();
    }
    TPageControl& pc_;
    QTabBar* tabs_;
    QFrame* pane_;
    bool updating_ = false;
};

}  // namespace

void FillDocument(QTextDocument& target, const TRichDocument& document) {
    target.clear();
    // Built as the reader left it: no step of the building is one to undo.
    target.setUndoRedoEnabled(false);
    QTextCursor cursor(&target);
    QTextBlockFormat block;
    block.setTopMargin(0);
    block.setBottomMargin(0);
    // The cleared document's own format, used for block breaks and for filling empty paragraphs so
    // they do not take the previous run's font.
    const QTextCharFormat plain = cursor.charFormat();
    bool first = true;
    for (const TRichParagraph& paragraph : document.Paragraphs) {
        // The first paragraph uses the block an empty document already has, so n paragraphs give n
        // blocks, not n+1.
        if (first) {
            cursor.setBlockFormat(block);
        } else {
            cursor.insertBlock(block, plain);
        }
        first = false;
        for (const TRichRun& run : paragraph) {
            QTextCharFormat format;
            format.setFontFamilies({ToQString(run.FontName)});
            // Half-points to points: 21 gives 10.5.
            format.setFontPointSize(run.HalfPoints / 2.0);
            format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
            format.setForeground(ToQColor(run.Color));
            cursor.insertText(ToQString(run.Text), format);
        }
        // An empty paragraph keeps a line of the default font's height.
        if (paragraph.empty()) cursor.insertText(QString(QChar::Nbsp), plain);
    }
    target.setUndoRedoEnabled(true);
}

// Each Add pairs a core control type with the handle class that builds its Qt widget.
void RegisterNativeControls(NativeControlRegistry<QWidget*>& registry) {
    registry.Add<TButton, ButtonHandle>();
    registry.Add<TMemo, MemoHandle>();
    registry.Add<TRichEdit, RichEditHandle>();
    registry.Add<TStatusBar, StatusBarHandle>();
    registry.Add<TPageControl, PageControlHandle>();
}

}  // namespace ui::qt
