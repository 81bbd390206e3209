// The start-up benchmark's yardstick for the setup dialog: the least a GTK 3
// program does to put a window with one button on screen. It runs until it
// is closed or stopped.
#include <gtk/gtk.h>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Minimal GTK window");
    gtk_container_add(GTK_CONTAINER(window), gtk_button_new_with_label("Show"));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
