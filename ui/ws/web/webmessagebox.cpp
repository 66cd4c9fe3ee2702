/*
 * Shows a message box as a modal HTML dialog and reads its answer back. The constructor builds the
 * caption, the text and one button per answer the flags ask for, tagging each button with its
 * answer, its access letter and a default mark. It then hands the dialog to the page script, which
 * wires clicks, Esc and letter keys and opens it modally. The script stores the chosen answer on
 * the dialog element, and Answer reads it from there. Destroying the box removes the element.
 */
#include "ui/ws/web/webmessagebox.h"

#include <emscripten.h>

#include "ui/core/menubar.h"
#include "ui/ws/web/webdom.h"

// The dialog's answer is kept on it (data-answer) for the program, which is told at once; Esc answers
// `escapeAnswer`, or nothing when it is 0; a button's access letter, with or without Alt, presses it. While
// boxes are up (Module.uiBoxesUp) the program's windows take no input.
// clang-format off
EM_JS(void, web_show_dialog, (int id, int escapeAnswer), {
    const dialog = Module.uiElements[id];
    Module.uiBoxesUp = (Module.uiBoxesUp || 0) + 1;
    const answer = (value) => {
        if (dialog.dataset.answer) return;
        dialog.dataset.answer = value;
        dialog.close();
        Module.uiBoxesUp--;
        _web_settle();
    };
    dialog.addEventListener("click", (e) => {
        const button = e.target.closest("button[data-answer]");
        if (button) answer(button.dataset.answer);
    });
    dialog.addEventListener("cancel", (e) => {
        e.preventDefault();
        if (escapeAnswer) answer(escapeAnswer);
    });
    dialog.addEventListener("keydown", (e) => {
        const letter = e.key.length === 1 && !e.ctrlKey ? e.key.toUpperCase() : "";
        const button = letter && dialog.querySelector('button[data-key="' + letter + '"]');
        if (!button) return;
        e.preventDefault();
        answer(button.dataset.answer);
    });
    dialog.showModal();
    const first = dialog.querySelector('button[data-default="1"]');
    if (first) first.focus();
});
// Gives 0 while no answer is stored, since the data-answer attribute is absent until a button, a
// letter or Esc answers.
EM_JS(int, web_dialog_answer, (int id), {
    return Number(Module.uiElements[id].dataset.answer || 0);
});
// clang-format on

namespace ui::web {

namespace {

class DialogBox : public ModalBox {
public:
    DialogBox(const std::string& text, const std::string& caption, unsigned flags)
            : dialog_(CreateElement("dialog", kDesktop, "msgbox")) {
        // The ids are unique per dialog because they are made from its element number: element 7
        // gives "msgbox-7-caption" and "msgbox-7-text", which the aria-labelledby and
        // aria-describedby attributes point at.
        const std::string id = "msgbox-" + std::to_string(dialog_);
        SetElementAttribute(dialog_, "role", "alertdialog");
        SetElementAttribute(dialog_, "aria-labelledby", id + "-caption");
        SetElementAttribute(dialog_, "aria-describedby", id + "-text");
        const Element title = CreateElement("div", dialog_, "caption");
        SetElementAttribute(title, "id", id + "-caption");
        SetElementText(title, caption);
        const Element message = CreateElement("p", dialog_, "message");
        SetElementAttribute(message, "id", id + "-text");
        SetElementText(message, text);
        const Element row = CreateElement("div", dialog_, "buttons");
        for (int answer : MessageBoxButtons(flags)) {
            const Element button = CreateElement("button", row, "button");
            const std::string label = MessageBoxButtonCaption(answer);
            SetElementCaption(button, label);
            SetElementAttribute(button, "data-answer", std::to_string(answer));
            // A label whose access letter comes back as 0 gets no data-key, so no letter key
            // answers that button.
            if (const char letter = AccessLetter(label))
                SetElementAttribute(button, "data-key", std::string(1, letter));
            // The script focuses the button marked here when the dialog opens, so Enter presses it
            // until the focus moves.
            if (answer == DefaultAnswer(flags)) SetElementAttribute(button, "data-default", "1");
        }
        // Comes after the buttons, because the script looks up the default button at the moment it
        // shows the dialog.
        web_show_dialog(dialog_, EscapeAnswer(flags));
    }
    ~DialogBox() override { RemoveElement(dialog_); }
    int Answer() const override { return web_dialog_answer(dialog_); }

private:
    Element dialog_;
};

}  // namespace

// The owner form is unused; the dialog stands over the whole page.
std::unique_ptr<ModalBox> ShowMessageBox(TForm*, const std::string& text, const std::string& caption, unsigned flags) {
    return std::make_unique<DialogBox>(text, caption, flags);
}

}  // namespace ui::web
