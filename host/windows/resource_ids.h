// resource_ids.h: the ids of the program's Windows resources and of the setup
// dialog's controls, shared by quorvel.rc and the code that loads them. Plain
// macros, since the resource compiler reads this file too.
#pragma once

#define IDD_SETUP_DIALOG 101
#define IDB_BANNER 103
#define IDI_PROGRAM 113

// The controls of IDD_SETUP_DIALOG. "Show" is IDOK and "No Show" IDCANCEL,
// so the dialog manager turns Enter and Escape into them.
#define IDC_BANNER 103
#define IDC_FULLSCREEN 1005
#define IDC_SOUND 1006
#define IDC_ALWAYS_ON_TOP 1007
#define IDC_ASPECT_RATIO 1022
#define IDC_RESOLUTION 1023
#define IDC_FSAA 1024
