/* Preloaded by tools/test --sanitize: libraries are never unloaded, so that LeakSanitizer can
   still name the GL driver's modules (dlopened, then closed by the GL loader) in its reports and
   tools/lsan.supp can match them. Without it their leaks show as "<unknown module>". */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
