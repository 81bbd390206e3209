// setup_dialog_probe: runs the Windows setup dialog and prints what it gave,
// for tests that drive it from outside (setup_dialog.sh, under Wine).
//
// Once the dialog is on screen it prints where things are, in screen pixels:
// "dialog 101 X Y" and "control ID X Y" (centres), then "close-box X Y".
// From then on, whenever the controls show something new, a line
// "controls resolution=1 ... alwaysOnTopEnabled=0" says what they show.
// After the dialog, one line of settings: "accepted=1 width=1024 ...".
// Exits 0, or 1 if the dialog could not be shown.
#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "host/display_settings.h"
#include "host/windows/resource_ids.h"

namespace {

void printCentre(const char* what, int id, const RECT& area) {
    std::printf("%s %d %ld %ld\n", what, id, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

// The close box is wherever the window says it is: found by asking along
// the caption's middle row, from the right.
void printCloseBox(HWND dialog) {
    RECT frame, client;
    GetWindowRect(dialog, &frame);
    GetClientRect(dialog, &client);
    POINT clientTop{0, 0};
    ClientToScreen(dialog, &clientTop);
    const LONG y = (frame.top + clientTop.y) / 2;
    for (LONG x = frame.right - 1; x > frame.left; --x) {
        if (SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTCLOSE) continue;
        LONG left = x;
        while (SendMessageW(dialog, WM_NCHITTEST, 0, MAKELPARAM(left - 1, y)) == HTCLOSE) --left;
        std::printf("close-box %ld %ld\n", (left + x) / 2, y);
        return;
    }
    std::printf("close-box none\n");
}

HWND findDialog() { return FindWindowW(L"#32770", L"Quorvel Invitation"); }

int checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }
int selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

// Runs in the dialog's own message loop, like its controls.
void CALLBACK reportControls(HWND, UINT, UINT_PTR, DWORD) {
    static std::string last;
    HWND dialog = findDialog();
    if (!dialog) return;
    char line[200];
    std::snprintf(line, sizeof line,
                  "controls resolution=%d aspectRatio=%d fsaa=%d fullscreen=%d sound=%d alwaysOnTop=%d "
                  "alwaysOnTopEnabled=%d",
                  selected(dialog, IDC_RESOLUTION), selected(dialog, IDC_ASPECT_RATIO), selected(dialog, IDC_FSAA),
                  checked(dialog, IDC_FULLSCREEN), checked(dialog, IDC_SOUND), checked(dialog, IDC_ALWAYS_ON_TOP),
                  IsWindowEnabled(GetDlgItem(dialog, IDC_ALWAYS_ON_TOP)) ? 1 : 0);
    if (line == last) return;
    last = line;
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void printLayout() {
    HWND dialog = findDialog();
    if (!dialog) {
        std::printf("no dialog window\n");
        return;
    }
    RECT area;
    GetWindowRect(dialog, &area);
    printCentre("dialog", IDD_SETUP_DIALOG, area);
    for (int id : {IDOK, IDCANCEL, IDC_RESOLUTION, IDC_ASPECT_RATIO, IDC_FSAA, IDC_FULLSCREEN, IDC_SOUND,
                   IDC_ALWAYS_ON_TOP, IDC_BANNER}) {
        GetWindowRect(GetDlgItem(dialog, id), &area);
        printCentre("control", id, area);
    }
    printCloseBox(dialog);
    reportControls(nullptr, 0, 0, 0);
    SetTimer(nullptr, 0, 50, reportControls);
}

}  // namespace

int main() {
    DisplaySettings settings;
    settings.resetDefaults();
    const bool shown = settings.runDialog(printLayout);
    std::printf("accepted=%d width=%d height=%d bitsPerPixel=%d fullscreen=%d sound=%d alwaysOnTop=%d "
                "seventhFlag=%d fsaa=%d aspectIndex=%d\n",
                settings.accepted(), settings.width(), settings.height(), settings.bitsPerPixel(),
                settings.fullscreen(), settings.sound(), settings.alwaysOnTop(), settings.seventhFlag(),
                settings.fsaa(), settings.aspectIndex());
    return shown ? 0 : 1;
}
