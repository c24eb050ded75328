/* Preloaded into sanitizer runs only: shared libraries stay loaded until the
   process ends, so a leak report names the system library (Mesa's driver)
   that made the allocation instead of an unknown, unloaded module, and the
   suppression file can match it. */
int dlclose(void* handle);

int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
