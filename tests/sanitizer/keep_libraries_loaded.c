/* Preloaded into every process of the sanitized test run: dlclose keeps the
 * library loaded. SDL unloads the OpenGL driver at shutdown and Mesa's EGL
 * unloads its DRI driver at eglTerminate; the memory those libraries keep in
 * their globals for the life of the process would then look leaked, with
 * stacks that end in "<unknown module>" that no suppression can name. Kept
 * loaded, that memory stays reachable and LeakSanitizer still reports every
 * block nothing points to. Built without sanitizers, so it can go into any
 * program the tests start. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
