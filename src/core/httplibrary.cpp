/*
 * Opens libcurl at run time and gathers its entry points into a table of function pointers. The
 * outcome of the first get() is kept for the whole process, so a failed load is not tried again.
 */
#include "core/httplibrary.h"

#include <dlfcn.h>

namespace {

// The cast takes its type from the pointer passed in; nothing checks it against the function's
// real signature.
template<typename Function> bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

std::optional<HttpLibrary> HttpLibrary::load(const char *file)
{
    // RTLD_NOW makes unresolved function references fail here, not at a later call.
    void *library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return std::nullopt;
    HttpLibrary http;
    CURLcode (*globalInit)(long) = nullptr;
    // The chain stops at the first missing name, and the partly filled table is then discarded.
    const bool complete = resolve(library, "curl_global_init", globalInit) &&
                          resolve(library, "curl_easy_init", http.easy_init) &&
                          resolve(library, "curl_easy_setopt", http.easy_setopt) &&
                          resolve(library, "curl_easy_perform", http.easy_perform) &&
                          resolve(library, "curl_easy_getinfo", http.easy_getinfo) &&
                          resolve(library, "curl_easy_cleanup", http.easy_cleanup) &&
                          resolve(library, "curl_easy_strerror", http.easy_strerror) &&
                          resolve(library, "curl_slist_append", http.slist_append) &&
                          resolve(library, "curl_slist_free_all", http.slist_free_all);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    // Once initialised the library stays loaded for the rest of the process.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return std::nullopt;
    return http;
}

const HttpLibrary *HttpLibrary::get()
{
    // Threads racing here wait for one initialisation, so they share a single load.
    static const std::optional<HttpLibrary> library = load("libcurl.so.4");
    return library ? &*library : nullptr;
}
