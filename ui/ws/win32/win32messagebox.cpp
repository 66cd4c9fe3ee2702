#include "ui/ws/win32/win32messagebox.h"

#include <atomic>

#include "ui/ws/win32/win32windows.h"

namespace ui::win32 {

namespace {

class ThreadedBox : public ModalBox {
public:
    ThreadedBox(::HWND owner, std::wstring text, std::wstring caption, unsigned flags)
        : owner_(owner), text_(std::move(text)), caption_(std::move(caption)), flags_(flags),
          guiThread_(GetCurrentThreadId()), queueReady_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        thread_ = CreateThread(nullptr, 0, &ThreadedBox::Run, this, 0, &threadId_);
        // Until the box's thread has a message queue, it could not be told to stop.
        if (thread_) WaitForSingleObject(queueReady_, INFINITE);
    }

    ~ThreadedBox() override {
        if (thread_) {
            // Unanswered (the program is ending): the box's modal loop ends on WM_QUIT.
            if (Answer() == 0) PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
            // The box's thread may be sending the owner a message (re-enabling it) and waiting for this
            // thread to take it, so sent messages are handled while waiting.
            while (MsgWaitForMultipleObjects(1, &thread_, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
                MSG msg;
                PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            }
            CloseHandle(thread_);
        }
        CloseHandle(queueReady_);
    }

    int Answer() const override { return thread_ ? answer_.load() : kBoxDismissed; }

private:
    static DWORD WINAPI Run(void* self) {
        auto& box = *static_cast<ThreadedBox*>(self);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the thread's message queue
        SetEvent(box.queueReady_);
        const int answer = MessageBoxW(box.owner_, box.text_.c_str(), box.caption_.c_str(), box.flags_);
        // A box that could not be shown, or was ended by WM_QUIT, answers 0.
        box.answer_.store(answer != 0 ? answer : kBoxDismissed);
        PostThreadMessageW(box.guiThread_, WM_NULL, 0, 0);  // wakes the loop waiting for events
        return 0;
    }

    ::HWND owner_;
    std::wstring text_, caption_;
    unsigned flags_;
    DWORD guiThread_;
    HANDLE queueReady_;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
    std::atomic<int> answer_{0};
};

}  // namespace

std::unique_ptr<ModalBox> ShowSystemMessageBox(::HWND owner, const std::string& text, const std::string& caption,
                                               unsigned flags) {
    return std::make_unique<ThreadedBox>(owner, Widen(text), Widen(caption), flags);
}

}  // namespace ui::win32
