#include "ui/ws/web/webmessagebox.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, web_show_note, (const char* caption, const char* text), {
    const box = document.createElement("div");
    box.className = "msgbox";
    box.setAttribute("role", "alertdialog");
    const title = document.createElement("div");
    title.className = "caption";
    title.textContent = UTF8ToString(caption);
    const body = document.createElement("p");
    body.textContent = UTF8ToString(text);
    const ok = document.createElement("button");
    ok.textContent = "OK";
    ok.addEventListener("click", () => box.remove());
    box.append(title, body, ok);
    document.body.appendChild(box);
});
// clang-format on

namespace ui::web {

std::unique_ptr<ModalBox> ShowMessageBox(TForm*, const std::string& text, const std::string& caption, unsigned flags) {
    web_show_note(caption.c_str(), text.c_str());
    return std::make_unique<AnsweredBox>(DefaultAnswer(flags));
}

}  // namespace ui::web
