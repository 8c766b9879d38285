/* Linked into every program and test of a KX_SANITIZE build only.
 *
 * Shared modules stay loaded until the process ends: dlclose() leaves them in place, as if each
 * had been opened with RTLD_NODELETE. Mesa's OpenGL driver is unloaded when SDL or Qt close
 * their display; LeakSanitizer's check at exit then finds the memory the driver still held,
 * with no pointer left to it and no module to name in the report, so no suppression can match
 * it. Kept loaded, the driver's data stays reachable through the module's own variables, and a
 * true leak inside it is reported with the module's name (cmake/lsan.supp). Leak checking of
 * our own allocations is unchanged. */
#include <stddef.h>

int dlclose(void* handle);

int dlclose(void* handle) {
  return handle != NULL ? 0 : -1;
}
