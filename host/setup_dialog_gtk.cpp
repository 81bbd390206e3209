// The setup dialog on screen, with GTK 3: builds the controls, turns their
// signals into SetupDialog events and shows the controls' state after each.
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "host/display_settings.h"
#include "host/program_art.h"
#include "host/setup_dialog.h"

namespace {

constexpr const char* kTitle = "Quorvel Invitation";

struct DialogWindow {
    SetupDialog* logic = nullptr;
    const std::function<void()>* onScreen = nullptr;
    // Held, with its handler, until the dialog's first paint or its end.
    GdkFrameClock* clock = nullptr;
    gulong afterPaint = 0;
    GMainLoop* loop = nullptr;
    GtkWidget* window = nullptr;
    GtkWidget* resolution = nullptr;
    GtkWidget* aspectRatio = nullptr;
    GtkWidget* fsaa = nullptr;
    GtkWidget* fullscreen = nullptr;
    GtkWidget* sound = nullptr;
    GtkWidget* alwaysOnTop = nullptr;
    GtkWidget* show = nullptr;
    GtkWidget* noShow = nullptr;
};

GdkPixbuf* pixbufOf(const EmbeddedPicture& picture) {
    const bool hasAlpha = picture.bytesPerPixel == 4;
    return gdk_pixbuf_new_from_data(picture.pixels, GDK_COLORSPACE_RGB, hasAlpha, 8, picture.width, picture.height,
                                    picture.width * picture.bytesPerPixel, nullptr, nullptr);
}

void showControls(DialogWindow& dialog) {
    const SetupControls& controls = dialog.logic->controls();
    gtk_combo_box_set_active(GTK_COMBO_BOX(dialog.resolution), controls.resolutionEntry);
    gtk_combo_box_set_active(GTK_COMBO_BOX(dialog.aspectRatio), controls.aspectRatioEntry);
    gtk_combo_box_set_active(GTK_COMBO_BOX(dialog.fsaa), controls.fsaaEntry);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(dialog.fullscreen), controls.fullscreenChecked);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(dialog.sound), controls.soundChecked);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(dialog.alwaysOnTop), controls.alwaysOnTopChecked);
    gtk_widget_set_sensitive(dialog.alwaysOnTop, controls.alwaysOnTopEnabled);
}

// Every signal ends here. Showing the controls again may emit signals of its
// own; those repeat what the logic already holds and change nothing.
void deliver(DialogWindow& dialog, const SetupEvent& event) {
    dialog.logic->handle(event);
    if (dialog.logic->finished()) {
        g_main_loop_quit(dialog.loop);
        return;
    }
    showControls(dialog);
}

template <SetupEvent::Kind kind>
void onSelectionChanged(GtkComboBox* list, gpointer data) {
    const int entry = gtk_combo_box_get_active(list);
    if (entry >= 0) deliver(*static_cast<DialogWindow*>(data), {kind, entry});
}

template <SetupEvent::Kind kind>
void onToggled(GtkToggleButton* box, gpointer data) {
    deliver(*static_cast<DialogWindow*>(data), {kind, gtk_toggle_button_get_active(box) ? 1 : 0});
}

template <SetupEvent::Kind kind>
void onClicked(GtkButton*, gpointer data) {
    deliver(*static_cast<DialogWindow*>(data), {kind});
}

// The close box is "No Show"; the window goes when the dialog has ended.
gboolean onDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
    deliver(*static_cast<DialogWindow*>(data), {SetupEvent::noShow});
    return TRUE;
}

// The window may also be destroyed from outside, by another X client; that
// ends the dialog like the close box.
void onDestroyed(GtkWidget*, gpointer data) {
    auto& dialog = *static_cast<DialogWindow*>(data);
    dialog.window = nullptr;
    deliver(dialog, {SetupEvent::noShow});
}

// Destroyed from outside, the window's widget is left as it is: GTK would
// destroy it, taking apart a window that is already gone with a critical
// warning for each piece.
gboolean onDestroyedFromOutside(GtkWidget* widget, GdkEvent*, gpointer data) {
    onDestroyed(widget, data);
    return TRUE;
}

// GDK warns of a window destroyed from outside; the dialog expects that.
// GTK logs through GLib's structured log, whose writer is the process's one;
// everything else goes on to GLib's own.
GLogWriterOutput dropWarningOfWindowDestroyed(GLogLevelFlags level, const GLogField* fields, gsize count,
                                              gpointer data) {
    for (gsize i = 0; i < count; ++i) {
        const bool message = g_strcmp0(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0;
        if (message && g_strrstr(static_cast<const char*>(fields[i].value), "unexpectedly destroyed"))
            return G_LOG_WRITER_HANDLED;
    }
    return g_log_writer_default(level, fields, count, data);
}

// Escape is "No Show". Enter is "Show", the default button, unless the
// focus is on "No Show" itself.
gboolean onKeyPress(GtkWidget*, GdkEventKey* key, gpointer data) {
    auto& dialog = *static_cast<DialogWindow*>(data);
    switch (key->keyval) {
        case GDK_KEY_Escape: deliver(dialog, {SetupEvent::noShow}); return TRUE;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            deliver(dialog, {gtk_widget_has_focus(dialog.noShow) ? SetupEvent::noShow : SetupEvent::show});
            return TRUE;
        default: return FALSE;
    }
}

template <std::size_t count>
GtkWidget* makeList(const std::array<const char*, count>& entries) {
    GtkWidget* list = gtk_combo_box_text_new();
    for (const char* entry : entries) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(list), entry);
    return list;
}

// A group box: a frame with an optional caption around one control.
GtkWidget* makeGroup(const char* caption, GtkWidget* content) {
    GtkWidget* frame = gtk_frame_new(caption);
    gtk_container_set_border_width(GTK_CONTAINER(content), 6);
    gtk_container_add(GTK_CONTAINER(frame), content);
    return frame;
}

GtkWidget* makeBanner() {
    GdkPixbuf* pixels = pixbufOf(bannerPicture);
    GtkWidget* image = gtk_image_new_from_pixbuf(pixels);
    g_object_unref(pixels);
    GtkWidget* border = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(border), GTK_SHADOW_IN);
    gtk_widget_set_halign(border, GTK_ALIGN_CENTER);
    gtk_container_add(GTK_CONTAINER(border), image);
    return border;
}

GtkWidget* makeListRow(DialogWindow& dialog) {
    dialog.resolution = makeList(SetupDialog::kResolutionEntries);
    dialog.aspectRatio = makeList(SetupDialog::kAspectRatioEntries);
    dialog.fsaa = makeList(SetupDialog::kFsaaEntries);
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(row), makeGroup("Resolution", dialog.resolution), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(row), makeGroup("Aspect ratio", dialog.aspectRatio), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(row), makeGroup("FSAA", dialog.fsaa), TRUE, TRUE, 0);
    return row;
}

GtkWidget* makeCheckBoxRow(DialogWindow& dialog) {
    dialog.fullscreen = gtk_check_button_new_with_label("Fullscreen");
    dialog.sound = gtk_check_button_new_with_label("Sound");
    dialog.alwaysOnTop = gtk_check_button_new_with_label("Always on top");
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_set_homogeneous(GTK_BOX(row), TRUE);
    for (GtkWidget* box : {dialog.fullscreen, dialog.sound, dialog.alwaysOnTop})
        gtk_box_pack_start(GTK_BOX(row), box, TRUE, FALSE, 0);
    return makeGroup(nullptr, row);
}

// "Show" is the wide default button, "No Show" the narrow one beside it.
GtkWidget* makeButtonRow(DialogWindow& dialog) {
    dialog.show = gtk_button_new_with_label("Show");
    dialog.noShow = gtk_button_new_with_label("No Show");
    gtk_widget_set_can_default(dialog.show, TRUE);
    gtk_style_context_add_class(gtk_widget_get_style_context(dialog.show), GTK_STYLE_CLASS_SUGGESTED_ACTION);
    gtk_widget_set_size_request(dialog.noShow, 90, -1);
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(row), dialog.show, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(row), dialog.noShow, FALSE, FALSE, 0);
    return row;
}

void buildWindow(DialogWindow& dialog) {
    dialog.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(dialog.window);
    gtk_window_set_title(window, kTitle);
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(window, TRUE);
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    GList* icons = g_list_append(g_list_append(nullptr, pixbufOf(largeIconPicture)), pixbufOf(smallIconPicture));
    gtk_window_set_icon_list(window, icons);
    g_list_free_full(icons, g_object_unref);

    GtkWidget* inner = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_box_pack_start(GTK_BOX(inner), makeBanner(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(inner), makeListRow(dialog), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(inner), makeCheckBoxRow(dialog), FALSE, FALSE, 0);
    GtkWidget* outer = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
    gtk_container_set_border_width(GTK_CONTAINER(outer), 8);
    gtk_box_pack_start(GTK_BOX(outer), makeGroup(nullptr, inner), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(outer), makeButtonRow(dialog), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(dialog.window), outer);
}

void connectSignals(DialogWindow& dialog) {
    g_signal_connect(dialog.resolution, "changed", G_CALLBACK(onSelectionChanged<SetupEvent::selectResolution>),
                     &dialog);
    g_signal_connect(dialog.aspectRatio, "changed", G_CALLBACK(onSelectionChanged<SetupEvent::selectAspectRatio>),
                     &dialog);
    g_signal_connect(dialog.fsaa, "changed", G_CALLBACK(onSelectionChanged<SetupEvent::selectFsaa>), &dialog);
    g_signal_connect(dialog.fullscreen, "toggled", G_CALLBACK(onToggled<SetupEvent::checkFullscreen>), &dialog);
    g_signal_connect(dialog.sound, "toggled", G_CALLBACK(onToggled<SetupEvent::checkSound>), &dialog);
    g_signal_connect(dialog.alwaysOnTop, "toggled", G_CALLBACK(onToggled<SetupEvent::checkAlwaysOnTop>), &dialog);
    g_signal_connect(dialog.show, "clicked", G_CALLBACK(onClicked<SetupEvent::show>), &dialog);
    g_signal_connect(dialog.noShow, "clicked", G_CALLBACK(onClicked<SetupEvent::noShow>), &dialog);
    g_signal_connect(dialog.window, "delete-event", G_CALLBACK(onDeleteEvent), &dialog);
    g_signal_connect(dialog.window, "key-press-event", G_CALLBACK(onKeyPress), &dialog);
    g_signal_connect(dialog.window, "destroy", G_CALLBACK(onDestroyed), &dialog);
    g_signal_connect(dialog.window, "destroy-event", G_CALLBACK(onDestroyedFromOutside), &dialog);
}

// Another X client may destroy the dialog's window while GTK is still drawing
// into it. The requests that follow fail (BadDrawable, RenderBadPicture and
// others, by timing), and GDK takes any failed request for a fault of ours and
// ends the program with status 1 instead of ending the dialog like the close
// box. While the dialog is up, failed requests are let pass: GTK carries on
// after them, and the window's destruction ends the dialog as it should.
// An init/shutdown pair around the dialog; only an X11 display needs it.
// GLib takes one log writer per process, and never gives it back.
void quietenWarningOfWindowDestroyed() {
    static bool writerSet = false;
    if (writerSet) return;
    writerSet = true;
    g_log_set_writer_func(dropWarningOfWindowDestroyed, nullptr, nullptr);
}

void letFailedRequestsPass() {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    if (GDK_IS_X11_DISPLAY(display)) gdk_x11_display_error_trap_push(display);
#endif
}

void stopLettingFailedRequestsPass() {
#ifdef GDK_WINDOWING_X11
    GdkDisplay* display = gdk_display_get_default();
    if (GDK_IS_X11_DISPLAY(display)) gdk_x11_display_error_trap_pop_ignored(display);
#endif
}

void stopWaitingForPaint(DialogWindow& dialog) {
    if (!dialog.clock) return;
    g_signal_handler_disconnect(dialog.clock, dialog.afterPaint);
    g_object_unref(dialog.clock);
    dialog.clock = nullptr;
}

// The first paint after the window was mapped is the dialog drawn on screen.
void onFirstPaint(GdkFrameClock*, gpointer data) {
    auto& dialog = *static_cast<DialogWindow*>(data);
    stopWaitingForPaint(dialog);
    if (*dialog.onScreen) (*dialog.onScreen)();
}

void tellWhenOnScreen(DialogWindow& dialog) {
    dialog.clock = gdk_window_get_frame_clock(gtk_widget_get_window(dialog.window));
    if (!dialog.clock) {
        if (*dialog.onScreen) (*dialog.onScreen)();
        return;
    }
    g_object_ref(dialog.clock);
    dialog.afterPaint = g_signal_connect(dialog.clock, "after-paint", G_CALLBACK(onFirstPaint), &dialog);
}

// The show's window opens right after; the dialog must be gone from the
// screen by then, not just from our code.
void closeWindow(DialogWindow& dialog) {
    stopWaitingForPaint(dialog);
    if (dialog.window) gtk_widget_destroy(dialog.window);
    while (gtk_events_pending()) gtk_main_iteration();
}

bool openDisplay() {
    // The show formats numbers in the C locale; GTK must not switch it.
    gtk_disable_setlocale();
    if (gtk_init_check(nullptr, nullptr)) return true;
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        std::fprintf(stderr, "%s: cannot show the setup dialog: cannot open the display \"%s\"\n", kTitle, display);
    else
        std::fprintf(stderr, "%s: cannot show the setup dialog: no display (DISPLAY is not set)\n", kTitle);
    return false;
}

}  // namespace

bool DisplaySettings::runDialog(const std::function<void()>& onScreen) {
    if (!openDisplay()) return false;
    quietenWarningOfWindowDestroyed();
    letFailedRequestsPass();
    SetupDialog logic(*this);
    DialogWindow dialog;
    dialog.logic = &logic;
    dialog.onScreen = &onScreen;
    dialog.loop = g_main_loop_new(nullptr, FALSE);
    buildWindow(dialog);
    showControls(dialog);
    connectSignals(dialog);
    gtk_widget_show_all(dialog.window);
    tellWhenOnScreen(dialog);
    gtk_widget_grab_default(dialog.show);
    gtk_widget_grab_focus(dialog.show);
    gtk_window_present(GTK_WINDOW(dialog.window));
    g_main_loop_run(dialog.loop);
    closeWindow(dialog);
    g_main_loop_unref(dialog.loop);
    stopLettingFailedRequestsPass();
    return true;
}
