// Program start of the scheduler: common controls, the application, the main window, the loop.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <memory>

#include "toolkit.h"
#include "window/Unit1.h"
#include "window/Unit2.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    // The window thread is a COM apartment: screen readers are handed the controls'
    // accessible objects through it. Without it they still get the system's own.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

    toolkit::Application application("Orvelta scheduler");
    std::unique_ptr<TForm1> Form1;
    application.runGuarded([&] { Form1 = std::make_unique<TForm1>(application); });
    if (!Form1) return 1;
    application.setMainWindow(Form1->hwnd());
    std::unique_ptr<TForm2> Form2;
    application.runGuarded([&] { Form2 = std::make_unique<TForm2>(application, *Form1); });
    Form1->Form2 = Form2.get();

    // A "No" to the recovery question at start-up ends the run before the window shows.
    if (!application.terminated()) Form1->show();
    return application.run();
}
