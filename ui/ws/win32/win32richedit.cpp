#include "ui/ws/win32/win32richedit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "ui/ws/win32/win32screens.h"

#include <richedit.h>

#include "ui/core/dynlib.h"

namespace ui::win32 {

namespace {

// The position of `value` in `list`, added at the end when missing.
template <class T> size_t IndexIn(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) return static_cast<size_t>(it - list.begin());
    list.push_back(value);
    return list.size() - 1;
}

void AppendEscaped(std::string& rtf, const std::string& text) {
    for (wchar_t c : Widen(text)) {
        if (c == L'\\' || c == L'{' || c == L'}') {
            rtf += '\\';
            rtf += static_cast<char>(c);
        } else if (c == L'\t') {
            rtf += "\\tab ";
        } else if (c >= 0x20 && c < 0x80) {
            rtf += static_cast<char>(c);
        } else if (c >= 0x80) {
            // UTF-16 code units as signed numbers, with no substitute for readers that cannot show them.
            rtf += "\\uc0\\u" + std::to_string(static_cast<int16_t>(c)) + ' ';
        }
    }
}

struct RtfSource {
    const std::string& text;
    size_t read = 0;
};

DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    auto* source = reinterpret_cast<RtfSource*>(cookie);
    const size_t n = std::min(static_cast<size_t>(size), source->text.size() - source->read);
    std::memcpy(buffer, source->text.data() + source->read, n);
    source->read += n;
    *done = static_cast<LONG>(n);
    return 0;
}

class RichEditHandle : public NativeHandle {
public:
    RichEditHandle(TRichEdit& rich, ::HWND parent) : NativeHandle(rich, parent), rich_(rich) { ContentChanged(); }
    void ContentChanged() override {
        // Scroll bars that are asked for are always there, as the other desktops show them.
        const DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_DISABLENOSCROLL | (rich_.ReadOnly() ? ES_READONLY : 0) |
                            ScrollBarStyle(rich_.ScrollBars());
        if (!Window() || style != CreatedStyle()) {
            Create(MSFTEDIT_CLASS, style, WS_EX_CLIENTEDGE);
            shown_.reset();
        }
        SendMessageW(Window(), EM_SETBKGNDCOLOR, 0, ColorToRGB(rich_.Color()));
        FitTextToClient();
        std::string rtf = DocumentToRtf(rich_.Document(), rich_.Font().Name);
        if (shown_ == rtf) return;
        SetPlainFormat();
        RtfSource source{rtf};
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, ReadChunk};
        SendMessageW(Window(), EM_STREAMIN, SF_RTF, reinterpret_cast<::LPARAM>(&stream));
        shown_ = std::move(rtf);
    }

    void SetBounds(const TRect& r) override {
        NativeHandle::SetBounds(r);
        FitTextToClient();
    }

private:
    // The text is laid out inside the client area, which leaves out the scroll bar, with a margin on either
    // side as the other desktops' text views have. Said explicitly: some rich-edit versions (Wine's) lay
    // the lines out under the scroll bar, which cuts off their last letters.
    void FitTextToClient() {
        RECT client;
        GetClientRect(Window(), &client);
        const LONG margin = static_cast<LONG>(std::lround(4 * WindowScale(Window())));
        RECT text{client.left + margin, client.top, std::max(client.left + margin, client.right - margin),
                  client.bottom};
        SendMessageW(Window(), EM_SETRECT, 0, reinterpret_cast<::LPARAM>(&text));
    }
    // The control's own default format is not plain everywhere (bold in some), and text the document
    // leaves unformatted takes it.
    void SetPlainFormat() {
        const TFont& font = rich_.Font();
        CHARFORMAT2W format{};
        format.cbSize = sizeof format;
        format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_FACE | CFM_SIZE | CFM_COLOR;
        format.dwEffects = 0;
        format.yHeight = std::abs(font.Height != 0 ? font.Height : -11) * 72 * 20 / 96;  // twips
        format.crTextColor = ColorToRGB(font.Color);
        const std::wstring face = Widen(font.Name).substr(0, LF_FACESIZE - 1);
        std::copy(face.begin(), face.end(), format.szFaceName);
        SendMessageW(Window(), EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<::LPARAM>(&format));
        SendMessageW(Window(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<::LPARAM>(&format));
    }
    TRichEdit& rich_;
    std::optional<std::string> shown_;  // the RTF the window holds, once streamed
};

// Loads the library of the rich edit control; once per process.
void LoadRichEditLibrary() {
    static const HMODULE library = LoadSystemLibrary("Msftedit.dll");
    (void)library;
}

}  // namespace

std::string DocumentToRtf(const TRichDocument& document, const std::string& defaultFont) {
    std::vector<std::string> fonts;
    std::vector<TColor> colors;
    std::string body;
    for (size_t i = 0; i < document.Paragraphs.size(); ++i) {
        if (i) body += "\\par\n";
        for (const TRichRun& run : document.Paragraphs[i]) {
            body += "\\plain\\f" + std::to_string(IndexIn(fonts, run.FontName.empty() ? defaultFont : run.FontName));
            body += "\\fs" + std::to_string(run.HalfPoints);
            body += "\\cf" + std::to_string(IndexIn(colors, ColorToRGB(run.Color)) + 1);  // 0 is the automatic colour
            body += run.Bold ? "\\b " : " ";
            AppendEscaped(body, run.Text);
        }
    }
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) rtf += "{\\f" + std::to_string(i) + ' ' + fonts[i] + ";}";
    rtf += "}{\\colortbl;";
    for (TColor c : colors)
        rtf += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
               std::to_string((c >> 16) & 0xFF) + ';';
    return rtf + "}\n" + body + "}";
}

std::unique_ptr<WindowHandle> CreateRichEditHandle(TRichEdit& rich, ::HWND parent) {
    LoadRichEditLibrary();
    return std::make_unique<RichEditHandle>(rich, parent);
}

}  // namespace ui::win32
