// The setup dialog on screen, with Win32: dialog IDD_SETUP_DIALOG of
// quorvel.rc, run modally. Every control notification becomes a SetupDialog
// event, and the controls show the logic's state after each.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "host/display_settings.h"
#include "host/setup_dialog.h"
#include "host/windows/resource_ids.h"

namespace {

constexpr const char* kTitle = "Quorvel Invitation";
// The first timer message comes only once every paint is done: the dialog is
// then on screen.
constexpr UINT_PTR kOnScreenTimer = 1;

// Lives on runDialog's stack. Its address travels as the dialog's init parameter and then stays in
// the DWLP_USER slot, where each later message finds it again; that holds because DialogBoxParamW
// does not return until the dialog has ended.
struct DialogWindow {
    SetupDialog* logic;
    const std::function<void()>* onScreen;
};

// A string's position in the box is the entry number SetupDialog works with (1 is "1024x768" in
// the resolution list), so the box must keep the array's order and not sort.
template <std::size_t count>
void fillList(HWND dialog, int id, const std::array<const char*, count>& entries) {
    for (const char* entry : entries) SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

// Setting a selection or a check mark from code sends no CBN_SELCHANGE or click back, so this does
// not lead into deliver() again.
void showControls(HWND dialog, const SetupControls& controls) {
    SendDlgItemMessageW(dialog, IDC_RESOLUTION, CB_SETCURSEL, controls.resolutionEntry, 0);
    SendDlgItemMessageW(dialog, IDC_ASPECT_RATIO, CB_SETCURSEL, controls.aspectRatioEntry, 0);
    SendDlgItemMessageW(dialog, IDC_FSAA, CB_SETCURSEL, controls.fsaaEntry, 0);
    CheckDlgButton(dialog, IDC_SOUND, controls.soundChecked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_ALWAYS_ON_TOP, controls.alwaysOnTopChecked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FULLSCREEN, controls.fullscreenChecked ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(dialog, IDC_ALWAYS_ON_TOP), controls.alwaysOnTopEnabled);
}

// Every event ends here; the dialog ends as soon as the logic has finished.
void deliver(HWND dialog, const SetupEvent& event) {
    auto& window = *reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    window.logic->handle(event);
    if (window.logic->finished()) {
        // EndDialog only marks the dialog as ended; Windows destroys it once this message has been
        // handled. The 0 tells runDialog no more than that the dialog ran, as the outcome is in
        // the settings.
        EndDialog(dialog, 0);
        return;
    }
    showControls(dialog, window.logic->controls());
}

// Centred on the desktop, each half truncated toward zero, and topmost.
void centreOnDesktop(HWND dialog) {
    RECT desktop, own;
    GetWindowRect(GetDesktopWindow(), &desktop);
    GetWindowRect(dialog, &own);
    // The primary screen starts at 0, so right and bottom are its size. On 1920 x 1080 a 401 x 300
    // dialog goes to x = 960 - 200 = 760, y = 540 - 150 = 390.
    const int x = desktop.right / 2 - (own.right - own.left) / 2;
    const int y = desktop.bottom / 2 - (own.bottom - own.top) / 2;
    SetWindowPos(dialog, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
}

// The title bar takes the icon's own 16 x 16 image rather than a shrunken 32 x 32 one.
void setProgramIcon(HWND dialog) {
    const HINSTANCE program = GetModuleHandleW(nullptr);
    SendMessageW(dialog, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadIconW(program, MAKEINTRESOURCEW(IDI_PROGRAM))));
    // With LR_SHARED the system owns the icon, so nothing here destroys it.
    const HANDLE smallIcon = LoadImageW(program, MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

void initDialog(HWND dialog, DialogWindow& window) {
    // Stored before anything else, since deliver() and announceOnScreen() reach the logic through
    // this slot.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&window));
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    centreOnDesktop(dialog);
    // The lists are filled before showControls() below: selecting an entry in an empty box fails
    // and leaves it blank.
    fillList(dialog, IDC_ASPECT_RATIO, SetupDialog::kAspectRatioEntries);
    fillList(dialog, IDC_RESOLUTION, SetupDialog::kResolutionEntries);
    fillList(dialog, IDC_FSAA, SetupDialog::kFsaaEntries);
    ShowWindow(dialog, SW_SHOW);
    SetActiveWindow(dialog);
    SetForegroundWindow(dialog);
    SetFocus(dialog);
    setProgramIcon(dialog);
    showControls(dialog, window.logic->controls());
    SetTimer(dialog, kOnScreenTimer, USER_TIMER_MINIMUM, nullptr);
}

void announceOnScreen(HWND dialog) {
    // A timer repeats until it is killed, so it is stopped before the callback, which is meant to
    // run once.
    KillTimer(dialog, kOnScreenTimer);
    const auto& window = *reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Calling an empty std::function would throw, so a caller may pass one to hear nothing.
    if (*window.onScreen) (*window.onScreen)();
}

// CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected.
int selectedEntry(HWND list) { return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0)); }

void onCommand(HWND dialog, int id, int notification, HWND control) {
    const auto checkEvent = [control](SetupEvent::Kind kind) {
        return SetupEvent{kind, SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0};
    };
    const auto selectEvent = [control](SetupEvent::Kind kind) { return SetupEvent{kind, selectedEntry(control)}; };
    switch (id) {
        case IDOK: deliver(dialog, {SetupEvent::show}); return;
        case IDCANCEL: deliver(dialog, {SetupEvent::noShow}); return;
        case IDC_FULLSCREEN: deliver(dialog, checkEvent(SetupEvent::checkFullscreen)); return;
        case IDC_SOUND: deliver(dialog, checkEvent(SetupEvent::checkSound)); return;
        case IDC_ALWAYS_ON_TOP: deliver(dialog, checkEvent(SetupEvent::checkAlwaysOnTop)); return;
    }
    // Combo boxes also report focus changes, opening and closing. Only a changed selection goes
    // on, and -1 must not reach the logic as an entry.
    if (notification != CBN_SELCHANGE || selectedEntry(control) < 0) return;
    switch (id) {
        case IDC_RESOLUTION: deliver(dialog, selectEvent(SetupEvent::selectResolution)); return;
        case IDC_ASPECT_RATIO: deliver(dialog, selectEvent(SetupEvent::selectAspectRatio)); return;
        case IDC_FSAA: deliver(dialog, selectEvent(SetupEvent::selectFsaa)); return;
    }
}

// "Show" and Enter come as IDOK, "No Show" and Escape as IDCANCEL, the close
// box as WM_CLOSE. A dialog destroyed before it ended counts as closed.
INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            initDialog(dialog, *reinterpret_cast<DialogWindow*>(lParam));
            return FALSE;  // the focus is set
        case WM_TIMER:
            if (wParam != kOnScreenTimer) return FALSE;
            announceOnScreen(dialog);
            return TRUE;
        case WM_COMMAND:
            onCommand(dialog, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return TRUE;
        case WM_CLOSE:
        case WM_DESTROY:
            // The slot is still 0 if the dialog goes before WM_INITDIALOG. WM_DESTROY also follows
            // a normal end; the logic has finished by then and ignores this "No Show", so a
            // pressed "Show" stands.
            if (GetWindowLongPtrW(dialog, DWLP_USER)) deliver(dialog, {SetupEvent::noShow});
            return TRUE;
        default: return FALSE;
    }
}

// The program has no console on Windows: the reason also comes in a message box.
void tellWhyNoDialog(DWORD error) {
    char systemText[256] = "";
    // The length excludes the terminator and is 0 on failure, so the write below stays inside the
    // buffer. Inserts are ignored because no arguments are passed for them.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        systemText, sizeof systemText, nullptr);
    systemText[length] = '\0';
    // System messages end in a line break: "Access is denied." comes with 19 characters and keeps
    // 17.
    for (char* end = systemText + length; end > systemText && (end[-1] == '\r' || end[-1] == '\n'); --end) end[-1] = '\0';
    char reason[400];
    std::snprintf(reason, sizeof reason, "Cannot show the setup dialog: %s (Windows error %lu)",
                  *systemText ? systemText : "no reason given", error);
    std::fprintf(stderr, "%s: %s\n", kTitle, reason);
    MessageBoxA(nullptr, reason, kTitle, MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace

// True means the dialog was shown and ended, whether by "Show" or "No Show"; the caller learns
// which from the settings. False means it could not be created.
bool DisplaySettings::runDialog(const std::function<void()>& onScreen) {
    SetupDialog logic(*this);
    DialogWindow window{&logic, &onScreen};
    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SETUP_DIALOG), nullptr,
                                           dialogProcedure, reinterpret_cast<LPARAM>(&window));
    if (result != -1) return true;
    // The error code is read at once, before another Windows call can replace it.
    tellWhyNoDialog(GetLastError());
    return false;
}
