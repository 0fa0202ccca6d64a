#pragma once

// The HTTP library (libcurl), loaded when the HTTP worker first needs it instead of when the
// program starts: the library and the sixteen more it brings with it took a seventh of the time
// to the login window's first frame, and the login window needs none of them. Without the library
// the program still starts, and every request fails with a message that says why.

#ifndef CURL_DISABLE_TYPECHECK
#define CURL_DISABLE_TYPECHECK
#endif
#include <curl/curl.h>

#include <optional>

struct HttpLibrary
{
    CURL *(*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL *, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL *) = nullptr;
    CURLcode (*easy_getinfo)(CURL *, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL *) = nullptr;
    const char *(*easy_strerror)(CURLcode) = nullptr;
    curl_slist *(*slist_append)(curl_slist *, const char *) = nullptr;
    void (*slist_free_all)(curl_slist *) = nullptr;

    // The library of that file name, initialised, with every function the worker calls; none
    // when it cannot be loaded or lacks one of them. It stays loaded.
    static std::optional<HttpLibrary> load(const char *file);
    // The system's libcurl, loaded on the first call from any thread; null without it.
    static const HttpLibrary *get();
};

// The message of a request that fails because the library could not be loaded.
inline constexpr char HttpLibraryMissing[] = "The HTTP library (libcurl) could not be loaded";
